#include "solver/tableau/set_up.hpp"

#include <cstddef>
#include <cstdint>

#include "solver/tableau/block_lanes.hpp"

namespace solver {

using namespace lanes;

namespace {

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

#ifdef ORVANTIS_AVX2_KERNELS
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

const auto chosenListNonzero = FOR_THIS_PROCESSOR(listNonzeroOnAvx2, listNonzeroOnBaseline);
const auto chosenListComplemented =
    FOR_THIS_PROCESSOR(listComplementedOnAvx2, listComplementedAlongRow);

}  // namespace

void listNonzero(const float* values, int count, IndexList& listed)
{
    chosenListNonzero(values, count, listed);
}

void listComplemented(const Tableau& t, const float* range, float bound, IndexList& listed)
{
    chosenListComplemented(t, range, bound, listed);
}

// Every padded row takes the multiples, and the padding of the right-hand
// side is then put back to the 0s it holds, as if only the real rows had
// taken them.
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

}  // namespace solver
