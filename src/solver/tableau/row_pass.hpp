#pragma once

#include <cstring>

#include "solver/tableau/lanes.hpp"
#include "solver/tableau/tableau.hpp"

// The row pass: the rows above their range repaired, the infeasible rows
// marked, summed and scored. Which of them leaves is the engine's choice
// (Engine::leavingRow in simplex.cpp), made among the scores taken here.
namespace solver {

// a(i, k) = -a(i, k), for k = 1 .. n.
void negateRow(Tableau& t, int i);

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

// The scores the leaving-row choice reads, one for each row i of `rows`, in
// the list's order:
//   scores[c] = b(i) / sums[i]    where sums[i] > 0,
//   scores[c] = 0                 where it is not,
// for the c-th row i, padded to a whole block with 0s. A score of 0 is not
// below 0, the bound of the choice, which so passes over a row with no
// negative entry. A few rows are scored one by one, more a block at a time
// where the processor can.
inline void scoreRowsAlongList(const Tableau& t, const IndexList& rows, const RowValues& sums,
                               ListValues& scores)
{
    int c = 0;
    for (const int i : rows) {
        const float sum = sums[static_cast<std::size_t>(i)];
        scores[static_cast<std::size_t>(c++)] = sum <= 0 ? 0.0f : t.b(i) / sum;
    }
    std::memset(&scores[static_cast<std::size_t>(c)], 0, kRowBlock * sizeof(float));
}
void scoreRowsByBlocks(const Tableau& t, const IndexList& rows, const RowValues& sums,
                       ListValues& scores);
inline void scoreRows(const Tableau& t, const IndexList& rows, const RowValues& sums,
                      ListValues& scores)
{
    if (rows.size() < 2 * kRowBlock) return scoreRowsAlongList(t, rows, sums, scores);
    scoreRowsByBlocks(t, rows, sums, scores);
}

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

}  // namespace solver
