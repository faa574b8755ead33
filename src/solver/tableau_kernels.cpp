#include "solver/tableau_kernels.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// The same elimination where the pivot column's only zero among the real
// rows is the pivot row's: every other real row is updated, and so is the
// padding, which stays 0, so the choice of keeping an entry is left out; the
// pivot row, which must keep its scaled entry, has it written back.
VECTOR_KERNEL void eliminateEveryRow(float* __restrict cells, int columns, int rows, int pivotRow,
                                     const float* __restrict pivotColumn, float inverse,
                                     float zeroing)
{
    rows = wholeBlocks(rows);
    for (int k = 0; k < columns; ++k) {
        float* __restrict entry = cells + k * rows;
        if (entry[pivotRow] == 0) continue;
        entry[pivotRow] = entry[pivotRow] * inverse;
        const float multiple = entry[pivotRow];
        for (int i = 0; i < rows; ++i) {
            const float updated = entry[i] - pivotColumn[i] * multiple;
            entry[i] = std::fabs(updated) < zeroing ? 0.0f : updated;
        }
        entry[pivotRow] = multiple;
    }
}

// a = -a * inverse, the padding with the rest: a padded 0 stays a 0.
VECTOR_KERNEL void negateScaled(float* __restrict a, float inverse, int rows)
{
    rows = wholeBlocks(rows);
    for (int i = 0; i < rows; ++i) a[i] = -a[i] * inverse;
}

// Copies `rows` entries and returns how many of the first `counted` are 0.
VECTOR_KERNEL int copyCountingZeros(float* __restrict to, const float* __restrict from, int rows,
                                    int counted)
{
    rows = wholeBlocks(rows);
    int zeros = 0;
    for (int i = 0; i < rows; ++i) {
        to[i] = from[i];
        zeros += i < counted && from[i] == 0 ? 1 : 0;
    }
    return zeros;
}

// A block of rows as one vector; each lane does what the scalar code does to
// its row. The helpers taking and returning blocks are always inlined, so no
// call passes one by value (which the compiler would warn changes the ABI
// between the baseline and the AVX2 builds).
using Block = float __attribute__((vector_size(kRowBlock * sizeof(float))));

#pragma GCC diagnostic ignored "-Wpsabi"

__attribute__((always_inline)) inline Block loadBlock(const float* from)
{
    Block block;
    std::memcpy(&block, from, sizeof block);
    return block;
}

__attribute__((always_inline)) inline void storeBlock(float* to, Block block)
{
    std::memcpy(to, &block, sizeof block);
}

// withNegativeEntry in every lane, its term written as the larger of 0 - a
// and +0: 0 - a is -a for every a but a zero, where both choices give +0, as
// they do for a NaN, so the term is the same; the form is one vector maximum.
__attribute__((always_inline)) inline Block withNegativeEntries(Block sum, Block a)
{
    const Block zero = {};
    const Block below = zero - a;
    return sum + (below > zero ? below : zero);
}

// The sums of negative entries of `Blocks` blocks of rows from row `first`,
// held in registers across the columns, so each row still adds its entries in
// column order.
template <int Blocks>
__attribute__((always_inline)) inline void sumNegativeEntriesOfBlocks(
    float* __restrict sum, const float* __restrict cells, int columns, int rows, int first)
{
    Block total[Blocks] = {};
    for (int k = 0; k < columns; ++k) {
        const float* __restrict a = cells + k * rows + first;
#pragma GCC unroll 4
        for (int b = 0; b < Blocks; ++b) {
            total[b] = withNegativeEntries(total[b], loadBlock(a + b * kRowBlock));
        }
    }
#pragma GCC unroll 4
    for (int b = 0; b < Blocks; ++b) storeBlock(sum + first + b * kRowBlock, total[b]);
}

