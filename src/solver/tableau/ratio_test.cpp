#include "solver/tableau/ratio_test.hpp"

#include <bit>
#include <cstddef>

#include "solver/tableau/block_lanes.hpp"

namespace solver {

using namespace lanes;

namespace {

// Along row r by pointer stride, four columns a step at fixed offsets, the
// objective row read only for candidates.
void gatherAlongRow(const Tableau& t, int r, float tolerance, float ceiling,
                    EnteringCandidates& candidates)
{
    const float* entry = t.column(1) + (r - 1);
    const std::ptrdiff_t toObjective = t.m() - r;
    const std::ptrdiff_t stride = t.paddedRows();
    const int n = t.n();
    int count = 0;
    int* __restrict column = candidates.column.data();
    float* __restrict ratios = candidates.ratio.data();
    const auto consider = [&](const float* a, int k) __attribute__((always_inline)) {
        if (*a >= tolerance) return;
        const float ratio = -a[toObjective] / *a;
        column[count] = k + 1;
        ratios[count] = ratio;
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
}

#ifdef ORVANTIS_AVX2_KERNELS
// What the gathering of one block reads and where it is.
struct GatherState {
    const float* row;
    const float* objective;
    int* __restrict column;
    float* __restrict ratios;
    __m256i at;
    __m256i number;
    int count;
};

// One block of columns; where `Full` is false, only the lanes of `real`.
template <bool Full>
__attribute__((target("avx2"), always_inline)) inline void gatherBlock(GatherState& g,
                                                                        __m256 bound,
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
}

// Eight columns at a time: their leaving-row entries gathered into a
// vector, the candidates' objective entries beside them, their eight ratios
// divided at once and the candidates packed onto the ends of the lists. A
// column is a candidate where its entry is not >= tolerance (a NaN among
// them), as one at a time. The whole blocks are read without a mask, the last part block with one.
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
                  0};
    int k = 0;
    for (; k + kRowBlock <= n; k += kRowBlock) {
        gatherBlock<true>(g, bound);
        g.at = _mm256_add_epi32(g.at, step);
        g.number = _mm256_add_epi32(g.number, eight);
    }
    if (k < n) {
        const __m256 real = _mm256_castsi256_ps(_mm256_cmpgt_epi32(_mm256_set1_epi32(n - k), lane));
        gatherBlock<false>(g, bound, real);
    }
    // The list padded to a whole block with the ceiling.
    _mm256_storeu_ps(g.ratios + g.count, above);
    candidates.count = g.count;
}
#endif

const auto chosenGather = FOR_THIS_PROCESSOR(gatherOnAvx2, gatherAlongRow);

}  // namespace

// The candidates gathered in the way the processor the program runs on does
// best.
void gatherCandidates(const Tableau& t, int r, float tolerance, float ceiling,
                      EnteringCandidates& candidates)
{
    chosenGather(t, r, tolerance, ceiling, candidates);
}

}  // namespace solver
