#pragma once

#include <array>
#include <cstddef>

#include "core/limits.hpp"
#include "core/problem.hpp"

// The dense tableau of the bounded dual simplex and the lists the kernels
// fill for the engine. The kernels in this folder, one file per step of the
// method, do the arithmetic, element by element in the order written beside
// each, so that their results do not depend on how they are compiled.
namespace solver {

// Rows are padded to whole blocks, so that every column loop runs over full
// blocks that the compiler turns into vector code with no remainder. The
// padding rows start at 0 and never feed a real row; the loops may change
// their sign of zero.
inline constexpr int kRowBlock = 8;

// The engine's own arrays, indexed from 1 like the record's (element 0
// unused) but unchecked: the method's inner loops read them, and every index
// stays within the tableau, whose counts are checked against the record's
// capacities before the method starts.
template <typename T, int Capacity>
using FromOne = std::array<T, Capacity + 1>;

// A value per tableau row, with room for the padding rows.
using RowValues = FromOne<float, core::kEntryCapacity + kRowBlock>;

// Row or column numbers, at most one per entry, held in place so that a
// solve does not allocate.
class IndexList {
public:
    void clear() { count_ = 0; }
    void push_back(int index) { items_[static_cast<std::size_t>(count_++)] = index; }
    // push_back(index) if `kept`, without a branch.
    void pushIf(bool kept, int index)
    {
        items_[static_cast<std::size_t>(count_)] = index;
        count_ += kept ? 1 : 0;
    }
    // The list of the first `count` items written from begin() on.
    void keepFirst(int count) { count_ = count; }
    bool empty() const { return count_ == 0; }
    int size() const { return count_; }
    int* begin() { return items_.data(); }
    int* end() { return items_.data() + count_; }
    const int* begin() const { return items_.data(); }
    const int* end() const { return items_.data() + count_; }

private:
    int count_ = 0;
    // A block more than the entries: pushIf writes past the last it keeps,
    // and the row marks store whole blocks.
    std::array<int, core::kEntryCapacity + kRowBlock> items_;
};

// A value for each item of an IndexList, in its order, with room for the
// block that pads it.
using ListValues = std::array<float, core::kEntryCapacity + kRowBlock>;

// The engine's working copy of the coefficient array: a(i, k) for row
// i = 1 .. m and column k = 1 .. n, the right-hand side b(i) beside them as
// column n + 1. Row m is the objective row. Columns are contiguous.
class Tableau {
public:
    // Copies the coefficients; the right-hand side starts at 0. Throws
    // std::out_of_range when the array and its right-hand side would not fit
    // the record's coefficient capacity, or its entries the record's entry
    // capacity.
    explicit Tableau(const core::Problem& problem);

    int n() const { return n_; }
    int m() const { return m_; }

    float& a(int i, int k) { return column(k)[i - 1]; }
    float a(int i, int k) const { return column(k)[i - 1]; }
    float& b(int i) { return a(i, n_ + 1); }
    float b(int i) const { return a(i, n_ + 1); }

    // The storage the kernels run over: column k from row 1, padded to
    // paddedRows(), a whole number of blocks.
    float* column(int k) { return cells_.data() + (k - 1) * stride_; }
    const float* column(int k) const { return cells_.data() + (k - 1) * stride_; }
    int paddedRows() const { return stride_; }

private:
    // Room for the record's whole coefficient array with the right-hand side,
    // each of its columns padded: a fixed size, so that a solve neither
    // allocates nor clears more than the cells it uses.
    static constexpr int kCapacity =
        core::kCoefficientCapacity + (kRowBlock - 1) * (core::kEntryCapacity + 1);

    int n_;
    int m_;
    int stride_;
    std::array<float, kCapacity> cells_;
};
}  // namespace solver
