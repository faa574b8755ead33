#include "solver/simplex.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace solver {

namespace {

// The method's tolerances, all single precision.
constexpr float kComplementRange = 0.0001f;
constexpr float kPivotTolerance = -0.000001f;
// A row counts as feasible above this; the entering variable may overshoot its
// range by its negation before it is flipped instead.
constexpr float kFeasibleRow = -0.000001f * 1000.0f;
constexpr float kOvershoot = -kFeasibleRow;
constexpr float kRatioCeiling = 1000000.0f;
constexpr float kZeroing = 0.000001f;
constexpr float kBoundTolerance = 0.001f;
constexpr float kMeanSquareFloor = 0.00001f;

constexpr int kLargestLimit = 32767;

// The tableau over the coefficient array: column k, row i at (k - 1) * m + i;
// tableau column n + 1 is the right-hand side.
class Tableau {
public:
    explicit Tableau(core::Problem& problem)
        : cells_(problem.coefficient), n_(problem.columnCount), m_(problem.rowCount)
    {
    }

    float& a(int i, int k) { return cells_[(k - 1) * m_ + i]; }
    float& b(int i) { return cells_[n_ * m_ + i]; }

    int n() const { return n_; }
    int m() const { return m_; }

    // Measures the variable of column k from its other end: the right-hand
    // side takes the column at its range, and the column changes sign.
    void complementColumn(int k, float range)
    {
        for (int i = 1; i <= m_; ++i) {
            b(i) = b(i) - a(i, k) * range;
            a(i, k) = -a(i, k);
        }
    }

private:
    core::OneBased<float, core::kCoefficientCapacity>& cells_;
    int n_;
    int m_;
};

struct Engine {
    core::Problem& problem;
    EntryRanges& range;
    SolveObserver& observer;
    Tableau t{problem};
    core::OneBased<std::int16_t, core::kEntryCapacity> label{};
    core::OneBased<std::int16_t, core::kEntryCapacity> flip{};
    int counter = 0;

