#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/blanks.hpp"
#include "core/limits.hpp"
#include "core/one_based.hpp"

namespace core {

// Truth as the files hold it: -1 true, 0 false.
inline constexpr std::int16_t kTrue = -1;
inline constexpr std::int16_t kFalse = 0;

// What the last solve found; the numbers are the ones the report's tests print.
enum class SolutionStatus : std::int16_t { Infeasible = 0, Optimum = 1 };

// How a spreadsheet is cut into vectors and tuples.
enum class Orientation { ColumnOrder, RowOrder };

// The one linear-programming problem held in memory. Entries 1..columnCount
// are the columns, columnCount+1..columnCount+rowCount the rows; the last row
// is the objective row. Coefficients are stored column-major.
struct Problem {
    std::int16_t columnCount = 0;
    std::int16_t rowCount = 0;
    OneBased<std::string, kEntryCapacity> entryName;
    OneBased<float, kEntryCapacity> entryMinimum;
    OneBased<float, kEntryCapacity> entryMaximum;
    OneBased<float, kCoefficientCapacity> coefficient;
    OneBased<OneBased<std::string, kTextBlockColumns>, kTextBlockRows> textBlock;
    std::int16_t iterationLimit = 0;
    // Kept as the number read (-1 row order, 0 column order), so that a save
    // writes back what was read; orientation() gives its meaning.
    float spreadsheetOrientation = 0;
    bool newMatrixFlag = false;
    SolutionStatus solutionStatus = SolutionStatus::Optimum;
    OneBased<float, kEntryCapacity> activity;
    OneBased<float, kEntryCapacity> reducedCost;
    std::string problemFileName;
    std::string scratchFileName;

    // Puts every field back to its start value.
    void reset() { *this = Problem{}; }

    // Any number but 0 is row order.
    Orientation orientation() const
    {
        return spreadsheetOrientation == 0 ? Orientation::ColumnOrder : Orientation::RowOrder;
    }
    void setOrientation(Orientation orientation)
    {
        spreadsheetOrientation = orientation == Orientation::RowOrder ? kTrue : kFalse;
    }

    int entryCount() const { return columnCount + rowCount; }
    int coefficientCount() const { return columnCount * rowCount; }
    int coefficientIndex(int column, int row) const { return (column - 1) * rowCount + row; }
    float& coefficientAt(int column, int row) { return coefficient[coefficientIndex(column, row)]; }
    float coefficientAt(int column, int row) const { return coefficient[coefficientIndex(column, row)]; }
    int entryOfRow(int row) const { return columnCount + row; }
    int objectiveEntry() const { return columnCount + rowCount; }

    // An entry's name without the blanks that pad it.
    std::string_view trimmedName(int entry) const { return withoutTrailingBlanks(entryName[entry]); }
    // "column" or "row", as the results name the kind of an entry.
    const char* entryKind(int entry) const { return entry <= columnCount ? "column" : "row"; }

    std::string& textCell(int sheetRow, int sheetColumn)
    {
        return textBlock[sheetRow][sheetColumn];
    }
    const std::string& textCell(int sheetRow, int sheetColumn) const
    {
        return textBlock[sheetRow][sheetColumn];
    }
};

// Whether the counts fit the record's capacities; every reader of outside data
// checks this before it stores anything.
inline bool fitsCapacity(long columns, long rows)
{
    return columns >= 0 && rows >= 0 && columns + rows <= kEntryCapacity &&
           columns * rows <= kCoefficientCapacity;
}

}  // namespace core
