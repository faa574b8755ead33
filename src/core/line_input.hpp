#pragma once

#include <string>
#include <string_view>

#include "platform/console.hpp"

namespace core {

// The user types a line at the cursor, echoed with the cursor shown; Enter ends
// it and leaves the cursor at column 1 of the row after the line. Typed
// characters are inserted at the cursor. Backspace and Del delete before and
// under the cursor, the rest closing up; Left, Right, Home and End move; Esc
// blanks the entry and starts it again. Other special keys and control
// characters are ignored. The line holds at most 255 characters; a key beyond
// that beeps. The echo may wrap onto further rows and scroll the screen.
std::string readLine(platform::Console& console);

// As readLine, but the echo keeps to the cursor's row: the cells from the
// cursor to column 80 show the part of the line around the cursor, so a line
// longer than they are scrolls along the row, never onto the next. Enter
// leaves the cursor at column 1 of the next row, or of the same row when it
// is row 24, where a line end would scroll the screen.
std::string readLineInRow(platform::Console& console);

// Writes the prompt, then "? " unless questionMark is false, and reads a line
// until it holds exactly one item; returns that item's text ("" for an empty
// answer). Anything else brings "?Redo from start" and the prompt again.
std::string inputText(platform::Console& console, std::string_view prompt,
                      bool questionMark = true);

// How much of a prompt kept to its row is shown.
enum class PromptCut {
    // A prompt that carries a name of any length is cut where it would leave
    // the answer fewer than 20 columns.
    KeepAnswerRoom,
    // A question of fixed wording is shown whole; only one that would reach
    // the last column is cut, so that the answer keeps a column.
    KeepWording,
};

// As inputText, for a prompt on a message row below the menu: the prompt and
// the answer keep to the cursor's row and never scroll the screen. The prompt
// is cut as `cut` says; the answer is echoed as readLineInRow does. "?Redo
// from start" is shown at column 1 of the row below (none on row 24) and the
// prompt is asked again in its place; the refusal is blanked when an answer is
// taken.
std::string inputTextInRow(platform::Console& console, std::string_view prompt,
                           bool questionMark = true, PromptCut cut = PromptCut::KeepAnswerRoom);

// As inputText, but the one item must be a number; an empty answer gives 0.
float inputNumber(platform::Console& console, std::string_view prompt, bool questionMark = true);

}  // namespace core
