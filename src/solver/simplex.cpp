#include "solver/simplex.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <utility>
#include <vector>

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

// Rows are padded to whole blocks, so that every column loop runs over full
// blocks that the compiler turns into vector code with no remainder. The
// padding rows start at 0 and never feed a real row: a padded entry of the
// pivot column is always a zero, which leaves the other columns' own padding
// as it is.
constexpr int kBlock = 8;

// A padded row count, known to the compiler as a whole number of blocks.
inline int wholeBlocks(int rows)
{
    if (rows % kBlock != 0) __builtin_unreachable();
    return rows;
}

// The column loops, element by element over whole blocks of padded rows;
// vector lanes do the same single operations as the scalar code, so no result
// changes. Each is built for AVX2 and for the baseline processor, and the one
// the machine runs is picked when the program starts.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define VECTOR_KERNEL __attribute__((target_clones("avx2", "default")))
#else
#define VECTOR_KERNEL
#endif

// A row sum of negative entries taking one more entry.
inline float withNegativeEntry(float sum, float a)
{
    return sum + (a < 0 ? -a : 0.0f);
}

// b - a * range into b, and a changes sign.
VECTOR_KERNEL void complement(float* __restrict a, float* __restrict b, float range, int rows)
{
    rows = wholeBlocks(rows);
    for (int i = 0; i < rows; ++i) {
        b[i] = b[i] - a[i] * range;
        a[i] = -a[i];
    }
}

// The pivot's elimination over `columns` columns of `cells`: a column with a
// nonzero entry in the pivot row has that entry scaled by the pivot's
// inverse, then the pivot column times it subtracted where the pivot column
// is nonzero, results below the zeroing threshold becoming 0. Without
// branches in the rows, so that it vectorizes: an element where the pivot
// column is 0 keeps its own value (and its sign of zero).
VECTOR_KERNEL void eliminate(float* __restrict cells, int columns, int rows, int pivotRow,
                             const float* __restrict pivotColumn, float inverse)
{
    rows = wholeBlocks(rows);
    for (int k = 0; k < columns; ++k) {
        float* __restrict entry = cells + k * rows;
        if (entry[pivotRow] == 0) continue;
        entry[pivotRow] = entry[pivotRow] * inverse;
        const float multiple = entry[pivotRow];
        for (int i = 0; i < rows; ++i) {
            const float updated = entry[i] - pivotColumn[i] * multiple;
            const float kept = std::fabs(updated) < kZeroing ? 0.0f : updated;
            entry[i] = pivotColumn[i] != 0 ? kept : entry[i];
        }
    }
}

// The sum of every row's negative entries (as a positive number) over
// `columns` columns of `cells`: a block of rows at a time, held in registers
// across the columns, so each row still adds its entries in column order.
VECTOR_KERNEL void sumNegativeEntriesByBlock(float* __restrict sum, const float* __restrict cells,
                                             int columns, int rows)
{
    rows = wholeBlocks(rows);
    for (int block = 0; block < rows; block += kBlock) {
        float total[kBlock] = {};
        for (int k = 0; k < columns; ++k) {
            const float* __restrict a = cells + k * rows + block;
            for (int i = 0; i < kBlock; ++i) total[i] = withNegativeEntry(total[i], a[i]);
        }
        std::copy_n(total, kBlock, sum + block);
    }
}

// The engine's working tableau, copied from the coefficient array: column k,
// row i; tableau column n + 1 is the right-hand side. Columns are contiguous.
class Tableau {
public:
    explicit Tableau(const core::Problem& problem)
        : n_(problem.columnCount),
          m_(problem.rowCount),
          stride_((m_ + kBlock - 1) / kBlock * kBlock),
          cells_(static_cast<std::size_t>((n_ + 1) * stride_), 0.0f)
    {
        const int cells = (n_ + 1) * m_;
        if (cells == 0) return;
        static_cast<void>(problem.coefficient[cells]);  // throws beyond the array
        const float* entered = &problem.coefficient[1];
        for (int k = 1; k <= n_ + 1; ++k) std::copy_n(entered + (k - 1) * m_, m_, column(k));
    }

    // Column k from row 1: column(k)[i - 1] is a(i, k).
    float* column(int k) { return cells_.data() + (k - 1) * stride_; }
    float* rightHandSide() { return column(n_ + 1); }
    float& a(int i, int k) { return column(k)[i - 1]; }
    float& b(int i) { return rightHandSide()[i - 1]; }

    int n() const { return n_; }
    int m() const { return m_; }
    // Rows including the padding: a whole number of blocks.
    int paddedRows() const { return stride_; }

