#pragma once

#include <array>
#include <cstdint>

#include "core/limits.hpp"
#include "core/problem.hpp"

namespace solver {

// What the engine tells and asks its user while it runs; the solve command
// draws it on the screen, tests and benchmarks answer it directly.
class SolveObserver {
public:
    virtual ~SolveObserver() = default;
    // Called at the start of every pass with the pass count.
    virtual void showIteration(int counter) = 0;
    // Called when the pass count exceeds the iteration limit; true doubles the
    // limit and goes on, false stops where the tableau stands.
    virtual bool doubleLimit() = 0;
};

// The engine's final basis, position by position (1 .. n + m; element 0 is
// unused): positions 1 .. n are the non-basic entries, n + i the entry basic
// in tableau row i. Each holds the entry's index, negated while the entry is
// measured from its other end: a non-basic column then stands at its maximum
// (else its minimum), a non-basic row at its minimum (else its maximum).
using FinalLabels = std::array<std::int16_t, core::kEntryCapacity + 1>;

// Bounded dual simplex on the condensed tableau of the problem's coefficient
// array, each entry measured over its range, maximum - minimum.
//
// Expects: no entry's maximum below its minimum, at least one row, and no more
// than the record holds (240 entries, 10000 coefficients). The solve commands
// take problems of at most 120 entries and 2000 coefficients; the conflict
// search's relaxed copies of such a problem may be larger.
// Leaves: activity and reduced cost of every entry, the solution status, and
// the iteration limit (defaulted or doubled). The tableau is the engine's own
// copy of the coefficient array, which is left as it was, as are the bounds.
// Returns the pass count; with `labels`, also the final basis.
int runSimplex(core::Problem& problem, SolveObserver& observer, FinalLabels* labels = nullptr);

// Whether every column and constraint row lies within its bounds, to 0.001.
bool withinBounds(const core::Problem& problem);

// Root mean square of the row residuals of the activities against the
// coefficients as entered; 0 when the mean square is at most 0.00001.
float roundoffRms(const core::Problem& problem);

}  // namespace solver
