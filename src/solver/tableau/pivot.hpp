#pragma once

#include <array>
#include <cstdint>

#include "core/limits.hpp"
#include "solver/tableau/lanes.hpp"
#include "solver/tableau/row_pass.hpp"
#include "solver/tableau/tableau.hpp"

// The pivot: its start on the right-hand side, the sweep over the other
// columns, and the small pivot that does both in one.
//
// The pivot is fused with the next pass's row pass, which would otherwise
// sweep the tableau a second time: once the right-hand side is pivoted, the
// rows the next pass repairs and those infeasible after it are known
// (markRows), and the sweep adds up their row sums s(i) on its way through
// the columns. The engine then starts the next pass with its rows marked and
// summed.
namespace solver {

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

// The pivot on p = a(r, q), with p' = 1 / p rounded once:
//   a(r, k) = a(r, k) * p'                            k != q, a(r, k) != 0
//   a(i, k) = a(i, k) - a(i, q) * a(r, k)             i != r, a(i, q) != 0
//   a(r, q) = p',  a(i, q) = -a(i, q) * p'            i != r
// over every column k including the right-hand side. An updated element of
// magnitude below `zeroing` becomes 0; an element whose row has a(i, q) = 0
// keeps its value and its sign of zero. It takes two steps: beginPivot updates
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

// The pivot with the next pass's row marks and sums taken over from that
// pass: beginPivot, then markRows(b, u, m - 1, ...) of the right-hand side b
// it leaves, then completePivot summing the rows so marked. A tableau of up to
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

}  // namespace solver
