#pragma once

#include <string>

#include "core/problem.hpp"

namespace interchange {

// The spreadsheet file of a problem and the results of its last solve, in the
// sheet layout and laid out in the problem's spreadsheet orientation, lines
// ended by CR LF. Value lines are compact ("0,1", "-1,0"): spreadsheet
// programs refuse the blanks of the display form there. A double quote in a
// text is written as an apostrophe, since the string line has no escape that
// every reader knows.
std::string writeDif(const core::Problem& problem);

}  // namespace interchange
