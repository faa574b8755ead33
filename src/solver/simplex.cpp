#include "solver/simplex.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "solver/tableau/finish.hpp"
#include "solver/tableau/lanes.hpp"
#include "solver/tableau/pivot.hpp"
#include "solver/tableau/ratio_test.hpp"
#include "solver/tableau/row_pass.hpp"
#include "solver/tableau/set_up.hpp"
#include "solver/tableau/tableau.hpp"
#include "solver/tolerances.hpp"

namespace solver {

namespace {

// A value per position of the tableau: the columns 1 .. n, then the rows as
// positions n + 1 .. n + m.
// Padded by a block, so that the ranges of the rows can be read a whole
// block at a time to the end of the tableau's last.
using PositionValues = FromOne<float, core::kEntryCapacity + kRowBlock>;
// The entry standing at each position, negated while it is measured from its
// maximum instead of its minimum; padded by a block of 0s like the ranges.
using PositionLabels = FromOne<std::int16_t, core::kEntryCapacity + kRowBlock>;

// Every variable is measured from one of its bounds over its range u(p), so
// that it lies in [0, u(p)]: a column from its minimum, a row's slack from its
// maximum, either from the other end while its label is negative. The basic
// variable of row i is b(i) - sum over k of a(i, k) * y(k), the nonbasic y(k)
// at 0. Row m, the objective row, never leaves: its a(m, k) are the reduced
// costs that the ratio test keeps from turning negative (dual feasibility)
// while the passes drive every other b(i) into its range.
struct Engine {
    // A constructor of its own, not aggregate initialisation, which would
    // clear the whole capacity of the tableau before it is filled.
    Engine(core::Problem& solved, SolveObserver& told) : problem(solved), observer(told), t(solved)
    {
    }

    core::Problem& problem;
    SolveObserver& observer;
    Tableau t;
    // Written by setUp before they are read, as far as the problem reaches
    // and for range a block beyond, which the row marks read.
    PositionValues range;
    PositionLabels label;
    EnteringCandidates candidates;
    // The columns the ratio test marks to flip before the pivot.
    IndexList flips;
    // Written for the rows of a block before they are read.
    RowValues rowSum;
    IndexList infeasibleRows;
    // The score of each infeasible row, in the list's order.
    ListValues rowScore;
    IndexList repairedRows;
    // The rows whose sums the last pivot's sweep took for the next pass,
    // which then need not sum them again.
    RowsSummed summedByPivot;
    bool rowsSummed = false;
    int counter = 0;

