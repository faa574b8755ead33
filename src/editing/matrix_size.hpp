#pragma once

#include "core/problem.hpp"
#include "core/problem_layout.hpp"
#include "core/session.hpp"
#include "platform/console.hpp"

namespace editing {

// Whether every column and every row of the problem fits on its names screen;
// a problem read from a file may hold more.
bool fitsNameScreens(const core::Problem& problem);

// The one-line refusal on row 23 for a problem that does not fit.
void reportTooLargeForNameScreens(platform::Console& console);

// The two questions on rows 22 and 23: rows to add, then columns to add. An
// answer that is negative, or that would give more than a names screen holds
// or more than the problem's capacities, is asked again.
core::SizeChange askSizes(platform::Console& console, const core::Problem& problem);

// The dialogue that menu A runs and menu N runs after its own question: title
// and iteration limit, the size questions, the re-layout, the column and row
// names screens, and the reminder to save. The problem must fit the names
// screens.
void runSizeDialogue(core::Session& session);

// Menu A: the sizing dialogue on the problem as it stands.
void adjustSizeCommand(core::Session& session);

}  // namespace editing
