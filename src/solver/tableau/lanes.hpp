#pragma once

#include <array>
#include <cstdint>

#include "solver/tableau/tableau.hpp"

// What the kernels share with the engine from their vector lanes: the search
// the engine's choices make among the numbers the kernels fill, and the marks
// with which a pivot's sweep reads the next pass's rows.
namespace solver {

// The place, from 0, of the least of values[0 .. count - 1] that lies below
// `bound`, the first of equal values (a zero of either sign equal to the
// other), or -1 when none lies below: what a search in order for a value less
// than the best so far, from a best of `bound`, chooses. A NaN is never the
// least. The values are read a block at a time and must be padded to a
// whole block with values not below `bound`.
int firstOfLeastBelowByBlocks(const float* values, int count, float bound);
inline int firstOfLeastBelow(const float* values, int count, float bound)
{
    // A single value needs no search.
    if (count == 1) return values[0] < bound ? 0 : -1;
    return firstOfLeastBelowByBlocks(values, count, bound);
}

// The rows whose sums of negative entries a pivot's sweep also takes, as
// the next pass will read them: the blocks of rows that hold one, and per
// padded row from 0 how its entries are read, as they stand or negated, as
// the next pass's repair of the row leaves them. The marks are the sign bits
// that turn an entry a into the -a (or a) whose positive part the sum adds.
inline constexpr std::uint32_t kSummedAsItStands = 0x80000000u;
inline constexpr std::uint32_t kSummedRepaired = 0;

struct RowsSummed {
    static constexpr int kRows = core::kEntryCapacity + kRowBlock;
    std::array<std::uint32_t, kRows> signBit;
    // Bit b for block b of rows.
    std::uint32_t blocks = 0;
    static_assert(kRows / kRowBlock <= 32);
};

}  // namespace solver
