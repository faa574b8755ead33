#include "solver/tableau_kernels.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <stdexcept>

namespace solver {

namespace {

// A padded row count, known to the compiler as a whole number of blocks.
inline int wholeBlocks(int rows)
{
    if (rows % kRowBlock != 0) __builtin_unreachable();
    return rows;
}

// The loops over whole columns, element by element over whole blocks of
// padded rows; vector lanes do the same single operations as the scalar code,
// so no result changes. Each is built for AVX2 and for the baseline
// processor, and the one the machine runs is picked when the program starts.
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

// The elimination over `columns` columns of `cells`: a column with a nonzero
// entry in the pivot row has that entry scaled by the pivot's inverse, then
// the pivot column times it subtracted where the pivot column is nonzero.
// Without branches in the rows, so that it vectorizes. A padded entry of the
// pivot column is always 0, which leaves every column's padding as it is.
VECTOR_KERNEL void eliminate(float* __restrict cells, int columns, int rows, int pivotRow,
                             const float* __restrict pivotColumn, float inverse, float zeroing)
{
    rows = wholeBlocks(rows);
    for (int k = 0; k < columns; ++k) {
        float* __restrict entry = cells + k * rows;
        if (entry[pivotRow] == 0) continue;
        entry[pivotRow] = entry[pivotRow] * inverse;
        const float multiple = entry[pivotRow];
        for (int i = 0; i < rows; ++i) {
            const float updated = entry[i] - pivotColumn[i] * multiple;
            const float kept = std::fabs(updated) < zeroing ? 0.0f : updated;
            entry[i] = pivotColumn[i] != 0 ? kept : entry[i];
        }
    }
}

// Every row's sum of negative entries over `columns` columns of `cells`: a
// block of rows at a time, held in registers across the columns, so each row
// still adds its entries in column order.
VECTOR_KERNEL void sumNegativeEntriesByBlock(float* __restrict sum, const float* __restrict cells,
                                             int columns, int rows)
{
    rows = wholeBlocks(rows);
    for (int block = 0; block < rows; block += kRowBlock) {
        float total[kRowBlock] = {};
        for (int k = 0; k < columns; ++k) {
            const float* __restrict a = cells + k * rows + block;
            for (int i = 0; i < kRowBlock; ++i) total[i] = withNegativeEntry(total[i], a[i]);
        }
        std::copy_n(total, kRowBlock, sum + block);
    }
}

}  // namespace

// Only the cells of the problem's columns are written: its coefficients and
// the 0s of the padding rows; the rest of the capacity is never read.
Tableau::Tableau(const core::Problem& problem)
    : n_(problem.columnCount),
      m_(problem.rowCount),
      stride_((m_ + kRowBlock - 1) / kRowBlock * kRowBlock)
{
    if (n_ < 0 || m_ < 0 || n_ + m_ > core::kEntryCapacity) {
        throw std::out_of_range("more entries than the record holds");
    }
    const int cells = (n_ + 1) * m_;
    if (cells == 0) return;
    static_cast<void>(problem.coefficient[cells]);  // throws beyond the array
    const float* entered = &problem.coefficient[1];
    for (int k = 1; k <= n_ + 1; ++k) {
        float* cell = std::copy_n(entered + (k - 1) * m_, m_, column(k));
        std::fill(cell, column(k) + stride_, 0.0f);
    }
}

void subtractColumnMultiple(Tableau& t, int j, float factor)
{
    float* __restrict b = t.column(t.n() + 1);
    const float* __restrict a = t.column(j);
    for (int i = 0; i < t.m(); ++i) b[i] = b[i] - a[i] * factor;
}

void complementColumn(Tableau& t, int k, float range)
{
    complement(t.column(k), t.column(t.n() + 1), range, t.paddedRows());
}

void negateRow(Tableau& t, int i)
{
    for (int k = 1; k <= t.n(); ++k) t.a(i, k) = -t.a(i, k);
}

// A block of rows costs about what one row costs summed alone along its
// strided entries, so a few rows are summed alone and many rows all together,
// a block at a time.
void sumNegativeEntries(const Tableau& t, const IndexList& rows, RowValues& sums)
{
    if (kRowBlock * rows.size() < t.m() - 1) {
        for (const int i : rows) {
            float total = 0;
            for (int k = 1; k <= t.n(); ++k) total = withNegativeEntry(total, t.a(i, k));
            sums[i] = total;
        }
        return;
    }
    sumNegativeEntriesByBlock(&sums[1], t.column(1), t.n(), t.paddedRows());
}

void gatherCandidates(const Tableau& t, int r, float tolerance, EnteringCandidates& candidates)
{
    const int m = t.m();
    int count = 0;
    for (int k = 1; k <= t.n(); ++k) {
        if (t.a(r, k) >= tolerance) continue;
        candidates.column[count] = k;
        candidates.ratio[count] = -t.a(m, k) / t.a(r, k);
        ++count;
    }
    candidates.count = count;
}

int smallestRatio(const EnteringCandidates& candidates, float ceiling)
{
    float best = ceiling;
    int chosen = -1;
    for (int c = 0; c < candidates.count; ++c) {
        if (candidates.ratio[c] < best) {
            chosen = c;
            best = candidates.ratio[c];
        }
    }
    return chosen;
}

void pivotOn(Tableau& t, int r, int q, float zeroing)
{
    const float inverse = 1 / t.a(r, q);
    // Column q does not change until every other column is done: a copy, with
    // a 0 in the pivot row so that the row is only scaled, lets the
    // elimination run without reloading it.
    t.a(r, q) = 0;
    std::array<float, core::kEntryCapacity + kRowBlock> pivotColumn;
    std::copy_n(t.column(q), t.paddedRows(), pivotColumn.data());
    eliminate(t.column(1), t.n() + 1, t.paddedRows(), r - 1, pivotColumn.data(), inverse, zeroing);
    t.a(r, q) = -1;
    float* __restrict a = t.column(q);
    for (int i = 0; i < t.m(); ++i) a[i] = -a[i] * inverse;
}

}  // namespace solver
