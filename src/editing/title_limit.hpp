#pragma once

#include <string>
#include <string_view>

#include "core/problem.hpp"
#include "platform/console.hpp"

namespace editing {

// The sizing dialogue asks its questions on the menu screen, one to a row below
// the menu: the row is blanked from column 3 and the question asked at column 20
// with the line input kept to its row, so that a long answer scrolls along the
// row and never the menu away. A question asked again after a refused answer
// blanks its row to the end. Returns the answer's text.
std::string askBelowMenu(platform::Console& console, int row, std::string_view question,
                         bool askedAgain = false);

// The first two questions of the sizing dialogue, on rows 20 and 21: the title,
// taken as typed into text block cell (1,1), and the iteration limit, asked
// again until its answer rounds to a count from 1 to 32767. Cell (4,1) keeps
// the last answer to the limit exactly as typed, refused or not.
void askTitleAndLimit(platform::Console& console, core::Problem& problem);

}  // namespace editing