    void setUp();
    bool pass();
    int leavingRow();
    int enteringColumn(int r);
    void applyFlips();
    void pivot(int r, int q);
    void finish();
};

void Engine::setUp()
{
    const int n = t.n();
    const int m = t.m();
    for (int p = 1; p <= n + m; ++p) label[p] = static_cast<std::int16_t>(p);
    for (int i = 1; i <= m; ++i) t.b(i) = problem.entryMaximum[n + i];
    for (int j = 1; j <= n; ++j) {
        const float minimum = problem.entryMinimum[j];
        if (minimum == 0) continue;
        for (int i = 1; i <= m; ++i) t.b(i) = t.b(i) - t.a(i, j) * minimum;
    }
    counter = 0;
    // Dual-feasible start: a column whose objective entry is negative stands
    // at its maximum, unless its range is too small to matter.
    for (int j = 1; j <= n; ++j) {
        if (range[j] > kComplementRange && t.a(m, j) < 0) {
            label[j] = static_cast<std::int16_t>(-label[j]);
            t.complementColumn(j, range[j]);
        }
    }
    problem.solutionStatus = core::kOptimum;
    flip.fill(0);
    problem.activity.fill(0);
    problem.reducedCost.fill(0);
    if (problem.iterationLimit <= 0) problem.iterationLimit = static_cast<std::int16_t>(2 * n);
}

// The constraint row to leave: the most infeasible by its score, repairing on
// the way every basic variable that lies beyond its range. 0 when none.
int Engine::leavingRow()
{
    const int n = t.n();
    float best = 0;
    int chosen = 0;
    for (int i = 1; i <= t.m() - 1; ++i) {
        const float beyond = range[n + i] - t.b(i);
        if (beyond < 0) {
            t.b(i) = beyond;
            for (int k = 1; k <= n; ++k) t.a(i, k) = -t.a(i, k);
            label[n + i] = static_cast<std::int16_t>(-label[n + i]);
        }
        if (t.b(i) > kFeasibleRow) continue;
        float sum = 0;
        for (int k = 1; k <= n; ++k) {
            if (t.a(i, k) < 0) sum = sum + -t.a(i, k);
        }
        if (sum <= 0) continue;
        const float score = t.b(i) / sum;
        if (score < best) {
            chosen = i;
            best = score;
        }
    }
    return chosen;
}

// The column to enter for row r by the smallest ratio, flipping to its other
// bound every candidate that would overshoot its range. 0 when none.
int Engine::enteringColumn(int r)
{
    const int m = t.m();
    float p0 = t.b(r);
    for (;;) {
        float bestRatio = kRatioCeiling;
        int q = 0;
        for (int k = 1; k <= t.n(); ++k) {
            if (t.a(r, k) >= kPivotTolerance || flip[k] != 0) continue;
            const float ratio = -t.a(m, k) / t.a(r, k);
            if (ratio < bestRatio) {
                q = k;
                bestRatio = ratio;
            }
        }
        if (q == 0) return 0;
        const float p = t.a(r, q);
        const float inverse = 1 / p;
        const float overshoot = p0 * inverse - range[q] - kOvershoot;
        if (overshoot < 0) return q;
        p0 = p0 - range[q] * p;
        flip[q] = 1;
    }
}

void Engine::applyFlips()
{
    for (int k = 1; k <= t.n(); ++k) {
        if (flip[k] == 0) continue;
        t.complementColumn(k, range[k]);
        label[k] = static_cast<std::int16_t>(-label[k]);
    }
    flip.fill(0);
}

void Engine::pivot(int r, int q)
{
    const int n = t.n();
    const int m = t.m();
    const float p = t.a(r, q);
    const float inverse = 1 / p;
    t.a(r, q) = 0;
    for (int k = 1; k <= n + 1; ++k) {
        if (t.a(r, k) == 0) continue;
        t.a(r, k) = t.a(r, k) * inverse;
        for (int i = 1; i <= m; ++i) {
            if (t.a(i, q) == 0) continue;
            float& entry = t.a(i, k);
            entry = entry - t.a(i, q) * t.a(r, k);
            if (std::fabs(entry) < kZeroing) entry = 0;
        }
    }
    t.a(r, q) = -1;
    for (int i = 1; i <= m; ++i) t.a(i, q) = -t.a(i, q) * inverse;
    std::swap(label[q], label[n + r]);
    std::swap(range[q], range[n + r]);
}

// One pass; false when the loop ends.
bool Engine::pass()
{
    // The 16-bit counter and limit end at 32767: no pass beyond it.
    if (counter >= kLargestLimit) return false;
    ++counter;
    observer.showIteration(counter);
    if (problem.iterationLimit < counter) {
        if (!observer.doubleLimit()) return false;
        problem.iterationLimit =
            static_cast<std::int16_t>(std::min(2 * problem.iterationLimit, kLargestLimit));
    }
    const int r = leavingRow();
    if (r == 0) return false;
    const int q = enteringColumn(r);
    if (q == 0) {
        problem.solutionStatus = core::kInfeasible;
        return false;
    }
    applyFlips();
    pivot(r, q);
    return true;
}

void Engine::finish()
{
    const int n = t.n();
    const int m = t.m();
    for (int p = 1; p <= n + m; ++p) {
        const bool complemented = label[p] < 0;
        const int v = std::abs(label[p]);
        float value = 0;
        float rate = 0;
        if (p <= n) {
            value = complemented ? range[p] : 0;
            rate = complemented ? t.a(m, p) : -t.a(m, p);
        } else {
            const float b = t.b(p - n);
            value = complemented ? range[p] - b : b;
        }
        problem.activity[v] =
            v <= n ? problem.entryMinimum[v] + value : problem.entryMaximum[v] - value;
        problem.reducedCost[v] = rate;
    }
}

}  // namespace

int runSimplex(core::Problem& problem, EntryRanges& ranges, SolveObserver& observer)
{
    Engine engine{problem, ranges, observer};
    engine.setUp();
    while (engine.pass()) {
    }
    engine.finish();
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
