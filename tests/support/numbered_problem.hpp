#pragma once

#include <cstdint>
#include <string>

#include "core/problem.hpp"

namespace support {

inline float numberedCoefficient(int column, int row)
{
    return static_cast<float>(100 * column + row);
}

// Gives the problem `columns` columns and `rows` rows whose every name, bound
// and coefficient tells where it came from: C1.., R1.., bounds -column/10 x
// column and -100-row/100+row, coefficients 100 x column + row.
inline void numberEntries(core::Problem& problem, int columns, int rows)
{
    problem.columnCount = static_cast<std::int16_t>(columns);
    problem.rowCount = static_cast<std::int16_t>(rows);
    for (int column = 1; column <= columns; ++column) {
        problem.entryName[column] = "C" + std::to_string(column);
        problem.entryMinimum[column] = static_cast<float>(-column);
        problem.entryMaximum[column] = static_cast<float>(10 * column);
        for (int row = 1; row <= rows; ++row) {
            problem.coefficient[problem.coefficientIndex(column, row)] =
                numberedCoefficient(column, row);
        }
    }
    for (int row = 1; row <= rows; ++row) {
        problem.entryName[columns + row] = "R" + std::to_string(row);
        problem.entryMinimum[columns + row] = static_cast<float>(-100 - row);
        problem.entryMaximum[columns + row] = static_cast<float>(100 + row);
    }
}

// A numbered problem with stale values beyond its entries and coefficients,
// as an earlier, larger problem would have left them.
inline core::Problem numberedProblem(int columns, int rows)
{
    core::Problem problem;
    for (int entry = 1; entry <= core::kEntryCapacity; ++entry) {
        problem.entryName[entry] = "STALE";
        problem.entryMinimum[entry] = 7;
        problem.entryMaximum[entry] = 8;
    }
    problem.coefficient.fill(99);
    numberEntries(problem, columns, rows);
    return problem;
}

}  // namespace support
