#pragma once

#include <array>
#include <cstdint>

#include "core/limits.hpp"
#include "core/problem.hpp"

// The dense tableau of the bounded dual simplex and the loops that run over
// its columns and rows. The method itself (which row leaves, which column
// enters, what the entries' labels and ranges become) is the engine's; these
// routines only do the arithmetic, element by element in the order written
// beside each, so that their results do not depend on how they are compiled.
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

// The columns that may enter the basis for a leaving row, in column order,
// each with its ratio; the ratio test seeks among them, not among all columns.
// A ratio of `ceiling` marks a candidate taken, and pads the ratios to a
// whole block.
struct EnteringCandidates {
    int count = 0;
    // Room for a block past the last: a block's candidates are stored whole.
    std::array<int, core::kEntryCapacity + kRowBlock> column;
    std::array<float, core::kEntryCapacity + kRowBlock> ratio;
    // The one with the smallest ratio when gathered, and whether it is taken.
    int smallest = -1;
    bool smallestTaken = false;
};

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

// range[p] = maximum[p] - minimum[p] and label[p] = p + 1, for p = 0 ..
// count - 1.
// The bounds are read and the ranges and labels written on to the end of the
// block holding p = count - 1, which the record's bounds hold (their capacity
// is whole blocks) and the engine's ranges and labels have room for.
void setRangesAndLabels(float* range, std::int16_t* label, const float* maximum,
                        const float* minimum, int count);
static_assert(core::kEntryCapacity % kRowBlock == 0);

// b(i) = b(i) - a(i, j) * factor, for i = 1 .. m.
void subtractColumnMultiple(Tableau& t, int j, float factor);

// Measures the variable of column k from its other end of `range`:
// b(i) = b(i) - a(i, k) * range, then a(i, k) = -a(i, k), for every row.
void complementColumn(Tableau& t, int k, float range);

// a(i, k) = -a(i, k), for k = 1 .. n.
void negateRow(Tableau& t, int i);

// The numbers j = 1 .. count whose values[j - 1] is not 0 (a NaN among
// them), in order, into `listed`.
void listNonzero(const float* values, int count, IndexList& listed);

// The columns k = 1 .. n with range[k - 1] > bound and a(m, k) < 0, in
// order, into `listed`.
void listComplemented(const Tableau& t, const float* range, float bound, IndexList& listed);

// subtractColumnMultiple(t, k, factor[k - 1]) for each column k of
// `columns`, in order.
void subtractColumnMultiples(Tableau& t, const IndexList& columns, const float* factor);

// complementColumn(t, k, range[k - 1]) for each column k of `columns`, in
// order.
void complementColumns(Tableau& t, const IndexList& columns, const float* range);

// For every row i in `rows`:
//   sums[i] = sum over k = 1 .. n of max(0, -a(i, k)),
// added in column order. The sums of other rows may be written too.
void sumNegativeEntries(const Tableau& t, const IndexList& rows, RowValues& sums);

// Whether sumNegativeEntries sums `rows` with all the others, a block of rows
// at a time, as it does when they are many: a block costs about what one row
// summed alone along its strided entries costs.
inline bool sumsByBlocks(const Tableau& t, const IndexList& rows)
{
    return kRowBlock * rows.size() >= t.m() - 1;
}

// Of the rows i in `rows`, in order, with sums[i] > 0, the first with the
// least score b(i) / sums[i] below 0; 0 when none has. A few rows are looked
// at one by one, more a block at a time where the processor can.
inline int leavingRowAlongList(const Tableau& t, const IndexList& rows, const RowValues& sums)
{
    float best = 0;
    int chosen = 0;
    for (const int i : rows) {
        if (sums[static_cast<std::size_t>(i)] <= 0) continue;
        const float score = t.b(i) / sums[static_cast<std::size_t>(i)];
        if (score < best) {
            chosen = i;
            best = score;
        }
    }
    return chosen;
}
int leavingRowByBlocks(const Tableau& t, const IndexList& rows, const RowValues& sums);
inline int leavingRowOf(const Tableau& t, const IndexList& rows, const RowValues& sums)
{
    if (rows.size() < 2 * kRowBlock) return leavingRowAlongList(t, rows, sums);
    return leavingRowByBlocks(t, rows, sums);
}

// Every column k = 1 .. n with a(r, k) < tolerance, with its ratio
// -a(m, k) / a(r, k); `ceiling` as takeSmallestRatio's.
void gatherCandidates(const Tableau& t, int r, float tolerance, float ceiling,
                      EnteringCandidates& candidates);

