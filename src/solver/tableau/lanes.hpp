#pragma once

#include <array>
#include <cstdint>

#include "solver/tableau/tableau.hpp"

// What the kernels share with the engine from their vector lanes: the marks
// with which a pivot's sweep reads the next pass's rows.
namespace solver {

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
