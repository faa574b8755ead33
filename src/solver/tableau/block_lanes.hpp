#pragma once

// The vector lanes the kernels run on, for the kernels' own files alone: a
// block of rows as one vector, the processor rule that picks the AVX2 or
// the baseline form of a kernel, and the pieces several steps share: the
// one form of a term of a row's score denominator s(i), and the row marks
// that both the row pass and the small pivot take.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "solver/tableau/lanes.hpp"
#include "solver/tableau/tableau.hpp"

// The AVX2 kernels are built where GCC builds for x86-64, unless the
// baseline kernels alone are asked for (the test that they give the same
// results does).
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && \
    !defined(ORVANTIS_BASELINE_KERNELS)
#define ORVANTIS_AVX2_KERNELS 1
#include <immintrin.h>
#endif

namespace solver::lanes {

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

// The larger of each lane and +0, as `x > 0 ? x : +0`: +0 for a zero of
// either sign and for a NaN. The baseline processor compares and masks (for
// a block or a single value alike); AVX has the very operation in one
// instruction, its maximum, which returns its second operand unless the
// first is the greater.
struct BaselineLanes {
    template <typename Value>
    __attribute__((always_inline)) static inline Value positivePart(Value x)
    {
        const Value zero = {};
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
// For each set of eight lanes, its lanes lowest first, a byte each: the
// order that packs a block's candidates to the front.
inline constexpr std::array<std::uint64_t, 256> kPackedLanes = [] {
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

// The denominator of a row's score, the sum of its negative entries' sizes
//   s(i) = sum over k = 1 .. n of max(0, -a(i, k)),
// taking one more entry, of one row or of a block of rows, handed as its
// negation -a(i, k). Every path that sums rows adds its terms here, in column
// order: along a list of rows, by blocks, with the repairs' negations, and in
// a pivot's sweep. They form the negation each in its own way (a change of
// sign, or a sign bit flipped together with a repair's), which differ only
// for a zero or a NaN, whose term is +0 either way; so the sums agree bit for
// bit whichever path takes them.
template <typename Lanes, typename Value>
__attribute__((always_inline)) inline Value withNegativePart(Value sum, Value negation)
{
    return sum + Lanes::positivePart(negation);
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

}  // namespace solver::lanes
