#pragma once

#include <vector>

#include "core/field.hpp"
#include "platform/console.hpp"

namespace core {

enum class FormResult { Accept, Abandon };

// Lets the user move among the fields of a screen and edit them in place. The caller
// has drawn the screen and shown the fields (in screen order); step is the number of
// fields on one screen line, which Up and Down skip. Accept (Ins) leaves the edits in
// the fields; on Abandon (Esc, Ctrl-Home) the caller drops them and starts over.
FormResult formEditor(platform::Console& console, std::vector<Field>& fields, int step);

}  // namespace core
