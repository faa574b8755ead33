#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "core/problem.hpp"

namespace support {

struct Bounded {
    std::string name;
    float minimum;
    float maximum;
};

// Builds a problem from its columns, its rows (objective last) and its
// coefficients given row by row, as one writes an LP on paper.
inline core::Problem makeLp(const std::vector<Bounded>& columns, const std::vector<Bounded>& rows,
                            const std::vector<std::vector<float>>& coefficientsByRow)
{
    core::Problem problem;
    problem.columnCount = static_cast<std::int16_t>(columns.size());
    problem.rowCount = static_cast<std::int16_t>(rows.size());
    int k = 1;
    for (const Bounded& entry : columns) {
        problem.entryName[k] = entry.name;
        problem.entryMinimum[k] = entry.minimum;
        problem.entryMaximum[k] = entry.maximum;
        ++k;
    }
    for (const Bounded& entry : rows) {
        problem.entryName[k] = entry.name;
        problem.entryMinimum[k] = entry.minimum;
        problem.entryMaximum[k] = entry.maximum;
        ++k;
    }
    for (int r = 1; r <= problem.rowCount; ++r) {
        for (int c = 1; c <= problem.columnCount; ++c) {
            problem.coefficient[problem.coefficientIndex(c, r)] = coefficientsByRow[r - 1][c - 1];
        }
    }
    return problem;
}

// x between 0 and 10; the objective row alone, coefficient -2.
inline core::Problem singleColumnAtItsMaximum()
{
    return makeLp({{"X", 0, 10}}, {{"OBJ", -100, 100}}, {{-2}});
}

// x between 0 and 100, row 1 (x) at least 3; minimise x.
inline core::Problem rowRepairedThenLeaves()
{
    return makeLp({{"X", 0, 100}}, {{"R1", 3, 1000}, {"OBJ", -1000, 0}}, {{1}, {1}});
}

// Minimise -x - y with x + 2y <= 4 and 3x + y <= 6, 0 <= x, y <= 10:
// optimum x = 1.6, y = 1.2, objective -2.8, duals -0.4 and -0.2.
inline core::Problem twoConstraintCorner()
{
    return makeLp({{"X", 0, 10}, {"Y", 0, 10}},
                  {{"R1", -100, 4}, {"R2", -100, 6}, {"OBJ", -1000, 1000}},
                  {{1, 2}, {3, 1}, {-1, -1}});
}

}  // namespace support
