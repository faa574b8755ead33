#pragma once

#include "core/problem.hpp"
#include "core/problem_layout.hpp"
#include "platform/console.hpp"

namespace editing {

// The last steps of the sizing dialogue, on the problem as laid out for
// `change`. Each screen shows every entry of its kind with its number: an
// existing entry with its name, an added one as an empty field. Ins keeps the
// entries whose name does not begin with a blank, with the names shown, and
// removes the others with their bounds and coefficients; Esc draws the screen
// afresh from the stored names.

// Sets the column count and change.newColumnCount to the columns kept.
void columnNamesScreen(platform::Console& console, core::Problem& problem,
                       core::SizeChange& change);

// Runs after the column names screen (an Esc here does not undo that one) and
// sets the row count to the rows kept.
void rowNamesScreen(platform::Console& console, core::Problem& problem,
                    const core::SizeChange& change);

}  // namespace editing
