#pragma once

#include <cstdint>
#include <string>

#include "core/one_based.hpp"

namespace core {

inline constexpr int kEntryCapacity = 240;
inline constexpr int kCoefficientCapacity = 10000;
inline constexpr int kTextBlockRows = 6;
inline constexpr int kTextBlockColumns = 5;

inline constexpr std::int16_t kTrue = -1;
inline constexpr std::int16_t kFalse = 0;

inline constexpr std::int16_t kOptimum = 1;
inline constexpr std::int16_t kInfeasible = 0;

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
    float spreadsheetOrientation = 0;  // -1 row order, 0 column order
    std::int16_t newMatrixFlag = kFalse;
    std::int16_t solutionStatus = kOptimum;
    OneBased<float, kEntryCapacity> activity;
    OneBased<float, kEntryCapacity> reducedCost;
    std::string problemFileName;
    std::string scratchFileName;

    // Puts every field back to its start value.
    void reset() { *this = Problem{}; }

    int entryCount() const { return columnCount + rowCount; }
    int coefficientCount() const { return columnCount * rowCount; }
    int coefficientIndex(int column, int row) const { return (column - 1) * rowCount + row; }
    int entryOfRow(int row) const { return columnCount + row; }
    int objectiveEntry() const { return columnCount + rowCount; }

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
