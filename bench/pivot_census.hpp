#pragma once

// What the pivots of a solve touch, for setting the engine's instruction
// counts beside the least its method needs: the method replayed on the
// engine's own tableau and kernels, taking the same decisions in the same
// float arithmetic, counting at every pivot the columns whose pivot-row entry
// is not zero. The entries' labels are left out: they decide only what the
// finished tableau reports, never which row leaves or which column enters.

#include <utility>
#include <vector>

#include "core/problem.hpp"
#include "solver/simplex.hpp"
#include "solver/tableau/pivot.hpp"
#include "solver/tableau/ratio_test.hpp"
#include "solver/tableau/row_pass.hpp"
#include "solver/tableau/set_up.hpp"
#include "solver/tableau/tableau.hpp"
#include "solver/tolerances.hpp"

namespace peer {

struct PivotCensus {
    int passes = 0;
    int pivots = 0;
    // Columns 1 .. n + 1 other than the pivot column with a nonzero entry in
    // the pivot row, summed over the pivots.
    long long nonzeroPivotRowEntries = 0;

    double meanNonzero() const { return pivots == 0 ? 0 : double(nonzeroPivotRowEntries) / pivots; }
};

inline PivotCensus takePivotCensus(const core::Problem& problem)
{
    using solver::kComplementRange, solver::kFeasibleRow, solver::kOvershoot,
        solver::kPivotTolerance, solver::kRatioCeiling, solver::kZeroing;

    solver::Tableau t(problem);
    const int n = t.n();
    const int m = t.m();
    std::vector<float> range(static_cast<std::size_t>(n + m + 1));
    for (int p = 1; p <= n + m; ++p) range[p] = problem.entryMaximum[p] - problem.entryMinimum[p];
    for (int i = 1; i <= m; ++i) t.b(i) = problem.entryMaximum[n + i];
    for (int j = 1; j <= n; ++j) {
        if (problem.entryMinimum[j] != 0) solver::subtractColumnMultiple(t, j, problem.entryMinimum[j]);
    }
    for (int j = 1; j <= n; ++j) {
        if (range[j] > kComplementRange && t.a(m, j) < 0) solver::complementColumn(t, j, range[j]);
    }

    PivotCensus census;
    solver::RowValues sums{};
    for (;;) {
        ++census.passes;
        solver::IndexList infeasible;
        for (int i = 1; i <= m - 1; ++i) {
            if (range[n + i] - t.b(i) < 0) {
                t.b(i) = range[n + i] - t.b(i);
                solver::negateRow(t, i);
            }
            if (t.b(i) <= kFeasibleRow) infeasible.push_back(i);
        }
        if (infeasible.empty()) return census;
        solver::sumNegativeEntries(t, infeasible, sums);
        int r = 0;
        float best = 0;
        for (const int i : infeasible) {
            if (sums[i] > 0 && t.b(i) / sums[i] < best) {
                r = i;
                best = t.b(i) / sums[i];
            }
        }
        if (r == 0) return census;

        solver::EnteringCandidates candidates;
        solver::gatherCandidates(t, r, kPivotTolerance, kRatioCeiling, candidates);
        std::vector<bool> flip(static_cast<std::size_t>(n + 1));
        float b0 = t.b(r);
        int q = 0;
        for (;;) {
            const int c = solver::takeSmallestRatio(candidates, kRatioCeiling);
            if (c < 0) return census;
            q = candidates.column[static_cast<std::size_t>(c)];
            const float p = t.a(r, q);
            if (b0 * (1 / p) - range[q] - kOvershoot < 0) break;
            b0 = b0 - range[q] * p;
            flip[q] = true;
        }
        for (int k = 1; k <= n; ++k) {
            if (flip[k]) solver::complementColumn(t, k, range[k]);
        }

        ++census.pivots;
        for (int k = 1; k <= n + 1; ++k) census.nonzeroPivotRowEntries += k != q && t.a(r, k) != 0;
        solver::pivotOn(t, r, q, kZeroing);
        std::swap(range[q], range[n + r]);
    }
}

}  // namespace peer
