#include "solver/plain_simplex.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "core/limits.hpp"
#include "solver/tolerances.hpp"

// The method step by step, every float operation in the order the steps give
// it, each array indexed from 1 (element 0 unused). Nothing here is tuned:
// a change to the method is made here first, where it reads as the method,
// and the differential tests then hold the fast engine to it bit for bit.
namespace solver {

namespace {

constexpr int kTableauCapacity = core::kCoefficientCapacity + core::kEntryCapacity;

// Every variable is measured from one of its bounds over its range u(p): a
// column from its minimum, a row from its maximum, either from the other end
// while its label is negative. Tableau row i states
//   (basic variable of row i) = b(i) - sum over k of a(i, k) * y(k)
// with the nonbasic y(k) at 0; row m is the objective row and never leaves.
struct PlainEngine {
    PlainEngine(core::Problem& solved, SolveObserver& told, PlainSteps& shown)
        : problem(solved), observer(told), steps(shown), n(solved.columnCount), m(solved.rowCount)
    {
    }

    float& a(int i, int k) { return cell[(k - 1) * m + i]; }
    float& b(int i) { return a(i, n + 1); }
    PlainTableau view() const { return PlainTableau(cell, n, m); }

    void setUp();
    int leavingRow();
    int enteringColumn(int r);
    void applyFlips();
    void pivot(int r, int q);
    void finish();

