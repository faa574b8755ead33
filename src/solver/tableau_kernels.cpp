#include "solver/tableau_kernels.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <type_traits>

// The AVX2 kernels are built where GCC builds for x86-64, unless the
// baseline kernels alone are asked for (the test that they give the same
// results does).
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && \
    !defined(ORVANTIS_BASELINE_KERNELS)
#define ORVANTIS_AVX2_KERNELS 1
#include <immintrin.h>
#endif

namespace solver {

namespace {

// A padded row count, known to the compiler as a whole number of blocks.
inline int wholeBlocks(int rows)
{
    if (rows % kRowBlock != 0) __builtin_unreachable();
    return rows;
}

// `group(blocks, first)` for the padded rows, four blocks at a time and then
// the one to three left, `blocks` a std::integral_constant of their count, so
// that each group's blocks are held in registers across the columns.
template <typename Group>
__attribute__((always_inline)) inline void inGroupsOfFourBlocks(int rows, Group group)
{
    int first = 0;
    for (; first + 4 * kRowBlock <= rows; first += 4 * kRowBlock) {
        group(std::integral_constant<int, 4>{}, first);
    }
    switch ((rows - first) / kRowBlock) {
    case 3: return group(std::integral_constant<int, 3>{}, first);
    case 2: return group(std::integral_constant<int, 2>{}, first);
    case 1: return group(std::integral_constant<int, 1>{}, first);
    default: return;
    }
}

// The loops over whole columns, element by element over whole blocks of
// padded rows; vector lanes do the same single operations as the scalar code,
// so no result changes. Each is built for AVX2 and for the baseline
// processor, and the one the machine runs is picked when the program starts.
#ifdef ORVANTIS_AVX2_KERNELS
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

// Every row's sum of negative entries over `columns` columns of `cells`, a
// group of blocks of rows at a time, so that each entry loaded takes a share
// of the loop's own instructions.
VECTOR_KERNEL void sumNegativeEntriesByBlock(float* __restrict sum, const float* __restrict cells,
                                             int columns, int rows)
{
    rows = wholeBlocks(rows);
    inGroupsOfFourBlocks(rows, [&](auto blocks, int first) __attribute__((always_inline)) {
        sumNegativeEntriesOfBlocks<blocks()>(sum, cells, columns, rows, first);
    });
}

using Bits = std::uint32_t __attribute__((vector_size(kRowBlock * sizeof(float))));

// A block's bits as they stand, and back.
__attribute__((always_inline)) inline Bits asBits(Block block)
{
    Bits bits;
    std::memcpy(&bits, &block, sizeof bits);
    return bits;
}

__attribute__((always_inline)) inline Block asBlock(Bits bits)
{
    Block block;
    std::memcpy(&block, &bits, sizeof block);
    return block;
}

__attribute__((always_inline)) inline Bits loadBits(const std::uint32_t* from)
{
    Bits bits;
    std::memcpy(&bits, from, sizeof bits);
    return bits;
}

// The block with each lane's sign bit flipped where `sign` has it set: the
// negation of those lanes and nothing else.
__attribute__((always_inline)) inline Block loadSigns(const std::uint32_t* signBit)
{
    Block block;
    std::memcpy(&block, signBit, sizeof block);
    return block;
}

// The rows of `Blocks` blocks from row `first` that `marks` marks
// kSummedRepaired negated, their sign bits flipped, and every row's sum of
// negative entries taken from the entries so left, in registers across the
// columns, in column order.
template <int Blocks>
__attribute__((always_inline)) inline void negateAndSumOfBlocks(
    float* __restrict sum, float* __restrict cells, int columns, int rows, int first,
    const std::uint32_t* __restrict marks)
{
    Bits flip[Blocks];
    Block total[Blocks] = {};
#pragma GCC unroll 4
    for (int b = 0; b < Blocks; ++b) {
        flip[b] = (loadBits(marks + first + b * kRowBlock) ^ kSummedAsItStands) & 0x80000000u;
    }
    for (int k = 0; k < columns; ++k) {
        float* __restrict a = cells + k * rows + first;
#pragma GCC unroll 4
        for (int b = 0; b < Blocks; ++b) {
            const Block entry = asBlock(asBits(loadBlock(a + b * kRowBlock)) ^ flip[b]);
            storeBlock(a + b * kRowBlock, entry);
            total[b] = withNegativeEntries(total[b], entry);
        }
    }
#pragma GCC unroll 4
    for (int b = 0; b < Blocks; ++b) storeBlock(sum + first + b * kRowBlock, total[b]);
}

// negateAndSumOfBlocks over every group of blocks.
VECTOR_KERNEL void negateAndSumByBlock(float* __restrict sum, float* __restrict cells,
                                       int columns, int rows,
                                       const std::uint32_t* __restrict marks)
{
    rows = wholeBlocks(rows);
    inGroupsOfFourBlocks(rows, [&](auto blocks, int first) __attribute__((always_inline)) {
        negateAndSumOfBlocks<blocks()>(sum, cells, columns, rows, first, marks);
    });
}

// The larger of each lane and +0, as `x > 0 ? x : +0`: +0 for a zero of
// either sign and for a NaN. The baseline processor compares and masks; AVX
// has the very operation in one instruction, its maximum, which returns its
// second operand unless the first is the greater.
struct BaselineLanes {
    __attribute__((always_inline)) static inline Block positivePart(Block x)
    {
        const Block zero = {};
        return x > zero ? x : zero;
    }
    // Each lane of `a` where `mask` is all ones, of `b` where it is all zeros.
    __attribute__((always_inline)) static inline Block select(Bits mask, Block a, Block b)
    {
        return asBlock((asBits(a) & mask) | (asBits(b) & ~mask));
    }
    // Whether any bit is set.
    __attribute__((always_inline)) static inline bool any(Bits bits)
    {
        std::uint64_t lanes[kRowBlock / 2];
        std::memcpy(lanes, &bits, sizeof lanes);
        return (lanes[0] | lanes[1] | lanes[2] | lanes[3]) != 0;
    }
    // Bit l set where lane l of a comparison's result is true.
    __attribute__((always_inline)) static inline unsigned laneBits(Bits test)
    {
        unsigned bits = 0;
        for (int l = 0; l < kRowBlock; ++l) bits |= (test[l] >> 31) << l;
        return bits;
    }
    // The values of the lanes set in `lanes`, lowest first, stored from
    // `to` on (which has room for a whole block); how many.
    __attribute__((always_inline)) static inline int pack(std::uint32_t* to, unsigned lanes,
                                                          Bits values)
    {
        int count = 0;
        for (; lanes != 0; lanes &= lanes - 1) to[count++] = values[std::countr_zero(lanes)];
        return count;
    }
};

// The kernel built for the processor the program runs on: the AVX2 one where
// the processor has AVX2 (and it is built), else the baseline one. Each is
// chosen as the program starts, into a constant of its own, so that no solve
// pays for the choice or for a test of whether it has been made.
#ifdef ORVANTIS_AVX2_KERNELS
inline bool processorHasAvx2()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}
#define FOR_THIS_PROCESSOR(avx2, baseline) (processorHasAvx2() ? (avx2) : (baseline))
#else
#define FOR_THIS_PROCESSOR(avx2, baseline) (baseline)
#endif

#ifdef ORVANTIS_AVX2_KERNELS
#define ORVANTIS_AVX2_LANES 1
// For each set of eight lanes, its lanes lowest first, a byte each: the
// order that packs a block's candidates to the front.
constexpr std::array<std::uint64_t, 256> kPackedLanes = [] {
    std::array<std::uint64_t, 256> packed{};
    for (unsigned lanes = 0; lanes < 256; ++lanes) {
        int place = 0;
        for (unsigned lane = 0; lane < 8; ++lane) {
            if ((lanes >> lane & 1u) != 0) packed[lanes] |= std::uint64_t{lane} << (8 * place++);
        }
    }
    return packed;
}();

// The order that packs the lanes set in `lanes` to the front.
__attribute__((target("avx2"), always_inline)) inline __m256i packedOrder(unsigned lanes)
{
    return _mm256_cvtepu8_epi32(
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&kPackedLanes[lanes])));
}