// Every row's sum of negative entries over `columns` columns of `cells`,
// four blocks of rows at a time, then the one to three left, so that each
// entry loaded takes a share of the loop's own instructions.
VECTOR_KERNEL void sumNegativeEntriesByBlock(float* __restrict sum, const float* __restrict cells,
                                             int columns, int rows)
{
    rows = wholeBlocks(rows);
    int first = 0;
    for (; first + 4 * kRowBlock <= rows; first += 4 * kRowBlock) {
        sumNegativeEntriesOfBlocks<4>(sum, cells, columns, rows, first);
    }
    switch ((rows - first) / kRowBlock) {
    case 3: return sumNegativeEntriesOfBlocks<3>(sum, cells, columns, rows, first);
    case 2: return sumNegativeEntriesOfBlocks<2>(sum, cells, columns, rows, first);
    case 1: return sumNegativeEntriesOfBlocks<1>(sum, cells, columns, rows, first);
    default: return;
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

// Along the row from column to column, one padded column apart; unrolled,
// so that the loop's own instructions are shared by several entries. A float's
// negation is the flip of its sign bit and nothing else, which the processor
// does in place in memory.
void negateRow(Tableau& t, int i)
{
    float* entry = t.column(1) + (i - 1);
    const std::ptrdiff_t stride = t.paddedRows();
    const int n = t.n();
#pragma GCC unroll 4
    for (int k = 0; k < n; ++k) {
        float* a = entry + k * stride;
        std::uint32_t bits;
        std::memcpy(&bits, a, sizeof bits);
        bits ^= 0x80000000u;
        std::memcpy(a, &bits, sizeof bits);
    }
}

// A block of rows costs about what one row costs summed alone along its
// strided entries, so a few rows are summed alone and many rows all together,
// a block at a time.
void sumNegativeEntries(const Tableau& t, const IndexList& rows, RowValues& sums)
{
    if (kRowBlock * rows.size() < t.m() - 1) {
        const std::ptrdiff_t stride = t.paddedRows();
        const int n = t.n();
        for (const int i : rows) {
            const float* entry = t.column(1) + (i - 1);
            float total = 0;
            for (int k = 0; k < n; ++k) total = withNegativeEntry(total, entry[k * stride]);
            sums[i] = total;
        }
        return;
    }
    sumNegativeEntriesByBlock(&sums[1], t.column(1), t.n(), t.paddedRows());
}

// Along row r by pointer stride, the objective row read only for candidates;
// the smallest ratio is sought on the way, as a search of them all would.
void gatherCandidates(const Tableau& t, int r, float tolerance, float ceiling,
                      EnteringCandidates& candidates)
{
    const float* entry = t.column(1) + (r - 1);
    const std::ptrdiff_t toObjective = t.m() - r;
    const std::ptrdiff_t stride = t.paddedRows();
    const int n = t.n();
    int count = 0;
    float best = ceiling;
    int chosen = -1;
    for (int k = 0; k < n; ++k, entry += stride) {
        if (*entry >= tolerance) continue;
        const float ratio = -entry[toObjective] / *entry;
        candidates.column[static_cast<std::size_t>(count)] = k + 1;
        candidates.ratio[static_cast<std::size_t>(count)] = ratio;
        if (ratio < best) {
            chosen = count;
            best = ratio;
        }
        ++count;
    }
    candidates.count = count;
    candidates.smallest = chosen;
    candidates.smallestTaken = false;
    candidates.nearestCount = 0;
    candidates.nearestTaken = 0;
}

namespace {

// The candidates with the smallest ratios below `ceiling`, at most kNearest,
// in ascending order; one of equal ratio goes after those before it, which
// keeps the first of equal ratios first.
void findNearest(EnteringCandidates& candidates, float ceiling)
{
    constexpr int kNearest = EnteringCandidates::kNearest;
    int found = 0;
    float admitted = ceiling;  // below this a ratio is among the nearest
    for (int c = 0; c < candidates.count; ++c) {
        const float ratio = candidates.ratio[static_cast<std::size_t>(c)];
        if (!(ratio < admitted)) continue;
        int place = found < kNearest ? found++ : kNearest - 1;
        for (; place > 0; --place) {
            const int before = candidates.nearest[static_cast<std::size_t>(place - 1)];
            if (!(ratio < candidates.ratio[static_cast<std::size_t>(before)])) break;
            candidates.nearest[static_cast<std::size_t>(place)] = before;
        }
        candidates.nearest[static_cast<std::size_t>(place)] = c;
        if (found == kNearest) {
            admitted = candidates.ratio[static_cast<std::size_t>(candidates.nearest[kNearest - 1])];
        }
    }
    candidates.nearestCount = found;
    candidates.nearestTaken = 0;
}

}  // namespace

// Most leaving rows take one candidate, the smallest found while gathering
// them; a row that takes more keeps the nearest of those left in order from
// the second on. The candidates taken are the smallest of those left, so the
// next smallest left is the next of the nearest, until they are all taken.
int takeSmallestRatio(EnteringCandidates& candidates, float ceiling)
{
    int taken = -1;
    if (candidates.smallestTaken) {
        if (candidates.nearestTaken == candidates.nearestCount) {
            findNearest(candidates, ceiling);
            if (candidates.nearestCount == 0) return -1;
        }
        taken = candidates.nearest[static_cast<std::size_t>(candidates.nearestTaken++)];
    } else {
        taken = candidates.smallest;
        if (taken < 0) return -1;
        candidates.smallestTaken = true;
    }
    candidates.ratio[static_cast<std::size_t>(taken)] = ceiling;
    return taken;
}

void pivotOn(Tableau& t, int r, int q, float zeroing)
{
    const float inverse = 1 / t.a(r, q);
    // Column q does not change until every other column is done: a copy, with
    // a 0 in the pivot row so that the row is only scaled, lets the
    // elimination run without reloading it.
    t.a(r, q) = 0;
    std::array<float, core::kEntryCapacity + kRowBlock> pivotColumn;
    const bool zeroOnlyInPivotRow =
        copyCountingZeros(pivotColumn.data(), t.column(q), t.paddedRows(), t.m()) == 1;
    const auto elimination = zeroOnlyInPivotRow ? eliminateEveryRow : eliminate;
    elimination(t.column(1), t.n() + 1, t.paddedRows(), r - 1, pivotColumn.data(), inverse,
                zeroing);
    t.a(r, q) = -1;
    negateScaled(t.column(q), inverse, t.paddedRows());
}

}  // namespace solver