    void setUp();
    bool pass();
    void rowPass();
    int leavingRow();
    void markRows();
    void repairRows();
    void repairRightHandSides();
    int enteringColumn(int r);
    void applyFlips();
    void pivot(int r, int q);
    void finish();
};

// setUp - the dual-feasible starting tableau
//
//   u(p) = max(p) - min(p)                          p = 1 .. n + m
//   b(i) = max(n + i) - sum over j of a(i, j) * min(j), in column order,
//          skipping every min(j) = 0
// and every column j with a(m, j) < 0 and u(j) > 0.0001 complemented (stood
// at its maximum), which leaves a(m, j) >= 0. The iteration limit defaults to
// 2n. The results are not cleared: finish writes those of every entry.
void Engine::setUp()
{
    const int n = t.n();
    const int m = t.m();
    // The bounds read from their first element on, unchecked: the tableau
    // holds no more entries than the record.
    // The bounds, ranges and labels apart from each other, so that the
    // loops over them run a block at a time.
    const float* __restrict maximum = &problem.entryMaximum[1];
    const float* __restrict minimum = &problem.entryMinimum[1];
    float* __restrict ranges = &range[1];
    std::int16_t* __restrict labels = &label[1];
    setRangesAndLabels(ranges, labels, maximum, minimum, n + m);
    std::fill_n(ranges + (n + m), kRowBlock, 0.0f);
    std::fill_n(labels + (n + m), kRowBlock, 0);
    std::memcpy(t.column(n + 1), maximum + n, sizeof(float) * static_cast<std::size_t>(m));
    // The columns taking a multiple, then those complemented, each in
    // column order.
    listNonzero(minimum, n, flips);
    subtractColumnMultiples(t, flips, minimum);
    listComplemented(t, ranges, kComplementRange, flips);
    for (const int j : flips) labels[j - 1] = static_cast<std::int16_t>(-labels[j - 1]);
    complementColumns(t, flips, ranges);
    flips.clear();
    counter = 0;
    problem.solutionStatus = core::SolutionStatus::Optimum;
    if (problem.iterationLimit <= 0) problem.iterationLimit = static_cast<std::int16_t>(2 * n);
}

// repairRows - the basic variable of every row marked for repair measured
// from its other end
//
//   b(i) = u(n + i) - b(i),  a(i, k) = -a(i, k)     k = 1 .. n
// for each basic variable above its range, u(n + i) - b(i) < 0.
void Engine::repairRows()
{
    if (repairedRows.empty()) return;
    repairRightHandSides();
    negateRows(t, repairedRows, summedByPivot);
}

void Engine::repairRightHandSides()
{
    const int n = t.n();
    for (const int i : repairedRows) {
        t.b(i) = range[n + i] - t.b(i);
        label[n + i] = static_cast<std::int16_t>(-label[n + i]);
    }
}

// markRows - the rows the row pass repairs and those infeasible after it
//
// A row i = 1 .. m - 1 is repaired when u(n + i) - b(i) < 0, and infeasible
// when its b(i), repaired or not, is at most -0.001. For the sweep of a pivot,
// the blocks holding an infeasible row are marked, and each row's entries
// marked to be read as the repairs will leave them.
void Engine::markRows()
{
    const int n = t.n();
    solver::markRows(t.column(n + 1), &range[n + 1], t.m() - 1, t.paddedRows(), kFeasibleRow,
                     summedByPivot, repairedRows, infeasibleRows);
}

// rowPass - the rows repaired, and those infeasible listed and summed
//
// Every row i = 1 .. m - 1 above its range is repaired (repairRows); the rows
// then at b(i) <= -0.001 are infeasible, and each has the sum of its negative
// entries
//   s(i) = sum over k of max(0, -a(i, k)),
// the denominator of its score. After a pivot, its sweep has marked the rows
// and taken their sums, reading each entry as the repairs leave it, and only
// the repairs are left to make.
void Engine::rowPass()
{
    if (std::exchange(rowsSummed, false)) {
        repairRows();
        return;
    }
    markRows();
    if (!infeasibleRows.empty() && sumsByBlocks(t, infeasibleRows)) {
        // The repairs' negations and every row's sum in one pass.
        repairRightHandSides();
        negateRowsAndSum(t, summedByPivot, rowSum);
        return;
    }
    repairRows();
    if (!infeasibleRows.empty()) sumNegativeEntries(t, infeasibleRows, rowSum);
}

// leavingRow - the row whose basic variable leaves
//
// Of the infeasible rows, in row order, with s(i) > 0, the one with the
// smallest score
//   b(i) / s(i)
// leaves, the first of equal scores: a search in row order for a score below
// the best so far, from a best of 0. 0 when no row is chosen. A row with
// s(i) <= 0 is scored 0 and so never chosen; any other infeasible row has a
// score below 0.
int Engine::leavingRow()
{
    rowPass();
    if (infeasibleRows.empty()) return 0;
    scoreRows(t, infeasibleRows, rowSum, rowScore);
    const int c = firstOfLeastBelow(rowScore.data(), infeasibleRows.size(), 0.0f);
    return c < 0 ? 0 : infeasibleRows.begin()[c];
}

// takeSmallestRatio - the entering-column choice
//
// Of the candidates not yet taken, the columns k in column order with
// a(r, k) < -0.000001, the one with the smallest ratio
//   -a(m, k) / a(r, k)
// below the ceiling (1000000) is taken, the first of equal ratios: a search in
// column order for a ratio below the best so far, from a best of the
// ceiling. Its ratio becomes the ceiling, so that a column flipped instead of
// entering is not taken again.
int takeSmallestRatio(EnteringCandidates& candidates, float ceiling)
{
    const int c = firstOfLeastBelow(candidates.ratio.data(), candidates.count, ceiling);
    if (c >= 0) candidates.ratio[static_cast<std::size_t>(c)] = ceiling;
    return c;
}

// enteringColumn - the bounded ratio test for leaving row r
//
// The candidate q is the one takeSmallestRatio takes: the smallest ratio
// -a(m, q) / a(r, q) over the columns with a(r, q) < -0.000001 not yet
// flipped. With p = a(r, q) and b0 starting at b(r), q enters when it
// reaches its step within its range,
//   b0 * (1 / p) - u(q) - 0.001 < 0,
// and is marked to flip to its other bound otherwise, taking its share of the
// step, b0 = b0 - u(q) * p, before the next candidate is sought. 0 when no
// candidate is left: the row cannot be made feasible.
//
// The ratios do not change while candidates are sought, so they are worked
// out once (gatherCandidates), and each candidate is taken from them in turn.
int Engine::enteringColumn(int r)
{
    gatherCandidates(t, r, kPivotTolerance, kRatioCeiling, candidates);
    float b0 = t.b(r);
    for (;;) {
        const int c = takeSmallestRatio(candidates, kRatioCeiling);
        if (c < 0) return 0;
        const int q = candidates.column[static_cast<std::size_t>(c)];
        const float p = t.a(r, q);
        const float inverse = 1 / p;
        if (b0 * inverse - range[q] - kOvershoot < 0) return q;
        b0 = b0 - range[q] * p;
        flips.push_back(q);
    }
}

// applyFlips - every column marked by the ratio test complemented
//
//   b(i) = b(i) - a(i, k) * u(k),  a(i, k) = -a(i, k)
// in column order, which is the order the sums of b(i) take.
void Engine::applyFlips()
{
    if (flips.size() > 1) std::sort(flips.begin(), flips.end());
    complementColumns(t, flips, &range[1]);
    for (const int k : flips) label[k] = static_cast<std::int16_t>(-label[k]);
    flips.clear();
}

// pivot - column q enters the basis in row r
//
// The tableau pivots on a(r, q), and the entry and range of position q
// change places with those of position n + r. The right-hand side pivots
// first, which tells the rows the next pass will sum; the rest of the pivot
// sums them on its way.
void Engine::pivot(int r, int q)
{
    const int n = t.n();
    std::swap(label[q], label[n + r]);
    std::swap(range[q], range[n + r]);
    pivotMarkingRows(t, r, q, kZeroing, &range[n + 1], kFeasibleRow, summedByPivot, repairedRows,
                     infeasibleRows, rowSum);
    rowsSummed = true;
}

// pass - one iteration of the method; false when the loop ends
//
// The pass count is shown first; past the iteration limit the observer
// decides whether the limit doubles (to at most 32767) or the loop ends.
// The loop ends at the optimum when no row leaves, infeasible when no column
// can enter.
bool Engine::pass()
{
    // The 16-bit counter and limit end at 32767: no pass beyond it.
    if (counter >= core::kLargestCount) return false;
    ++counter;
    observer.showIteration(counter);
    if (problem.iterationLimit < counter) {
        if (!observer.doubleLimit()) return false;
        problem.iterationLimit =
            static_cast<std::int16_t>(std::min(2 * problem.iterationLimit, core::kLargestCount));
    }
    const int r = leavingRow();
    if (r == 0) return false;
    const int q = enteringColumn(r);
    if (q == 0) {
        problem.solutionStatus = core::SolutionStatus::Infeasible;
        return false;
    }
    applyFlips();
    pivot(r, q);
    return true;
}

// finish - the activities and reduced costs of the entries
//
// For the entry v = |label(p)| at position p, y its distance from its bound:
//   a column position:  y = u(p) if complemented, else 0;
//                       reduced cost a(m, p) if complemented, else -a(m, p)
//   a row position:     y = u(p) - b(p - n) if complemented, else b(p - n);
//                       reduced cost 0
// and activity(v) = min(v) + y for a column entry, max(v) - y for a row entry.
void Engine::finish()
{
    recordResults(t, &range[1], &label[1], &problem.entryMinimum[1], &problem.entryMaximum[1],
                  &problem.activity[1], &problem.reducedCost[1]);
}

}  // namespace

int runSimplex(core::Problem& problem, SolveObserver& observer, FinalLabels* labels)
{
    Engine engine{problem, observer};
    engine.setUp();
    while (engine.pass()) {
    }
    engine.finish();
    if (labels) std::copy_n(&engine.label[1], problem.entryCount(), labels->begin() + 1);
    return engine.counter;
}

bool withinBounds(const core::Problem& problem)
{
    for (int k = 1; k <= problem.entryCount() - 1; ++k) {
        const float activity = problem.activity[k];
        if (activity > problem.entryMaximum[k] + kBoundTolerance ||
            activity < problem.entryMinimum[k] - kBoundTolerance) {
            return false;
        }
    }
    return true;
}

float roundoffRms(const core::Problem& problem)
{
    const int n = problem.columnCount;
    const int m = problem.rowCount;
    float sumOfSquares = 0;
    for (int i = 1; i <= m; ++i) {
        float computed = 0;
        for (int j = 1; j <= n; ++j) {
            computed = computed +
                       problem.activity[j] * problem.coefficient[problem.coefficientIndex(j, i)];
        }
        const float residual = problem.activity[n + i] - computed;
        sumOfSquares = sumOfSquares + residual * residual;
    }
    const float meanSquare = sumOfSquares / static_cast<float>(m);
    return meanSquare <= kMeanSquareFloor ? 0 : std::sqrt(meanSquare);
}

}  // namespace solver
