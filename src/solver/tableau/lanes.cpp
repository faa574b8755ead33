#include "solver/tableau/lanes.hpp"

#include <bit>

#include "solver/tableau/block_lanes.hpp"

namespace solver {

using namespace lanes;

namespace {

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
    // A single block, the most common, without the loops.
    if (count <= kRowBlock) {
        return firstOfLeast<Lanes>(values, leastOf(loadBlock(values), Block{} + bound), bound);
    }
    Block least = Block{} + bound;
    for (int c = 0; c < count; c += kRowBlock) least = leastOf(loadBlock(values + c), least);
    return firstOfLeast<Lanes>(values, least, bound);
}

int firstOfLeastBelowOnBaseline(const float* values, int count, float bound)
{
    return firstLeastBelow<BaselineLanes>(values, count, bound);
}

#ifdef ORVANTIS_AVX2_KERNELS
__attribute__((target("avx2"))) int firstOfLeastBelowOnAvx2(const float* values, int count,
                                                            float bound)
{
    return firstLeastBelow<Avx2Lanes>(values, count, bound);
}
#endif

const auto chosenFirstOfLeastBelow =
    FOR_THIS_PROCESSOR(firstOfLeastBelowOnAvx2, firstOfLeastBelowOnBaseline);

}  // namespace

int firstOfLeastBelowByBlocks(const float* values, int count, float bound)
{
    return chosenFirstOfLeastBelow(values, count, bound);
}

}  // namespace solver