    core::Problem& problem;
    SolveObserver& observer;
    PlainSteps& steps;
    const int n;
    const int m;
    int counter = 0;
    // a(i, k) at (k - 1) * m + i, b(i) at n * m + i.
    float cell[kTableauCapacity + 1];
    // Per position: the range of the variable there, and its entry index,
    // negated while it is complemented. Positions 1 .. n are the tableau
    // columns, n + i the basic variable of row i.
    float range[core::kEntryCapacity + 1];
    std::int16_t label[core::kEntryCapacity + 1];
    // Per tableau column: 1 when the ratio test marked it to flip.
    std::int16_t flip[core::kEntryCapacity + 1];
};

// setUp - the dual-feasible start
//
//   a(i, j) = coefficient of column j in row i
//   u(p) = max(p) - min(p),  label(p) = p          p = 1 .. n + m
//   b(i) = max(n + i)                              i = 1 .. m
//   b(i) = b(i) - a(i, j) * min(j)                 j = 1 .. n with min(j) != 0
// then for j = 1 .. n with u(j) > 0.0001 and a(m, j) < 0, the column stood at
// its maximum:
//   label(j) = -label(j);  b(i) = b(i) - a(i, j) * u(j),  a(i, j) = -a(i, j)
// Status optimum; an iteration limit of 0 or below becomes 2n.
void PlainEngine::setUp()
{
    for (int c = 1; c <= n * m; ++c) cell[c] = problem.coefficient[c];
    for (int p = 1; p <= n + m; ++p) {
        range[p] = problem.entryMaximum[p] - problem.entryMinimum[p];
        label[p] = static_cast<std::int16_t>(p);
        flip[p] = 0;
    }
    for (int i = 1; i <= m; ++i) b(i) = problem.entryMaximum[n + i];
    for (int j = 1; j <= n; ++j) {
        const float minimum = problem.entryMinimum[j];
        if (minimum == 0.0f) continue;
        for (int i = 1; i <= m; ++i) b(i) = b(i) - a(i, j) * minimum;
    }
    for (int j = 1; j <= n; ++j) {
        if (!(range[j] > kComplementRange && a(m, j) < 0.0f)) continue;
        label[j] = static_cast<std::int16_t>(-label[j]);
        for (int i = 1; i <= m; ++i) {
            b(i) = b(i) - a(i, j) * range[j];
            a(i, j) = -a(i, j);
        }
    }
    counter = 0;
    problem.solutionStatus = core::SolutionStatus::Optimum;
    if (problem.iterationLimit <= 0) problem.iterationLimit = static_cast<std::int16_t>(2 * n);
}

// leavingRow - the row pass, i = 1 .. m - 1 in order
//
//   t = u(n + i) - b(i); if t < 0:  b(i) = t,  a(i, k) = -a(i, k)  k = 1 .. n,
//                                   label(n + i) = -label(n + i)
// (every row, also after one is chosen). A row with b(i) <= -0.001 and
//   s(i) = sum over k of -a(i, k) for a(i, k) < 0,  s(i) > 0
// scores b(i) / s(i); the least score below 0 leaves, the first of equals.
// 0 when no row is chosen.
int PlainEngine::leavingRow()
{
    float best = 0.0f;
    int chosen = 0;
    for (int i = 1; i <= m - 1; ++i) {
        const float t = range[n + i] - b(i);
        if (t < 0.0f) {
            b(i) = t;
            for (int k = 1; k <= n; ++k) a(i, k) = -a(i, k);
            label[n + i] = static_cast<std::int16_t>(-label[n + i]);
            steps.rowRepaired(i);
        }
        if (b(i) > kFeasibleRow) continue;
        float s = 0.0f;
        for (int k = 1; k <= n; ++k) {
            if (a(i, k) < 0.0f) s = s + -a(i, k);
        }
        if (s <= 0.0f) continue;
        const float score = b(i) / s;
        if (score < best) {
            chosen = i;
            best = score;
        }
    }
    return chosen;
}

// enteringColumn - the bounded ratio test for leaving row r
//
// With p0 = b(r): over k = 1 .. n with a(r, k) < -0.000001 and no flip mark,
// the least ratio -a(m, k) / a(r, k) below 1000000 names the candidate q, the
// first of equals. With p = a(r, q),
//   p0 * (1 / p) - u(q) - 0.001 < 0   (left to right):  q enters;
// otherwise q is marked to flip, p0 = p0 - u(q) * p, and the search repeats.
// 0 when no candidate is left.
int PlainEngine::enteringColumn(int r)
{
    float p0 = b(r);
    for (;;) {
        float bestRatio = kRatioCeiling;
        int q = 0;
        for (int k = 1; k <= n; ++k) {
            if (a(r, k) >= kPivotTolerance || flip[k] != 0) continue;
            const float ratio = -a(m, k) / a(r, k);
            if (ratio < bestRatio) {
                q = k;
                bestRatio = ratio;
            }
        }
        if (q == 0) return 0;
        const float p = a(r, q);
        const float inverse = 1.0f / p;
        if (p0 * inverse - range[q] - kOvershoot < 0.0f) return q;
        p0 = p0 - range[q] * p;
        flip[q] = 1;
    }
}

// applyFlips - every marked column to its other bound, k = 1 .. n in order
//
//   b(i) = b(i) - u(k) * a(i, k),  a(i, k) = -a(i, k)    i = 1 .. m
//   label(k) = -label(k)
// and every mark cleared.
void PlainEngine::applyFlips()
{
    for (int k = 1; k <= n; ++k) {
        if (flip[k] == 0) continue;
        for (int i = 1; i <= m; ++i) {
            b(i) = b(i) - range[k] * a(i, k);
            a(i, k) = -a(i, k);
        }
        label[k] = static_cast<std::int16_t>(-label[k]);
        flip[k] = 0;
        steps.columnFlipped(k);
    }
}

// pivot - column q enters in row r, on p = a(r, q), inverse = 1 / p
//
//   a(r, q) = 0
//   for k = 1 .. n + 1 with a(r, k) != 0:
//     a(r, k) = a(r, k) * inverse
//     a(i, k) = a(i, k) - a(i, q) * a(r, k)    i = 1 .. m with a(i, q) != 0,
//               then 0 if |a(i, k)| < 0.000001
//   a(r, q) = -1;  a(i, q) = -a(i, q) * inverse   i = 1 .. m
// and positions q and n + r exchange their labels and ranges.
void PlainEngine::pivot(int r, int q)
{
    steps.pivoting(view(), r, q);
    const float p = a(r, q);
    const float inverse = 1.0f / p;
    a(r, q) = 0.0f;
    for (int k = 1; k <= n + 1; ++k) {
        if (a(r, k) == 0.0f) continue;
        a(r, k) = a(r, k) * inverse;
        for (int i = 1; i <= m; ++i) {
            if (a(i, q) == 0.0f) continue;
            a(i, k) = a(i, k) - a(i, q) * a(r, k);
            if (std::fabs(a(i, k)) < kZeroing) a(i, k) = 0.0f;
        }
    }
    a(r, q) = -1.0f;
    for (int i = 1; i <= m; ++i) a(i, q) = -a(i, q) * inverse;
    std::swap(label[q], label[n + r]);
    std::swap(range[q], range[n + r]);
}

// finish - the activities and reduced costs, p = 1 .. n + m, v = |label(p)|
//
//   column position:  y = u(p) if complemented, else 0;
//                     rate = a(m, p) if complemented, else -a(m, p)
//   row position:     y = u(p) - b(p - n) if complemented, else b(p - n);
//                     rate = 0
//   activity(v) = min(v) + y for a column entry, max(v) - y for a row entry;
//   reduced cost(v) = rate
void PlainEngine::finish()
{
    for (int p = 1; p <= n + m; ++p) {
        const int v = std::abs(label[p]);
        const bool complemented = label[p] < 0;
        float value = 0.0f;
        float rate = 0.0f;
        if (p <= n) {
            value = complemented ? range[p] : 0.0f;
            rate = complemented ? a(m, p) : -a(m, p);
        } else {
            value = complemented ? range[p] - b(p - n) : b(p - n);
        }
        if (v <= n) {
            problem.activity[v] = problem.entryMinimum[v] + value;
        } else {
            problem.activity[v] = problem.entryMaximum[v] - value;
        }
        problem.reducedCost[v] = rate;
    }
}

}  // namespace

// The passes: each counts itself and tells the observer, asks past the
// iteration limit whether to double it (to at most 32767) or stop, then
// takes a leaving row, an entering column, the flips and the pivot. The loop
// ends at the optimum when no row leaves, infeasible when no column enters,
// and after pass 32767, the most a 16-bit counter holds.
int runPlainSimplex(core::Problem& problem, SolveObserver& observer, FinalLabels* labels,
                    PlainSteps* steps)
{
    PlainSteps none;
    PlainEngine engine(problem, observer, steps ? *steps : none);
    engine.setUp();
    while (engine.counter < core::kLargestCount) {
        ++engine.counter;
        observer.showIteration(engine.counter);
        if (problem.iterationLimit < engine.counter) {
            if (!observer.doubleLimit()) break;
            problem.iterationLimit =
                static_cast<std::int16_t>(std::min(2 * problem.iterationLimit, core::kLargestCount));
        }
        const int r = engine.leavingRow();
        if (r == 0) break;
        const int q = engine.enteringColumn(r);
        if (q == 0) {
            problem.solutionStatus = core::SolutionStatus::Infeasible;
            break;
        }
        engine.applyFlips();
        engine.pivot(r, q);
    }
    engine.finish();
    if (labels) std::copy_n(&engine.label[1], problem.entryCount(), labels->begin() + 1);
    return engine.counter;
}

}  // namespace solver