// The instruction written out, for the sweep built for AVX2 alone: the
// compiler has no form of it that keeps these semantics.
struct Avx2Lanes {
    __attribute__((always_inline)) static inline Block positivePart(Block x)
    {
        Block positive;
        const Block zero = {};
        asm("vmaxps %2, %1, %0" : "=x"(positive) : "x"(x), "x"(zero));
        return positive;
    }
    __attribute__((always_inline)) static inline unsigned laneBits(Bits test)
    {
        unsigned bits;
        asm("vmovmskps %1, %0" : "=r"(bits) : "x"(test));
        return bits;
    }
    __attribute__((always_inline)) static inline Block select(Bits mask, Block a, Block b)
    {
        Block chosen;
        asm("vblendvps %3, %1, %2, %0" : "=x"(chosen) : "x"(a), "x"(b), "x"(mask));
        return chosen;
    }
    __attribute__((always_inline)) static inline bool any(Bits bits)
    {
        bool set;
        asm("vptest %1, %1" : "=@ccnz"(set) : "x"(bits));
        return set;
    }
    // A whole block stored, its lanes permuted into the order.
    __attribute__((always_inline)) static inline int pack(std::uint32_t* to, unsigned lanes,
                                                          Bits values)
    {
        Bits order;
        asm("vpmovzxbd %1, %0" : "=x"(order) : "m"(kPackedLanes[lanes]));
        Bits packed;
        asm("vpermd %1, %2, %0" : "=x"(packed) : "x"(values), "x"(order));
        std::memcpy(to, &packed, sizeof packed);
        return std::popcount(lanes);
    }
};
#endif

