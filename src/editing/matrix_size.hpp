#pragma once

#include "core/problem.hpp"
#include "core/session.hpp"
#include "platform/console.hpp"

namespace editing {

// One names screen holds six blocks of twenty entries; a seventh block would
// not fit the 80 columns.

// The counts of the problem before and after the rows and columns the user
// adds. Between the re-layout and the names screens the problem's arrays are
// laid out for the new counts while its count fields still hold the old ones.
struct SizeChange {
    int oldColumnCount = 0;
    int oldRowCount = 0;
    int newColumnCount = 0;
    int newRowCount = 0;

    int columnsAdded() const { return newColumnCount - oldColumnCount; }
    int rowsAdded() const { return newRowCount - oldRowCount; }
    // How far the existing rows move along the entries.
    int shift() const { return rowsAdded() + columnsAdded(); }
};

// Whether every column and every row of the problem fits on its names screen;
// a problem read from a file may hold more.
bool fitsNameScreens(const core::Problem& problem);

// The one-line refusal on row 23 for a problem that does not fit.
void reportTooLargeForNameScreens(platform::Console& console);

// The two questions on rows 22 and 23: rows to add, then columns to add. An
// answer that is negative, or that would give more than a names screen holds
// or more than the problem's capacities, is asked again.
SizeChange askSizes(platform::Console& console, const core::Problem& problem);

// Makes room for the added entries. Added columns come after the existing
// columns, added rows before the existing rows; the existing names, bounds and
// coefficients move to their new places and every added entry starts empty,
// with bounds 0 and coefficients 0. The count fields are left for the names
// screens to set.
void layOutForAddedEntries(core::Problem& problem, const SizeChange& change);

// The dialogue that menu A runs and menu N runs after its own question: title
// and iteration limit, the size questions, the re-layout, the column and row
// names screens, and the reminder to save. The problem must fit the names
// screens.
void runSizeDialogue(core::Session& session);

// Menu A: the sizing dialogue on the problem as it stands.
void adjustSizeCommand(core::Session& session);

}  // namespace editing
