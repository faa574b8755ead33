#pragma once

#include "core/session.hpp"

namespace editing {

// The row editing screen and the column editing screen are one screen with
// rows and columns exchanged: the edited entry's maximum, minimum and its
// coefficients with every entry of the other kind, one per line.
enum class EditedEntry { Row, Column };

// Asks for the name of a row (or column), shows its screen, and on Ins writes
// every line back into the problem; Esc drops the edits. Asks again until the
// answer is empty or begins with a blank, then clears the screen and returns.
void editEntries(core::Session& session, EditedEntry edited);

}  // namespace editing