// withNegativeEntries of the block with each lane's sign bit flipped where
// `sign` has it clear: 0 - a, the term's negation, is the flip of a's sign
// bit for every a but a zero or a NaN, where both give a term of +0, so the
// negation and a repair's own sign flip are one exclusive or.
template <typename Lanes>
__attribute__((always_inline)) inline Block withNegatedTerms(Block sum, Block a, Block sign)
{
    return sum + Lanes::positivePart(asBlock(asBits(a) ^ asBits(sign)));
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

// One column's update of `Blocks` blocks of rows at `a`, each block as
// eliminateEveryRow does it where `Kept` is false (which the pivot row's
// entries are mended after where it matters), and as eliminate does where it
// is true, by way of the pivot column's masks: where the pivot column holds a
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
    const auto add = [&]() __attribute__((always_inline)) {
        if constexpr (Summed) {
#pragma GCC unroll 8
            for (int b = 0; b < Summed; ++b) {
                total[b] = withNegatedTerms<Lanes>(total[b], result[b], sign[b]);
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
        total = withNegativeEntry(total, negated ? -*a : *a);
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

#ifdef ORVANTIS_AVX2_LANES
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

// Per lane of block `block`, all ones where its row, from 0, is below `rows`.
__attribute__((always_inline)) inline Bits rowsBelow(int rows, int block)
{
    using Ints = std::int32_t __attribute__((vector_size(kRowBlock * sizeof(float))));
    Ints row;
    for (int l = 0; l < kRowBlock; ++l) row[l] = block * kRowBlock + l;
    return Bits(row < rows);
}

// The row marks a block at a time; the rows a block lists are found from its
// lanes' bits, lowest first, so the lists keep row order.
template <typename Lanes, int Blocks = 0>
__attribute__((always_inline)) inline void markRowsWith(const float* __restrict b,
                                                       const float* __restrict u, int rows,
                                                       int paddedRows, float feasible,
                                                       RowsSummed& summed, IndexList& repaired,
                                                       IndexList& infeasible)
{
    std::uint32_t* __restrict sign = summed.signBit.data();
    const Block zero = {};
    // The row numbers are stored as the lanes' bits, unsigned; they are
    // small and positive, and read back as ints.
    auto* __restrict repairedRow = reinterpret_cast<std::uint32_t*>(repaired.begin());
    auto* __restrict infeasibleRow = reinterpret_cast<std::uint32_t*>(infeasible.begin());
    Bits rowOne;  // each lane's row number, from 1, in the first block
    for (int l = 0; l < kRowBlock; ++l) rowOne[l] = static_cast<std::uint32_t>(l + 1);
    int repairs = 0;
    int infeasibles = 0;
    std::uint32_t blocks = 0;
    const auto mark = [&](int first, Bits real) __attribute__((always_inline)) {
        const Block ub = loadBlock(u + first);
        const Block bb = loadBlock(b + first);
        const Block above = ub - bb;
        const Bits isAbove = (above < zero) & real;
        const Bits isInfeasible = (Lanes::select(isAbove, above, bb) <= feasible) & real;
        // kSummedRepaired is no bits, kSummedAsItStands the sign bit alone.
        const Bits marks = ~isAbove & kSummedAsItStands;
        std::memcpy(sign + first, &marks, sizeof marks);
        const Bits number = rowOne + static_cast<std::uint32_t>(first);
        const unsigned repairedLanes = Lanes::laneBits(isAbove);
        if (repairedLanes != 0) {
            repairs += Lanes::pack(repairedRow + repairs, repairedLanes, number);
        }
        const unsigned infeasibleLanes = Lanes::laneBits(isInfeasible);
        blocks |= (infeasibleLanes != 0 ? 1u : 0u) << (first / kRowBlock);
        infeasibles += Lanes::pack(infeasibleRow + infeasibles, infeasibleLanes, number);
    };
    if constexpr (Blocks > 0) {
        // A known number of blocks, each lane's row told from its number.
#pragma GCC unroll 4
        for (int k = 0; k < Blocks; ++k) mark(k * kRowBlock, rowsBelow(rows, k));
    } else {
        // The whole blocks of real rows, then the one block left, which
        // holds from none to seven of them.
        int first = 0;
        for (; first + kRowBlock <= rows; first += kRowBlock) mark(first, Bits{} - 1);
        if (first < paddedRows) mark(first, rowsBelow(rows, first / kRowBlock));
    }
    repaired.keepFirst(repairs);
    infeasible.keepFirst(infeasibles);
    summed.blocks = blocks;
}

void markRowsOnBaseline(const float* b, const float* u, int rows, int paddedRows, float feasible,
                        RowsSummed& summed, IndexList& repaired, IndexList& infeasible)
{
    markRowsWith<BaselineLanes>(b, u, rows, paddedRows, feasible, summed, repaired, infeasible);
}

#ifdef ORVANTIS_AVX2_LANES
__attribute__((target("avx2"))) void markRowsOnAvx2(const float* b, const float* u, int rows,
                                                    int paddedRows, float feasible,
                                                    RowsSummed& summed, IndexList& repaired,
                                                    IndexList& infeasible)
{
    markRowsWith<Avx2Lanes>(b, u, rows, paddedRows, feasible, summed, repaired, infeasible);
}
#endif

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
// rows, in one: the pivot column's copy and masks on the stack, the sweep
// laid out for its size. The masks are written where the pivot column has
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

#ifdef ORVANTIS_AVX2_LANES
__attribute__((target("avx2"))) void pivotSmallOnAvx2(Tableau& t, int r, int q, float zeroing,
                                                      const float* u, float feasible,
                                                      RowsSummed& summed, IndexList& repaired,
                                                      IndexList& infeasible, RowValues& sums)
{
    pivotSmallWith<Avx2Lanes>(t, r, q, zeroing, u, feasible, summed, repaired, infeasible, sums);
}
#endif

const auto chosenSmallPivot = FOR_THIS_PROCESSOR(pivotSmallOnAvx2, pivotSmallOnBaseline);

// One column's blocks, `Blocks` of them where that is known, else `stride`
// rows' worth.
template <int Blocks>
__attribute__((always_inline)) inline void copyBlocks(float* __restrict to,
                                                      const float* __restrict from, int stride)
{
    if constexpr (Blocks > 0) {
#pragma GCC unroll 4
        for (int b = 0; b < Blocks; ++b) {
            storeBlock(to + b * kRowBlock, loadBlock(from + b * kRowBlock));
        }
    } else {
        for (int i = 0; i < stride; i += kRowBlock) storeBlock(to + i, loadBlock(from + i));
    }
}

template <int Blocks>
__attribute__((always_inline)) inline void copyColumns(float* __restrict to,
                                                       const float* __restrict from, int columns,
                                                       int rows, int stride, int readable)
{
    // The columns whose whole blocks lie within what is readable, the last
    // column apart.
    const int blocked =
        readable < stride ? 0 : std::min(columns - 1, (readable - stride) / rows + 1);
    int k = 0;
    for (; k < blocked; ++k, to += stride, from += rows) {
        copyBlocks<Blocks>(to, from, stride);
        storeBlock(to + rows, Block{});
    }
    for (; k < columns; ++k, to += stride, from += rows) {
        if (k * rows + stride <= readable) {
            copyBlocks<Blocks>(to, from, stride);
        } else {
            for (int i = 0; i < rows; ++i) to[i] = from[i];
        }
        for (int i = rows; i < stride; ++i) to[i] = 0;
    }
}

// `columns` columns of `rows` entries each, one after another at `from`
// (which holds `readable` entries), to columns of `stride` rows at `to`, each
// padded with 0s. A column is copied a whole block at a time, reading on
// into the next, and the rows past its end are then cleared by a block of 0s
// that runs on into the next column, which is copied after it; the last
// column, and any whose blocks would read past the entries, have their
// padding cleared entry by entry, and the columns whose blocks would read
// past the entries are copied entry by entry.
// (The compiler is kept from making each column's copy a call to memcpy.)
VECTOR_KERNEL __attribute__((optimize("no-tree-loop-distribute-patterns"))) void copyPadded(
    float* __restrict to, const float* __restrict from, int columns, int rows, int stride,
    int readable)
{
    switch (stride / kRowBlock) {
    case 1: return copyColumns<1>(to, from, columns, rows, stride, readable);
    case 2: return copyColumns<2>(to, from, columns, rows, stride, readable);
    case 3: return copyColumns<3>(to, from, columns, rows, stride, readable);
    case 4: return copyColumns<4>(to, from, columns, rows, stride, readable);
    default: return copyColumns<0>(to, from, columns, rows, stride, readable);
    }
}

// u(p) = max(p) - min(p) and label(p) = p for p = 1 .. count, and on to the
// end of the last block, in loops over whole blocks that the compiler
// vectorizes as they stand.
VECTOR_KERNEL void rangesAndLabels(float* __restrict range, std::int16_t* __restrict label,
                                   const float* __restrict maximum,
                                   const float* __restrict minimum, int count)
{
    const int whole = wholeBlocks((count + kRowBlock - 1) / kRowBlock * kRowBlock);
    for (int p = 0; p < whole; ++p) range[p] = maximum[p] - minimum[p];
    for (int p = 0; p < whole; ++p) label[p] = static_cast<std::int16_t>(p + 1);
}

}  // namespace

void setRangesAndLabels(float* range, std::int16_t* label, const float* maximum,
                        const float* minimum, int count)
{
    rangesAndLabels(range, label, maximum, minimum, count);
}

namespace {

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
    // The record's whole array is readable, past the cells of the problem.
    copyPadded(cells_.data(), &problem.coefficient[1], n_ + 1, m_, stride_,
               core::kCoefficientCapacity);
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

// Along the row from column to column, one padded column apart, four
// columns at a time at fixed offsets from one pointer, so that each entry
// costs about one instruction. A float's negation is the flip of its sign bit
// and nothing else, which the processor does in place in memory.
void negateRow(Tableau& t, int i)
{
    const auto negate = [](float* a) {
        std::uint32_t bits;
        std::memcpy(&bits, a, sizeof bits);
        bits ^= 0x80000000u;
        std::memcpy(a, &bits, sizeof bits);
    };
    float* entry = t.column(1) + (i - 1);
    const std::ptrdiff_t stride = t.paddedRows();
    const int n = t.n();
    int k = 0;
    for (; k + 4 <= n; k += 4, entry += 4 * stride) {
#pragma GCC unroll 4
        for (int c = 0; c < 4; ++c) negate(entry + c * stride);
    }
    switch (n - k) {
    case 3: negate(entry + 2 * stride); [[fallthrough]];
    case 2: negate(entry + stride); [[fallthrough]];
    case 1: negate(entry); [[fallthrough]];
    default: break;
    }
}

namespace {

// b(i) = b(i) - a(i, k) * factor[k - 1] for the listed columns k in order,
// `Blocks` blocks of rows from row `first` held in registers across the
// columns; with `Negate`, each a(i, k) then changes sign. The right-hand side
// is column `rhs` from 0.
template <int Blocks, bool Negate>
__attribute__((always_inline)) inline void rightHandSideOfBlocks(
    float* __restrict cells, int stride, int rhs, const int* __restrict columns, int count,
    const float* __restrict factor, int first)
{
    float* __restrict b = cells + rhs * stride + first;
    Block total[Blocks];
#pragma GCC unroll 4
    for (int g = 0; g < Blocks; ++g) total[g] = loadBlock(b + g * kRowBlock);
    for (int c = 0; c < count; ++c) {
        const int k = columns[c] - 1;
        float* __restrict a = cells + k * stride + first;
        const float multiple = factor[k];
#pragma GCC unroll 4
        for (int g = 0; g < Blocks; ++g) {
            const Block entry = loadBlock(a + g * kRowBlock);
            total[g] = total[g] - entry * multiple;
            if constexpr (Negate) storeBlock(a + g * kRowBlock, -entry);
        }
    }
#pragma GCC unroll 4
    for (int g = 0; g < Blocks; ++g) storeBlock(b + g * kRowBlock, total[g]);
}

// The listed columns over every padded row, a group of blocks at a time.
template <bool Negate>
__attribute__((always_inline)) inline void rightHandSideOfColumns(float* cells, int stride,
                                                                  int rhs, const int* columns,
                                                                  int count, const float* factor)
{
    stride = wholeBlocks(stride);
    inGroupsOfFourBlocks(stride, [&](auto blocks, int first) __attribute__((always_inline)) {
        rightHandSideOfBlocks<blocks(), Negate>(cells, stride, rhs, columns, count, factor, first);
    });
}

VECTOR_KERNEL void subtractListedMultiples(float* cells, int stride, int rhs, const int* columns,
                                           int count, const float* factor)
{
    rightHandSideOfColumns<false>(cells, stride, rhs, columns, count, factor);
}

VECTOR_KERNEL void complementListed(float* cells, int stride, int rhs, const int* columns,
                                    int count, const float* range)
{
    rightHandSideOfColumns<true>(cells, stride, rhs, columns, count, range);
}

// The numbers from 1 of the values not 0, a block at a time, then one by one.
template <typename Lanes>
__attribute__((always_inline)) inline void listNonzeroWith(const float* __restrict values,
                                                           int count, IndexList& listed)
{
    auto* __restrict to = reinterpret_cast<std::uint32_t*>(listed.begin());
    Bits number;  // each lane's number, from 1, in the first block
    for (int l = 0; l < kRowBlock; ++l) number[l] = static_cast<std::uint32_t>(l + 1);
    int kept = 0;
    int j = 0;
    for (; j + kRowBlock <= count; j += kRowBlock, number += kRowBlock) {
        const Bits nonzero = Bits(loadBlock(values + j) != Block{});
        kept += Lanes::pack(to + kept, Lanes::laneBits(nonzero), number);
    }
    for (; j < count; ++j) {
        to[kept] = static_cast<std::uint32_t>(j + 1);
        kept += values[j] != 0 ? 1 : 0;
    }
    listed.keepFirst(kept);
}

void listNonzeroOnBaseline(const float* values, int count, IndexList& listed)
{
    listNonzeroWith<BaselineLanes>(values, count, listed);
}

// The columns along the objective row by pointer stride.
void listComplementedAlongRow(const Tableau& t, const float* range, float bound,
                              IndexList& listed)
{
    const float* objective = t.column(1) + (t.m() - 1);
    const std::ptrdiff_t stride = t.paddedRows();
    listed.clear();
    for (int k = 0; k < t.n(); ++k, objective += stride) {
        listed.pushIf(range[k] > bound && *objective < 0, k + 1);
    }
}

#ifdef ORVANTIS_AVX2_LANES
__attribute__((target("avx2"))) void listNonzeroOnAvx2(const float* values, int count,
                                                       IndexList& listed)
{
    listNonzeroWith<Avx2Lanes>(values, count, listed);
}

// Eight columns at a time, their objective entries gathered; the last part
// block's lanes past the columns are neither read nor listed.
__attribute__((target("avx2"))) void listComplementedOnAvx2(const Tableau& t, const float* range,
                                                            float bound, IndexList& listed)
{
    const int n = t.n();
    const float* objective = t.column(1) + (t.m() - 1);
    auto* __restrict to = reinterpret_cast<std::uint32_t*>(listed.begin());
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i step = _mm256_set1_epi32(kRowBlock * t.paddedRows());
    const __m256 above = _mm256_set1_ps(bound);
    __m256i at = _mm256_mullo_epi32(lane, _mm256_set1_epi32(t.paddedRows()));
    Bits number = {1, 2, 3, 4, 5, 6, 7, 8};
    int kept = 0;
    for (int k = 0; k < n; k += kRowBlock, number += kRowBlock) {
        const __m256 real = _mm256_castsi256_ps(_mm256_cmpgt_epi32(_mm256_set1_epi32(n - k), lane));
        const __m256 u = _mm256_maskload_ps(range + k, _mm256_castps_si256(real));
        const __m256 wide = _mm256_and_ps(_mm256_cmp_ps(u, above, _CMP_GT_OQ), real);
        const __m256 c = _mm256_mask_i32gather_ps(_mm256_setzero_ps(), objective, at, wide, 4);
        const __m256 chosen =
            _mm256_and_ps(_mm256_cmp_ps(c, _mm256_setzero_ps(), _CMP_LT_OQ), wide);
        const auto lanes = static_cast<unsigned>(_mm256_movemask_ps(chosen));
        kept += Avx2Lanes::pack(to + kept, lanes, number);
        at = _mm256_add_epi32(at, step);
    }
    listed.keepFirst(kept);
}
#endif

}  // namespace

namespace {

// Each row of a block negated where its mark is kSummedRepaired, over
// `columns` columns of `rows` padded rows: the flip of the sign bits of
// those rows' entries and nothing else.
VECTOR_KERNEL void negateMarkedRows(float* __restrict cells, int columns, int rows,
                                    const std::uint32_t* __restrict marks)
{
    rows = wholeBlocks(rows);
    const Bits flip = (loadBits(marks) ^ kSummedAsItStands) & 0x80000000u;
    for (int k = 0; k < columns; ++k) {
        float* __restrict a = cells + k * rows;
        storeBlock(a, asBlock(asBits(loadBlock(a)) ^ flip));
    }
}

}  // namespace

// Along its row a row costs about one instruction a column, and a block of
// rows about three, so the rows of a block with many to negate are negated
// all at once, and the others one by one.
void negateRows(Tableau& t, const IndexList& rows, const RowsSummed& marks)
{
    constexpr int kMany = 3;
    // A row's block, rows counted from 1.
    const auto blockOf = [](int i) { return static_cast<unsigned>(i - 1) / kRowBlock; };
    std::uint32_t whole = 0;
    if (rows.size() >= kMany) {
        std::array<std::uint8_t, RowsSummed::kRows / kRowBlock> repairs{};
        for (const int i : rows) ++repairs[blockOf(i)];
        const int blocks = t.paddedRows() / kRowBlock;
        for (int block = 0; block < blocks; ++block) {
            whole |= (repairs[static_cast<std::size_t>(block)] >= kMany ? 1u : 0u) << block;
        }
    }
    // Unless every block is negated whole, the rows of the others one by one.
    if (whole != (std::uint64_t{1} << (t.paddedRows() / kRowBlock)) - 1) {
        for (const int i : rows) {
            if (!(whole >> blockOf(i) & 1u)) negateRow(t, i);
        }
    }
    for (; whole != 0; whole &= whole - 1) {
        const int first = std::countr_zero(whole) * kRowBlock;
        negateMarkedRows(t.column(1) + first, t.n(), t.paddedRows(),
                         &marks.signBit[static_cast<std::size_t>(first)]);
    }
}

namespace {
const auto chosenListNonzero = FOR_THIS_PROCESSOR(listNonzeroOnAvx2, listNonzeroOnBaseline);
}  // namespace

void listNonzero(const float* values, int count, IndexList& listed)
{
    chosenListNonzero(values, count, listed);
}

namespace {
const auto chosenListComplemented =
    FOR_THIS_PROCESSOR(listComplementedOnAvx2, listComplementedAlongRow);
}  // namespace

void listComplemented(const Tableau& t, const float* range, float bound, IndexList& listed)
{
    chosenListComplemented(t, range, bound, listed);
}

// Every padded row takes the multiples, and the padding of the right-hand
// side is then put back to the 0s it holds, as the rows a single column's
// subtraction leaves alone.
void subtractColumnMultiples(Tableau& t, const IndexList& columns, const float* factor)
{
    if (columns.empty()) return;
    subtractListedMultiples(t.column(1), t.paddedRows(), t.n(), columns.begin(), columns.size(),
                            factor);
    float* b = t.column(t.n() + 1);
    for (int i = t.m(); i < t.paddedRows(); ++i) b[i] = 0;
}

void complementColumns(Tableau& t, const IndexList& columns, const float* range)
{
    if (columns.empty()) return;
    complementListed(t.column(1), t.paddedRows(), t.n(), columns.begin(), columns.size(), range);
}

void negateRowsAndSum(Tableau& t, const RowsSummed& marks, RowValues& sums)
{
    negateAndSumByBlock(&sums[1], t.column(1), t.n(), t.paddedRows(), marks.signBit.data());
}

// A block of rows costs about what one row costs summed alone along its
// strided entries, so a few rows are summed alone and many rows all together,
// a block at a time.
void sumNegativeEntries(const Tableau& t, const IndexList& rows, RowValues& sums)
{
    if (!sumsByBlocks(t, rows)) {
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

namespace {

// Along row r by pointer stride, four columns a step at fixed offsets, the
// objective row read only for candidates; the smallest ratio is sought on the
// way, as a search of them all would.
void gatherAlongRow(const Tableau& t, int r, float tolerance, float ceiling,
                    EnteringCandidates& candidates)
{
    const float* entry = t.column(1) + (r - 1);
    const std::ptrdiff_t toObjective = t.m() - r;
    const std::ptrdiff_t stride = t.paddedRows();
    const int n = t.n();
    int count = 0;
    float best = ceiling;
    int chosen = -1;
    int* __restrict column = candidates.column.data();
    float* __restrict ratios = candidates.ratio.data();
    const auto consider = [&](const float* a, int k) __attribute__((always_inline)) {
        if (*a >= tolerance) return;
        const float ratio = -a[toObjective] / *a;
        column[count] = k + 1;
        ratios[count] = ratio;
        if (ratio < best) {
            chosen = count;
            best = ratio;
        }
        ++count;
    };
    int k = 0;
    for (; k + 4 <= n; k += 4, entry += 4 * stride) {
        consider(entry, k);
        consider(entry + stride, k + 1);
        consider(entry + 2 * stride, k + 2);
        consider(entry + 3 * stride, k + 3);
    }
    for (; k < n; ++k, entry += stride) consider(entry, k);
    for (int pad = 0; pad < kRowBlock; ++pad) ratios[count + pad] = ceiling;
    candidates.count = count;
    candidates.smallest = chosen;
}

// The least of each lane of a block and of the lanes of `least` so far; a
// NaN is never less.
__attribute__((always_inline)) inline Block leastOf(Block value, Block least)
{
    return value < least ? value : least;
}

// The place of the first value equal to the least of the lanes of `least`,
// if that is below `bound`, else -1. `least` holds the least of each lane of
// the values (a NaN is never less), which are padded to a whole block with
// values not below `bound` and hold that least value.
template <typename Lanes>
__attribute__((always_inline)) inline int firstOfLeast(const float* __restrict values, Block least,
                                                       float bound)
{
    // The lanes halved three times (no lane holds a NaN, so the order does
    // not change the least).
    least = leastOf(__builtin_shufflevector(least, least, 4, 5, 6, 7, 0, 1, 2, 3), least);
    least = leastOf(__builtin_shufflevector(least, least, 2, 3, 0, 1, 6, 7, 4, 5), least);
    least = leastOf(__builtin_shufflevector(least, least, 1, 0, 3, 2, 5, 4, 7, 6), least);
    const float smallest = least[0];
    if (!(smallest < bound)) return -1;
    for (int c = 0;; c += kRowBlock) {
        const unsigned equal = Lanes::laneBits(Bits(loadBlock(values + c) == smallest));
        if (equal != 0) return c + std::countr_zero(equal);
    }
}

// The place of the least of `count` values below `bound`, the first of
// equal values, or -1 when none is below: a search in order for one less
// than the best so far, from a best of `bound`, chooses it. The values are
// padded to a whole block with values not below `bound`.
template <typename Lanes>
__attribute__((always_inline)) inline int firstLeastBelow(const float* __restrict values,
                                                          int count, float bound)
{
    Block least = Block{} + bound;
    for (int c = 0; c < count; c += kRowBlock) least = leastOf(loadBlock(values + c), least);
    return firstOfLeast<Lanes>(values, least, bound);
}

int smallestRatioOnBaseline(const float* ratios, int count, float ceiling)
{
    return firstLeastBelow<BaselineLanes>(ratios, count, ceiling);
}

#ifdef ORVANTIS_AVX2_LANES
__attribute__((target("avx2"))) int smallestRatioOnAvx2(const float* ratios, int count,
                                                        float ceiling)
{
    return firstLeastBelow<Avx2Lanes>(ratios, count, ceiling);
}
#endif

#ifdef ORVANTIS_AVX2_LANES
// What the gathering of one block reads and where it is.
struct GatherState {
    const float* row;
    const float* objective;
    int* __restrict column;
    float* __restrict ratios;
    __m256i at;
    __m256i number;
    Block least;  // of the candidates' ratios, lane by lane
    int count;
};

// One block of columns; where `Full` is false, only the lanes of `real`.
template <bool Full>
__attribute__((target("avx2"), always_inline)) inline void gatherBlock(GatherState& g,
                                                                        __m256 bound,
                                                                        __m256 ceiling,
                                                                        __m256 real = __m256{})
{
    const __m256 sign = _mm256_set1_ps(-0.0f);
    __m256 a;
    __m256 isCandidate;
    if constexpr (Full) {
        a = _mm256_i32gather_ps(g.row, g.at, 4);
        isCandidate = _mm256_cmp_ps(a, bound, _CMP_NGE_UQ);
    } else {
        a = _mm256_mask_i32gather_ps(_mm256_setzero_ps(), g.row, g.at, real, 4);
        isCandidate = _mm256_and_ps(_mm256_cmp_ps(a, bound, _CMP_NGE_UQ), real);
    }
    const auto lanes = static_cast<unsigned>(_mm256_movemask_ps(isCandidate));
    if (lanes == 0) return;
    const __m256 c =
        _mm256_mask_i32gather_ps(_mm256_setzero_ps(), g.objective, g.at, isCandidate, 4);
    const __m256 ratio = _mm256_div_ps(_mm256_xor_ps(c, sign), a);
    const __m256i order = packedOrder(lanes);
    _mm256_storeu_ps(g.ratios + g.count, _mm256_permutevar8x32_ps(ratio, order));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(g.column + g.count),
                        _mm256_permutevar8x32_epi32(g.number, order));
    g.count += std::popcount(lanes);
    Block candidate;  // the ratio of a candidate, the ceiling elsewhere
    const __m256 kept = _mm256_blendv_ps(ceiling, ratio, isCandidate);
    std::memcpy(&candidate, &kept, sizeof candidate);
    g.least = leastOf(candidate, g.least);
}

// Eight columns at a time: their leaving-row entries gathered into a
// vector, the candidates' objective entries beside them, their eight ratios
// divided at once and the candidates packed onto the ends of the lists. A
// column is a candidate where its entry is not >= tolerance (a NaN among
// them), as one at a time; the least ratio of each lane is kept on the way,
// and the one with the smallest ratio found from it as firstLeastBelow does.
// The whole blocks are read without a mask, the last part block with one.
__attribute__((target("avx2"))) void gatherOnAvx2(const Tableau& t, int r, float tolerance,
                                                  float ceiling, EnteringCandidates& candidates)
{
    const int n = t.n();
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i step = _mm256_set1_epi32(kRowBlock * t.paddedRows());
    const __m256i eight = _mm256_set1_epi32(kRowBlock);
    const __m256 bound = _mm256_set1_ps(tolerance);
    const __m256 above = _mm256_set1_ps(ceiling);
    GatherState g{t.column(1) + (r - 1),
                  t.column(1) + (t.m() - 1),
                  candidates.column.data(),
                  candidates.ratio.data(),
                  _mm256_mullo_epi32(lane, _mm256_set1_epi32(t.paddedRows())),
                  _mm256_add_epi32(lane, _mm256_set1_epi32(1)),
                  Block{} + ceiling,
                  0};
    int k = 0;
    for (; k + kRowBlock <= n; k += kRowBlock) {
        gatherBlock<true>(g, bound, above);
        g.at = _mm256_add_epi32(g.at, step);
        g.number = _mm256_add_epi32(g.number, eight);
    }
    if (k < n) {
        const __m256 real = _mm256_castsi256_ps(_mm256_cmpgt_epi32(_mm256_set1_epi32(n - k), lane));
        gatherBlock<false>(g, bound, above, real);
    }
    // The list padded to a whole block with the ceiling.
    _mm256_storeu_ps(g.ratios + g.count, above);
    candidates.count = g.count;
    candidates.smallest = firstOfLeast<Avx2Lanes>(g.ratios, g.least, ceiling);
}
#endif

}  // namespace

namespace {

#ifdef ORVANTIS_AVX2_LANES
// Eight listed rows at a time: their right-hand sides and sums gathered, the
// eight scores divided at once where the sum is not <= 0 (a NaN among them),
// 0 elsewhere (the last block's lanes past the list among them). The row
// chosen is the first of the least score below 0, found as firstLeastBelow
// finds it from the least of each lane kept on the way.
__attribute__((target("avx2"))) int leavingRowOnAvx2(const Tableau& t, const IndexList& rows,
                                                     const RowValues& sums)
{
    const int count = rows.size();
    const int* list = rows.begin();
    const float* b = t.column(t.n() + 1);  // b[i - 1] is row i's
    const float* sum = sums.data();        // sum[i] is row i's
    std::array<float, core::kEntryCapacity + kRowBlock> scores;
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i one = _mm256_set1_epi32(1);
    const __m256 zero = _mm256_setzero_ps();
    Block least = {};
    for (int c = 0; c < count; c += kRowBlock) {
        const __m256 real =
            _mm256_castsi256_ps(_mm256_cmpgt_epi32(_mm256_set1_epi32(count - c), lane));
        const __m256i listed = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(list + c));
        const __m256i row = _mm256_and_si256(listed, _mm256_castps_si256(real));
        const __m256 rhs = _mm256_mask_i32gather_ps(zero, b, _mm256_sub_epi32(row, one), real, 4);
        const __m256 total = _mm256_mask_i32gather_ps(zero, sum, row, real, 4);
        const __m256 counted = _mm256_and_ps(_mm256_cmp_ps(total, zero, _CMP_NLE_UQ), real);
        const __m256 score = _mm256_blendv_ps(zero, _mm256_div_ps(rhs, total), counted);
        _mm256_storeu_ps(scores.data() + c, score);
        Block block;
        std::memcpy(&block, &score, sizeof block);
        least = leastOf(block, least);
    }
    const int chosen = firstOfLeast<Avx2Lanes>(scores.data(), least, 0.0f);
    return chosen < 0 ? 0 : list[chosen];
}
#endif

}  // namespace

namespace {
const auto chosenLeavingRow = FOR_THIS_PROCESSOR(leavingRowOnAvx2, leavingRowAlongList);
}  // namespace

int leavingRowByBlocks(const Tableau& t, const IndexList& rows, const RowValues& sums)
{
    return chosenLeavingRow(t, rows, sums);
}

namespace {
const auto chosenGather = FOR_THIS_PROCESSOR(gatherOnAvx2, gatherAlongRow);
}  // namespace

// The candidates gathered in the way the processor the program runs on does
// best.
void gatherCandidates(const Tableau& t, int r, float tolerance, float ceiling,
                      EnteringCandidates& candidates)
{
    chosenGather(t, r, tolerance, ceiling, candidates);
    candidates.smallestTaken = false;
}

namespace {
const auto chosenSmallestRatio = FOR_THIS_PROCESSOR(smallestRatioOnAvx2, smallestRatioOnBaseline);
}  // namespace

int takeSmallestRatioOfLeft(EnteringCandidates& candidates, float ceiling)
{
    const int taken = chosenSmallestRatio(candidates.ratio.data(), candidates.count, ceiling);
    if (taken < 0) return -1;
    candidates.ratio[static_cast<std::size_t>(taken)] = ceiling;
    return taken;
}

namespace {

// Position by position, as the formulas read.
void recordResultsInOrder(const Tableau& t, const float* range, const std::int16_t* label,
                          const float* minimum, const float* maximum, float* activity,
                          float* reducedCost)
{
    const int n = t.n();
    const int m = t.m();
    const auto record = [&](int v, float value, float rate) __attribute__((always_inline)) {
        activity[v - 1] = v <= n ? minimum[v - 1] + value : maximum[v - 1] - value;
        reducedCost[v - 1] = rate;
    };
    const float* objective = t.column(1) + (m - 1);
    for (int p = 0; p < n; ++p, objective += t.paddedRows()) {
        const bool complemented = label[p] < 0;
        record(std::abs(label[p]), complemented ? range[p] : 0,
               complemented ? *objective : -*objective);
    }
    const float* b = t.column(n + 1);
    for (int p = n; p < n + m; ++p) {
        const bool complemented = label[p] < 0;
        const float y = b[p - n];
        record(std::abs(label[p]), complemented ? range[p] - y : y, 0);
    }
}

#ifdef ORVANTIS_AVX2_LANES
// Eight positions at a time: their labels widened, the objective entries of
// the column positions and the right-hand sides of the row positions
// gathered, each entry's bound gathered by its number, the eight activities
// worked out at once and then stored at their entries one by one. The lanes
// past the last position read nothing and store nothing.
__attribute__((target("avx2"))) void recordResultsOnAvx2(const Tableau& t, const float* range,
                                                         const std::int16_t* label,
                                                         const float* minimum,
                                                         const float* maximum, float* activity,
                                                         float* reducedCost)
{
    const int n = t.n();
    const int count = n + t.m();
    const float* objective = t.column(1) + (t.m() - 1);
    const float* b = t.column(n + 1);
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i columns = _mm256_set1_epi32(n);
    const __m256i stride = _mm256_set1_epi32(t.paddedRows());
    const __m256i one = _mm256_set1_epi32(1);
    const __m256 sign = _mm256_set1_ps(-0.0f);
    const __m256 zero = _mm256_setzero_ps();
    alignas(32) std::int32_t entry[kRowBlock];
    alignas(32) float value[kRowBlock];
    alignas(32) float rate[kRowBlock];
    for (int p = 0; p < count; p += kRowBlock) {
        const __m256i position = _mm256_add_epi32(_mm256_set1_epi32(p), lane);
        const __m256i real = _mm256_cmpgt_epi32(_mm256_set1_epi32(count), position);
        const __m256i atColumn = _mm256_cmpgt_epi32(columns, position);
        const __m256i atRow = _mm256_andnot_si256(atColumn, real);
        const __m256i labels =
            _mm256_cvtepi16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(label + p)));
        const __m256 complemented =
            _mm256_castsi256_ps(_mm256_cmpgt_epi32(_mm256_setzero_si256(), labels));
        const __m256i v = _mm256_abs_epi32(labels);
        const __m256 u = _mm256_loadu_ps(range + p);
        const __m256 c = _mm256_mask_i32gather_ps(
            zero, objective, _mm256_mullo_epi32(position, stride),
            _mm256_castsi256_ps(_mm256_and_si256(atColumn, real)), 4);
        const __m256 y = _mm256_mask_i32gather_ps(zero, b, _mm256_sub_epi32(position, columns),
                                                  _mm256_castsi256_ps(atRow), 4);
        const __m256 columnY = _mm256_and_ps(u, complemented);
        const __m256 rowY = _mm256_blendv_ps(y, _mm256_sub_ps(u, y), complemented);
        const __m256 distance = _mm256_blendv_ps(rowY, columnY, _mm256_castsi256_ps(atColumn));
        const __m256 columnRate = _mm256_xor_ps(c, _mm256_andnot_ps(complemented, sign));
        _mm256_store_ps(rate, _mm256_and_ps(columnRate, _mm256_castsi256_ps(atColumn)));
        const __m256i index = _mm256_sub_epi32(v, one);
        const __m256i ofColumn = _mm256_cmpgt_epi32(_mm256_add_epi32(columns, one), v);
        const __m256 low = _mm256_mask_i32gather_ps(
            zero, minimum, index, _mm256_castsi256_ps(_mm256_and_si256(ofColumn, real)), 4);
        const __m256 high = _mm256_mask_i32gather_ps(
            zero, maximum, index, _mm256_castsi256_ps(_mm256_andnot_si256(ofColumn, real)), 4);
        _mm256_store_ps(value, _mm256_blendv_ps(_mm256_sub_ps(high, distance),
                                                _mm256_add_ps(low, distance),
                                                _mm256_castsi256_ps(ofColumn)));
        _mm256_store_si256(reinterpret_cast<__m256i*>(entry), index);
        const auto store = [&](int l) __attribute__((always_inline)) {
            activity[entry[l]] = value[l];
            reducedCost[entry[l]] = rate[l];
        };
        if (count - p >= kRowBlock) {
#pragma GCC unroll 8
            for (int l = 0; l < kRowBlock; ++l) store(l);
        } else {
            for (int l = 0; l < count - p; ++l) store(l);
        }
    }
}
#endif

const auto chosenRecordResults = FOR_THIS_PROCESSOR(recordResultsOnAvx2, recordResultsInOrder);

}  // namespace

void recordResults(const Tableau& t, const float* range, const std::int16_t* label,
                   const float* minimum, const float* maximum, float* activity,
                   float* reducedCost)
{
    chosenRecordResults(t, range, label, minimum, maximum, activity, reducedCost);
}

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

namespace {
const auto chosenMarkRows = FOR_THIS_PROCESSOR(markRowsOnAvx2, markRowsOnBaseline);
}  // namespace

void markRows(const float* b, const float* u, int rows, int paddedRows, float feasible,
              RowsSummed& summed, IndexList& repaired, IndexList& infeasible)
{
    chosenMarkRows(b, u, rows, paddedRows, feasible, summed, repaired, infeasible);
}

void pivotSmall(Tableau& t, int r, int q, float zeroing, const float* u, float feasible,
                RowsSummed& summed, IndexList& repaired, IndexList& infeasible, RowValues& sums)
{
    chosenSmallPivot(t, r, q, zeroing, u, feasible, summed, repaired, infeasible, sums);
}

void pivotOn(Tableau& t, int r, int q, float zeroing)
{
    PivotStart start;
    beginPivot(t, r, q, zeroing, start);
    RowsSummed none;
    RowValues unused;
    completePivot(t, start, zeroing, none, unused);
}

}  // namespace solver
