#pragma once

#include <optional>
#include <string>

#include "platform/console.hpp"

namespace core {

// Reads one field typed at (row, column), width cells wide, drawing it itself. The
// only way out is accepting a text: it is returned upper-cased with trailing blanks
// removed, never empty and never starting with a blank.
std::string fieldEditor(platform::Console& console, int row, int column, int width);

enum class EscapeKey { ClearsField, LeavesEditor };

// The same editor with a way out: with LeavesEditor, Esc and Ctrl-Home return
// nothing instead of emptying the field, so a user who has no file at hand is
// not held at the prompt.
std::optional<std::string> fieldEditor(platform::Console& console, int row, int column, int width,
                                       EscapeKey escape);

}  // namespace core
