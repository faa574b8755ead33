#pragma once

// Seeded LPs at and below the solver's limits (120 entries, 2000 coefficients),
// shared by the benchmarks, the instruction-count driver and the test that
// holds the engine's results fixed. A seed names the same problem everywhere:
// the draws come from a fixed linear congruential generator, not from a
// standard library distribution.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/problem.hpp"
#include "solver/simplex.hpp"

namespace support::seeded {

class Draws {
public:
    explicit Draws(std::uint32_t seed) : state_(seed) {}

    // Uniform in [low, high), in steps of 1/1000 of the span.
    float uniform(float low, float high)
    {
        state_ = state_ * 1103515245u + 12345u;
        const float unit = static_cast<float>((state_ >> 8) % 1000) / 1000.0f;
        return low + (high - low) * unit;
    }
    // Whether the next draw falls below `fraction`.
    bool chance(float fraction) { return uniform(0, 1) < fraction; }
    int below(int count) { return static_cast<int>(uniform(0, static_cast<float>(count))); }

private:
    std::uint32_t state_;
};

inline void setCoefficient(core::Problem& p, int column, int row, float value)
{
    p.coefficient[p.coefficientIndex(column, row)] = value;
}

// Columns between 0 and a bound of 10 to 20; rows built around a point inside
// the box, so the problem is feasible, each asking for at least half to all of
// the point's activity; an objective that mostly charges for every column.
// The start (positive-cost columns at 0) violates nearly every row: many
// pivots, and the columns that pay stand at their maximum and may flip.
// `density` is the share of nonzero constraint coefficients; a sparse problem
// keeps at least one entry in every row and column.
inline core::Problem mixed(int columns, int rows, float density, std::uint32_t seed)
{
    Draws draw(seed);
    core::Problem p;
    p.columnCount = static_cast<std::int16_t>(columns);
    p.rowCount = static_cast<std::int16_t>(rows);
    std::vector<float> point(static_cast<std::size_t>(columns + 1));
    for (int j = 1; j <= columns; ++j) {
        p.entryMaximum[j] = draw.uniform(10, 20);
        point[static_cast<std::size_t>(j)] = draw.uniform(0, p.entryMaximum[j]);
    }
    for (int i = 1; i < rows; ++i) {
        float activity = 0;
        for (int j = 1; j <= columns; ++j) {
            const bool present =
                draw.chance(density) || (i - 1) % columns == j - 1 || (j - 1) % (rows - 1) == i - 1;
            if (!present) continue;
            float a = draw.uniform(1, 10);
            if ((i + j) % 4 == 0) a = -a / 2;
            setCoefficient(p, j, i, a);
            activity += a * point[static_cast<std::size_t>(j)];
        }
        p.entryMinimum[columns + i] = activity - std::fabs(activity) * draw.uniform(0, 0.5f);
        p.entryMaximum[columns + i] = activity + std::fabs(activity) * draw.uniform(0.2f, 2) + 1;
    }
    p.entryMinimum[columns + rows] = -1e6f;
    p.entryMaximum[columns + rows] = 1e6f;
    for (int j = 1; j <= columns; ++j) {
        const float c = draw.uniform(1, 10);
        setCoefficient(p, j, rows, j % 5 == 0 ? -c : c);
    }
    p.iterationLimit = 32767;
    return p;
}

// A transportation problem with whole-number data: every source ships at most
// its supply, every destination receives at least its demand, the cheapest
// plan wins. Supplies and demands balance exactly, so the optimum is
// degenerate and many ratio ties occur.
inline core::Problem transportation(int sources, int destinations, std::uint32_t seed)
{
    Draws draw(seed);
    core::Problem p;
    const int columns = sources * destinations;
    const int rows = sources + destinations + 1;
    p.columnCount = static_cast<std::int16_t>(columns);
    p.rowCount = static_cast<std::int16_t>(rows);
    std::vector<float> demand(static_cast<std::size_t>(destinations));
    float total = 0;
    for (float& d : demand) {
        d = static_cast<float>(10 + draw.below(40));
        total += d;
    }
    for (int s = 1; s <= sources; ++s) {
        // Supplies split the total demand evenly, the last one taking the rest.
        const float share = static_cast<float>(static_cast<int>(total) / sources);
        const float supply = s < sources ? share : total - share * static_cast<float>(sources - 1);
        p.entryMinimum[columns + s] = 0;
        p.entryMaximum[columns + s] = supply;
    }
    for (int d = 1; d <= destinations; ++d) {
        p.entryMinimum[columns + sources + d] = demand[static_cast<std::size_t>(d - 1)];
        p.entryMaximum[columns + sources + d] = total;
    }
    p.entryMinimum[columns + rows] = -1e6f;
    p.entryMaximum[columns + rows] = 1e6f;
    for (int s = 1; s <= sources; ++s) {
        for (int d = 1; d <= destinations; ++d) {
            const int j = (s - 1) * destinations + d;
            p.entryMaximum[j] = total;
            setCoefficient(p, j, s, 1);
            setCoefficient(p, j, sources + d, 1);
            setCoefficient(p, j, rows, static_cast<float>(1 + draw.below(9)));
        }
    }
    p.iterationLimit = 32767;
    return p;
}

struct Case {
    std::string name;
    core::Problem problem;
};

// The benchmark's size classes.
inline std::vector<Case> sizeClasses()
{
    return {
        {"dense 10x10", mixed(10, 10, 1, 101)},
        {"dense 20x50", mixed(20, 50, 1, 102)},
        {"dense 40x50", mixed(40, 50, 1, 103)},
        {"dense 60x33", mixed(60, 33, 1, 104)},
        {"dense 100x20", mixed(100, 20, 1, 105)},
        {"sparse 40x50", mixed(40, 50, 0.1f, 106)},
        {"sparse 100x20", mixed(100, 20, 0.1f, 107)},
        {"degenerate 8x10 transport", transportation(8, 10, 108)},
    };
}

// Answers the engine without a screen: the limit is always doubled.
class Silent : public solver::SolveObserver {
public:
    void showIteration(int) override {}
    bool doubleLimit() override { return true; }
};

}  // namespace support::seeded
