#pragma once

// Small seeded problems of the kind a new user types in: a handful of columns
// with round bounds, rows that ask for at least, at most, between or exactly
// so much, and "no limit" written as 1E4 or 1E5. Such a limit sits beside
// the row's own activity in the 32-bit tableau, where a step of 1E5 is 0.008:
// the rows that bind are formed coarser than the final bound check's 0.001.
//
// Every row is built around a point inside the column box, so the problem is
// feasible, and the box is bounded, so it has an optimum. `infeasible` moves
// one row's limits beyond what the columns reach over their box.
//
// The problems come back as a matrix file holds them (every value through
// the file's seven digits), so the screen program, the command line reading
// the file and GLPK all see the same numbers.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/matrix_file.hpp"
#include "core/problem.hpp"
#include "support/seeded_problems.hpp"

namespace support::trust {

// The problem as it reads back from its own matrix file.
inline core::Problem asWritten(const core::Problem& problem)
{
    core::Problem read;
    (void)core::readMatrixFile(core::writeMatrixFile(problem), read);
    return read;
}

inline float coefficientOf(const core::Problem& p, int column, int row)
{
    return p.coefficient[p.coefficientIndex(column, row)];
}

// What a constraint row asks for.
enum class RowKind { AtLeast, AtMost, Between, Exactly };

namespace detail {

// A coefficient as people write them: mostly small whole numbers, some
// halves and quarters and tenths, some negative.
inline float simpleCoefficient(seeded::Draws& draw)
{
    static constexpr float kValues[] = {1, 2, 3, 4, 5, 6, 8, 10, 12, 0.5f, 1.5f, 2.5f, 0.25f, 0.75f, 0.1f, 0.2f};
    const float a = kValues[draw.below(static_cast<int>(std::size(kValues)))];
    return draw.chance(0.25f) ? -a : a;
}

// A value rounded to a tenth, down or up.
inline float tenthBelow(double value) { return static_cast<float>(std::floor(value * 10) / 10); }
inline float tenthAbove(double value) { return static_cast<float>(std::ceil(value * 10) / 10); }

// 1E5 more often than 1E4: a step of 1E4 in 32 bits is below the check's 0.001.
inline float noLimit(seeded::Draws& draw) { return draw.chance(0.7f) ? 1e5f : 1e4f; }

}  // namespace detail

// Which kind each constraint row of `feasible(seed)` is, in row order: a
// "no limit" side is exactly 1E4 or 1E5.
inline std::vector<RowKind> rowKinds(const core::Problem& p)
{
    std::vector<RowKind> kinds;
    for (int i = 1; i < p.rowCount; ++i) {
        const int e = p.columnCount + i;
        const float minimum = p.entryMinimum[e];
        const float maximum = p.entryMaximum[e];
        if (minimum == maximum) {
            kinds.push_back(RowKind::Exactly);
        } else if (maximum == 1e4f || maximum == 1e5f) {
            kinds.push_back(RowKind::AtLeast);
        } else if (minimum == -1e4f || minimum == -1e5f) {
            kinds.push_back(RowKind::AtMost);
        } else {
            kinds.push_back(RowKind::Between);
        }
    }
    return kinds;
}

// 4 to 12 columns between 0 and 10, 20, 50 or 100; 3 to 10 constraint rows;
// the objective row last, between -1E6 and 1E6, with costs of both signs.
inline core::Problem feasible(std::uint32_t seed)
{
    seeded::Draws draw(seed * 2654435761u + 1u);
    const int columns = 4 + draw.below(9);
    const int constraints = 3 + draw.below(8);
    core::Problem p;
    p.columnCount = static_cast<std::int16_t>(columns);
    p.rowCount = static_cast<std::int16_t>(constraints + 1);
    p.iterationLimit = 500;
    p.textCell(1, 1) = "TRUST " + std::to_string(seed);

    static constexpr float kBounds[] = {10, 20, 50, 100};
    std::vector<double> point(static_cast<std::size_t>(columns + 1));
    for (int j = 1; j <= columns; ++j) {
        p.entryName[j] = "X" + std::to_string(j);
        p.entryMinimum[j] = 0;
        p.entryMaximum[j] = kBounds[draw.below(4)];
        // Inside the box, away from its ends: a tenth of the bound to nine tenths.
        point[static_cast<std::size_t>(j)] =
            std::round(draw.uniform(0.1f, 0.9f) * p.entryMaximum[j] * 10) / 10;
    }

    int exactly = 0;
    for (int i = 1; i <= constraints; ++i) {
        const int e = columns + i;
        p.entryName[e] = "R" + std::to_string(i);
        double activity = 0;
        bool any = false;
        for (int j = 1; j <= columns; ++j) {
            if (draw.chance(0.3f)) continue;  // a zero
            const float a = detail::simpleCoefficient(draw);
            seeded::setCoefficient(p, j, i, a);
            activity += a * point[static_cast<std::size_t>(j)];
            any = true;
        }
        if (!any) {
            const int j = 1 + draw.below(columns);
            seeded::setCoefficient(p, j, i, 1);
            activity = point[static_cast<std::size_t>(j)];
        }
        // Room on the free side of the point: up to a third of the activity, and some.
        const double room = std::fabs(activity) * draw.uniform(0, 0.3f) + draw.uniform(0, 5);
        const float pick = draw.uniform(0, 1);
        // Equality rows stay fewer than half the columns, so the point has room to move.
        const RowKind kind = pick < 0.15f && 2 * (exactly + 1) < columns ? RowKind::Exactly
                             : pick < 0.3f                               ? RowKind::Between
                             : pick < 0.65f                              ? RowKind::AtLeast
                                                                         : RowKind::AtMost;
        switch (kind) {
            case RowKind::Exactly:
                ++exactly;
                p.entryMinimum[e] = p.entryMaximum[e] = static_cast<float>(activity);
                break;
            case RowKind::Between:
                p.entryMinimum[e] = detail::tenthBelow(activity - room);
                p.entryMaximum[e] = detail::tenthAbove(activity + room * draw.uniform(0.2f, 1));
                break;
            case RowKind::AtLeast:
                p.entryMinimum[e] = detail::tenthBelow(activity - room);
                p.entryMaximum[e] = detail::noLimit(draw);
                break;
            case RowKind::AtMost:
                p.entryMinimum[e] = -detail::noLimit(draw);
                p.entryMaximum[e] = detail::tenthAbove(activity + room);
                break;
        }
    }

    const int objective = columns + constraints + 1;
    p.entryName[objective] = "COST";
    p.entryMinimum[objective] = -1e6f;
    p.entryMaximum[objective] = 1e6f;
    for (int j = 1; j <= columns; ++j) {
        float c = static_cast<float>(1 + draw.below(9));
        if (draw.chance(0.2f)) c += 0.5f;
        seeded::setCoefficient(p, j, constraints + 1, draw.chance(0.45f) ? -c : c);
    }
    return asWritten(p);
}

// The smallest and the largest activity row `row` reaches over the column box.
struct Reach {
    double lowest = 0;
    double highest = 0;
};
inline Reach reachOf(const core::Problem& p, int row)
{
    Reach reach;
    for (int j = 1; j <= p.columnCount; ++j) {
        const double a = coefficientOf(p, j, row);
        const double atMinimum = a * p.entryMinimum[j];
        const double atMaximum = a * p.entryMaximum[j];
        reach.lowest += std::min(atMinimum, atMaximum);
        reach.highest += std::max(atMinimum, atMaximum);
    }
    return reach;
}

// `feasible(seed)` with one constraint row asking for more than its columns
// can give (a minimum above its largest activity) or for less (a maximum
// below its smallest), by a clear margin: no point of the box meets it.
inline core::Problem infeasible(std::uint32_t seed)
{
    core::Problem p = feasible(seed);
    seeded::Draws draw(seed * 40503u + 7u);
    const int row = 1 + draw.below(p.rowCount - 1);
    const int e = p.columnCount + row;
    const Reach reach = reachOf(p, row);
    if (draw.chance(0.5f)) {
        p.entryMinimum[e] = detail::tenthAbove(reach.highest + 1 + std::fabs(reach.highest) * 0.05);
        p.entryMaximum[e] = std::max(p.entryMaximum[e], p.entryMinimum[e]);
    } else {
        p.entryMaximum[e] = detail::tenthBelow(reach.lowest - 1 - std::fabs(reach.lowest) * 0.05);
        p.entryMinimum[e] = std::min(p.entryMinimum[e], p.entryMaximum[e]);
    }
    p.textCell(1, 1) = "NO PLAN " + std::to_string(seed);
    return asWritten(p);
}

}  // namespace support::trust
