#include "solver/tableau/tableau.hpp"

#include <algorithm>
#include <stdexcept>

#include "solver/tableau/block_lanes.hpp"

namespace solver {

using namespace lanes;

namespace {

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

}  // namespace solver
