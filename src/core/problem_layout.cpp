#include "core/problem_layout.hpp"

#include <cstddef>
#include <cstdint>

namespace core {

namespace {

void moveEntry(Problem& problem, int from, int to)
{
    problem.entryName[to] = problem.entryName[from];
    problem.entryMinimum[to] = problem.entryMinimum[from];
    problem.entryMaximum[to] = problem.entryMaximum[from];
}

void clearEntry(Problem& problem, int entry)
{
    problem.entryName[entry].clear();
    problem.entryMinimum[entry] = 0;
    problem.entryMaximum[entry] = 0;
}

// The existing rows move along by the added entries, the last row first so
// that none is overwritten before it has moved; the places they leave, and
// those beyond the old entries, become the added columns and rows.
void moveRowEntries(Problem& problem, const SizeChange& change)
{
    if (change.shift() > 0) {
        for (int row = change.oldRowCount; row >= 1; --row) {
            const int entry = change.oldColumnCount + row;
            moveEntry(problem, entry, entry + change.shift());
        }
    }
    for (int entry = change.oldColumnCount + 1; entry <= change.newColumnCount + change.rowsAdded();
         ++entry) {
        clearEntry(problem, entry);
    }
}

// Every coefficient index follows the row count, so added rows move every
// existing coefficient. No target lies before its source, so the copy runs
// from the end of the array and reads each coefficient before it is covered.
void moveCoefficients(Problem& problem, const SizeChange& change)
{
    const int oldRows = change.oldRowCount;
    const int newRows = change.newRowCount;
    const int rowsAdded = change.rowsAdded();
    if (rowsAdded > 0) {
        for (int column = change.oldColumnCount; column >= 1; --column) {
            for (int row = oldRows; row >= 1; --row) {
                problem.coefficient[(column - 1) * newRows + row + rowsAdded] =
                    problem.coefficient[(column - 1) * oldRows + row];
            }
        }
        for (int column = 1; column <= change.oldColumnCount; ++column) {
            for (int row = 1; row <= rowsAdded; ++row) {
                problem.coefficient[(column - 1) * newRows + row] = 0;
            }
        }
    }
    for (int column = change.oldColumnCount + 1; column <= change.newColumnCount; ++column) {
        for (int row = 1; row <= newRows; ++row) {
            problem.coefficient[(column - 1) * newRows + row] = 0;
        }
    }
}

// The kept entries, already closed up from `firstEntry` on, take the names
// their answers give.
void renameKept(Problem& problem, int firstEntry, const std::vector<int>& kept,
                const NameAnswers& answers)
{
    for (std::size_t index = 0; index < kept.size(); ++index) {
        problem.entryName[firstEntry + static_cast<int>(index)] =
            *answers[static_cast<std::size_t>(kept[index] - 1)];
    }
}

}  // namespace

void layOutForAddedEntries(Problem& problem, const SizeChange& change)
{
    moveRowEntries(problem, change);
    moveCoefficients(problem, change);
}

std::vector<int> keptEntries(const NameAnswers& answers)
{
    std::vector<int> kept;
    for (std::size_t index = 0; index < answers.size(); ++index) {
        if (answers[index]) kept.push_back(static_cast<int>(index) + 1);
    }
    return kept;
}

void keepColumns(Problem& problem, SizeChange& change, const std::vector<int>& kept)
{
    const int rows = change.newRowCount;
    int place = 0;
    for (const int column : kept) {
        ++place;
        if (place == column) continue;
        moveEntry(problem, column, place);
        for (int row = 1; row <= rows; ++row) {
            problem.coefficient[(place - 1) * rows + row] =
                problem.coefficient[(column - 1) * rows + row];
        }
    }
    for (int row = 1; row <= rows; ++row) {
        moveEntry(problem, change.newColumnCount + row, place + row);
    }
    change.newColumnCount = place;
    problem.columnCount = static_cast<std::int16_t>(place);
}

// Targets never lie beyond their sources, so one pass from the front moves
// everything.
void keepRows(Problem& problem, int rowCount, const std::vector<int>& kept)
{
    const int columns = problem.columnCount;
    const int keptCount = static_cast<int>(kept.size());
    for (int place = 1; place <= keptCount; ++place) {
        const int row = kept[static_cast<std::size_t>(place - 1)];
        if (place != row) moveEntry(problem, columns + row, columns + place);
    }
    for (int column = 1; column <= columns; ++column) {
        for (int place = 1; place <= keptCount; ++place) {
            problem.coefficient[(column - 1) * keptCount + place] =
                problem.coefficient[(column - 1) * rowCount +
                                    kept[static_cast<std::size_t>(place - 1)]];
        }
    }
    problem.rowCount = static_cast<std::int16_t>(keptCount);
}

void applyColumnNames(Problem& problem, SizeChange& change, const NameAnswers& answers)
{
    const std::vector<int> kept = keptEntries(answers);
    keepColumns(problem, change, kept);
    renameKept(problem, 1, kept, answers);
}

void applyRowNames(Problem& problem, const SizeChange& change, const NameAnswers& answers)
{
    const std::vector<int> kept = keptEntries(answers);
    keepRows(problem, change.newRowCount, kept);
    renameKept(problem, problem.columnCount + 1, kept, answers);
}

}  // namespace core