// Takes the candidate with the smallest ratio below `ceiling`, the first of
// equal ratios, and returns which it was; -1 when none has. Its ratio
// becomes `ceiling`, the same for every call on the same candidates and the
// one they were gathered with.
//
// Most leaving rows take one candidate, the smallest found while gathering
// them, taken here; each one after is sought among those left.
int takeSmallestRatioOfLeft(EnteringCandidates& candidates, float ceiling);
inline int takeSmallestRatio(EnteringCandidates& candidates, float ceiling)
{
    if (candidates.smallestTaken) return takeSmallestRatioOfLeft(candidates, ceiling);
    candidates.smallestTaken = true;
    const int taken = candidates.smallest;
    if (taken < 0) return -1;
    candidates.ratio[static_cast<std::size_t>(taken)] = ceiling;
    return taken;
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

// The marks of a pass over the rows i = 1 .. rows, read from their
// right-hand sides b and ranges u, both from row 1 and readable to the end of
// the tableau's last block: the rows above their range, u(i) - b(i) < 0, in
// `repaired`; those whose b(i), or u(i) - b(i) where repaired, is at most
// `feasible` in `infeasible`, both in row order; and in `summed`, per padded
// row from 0, each repaired row marked kSummedRepaired and every other
// kSummedAsItStands, and the blocks of rows holding an infeasible row.
// `paddedRows` reaches at most one block past the last whole block of `rows`,
// as the tableau's padded rows do past its rows but the objective row.
void markRows(const float* b, const float* u, int rows, int paddedRows, float feasible,
              RowsSummed& summed, IndexList& repaired, IndexList& infeasible);

// negateRow for every row of `rows`, the rows `marks` marks kSummedRepaired
// (as markRows leaves them).
void negateRows(Tableau& t, const IndexList& rows, const RowsSummed& marks);

// negateRows(t, rows, marks) for every row `marks` marks kSummedRepaired, then
// sumNegativeEntries of every row by blocks, in one pass over the tableau.
void negateRowsAndSum(Tableau& t, const RowsSummed& marks, RowValues& sums);

// What a solve leaves for each entry v = |label(p)| at position p = 1 .. n + m,
// y its distance from its bound:
//   a column position:  y = u(p) if label(p) < 0, else 0;
//                       reduced cost a(m, p) if label(p) < 0, else -a(m, p)
//   a row position:     y = u(p) - b(p - n) if label(p) < 0, else b(p - n);
//                       reduced cost 0
//   activity(v) = minimum(v) + y for v <= n, maximum(v) - y for a row entry.
// Every array is read and written from its first element (range[p - 1] for
// position p, activity[v - 1] for entry v); range and label are readable a
// block past position n + m.
void recordResults(const Tableau& t, const float* range, const std::int16_t* label,
                   const float* minimum, const float* maximum, float* activity,
                   float* reducedCost);

// A pivot begun: its row and column, the pivot's inverse and a copy of the
// pivot column as it was, with a 0 in the pivot row.
struct PivotStart {
    int r = 0;
    int q = 0;
    float inverse = 0;
    // Whether the pivot column's only zero among the real rows is the pivot
    // row's.
    bool zeroOnlyInPivotRow = false;
    std::array<float, core::kEntryCapacity + kRowBlock> pivotColumn;
    // Where the column has zeros beside the pivot row's: per padded row, all
    // ones where the copy is not zero and all zeros where it is, and the
    // zeroing bound there or 0.
    std::array<std::uint32_t, core::kEntryCapacity + kRowBlock> keep;
    std::array<float, core::kEntryCapacity + kRowBlock> zeroingByRow;
};

// The pivot on a(r, q) that pivotOn does, in two steps: beginPivot updates
// the right-hand side alone, so that the rows the next pass reads can be
// known from it; completePivot updates every other column and writes into
// `sums`, for each row in a block of `summed`,
//   sums[i] = sum over k = 1 .. n of max(0, -s(i) * a(i, k))
// of the pivoted entries, added in column order, s(i) = -1 for a row marked
// kSummedRepaired and 1 for one marked kSummedAsItStands. The sums of other
// rows in those blocks are written too.
void beginPivot(Tableau& t, int r, int q, float zeroing, PivotStart& start);
void completePivot(Tableau& t, const PivotStart& start, float zeroing, const RowsSummed& summed,
                   RowValues& sums);

// beginPivot, then markRows(b, u, m - 1, ...) of the right-hand side b it
// leaves, then completePivot summing the rows so marked. A tableau of up to
// kSmallPivotRows padded rows takes all three in one kernel, pivotSmall,
// which holds the pivot column's copy and masks itself.
inline constexpr int kSmallPivotRows = 4 * kRowBlock;
void pivotSmall(Tableau& t, int r, int q, float zeroing, const float* u, float feasible,
                RowsSummed& summed, IndexList& repaired, IndexList& infeasible, RowValues& sums);
inline void pivotMarkingRows(Tableau& t, int r, int q, float zeroing, const float* u,
                             float feasible, RowsSummed& summed, IndexList& repaired,
                             IndexList& infeasible, RowValues& sums)
{
    if (t.paddedRows() <= kSmallPivotRows) {
        pivotSmall(t, r, q, zeroing, u, feasible, summed, repaired, infeasible, sums);
        return;
    }
    PivotStart start;
    beginPivot(t, r, q, zeroing, start);
    markRows(t.column(t.n() + 1), u, t.m() - 1, t.paddedRows(), feasible, summed, repaired,
             infeasible);
    completePivot(t, start, zeroing, summed, sums);
}

// Pivots on p = a(r, q), with p' = 1 / p rounded once:
//   a(r, k) = a(r, k) * p'                            k != q, a(r, k) != 0
//   a(i, k) = a(i, k) - a(i, q) * a(r, k)             i != r, a(i, q) != 0
//   a(r, q) = p',  a(i, q) = -a(i, q) * p'            i != r
// over every column k including the right-hand side. An updated element of
// magnitude below `zeroing` becomes 0; an element whose row has a(i, q) = 0
// keeps its value and its sign of zero.
void pivotOn(Tableau& t, int r, int q, float zeroing);

}  // namespace solver
