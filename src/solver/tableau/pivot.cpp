#include "solver/tableau/pivot.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "solver/tableau/block_lanes.hpp"

namespace solver {

using namespace lanes;

namespace {

// The start of a pivot in row `pivotRow` (from 0) on the pivot's inverse:
// the pivot column, its pivot-row entry already 0, copied to `copy`; whether
// that is its only zero among the first `realRows` rows; where it is not, per
// row, all ones in `keep` where the copy is not zero and all zeros where it
// is, and `zeroing` in `zeroingByRow` where it is not zero and 0 where it is.
// Then the right-hand side b's elimination: a nonzero pivot-row entry scaled
// by the inverse, then the pivot column times it subtracted where the pivot
// column is nonzero, without branches in the rows so that it vectorizes. A
// padded entry of the pivot column is always 0, which leaves b's padding as
// it is. Where the only zero is the pivot row's, every other real row is
// updated, and so is the padding, which stays 0, so the choice of keeping an
// entry is left out; the pivot row, which must keep its scaled entry, has it
// written back.
VECTOR_KERNEL bool startPivot(float* __restrict column, float* __restrict b, int rows,
                              int realRows, int pivotRow, float inverse, float zeroing,
                              float* __restrict copy, std::uint32_t* __restrict keep,
                              float* __restrict zeroingByRow)
{
    rows = wholeBlocks(rows);
    int zeros = 0;
    for (int i = 0; i < rows; ++i) {
        copy[i] = column[i];
        zeros += i < realRows && column[i] == 0 ? 1 : 0;
    }
    const bool everyRow = zeros == 1;
    if (!everyRow) {
        for (int i = 0; i < rows; ++i) {
            const bool kept = copy[i] != 0;
            keep[i] = kept ? 0xffffffffu : 0;
            zeroingByRow[i] = kept ? zeroing : 0.0f;
        }
    }
    if (b[pivotRow] == 0) return everyRow;
    b[pivotRow] = b[pivotRow] * inverse;
    const float multiple = b[pivotRow];
    if (everyRow) {
        for (int i = 0; i < rows; ++i) {
            const float updated = b[i] - copy[i] * multiple;
            b[i] = std::fabs(updated) < zeroing ? 0.0f : updated;
        }
        b[pivotRow] = multiple;
    } else {
        for (int i = 0; i < rows; ++i) {
            const float updated = b[i] - copy[i] * multiple;
            const float kept = std::fabs(updated) < zeroing ? 0.0f : updated;
            b[i] = copy[i] != 0 ? kept : b[i];
        }
    }
    return everyRow;
}

// Whether a pivot-row entry is a zero of either sign, read as its bits.
__attribute__((always_inline)) inline bool isZero(const float* a)
{
    std::uint32_t bits;
    std::memcpy(&bits, a, sizeof bits);
    return (bits & 0x7fffffffu) == 0;
}

// The columns of a pivot's sweep that are updated, those whose pivot-row
// entry is not zero, in order, each with that entry scaled by the pivot's
// inverse: the multiple of the pivot column it takes.
struct SweptColumns {
    std::array<int, core::kEntryCapacity> column;
    // Room for a block past the last, where the check of the multiples'
    // range pads them with the zeroing bound, which lies within it.
    std::array<float, core::kEntryCapacity + kRowBlock> multiple;
    int count = 0;
};

// A pivot column's masks from a row on: all ones where the column is not
// zero, a NaN among them, else all zeros; and the zeroing bound there, else 0.
struct PivotMasks {
    const std::uint32_t* keep;
    const float* zeroing;
};

// One column's update of `Blocks` blocks of rows at `a`. Where `Kept` is
// false every row is updated (the pivot row's entries are mended after, where
// it matters); where it is true the update goes by way of the pivot column's
// masks: where the pivot column holds a
// zero its product is masked to +0, and a - (+0) is a itself for every a, a
// zero of either sign among them, and its zeroing bound is 0, below which no
// magnitude lies; so such a row keeps its entry as it stands.
template <int Blocks, bool Kept>
__attribute__((always_inline)) inline void updateBlocks(float* __restrict a,
                                                        const float* __restrict p,
                                                        const PivotMasks& masks, float multiple,
                                                        float zeroing, Block (&result)[Blocks])
{
    const Block zero = {};
#pragma GCC unroll 8
    for (int b = 0; b < Blocks; ++b) {
        const Block entry = loadBlock(a + b * kRowBlock);
        const Block product = loadBlock(p + b * kRowBlock) * multiple;
        if constexpr (Kept) {
            const Bits kept = asBits(product) & loadBits(masks.keep + b * kRowBlock);
            const Block updated = entry - asBlock(kept);
            const Block magnitude = asBlock(asBits(updated) & 0x7fffffffu);
            result[b] = magnitude < loadBlock(masks.zeroing + b * kRowBlock) ? zero : updated;
        } else {
            const Block updated = entry - product;
            const Block magnitude = asBlock(asBits(updated) & 0x7fffffffu);
            result[b] = magnitude < zeroing ? zero : updated;
        }
        storeBlock(a + b * kRowBlock, result[b]);
    }
}

// a = -a * inverse, the padding with the rest: a padded 0 stays a 0.
__attribute__((always_inline)) inline void negateScaledBlocks(float* __restrict a, float inverse,
                                                              int rows)
{
    for (int i = 0; i < rows; i += kRowBlock) storeBlock(a + i, -loadBlock(a + i) * inverse);
}

// What every group of a pivot's sweep reads: the cells of `columns` columns
// of `rows` padded rows, the pivot's row and column (from 0), its inverse,
// the copy of the pivot column and the sign bits the sums read rows with.
struct Sweep {
    float* cells;
    int columns;
    int rows;
    int pivotRow;
    int pivotColumn;
    float inverse;
    float zeroing;
    const float* copy;
    const std::uint32_t* keep;
    const float* zeroingByRow;
    const std::uint32_t* signBit;
    float* sum;
};

// Whether any of `count` values lies outside [zeroing, the largest finite
// float] in magnitude, a NaN among them: a magnitude's bits order as its
// value does, a NaN's above every finite one. The values are padded to a
// whole block with ones within it.
template <typename Lanes>
__attribute__((always_inline)) inline bool anyOutside(const float* __restrict values, int count,
                                                      float zeroing)
{
    const std::uint32_t smallest = std::bit_cast<std::uint32_t>(zeroing);
    const std::uint32_t span =
        std::bit_cast<std::uint32_t>(std::numeric_limits<float>::max()) - smallest;
    // Every block looked at, the last one's padding among them, its lanes'
    // answers gathered in one: a value outside is rare, and a test per block
    // costs more than the blocks after it.
    Bits beyond = {};
    for (int c = 0; c < count; c += kRowBlock) {
        const Bits magnitude = asBits(loadBlock(values + c)) & 0x7fffffffu;
        beyond |= magnitude - smallest > span;
    }
    return Lanes::any(beyond);
}

// The update of `Blocks` blocks of rows from row `first`, with the sums of
// negative entries of the first `Summed` of them taken on the way (the blocks
// after the last one marked are not summed), each entry read with its row's
// sign bits, and held in registers across the columns so that each row adds
// its entries in column order.
//
// The leading group, the first, reads every column's pivot-row entry as it
// comes to it: a column with a 0 there is left as it is, any other has that
// entry scaled to its multiple and is listed in `swept` for the groups after;
// the pivot column is made its final self, every row of it, when the group
// reaches it, so that the groups after read it as it ends.
//
// A group that is the whole sweep (`Lists` false) lists no columns. Where
// every row is updated (`Kept` false), it writes each multiple back into the
// pivot row after the column's update, and returns whether any lies outside
// the kept range (anyOutside): the only multiples m whose update m - 0 * m is
// not m itself, so that the pivot row's sum, taken from the updates, must be
// taken again.
template <typename Lanes, int Blocks, int Summed, bool Kept, bool Leading, bool Lists>
__attribute__((always_inline)) inline bool sweepBlocks(const Sweep& at, int first,
                                                       SweptColumns& swept)
{
    // The sweep's own copies, which its stores into the cells cannot be
    // taken to change.
    float* __restrict cells = at.cells;
    const int rows = at.rows;
    const int pivotRow = at.pivotRow;
    const float inverse = at.inverse;
    const float zeroing = at.zeroing;
    const float* __restrict p = at.copy + first;
    const PivotMasks masks{at.keep + first, at.zeroingByRow + first};
    Block result[Blocks];
    Block sign[Blocks];
    Block total[Blocks] = {};
    if constexpr (Summed) {
#pragma GCC unroll 8
        for (int b = 0; b < Summed; ++b) sign[b] = loadSigns(at.signBit + first + b * kRowBlock);
    }
    // Each entry's negation as the next pass reads its row: the sign bit
    // flipped for a row as it stands, kept for a row whose repair negates it.
    const auto add = [&]() __attribute__((always_inline)) {
        if constexpr (Summed) {
#pragma GCC unroll 8
            for (int b = 0; b < Summed; ++b) {
                const Block negation = asBlock(asBits(result[b]) ^ asBits(sign[b]));
                total[b] = withNegativePart<Lanes>(total[b], negation);
            }
        }
    };
    const auto addUnchanged = [&](const float* column) __attribute__((always_inline)) {
        if constexpr (Summed) {
#pragma GCC unroll 8
            for (int b = 0; b < Summed; ++b) result[b] = loadBlock(column + first + b * kRowBlock);
            add();
        }
    };
    bool outside = false;
    if constexpr (Leading) {
        int* __restrict listed = swept.column.data();
        float* __restrict multiples = swept.multiple.data();
        int count = 0;
        const auto leadUpTo = [&](int end, int k) __attribute__((always_inline)) {
            float* __restrict column = cells + k * rows;
            for (; k < end; ++k, column += rows) {
                if (isZero(column + pivotRow)) {
                    addUnchanged(column);
                    continue;
                }
                const float multiple = column[pivotRow] * inverse;
                column[pivotRow] = multiple;
                if constexpr (Lists) {
                    listed[count] = k;
                    multiples[count] = multiple;
                    ++count;
                } else if constexpr (!Kept) {
                    multiples[count] = multiple;
                    ++count;
                }
                updateBlocks<Blocks, Kept>(column + first, p, masks, multiple, zeroing, result);
                if constexpr (!Lists && !Kept) column[pivotRow] = multiple;
                add();
            }
        };
        leadUpTo(at.pivotColumn, 0);
        float* __restrict pivotColumn = cells + at.pivotColumn * rows;
        pivotColumn[pivotRow] = -1;
        if constexpr (Lists) {
            negateScaledBlocks(pivotColumn, inverse, rows);
            addUnchanged(pivotColumn);
        } else {
            // The group is the whole column.
#pragma GCC unroll 8
            for (int b = 0; b < Blocks; ++b) {
                result[b] = -loadBlock(pivotColumn + b * kRowBlock) * inverse;
                storeBlock(pivotColumn + b * kRowBlock, result[b]);
            }
            add();
        }
        leadUpTo(at.columns, at.pivotColumn + 1);
        swept.count = count;
        if constexpr (!Lists && !Kept) {
            storeBlock(multiples + count, Block{} + zeroing);
            outside = anyOutside<Lanes>(multiples, count, zeroing);
        }
    } else if constexpr (Summed) {
        int k = 0;
        for (int c = 0; c < swept.count; ++c) {
            for (const int updated = swept.column[static_cast<std::size_t>(c)]; k < updated; ++k) {
                addUnchanged(cells + k * rows);
            }
            updateBlocks<Blocks, Kept>(cells + k * rows + first, p, masks,
                                       swept.multiple[static_cast<std::size_t>(c)], zeroing,
                                       result);
            add();
            ++k;
        }
        for (; k < at.columns; ++k) addUnchanged(cells + k * rows);
    } else {
        for (int c = 0; c < swept.count; ++c) {
            const int k = swept.column[static_cast<std::size_t>(c)];
            updateBlocks<Blocks, Kept>(cells + k * rows + first, p, masks,
                                       swept.multiple[static_cast<std::size_t>(c)], zeroing,
                                       result);
        }
    }
    if constexpr (Summed) {
#pragma GCC unroll 8
        for (int b = 0; b < Summed; ++b) storeBlock(at.sum + first + b * kRowBlock, total[b]);
    }
    return outside;
}

template <typename Lanes, int Blocks, bool Kept, bool Leading, bool Lists>
__attribute__((always_inline)) inline bool sweepGroupOf(const Sweep& at, int summed, int first,
                                                        SweptColumns& swept)
{
    // Only a leading group of two or three blocks, a small problem's only
    // group, leaves its last blocks unsummed; any other sums all or none.
    if constexpr (Leading && (Blocks == 2 || Blocks == 3)) {
        switch (summed) {
        case 0: return sweepBlocks<Lanes, Blocks, 0, Kept, Leading, Lists>(at, first, swept);
        case 1: return sweepBlocks<Lanes, Blocks, 1, Kept, Leading, Lists>(at, first, swept);
        case 2: return sweepBlocks<Lanes, Blocks, 2, Kept, Leading, Lists>(at, first, swept);
        default: return sweepBlocks<Lanes, Blocks, Blocks, Kept, Leading, Lists>(at, first, swept);
        }
    } else {
        if (summed == 0) {
            return sweepBlocks<Lanes, Blocks, 0, Kept, Leading, Lists>(at, first, swept);
        }
        return sweepBlocks<Lanes, Blocks, Blocks, Kept, Leading, Lists>(at, first, swept);
    }
}

// A group of one to `Most` blocks, of which the first `summed` are summed.
template <typename Lanes, int Most, bool Kept, bool Leading, bool Lists>
__attribute__((always_inline)) inline bool sweepGroup(const Sweep& at, int summed, int blocks,
                                                      int first, SweptColumns& swept)
{
    if constexpr (Most > 4) {
        switch (blocks) {
        case 8: return sweepGroupOf<Lanes, 8, Kept, Leading, Lists>(at, summed, first, swept);
        case 7: return sweepGroupOf<Lanes, 7, Kept, Leading, Lists>(at, summed, first, swept);
        case 6: return sweepGroupOf<Lanes, 6, Kept, Leading, Lists>(at, summed, first, swept);
        case 5: return sweepGroupOf<Lanes, 5, Kept, Leading, Lists>(at, summed, first, swept);
        default: break;
        }
    }
    switch (blocks) {
    case 4: return sweepGroupOf<Lanes, 4, Kept, Leading, Lists>(at, summed, first, swept);
    case 3: return sweepGroupOf<Lanes, 3, Kept, Leading, Lists>(at, summed, first, swept);
    case 2: return sweepGroupOf<Lanes, 2, Kept, Leading, Lists>(at, summed, first, swept);
    default: return sweepGroupOf<Lanes, 1, Kept, Leading, Lists>(at, summed, first, swept);
    }
}

// A tableau of up to four blocks of rows is swept as one group, by the small
// pivot's kernel, a taller one in groups of up to eight, so that the
// compiler lays out each group's registers for its own size.
inline constexpr int kLargeGroup = 8;

// The sweep over the blocks of rows, kLargeGroup at a time and then those
// left; a group is summed up to the last of its blocks that `summed` marks.
// The leading group lists the columns for the groups after, and returns what
// sweepBlocks does for a group that lists them: false, the multiples left to
// the caller to check.
template <typename Lanes, bool Kept>
__attribute__((always_inline)) inline bool sweepAll(const Sweep& at, std::uint32_t summed,
                                                    SweptColumns& swept)
{
    const int blocks = at.rows / kRowBlock;
    const auto summedFrom = [&](int block) {
        return std::bit_width(summed >> block & ((1u << kLargeGroup) - 1));
    };
    bool outside = false;
    for (int block = 0; block < blocks; block += kLargeGroup) {
        const int count = std::min(kLargeGroup, blocks - block);
        if (block == 0) {
            outside = sweepGroup<Lanes, kLargeGroup, Kept, true, true>(at, summedFrom(0), count, 0,
                                                                       swept);
        } else {
            sweepGroup<Lanes, kLargeGroup, Kept, false, true>(at, summedFrom(block), count,
                                                              block * kRowBlock, swept);
        }
    }
    return outside;
}

template <typename Lanes>
__attribute__((always_inline)) inline bool sweepWith(const Sweep& at, bool everyRow,
                                                     std::uint32_t summed, SweptColumns& swept)
{
    if (at.rows % kRowBlock != 0) __builtin_unreachable();
    if (everyRow) return sweepAll<Lanes, false>(at, summed, swept);
    return sweepAll<Lanes, true>(at, summed, swept);
}

// The pivot row's sum taken again from its entries, where its block is
// summed: the sweep's updates of it were not all its entries. Rarely called,
// and handed the sweep's values one by one, so that no sweep need lay its
// own out in memory for it.
__attribute__((noinline)) void sumRowAgain(const float* cells, int columns, int rows, int row,
                                           std::uint32_t signBit, float* sum)
{
    const bool negated = signBit == kSummedRepaired;
    float total = 0;
    const float* a = cells + row;
    for (int k = 0; k < columns; ++k, a += rows) {
        total = withNegativePart<BaselineLanes>(total, negated ? *a : -*a);
    }
    sum[row] = total;
}

__attribute__((always_inline)) inline void sumPivotRowAgain(const Sweep& at, std::uint32_t summed)
{
    const int row = at.pivotRow;
    if ((summed >> (row / kRowBlock) & 1u) == 0) return;
    sumRowAgain(at.cells, at.columns, at.rows, row, at.signBit[row], at.sum);
}

void sweepOnBaseline(const Sweep& at, bool everyRow, std::uint32_t summed, SweptColumns& swept)
{
    sweepWith<BaselineLanes>(at, everyRow, summed, swept);
}

#ifdef ORVANTIS_AVX2_KERNELS
__attribute__((target("avx2"))) void sweepOnAvx2(const Sweep& at, bool everyRow,
                                                 std::uint32_t summed, SweptColumns& swept)
{
    sweepWith<Avx2Lanes>(at, everyRow, summed, swept);
}
#endif

const auto chosenSweep = FOR_THIS_PROCESSOR(sweepOnAvx2, sweepOnBaseline);

VECTOR_KERNEL bool anyOutsideKept(const float* __restrict values, int count, float zeroing)
{
    return anyOutside<BaselineLanes>(values, count, zeroing);
}

// The sweep in groups; where every row is updated, it leaves the multiples
// m whose update m - 0 * m is not m itself in the pivot row as their
// updates, and they are put back here.
void sweepInGroups(const Sweep& at, bool everyRow, std::uint32_t summed)
{
    SweptColumns swept;
    chosenSweep(at, everyRow, summed, swept);
    if (!everyRow) return;
    float* multiple = swept.multiple.data();
    const int count = swept.count;
    storeBlock(multiple + count, Block{} + at.zeroing);
    if (!anyOutsideKept(multiple, count, at.zeroing)) return;
    for (int c = 0; c < count; ++c) {
        at.cells[swept.column[static_cast<std::size_t>(c)] * at.rows + at.pivotRow] = multiple[c];
    }
    sumPivotRowAgain(at, summed);
}

// startPivot on a tableau of `Blocks` blocks of rows, the pivot column held
// in registers from its copy to the right-hand side's elimination. The pivot
// row's entry of b is read as it was and written as its multiple last: no
// other row reads it. A taller tableau keeps startPivot, the compiler's own
// vector loops: this form over a number of blocks known only as it runs took
// 50 to 70 instructions more a pivot.
template <typename Lanes, int Blocks>
__attribute__((always_inline)) inline bool startPivotOfBlocks(
    const float* __restrict column, float* __restrict b, int realRows, int pivotRow,
    float inverse, float zeroing, float* __restrict copy, std::uint32_t* __restrict keep,
    float* __restrict zeroingByRow)
{
    const Block zero = {};
    Block p[Blocks];
    int zeros = 0;
#pragma GCC unroll 4
    for (int k = 0; k < Blocks; ++k) {
        p[k] = loadBlock(column + k * kRowBlock);
        storeBlock(copy + k * kRowBlock, p[k]);
        zeros += std::popcount(Lanes::laneBits((p[k] == zero) & rowsBelow(realRows, k)));
    }
    const bool everyRow = zeros == 1;
    if (!everyRow) {
#pragma GCC unroll 4
        for (int k = 0; k < Blocks; ++k) {
            const Bits kept = p[k] != zero;
            std::memcpy(keep + k * kRowBlock, &kept, sizeof kept);
            storeBlock(zeroingByRow + k * kRowBlock, asBlock(kept & asBits(zero + zeroing)));
        }
    }
    if (b[pivotRow] == 0) return everyRow;
    const float multiple = b[pivotRow] * inverse;
    const auto eliminated = [&](Block entry, int k) __attribute__((always_inline)) {
        const Block updated = entry - p[k] * multiple;
        const Block magnitude = asBlock(asBits(updated) & 0x7fffffffu);
        return magnitude < zeroing ? zero : updated;
    };
    if (everyRow) {
#pragma GCC unroll 4
        for (int k = 0; k < Blocks; ++k) {
            float* at = b + k * kRowBlock;
            storeBlock(at, eliminated(loadBlock(at), k));
        }
    } else {
#pragma GCC unroll 4
        for (int k = 0; k < Blocks; ++k) {
            float* at = b + k * kRowBlock;
            const Block entry = loadBlock(at);
            storeBlock(at, Lanes::select(p[k] != zero, eliminated(entry, k), entry));
        }
    }
    b[pivotRow] = multiple;
    return everyRow;
}

// beginPivot, markRows and completePivot on a tableau of `Blocks` blocks of
// rows, in one: the pivot with the next pass's row marks and sums taken over
// from that pass's row pass, the pivot column's copy and masks on the stack,
// the sweep laid out for its size. The masks are written where the pivot column has
// zeros beside the pivot row's, the only case whose sweep reads them, which
// the compiler cannot see across the kernels it inlines here.
#ifndef __clang__
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
template <typename Lanes, int Blocks>
__attribute__((always_inline)) inline void pivotSmall(Tableau& t, int r, int q, float zeroing,
                                                      const float* u, float feasible,
                                                      RowsSummed& summed, IndexList& repaired,
                                                      IndexList& infeasible, RowValues& sums)
{
    constexpr int kRows = Blocks * kRowBlock;
    float copy[kRows];
    std::uint32_t keep[kRows];
    float zeroingByRow[kRows];
    const int n = t.n();
    float* pivotColumn = t.column(q);
    float* b = t.column(n + 1);
    const float inverse = 1 / pivotColumn[r - 1];
    pivotColumn[r - 1] = 0;
    const bool everyRow = startPivotOfBlocks<Lanes, Blocks>(pivotColumn, b, t.m(), r - 1, inverse,
                                                            zeroing, copy, keep, zeroingByRow);
    markRowsWith<Lanes, Blocks>(b, u, t.m() - 1, kRows, feasible, summed, repaired, infeasible);
    const Sweep at{t.column(1), n,    kRows, r - 1, q - 1, inverse, zeroing, copy, keep,
                   zeroingByRow, summed.signBit.data(), &sums[1]};
    SweptColumns swept;
    const int summedBlocks = std::bit_width(summed.blocks);
    const bool outside =
        everyRow ? sweepGroupOf<Lanes, Blocks, false, true, false>(at, summedBlocks, 0, swept)
                 : sweepGroupOf<Lanes, Blocks, true, true, false>(at, summedBlocks, 0, swept);
    if (outside) sumPivotRowAgain(at, summed.blocks);
}
#ifndef __clang__
#pragma GCC diagnostic pop
#endif

template <typename Lanes>
__attribute__((always_inline)) inline void pivotSmallWith(Tableau& t, int r, int q,
                                                          float zeroing, const float* u,
                                                          float feasible, RowsSummed& summed,
                                                          IndexList& repaired,
                                                          IndexList& infeasible, RowValues& sums)
{
    static_assert(kSmallPivotRows == 4 * kRowBlock);
    switch (t.paddedRows() / kRowBlock) {
    case 1: return pivotSmall<Lanes, 1>(t, r, q, zeroing, u, feasible, summed, repaired,
                                        infeasible, sums);
    case 2: return pivotSmall<Lanes, 2>(t, r, q, zeroing, u, feasible, summed, repaired,
                                        infeasible, sums);
    case 3: return pivotSmall<Lanes, 3>(t, r, q, zeroing, u, feasible, summed, repaired,
                                        infeasible, sums);
    default: return pivotSmall<Lanes, 4>(t, r, q, zeroing, u, feasible, summed, repaired,
                                         infeasible, sums);
    }
}

void pivotSmallOnBaseline(Tableau& t, int r, int q, float zeroing, const float* u,
                          float feasible, RowsSummed& summed, IndexList& repaired,
                          IndexList& infeasible, RowValues& sums)
{
    pivotSmallWith<BaselineLanes>(t, r, q, zeroing, u, feasible, summed, repaired, infeasible,
                                  sums);
}

#ifdef ORVANTIS_AVX2_KERNELS
__attribute__((target("avx2"))) void pivotSmallOnAvx2(Tableau& t, int r, int q, float zeroing,
                                                      const float* u, float feasible,
                                                      RowsSummed& summed, IndexList& repaired,
                                                      IndexList& infeasible, RowValues& sums)
{
    pivotSmallWith<Avx2Lanes>(t, r, q, zeroing, u, feasible, summed, repaired, infeasible, sums);
}
#endif

const auto chosenSmallPivot = FOR_THIS_PROCESSOR(pivotSmallOnAvx2, pivotSmallOnBaseline);

}  // namespace

// Column q does not change until every other column is done: a copy, with a
// 0 in the pivot row so that the row is only scaled, lets the elimination run
// without reloading it.
void beginPivot(Tableau& t, int r, int q, float zeroing, PivotStart& start)
{
    start.r = r;
    start.q = q;
    start.inverse = 1 / t.a(r, q);
    t.a(r, q) = 0;
    start.zeroOnlyInPivotRow =
        startPivot(t.column(q), t.column(t.n() + 1), t.paddedRows(), t.m(), r - 1, start.inverse,
                   zeroing, start.pivotColumn.data(), start.keep.data(), start.zeroingByRow.data());
}

// Where every row is updated, the pivot row's entries come out of the sweep
// as their multiples, m - 0 * m, unless a multiple is zeroed or not finite;
// the sweep puts those back, and the row's sum is taken again.
void completePivot(Tableau& t, const PivotStart& start, float zeroing, const RowsSummed& summed,
                   RowValues& sums)
{
    const int n = t.n();
    const Sweep at{t.column(1),          n,
                   t.paddedRows(),       start.r - 1,
                   start.q - 1,          start.inverse,
                   zeroing,              start.pivotColumn.data(),
                   start.keep.data(),    start.zeroingByRow.data(),
                   summed.signBit.data(), &sums[1]};
    sweepInGroups(at, start.zeroOnlyInPivotRow, summed.blocks);
}

void pivotSmall(Tableau& t, int r, int q, float zeroing, const float* u, float feasible,
                RowsSummed& summed, IndexList& repaired, IndexList& infeasible, RowValues& sums)
{
    chosenSmallPivot(t, r, q, zeroing, u, feasible, summed, repaired, infeasible, sums);
}

}  // namespace solver
