/*
 * Reads the activities and reduced costs out of a final tableau: the reduced costs from row m of
 * the columns, the distances from the ranges and the right-hand sides in column n + 1. Two forms
 * do this work, one position by position and one eight positions at a time with AVX2 gathers, and
 * recordResults calls the one a constant picked as the program started. Both walk the tableau's
 * positions but write at the entry each label names, so the results land in entry order. The
 * tableau is only read.
 */
#include "solver/tableau/finish.hpp"

#include <cstdint>
#include <cstdlib>

#include "solver/tableau/block_lanes.hpp"

namespace solver {

using namespace lanes;

namespace {

// Position by position, as the formulas read.
void recordResultsInOrder(const Tableau& t, const float* range, const std::int16_t* label,
                          const float* minimum, const float* maximum, float* activity,
                          float* reducedCost)
{
    const int n = t.n();
    const int m = t.m();
    // The entry's number, not its position, picks the bound, since an entry above n can sit at a
    // column position. With n = 2, label -3 at p = 0 and range 5 give activity[2] = maximum[2] -
    // 5.
    const auto record = [&](int v, float value, float rate) __attribute__((always_inline)) {
        activity[v - 1] = v <= n ? minimum[v - 1] + value : maximum[v - 1] - value;
        reducedCost[v - 1] = rate;
    };
    // Row m of column 1; a step of one padded column height stays in that row.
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

#ifdef ORVANTIS_AVX2_KERNELS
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
        // With 11 positions, the block at p = 8 has three real lanes.
        const __m256i real = _mm256_cmpgt_epi32(_mm256_set1_epi32(count), position);
        const __m256i atColumn = _mm256_cmpgt_epi32(columns, position);
        const __m256i atRow = _mm256_andnot_si256(atColumn, real);
        // Reads eight labels even in the last block, hence the readable block past the end.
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
        // A mask, not a product, so the distance is 0 even where the range is infinite.
        const __m256 columnY = _mm256_and_ps(u, complemented);
        const __m256 rowY = _mm256_blendv_ps(y, _mm256_sub_ps(u, y), complemented);
        const __m256 distance = _mm256_blendv_ps(rowY, columnY, _mm256_castsi256_ps(atColumn));
        // Flips the sign where the label is positive: 3 becomes -3 there and stays 3 where it is
        // negative.
        const __m256 columnRate = _mm256_xor_ps(c, _mm256_andnot_ps(complemented, sign));
        _mm256_store_ps(rate, _mm256_and_ps(columnRate, _mm256_castsi256_ps(atColumn)));
        const __m256i index = _mm256_sub_epi32(v, one);
        // n + 1 > v stands for v <= n, as AVX2 compares integers only for greater and equal.
        const __m256i ofColumn = _mm256_cmpgt_epi32(_mm256_add_epi32(columns, one), v);
        // Lanes past the end may hold any label, so their index must not be read through; the mask
        // keeps the gather off them.
        const __m256 low = _mm256_mask_i32gather_ps(
            zero, minimum, index, _mm256_castsi256_ps(_mm256_and_si256(ofColumn, real)), 4);
        const __m256 high = _mm256_mask_i32gather_ps(
            zero, maximum, index, _mm256_castsi256_ps(_mm256_andnot_si256(ofColumn, real)), 4);
        _mm256_store_ps(value, _mm256_blendv_ps(_mm256_sub_ps(high, distance),
                                                _mm256_add_ps(low, distance),
                                                _mm256_castsi256_ps(ofColumn)));
        // AVX2 gathers but cannot scatter, so the lanes go through arrays to reach their entries.
        _mm256_store_si256(reinterpret_cast<__m256i*>(entry), index);
        const auto store = [&](int l) __attribute__((always_inline)) {
            activity[entry[l]] = value[l];
            reducedCost[entry[l]] = rate[l];
        };
        if (count - p >= kRowBlock) {
#pragma GCC unroll 8
            for (int l = 0; l < kRowBlock; ++l) store(l);
        } else {
            // The index in a lane past the end is meaningless, and storing through it could
            // overwrite another entry or memory outside the arrays.
            for (int l = 0; l < count - p; ++l) store(l);
        }
    }
}
#endif

// With AVX2 built, this is set during static initialization, so recordResults must not be called
// from an initializer that may run earlier.
const auto chosenRecordResults = FOR_THIS_PROCESSOR(recordResultsOnAvx2, recordResultsInOrder);

}  // namespace

void recordResults(const Tableau& t, const float* range, const std::int16_t* label,
                   const float* minimum, const float* maximum, float* activity,
                   float* reducedCost)
{
    chosenRecordResults(t, range, label, minimum, maximum, activity, reducedCost);
}

}  // namespace solver