    // Measures the variable of column k from its other end: the right-hand
    // side takes the column at its range, and the column changes sign.
    void complementColumn(int k, float range)
    {
        complement(column(k), rightHandSide(), range, stride_);
    }

private:
    int n_;
    int m_;
    int stride_;
    std::vector<float> cells_;
};

// Per entry, from 1 (0 unused): the engine's own, always within the counts.
using EntryLabels = std::array<std::int16_t, core::kEntryCapacity + 1>;

struct Engine {
    core::Problem& problem;
    EntryRanges& range;
    SolveObserver& observer;
    Tableau t{problem};
    EntryLabels label{};
    EntryLabels flip{};
    int counter = 0;
    // Per constraint row, from row 1: the sum of the row's negative entries
    // (as a positive number), and the pivot column during a pivot.
    std::array<float, core::kEntryCapacity + kBlock> rowSum{};
    std::array<float, core::kEntryCapacity + kBlock> pivotColumn{};
    std::vector<int> infeasibleRows{};

    void setUp();
    bool pass();
    int leavingRow();
    void sumNegativeEntries(const std::vector<int>& rows);
    int enteringColumn(int r);
    void applyFlips();
    void pivot(int r, int q);
    void finish();
};

void Engine::setUp()
{
    const int n = t.n();
    const int m = t.m();
    if (n + m > core::kEntryCapacity) throw std::out_of_range("more entries than the record holds");
    for (int p = 1; p <= n + m; ++p) label[p] = static_cast<std::int16_t>(p);
    infeasibleRows.reserve(static_cast<std::size_t>(m));
    float* __restrict b = t.rightHandSide();
    for (int i = 1; i <= m; ++i) b[i - 1] = problem.entryMaximum[n + i];
    for (int j = 1; j <= n; ++j) {
        const float minimum = problem.entryMinimum[j];
        if (minimum == 0) continue;
        const float* __restrict a = t.column(j);
        for (int i = 0; i < m; ++i) b[i] = b[i] - a[i] * minimum;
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
    problem.solutionStatus = core::SolutionStatus::Optimum;
    flip.fill(0);
    problem.activity.fill(0);
    problem.reducedCost.fill(0);
    if (problem.iterationLimit <= 0) problem.iterationLimit = static_cast<std::int16_t>(2 * n);
}

// The sum of the negative entries of every row in `rows` (as a positive
// number), each added in column order. A block of rows costs about what one
// row costs summed alone along its strided entries, so a few rows are summed
// alone and many rows all together, a block at a time.
void Engine::sumNegativeEntries(const std::vector<int>& rows)
{
    const int n = t.n();
    float* __restrict sum = rowSum.data();
    if (kBlock * static_cast<int>(rows.size()) < t.m() - 1) {
        for (const int i : rows) {
            float total = 0;
            for (int k = 1; k <= n; ++k) total = withNegativeEntry(total, t.a(i, k));
            sum[i - 1] = total;
        }
        return;
    }
    sumNegativeEntriesByBlock(sum, t.column(1), n, t.paddedRows());
}

// The constraint row to leave: the most infeasible by its score, after
// repairing every basic variable that lies beyond its range. 0 when none.
int Engine::leavingRow()
{
    const int n = t.n();
    infeasibleRows.clear();
    for (int i = 1; i <= t.m() - 1; ++i) {
        const float beyond = range[n + i] - t.b(i);
        if (beyond < 0) {
            t.b(i) = beyond;
            for (int k = 1; k <= n; ++k) t.a(i, k) = -t.a(i, k);
            label[n + i] = static_cast<std::int16_t>(-label[n + i]);
        }
        if (t.b(i) <= kFeasibleRow) infeasibleRows.push_back(i);
    }
    if (infeasibleRows.empty()) return 0;
    sumNegativeEntries(infeasibleRows);
    float best = 0;
    int chosen = 0;
    for (const int i : infeasibleRows) {
        const float sum = rowSum[i - 1];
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
    // Column q does not change until every other column is done: a copy lets
    // the elimination run without reloading it.
    std::copy_n(t.column(q), t.paddedRows(), pivotColumn.data());
    eliminate(t.column(1), n + 1, t.paddedRows(), r - 1, pivotColumn.data(), inverse);
    t.a(r, q) = -1;
    float* __restrict a = t.column(q);
    for (int i = 0; i < m; ++i) a[i] = -a[i] * inverse;
    std::swap(label[q], label[n + r]);
    std::swap(range[q], range[n + r]);
}

// One pass; false when the loop ends.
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
