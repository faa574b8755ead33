#include "solver/tableau/row_pass.hpp"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "solver/tableau/block_lanes.hpp"

namespace solver {

using namespace lanes;

namespace {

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
            total[b] = withNegativePart<BaselineLanes>(total[b], -loadBlock(a + b * kRowBlock));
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
            total[b] = withNegativePart<BaselineLanes>(total[b], -entry);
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

void markRowsOnBaseline(const float* b, const float* u, int rows, int paddedRows, float feasible,
                        RowsSummed& summed, IndexList& repaired, IndexList& infeasible)
{
    markRowsWith<BaselineLanes>(b, u, rows, paddedRows, feasible, summed, repaired, infeasible);
}

#ifdef ORVANTIS_AVX2_KERNELS
__attribute__((target("avx2"))) void markRowsOnAvx2(const float* b, const float* u, int rows,
                                                    int paddedRows, float feasible,
                                                    RowsSummed& summed, IndexList& repaired,
                                                    IndexList& infeasible)
{
    markRowsWith<Avx2Lanes>(b, u, rows, paddedRows, feasible, summed, repaired, infeasible);
}
#endif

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
            for (int k = 0; k < n; ++k) {
                total = withNegativePart<BaselineLanes>(total, -entry[k * stride]);
            }
            sums[i] = total;
        }
        return;
    }
    sumNegativeEntriesByBlock(&sums[1], t.column(1), t.n(), t.paddedRows());
}

namespace {

#ifdef ORVANTIS_AVX2_KERNELS
// Eight listed rows at a time: their right-hand sides and sums gathered, the
// eight scores divided at once where the sum is not <= 0 (a NaN among them),
// 0 elsewhere (the last block's lanes past the list among them, which pad the
// scores to a whole block).
__attribute__((target("avx2"))) void scoreRowsOnAvx2(const Tableau& t, const IndexList& rows,
                                                     const RowValues& sums, ListValues& scores)
{
    const int count = rows.size();
    const int* list = rows.begin();
    const float* b = t.column(t.n() + 1);  // b[i - 1] is row i's
    const float* sum = sums.data();        // sum[i] is row i's
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i one = _mm256_set1_epi32(1);
    const __m256 zero = _mm256_setzero_ps();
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
    }
}
#endif

const auto chosenScoreRows = FOR_THIS_PROCESSOR(scoreRowsOnAvx2, scoreRowsAlongList);
const auto chosenMarkRows = FOR_THIS_PROCESSOR(markRowsOnAvx2, markRowsOnBaseline);

}  // namespace

void scoreRowsByBlocks(const Tableau& t, const IndexList& rows, const RowValues& sums,
                       ListValues& scores)
{
    chosenScoreRows(t, rows, sums, scores);
}

void markRows(const float* b, const float* u, int rows, int paddedRows, float feasible,
              RowsSummed& summed, IndexList& repaired, IndexList& infeasible)
{
    chosenMarkRows(b, u, rows, paddedRows, feasible, summed, repaired, infeasible);
}

}  // namespace solver
