#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/problem.hpp"

namespace core {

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

// Makes room for the added entries. Added columns come after the existing
// columns, added rows before the existing rows; the existing names, bounds and
// coefficients move to their new places and every added entry starts empty,
// with bounds 0 and coefficients 0. The count fields are left as they are;
// applying the names sets them.
void layOutForAddedEntries(Problem& problem, const SizeChange& change);

// What became of each entry of one kind, in entry order: the name it goes on
// with, or nothing when it is removed.
using NameAnswers = std::vector<std::optional<std::string>>;

// The positions (from 1, ascending) of the entries that the answers keep.
std::vector<int> keptEntries(const NameAnswers& answers);

// Removes every column of the laid-out problem but the kept ones (positions
// from 1, ascending). The kept columns close up in order, each with its name,
// bounds and coefficients (still laid out by the new row count), and the rows
// follow right behind them. Sets the column count and change.newColumnCount.
void keepColumns(Problem& problem, SizeChange& change, const std::vector<int>& kept);

// Removes every row but the kept ones (positions from 1, ascending) from a
// problem whose columns are settled and whose coefficients are laid out by
// `rowCount` rows. The kept rows close up in order with their names and
// bounds, and every column's coefficients close up with them to the kept row
// count. Sets the row count.
void keepRows(Problem& problem, int rowCount, const std::vector<int>& kept);

// One answer for each of the change's new columns: the columns kept take
// their answers as names, the others are removed.
void applyColumnNames(Problem& problem, SizeChange& change, const NameAnswers& answers);

// One answer for each of the change's new rows, after the columns are
// settled: the rows kept take their answers as names, the others are removed.
void applyRowNames(Problem& problem, const SizeChange& change, const NameAnswers& answers);

}  // namespace core
