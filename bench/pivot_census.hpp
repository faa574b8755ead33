#pragma once

// What the pivots of a solve touch, for setting the engine's instruction
// counts beside the least its method needs: the plain engine runs the method
// and, told of every pivot, the census counts the columns whose pivot-row
// entry is not zero as the pivot finds them, after the flips.

#include "core/problem.hpp"
#include "solver/plain_simplex.hpp"
#include "support/seeded_problems.hpp"

namespace peer {

struct PivotCensus {
    int passes = 0;
    int pivots = 0;
    // Columns 1 .. n + 1 other than the pivot column with a nonzero entry in
    // the pivot row, summed over the pivots.
    long long nonzeroPivotRowEntries = 0;

    double meanNonzero() const { return pivots == 0 ? 0 : double(nonzeroPivotRowEntries) / pivots; }
};

class PivotCounter : public solver::PlainSteps {
public:
    explicit PivotCounter(PivotCensus& census) : census_(census) {}
    void pivoting(const solver::PlainTableau& t, int r, int q) override
    {
        ++census_.pivots;
        for (int k = 1; k <= t.n(); ++k) census_.nonzeroPivotRowEntries += k != q && t.a(r, k) != 0;
        census_.nonzeroPivotRowEntries += t.b(r) != 0;
    }

private:
    PivotCensus& census_;
};

// The limit is doubled whenever it is reached, as by the benchmarks' solves.
inline PivotCensus takePivotCensus(const core::Problem& problem)
{
    PivotCensus census;
    PivotCounter counter(census);
    core::Problem solved = problem;
    support::seeded::Silent observer;
    census.passes = solver::runPlainSimplex(solved, observer, nullptr, &counter);
    return census;
}

}  // namespace peer
