#pragma once

#include <cstdint>

#include "solver/tableau/tableau.hpp"

// Set-up: the ranges and labels of the entries, the right-hand side shifted
// to the minimums, and the columns complemented for a dual-feasible start.
namespace solver {

// range[p] = maximum[p] - minimum[p] and label[p] = p + 1, for p = 0 ..
// count - 1.
// The bounds are read and the ranges and labels written on to the end of the
// block holding p = count - 1, which the record's bounds hold (their capacity
// is whole blocks) and the engine's ranges and labels have room for.
void setRangesAndLabels(float* range, std::int16_t* label, const float* maximum,
                        const float* minimum, int count);
static_assert(core::kEntryCapacity % kRowBlock == 0);

// The numbers j = 1 .. count whose values[j - 1] is not 0 (a NaN among
// them), in order, into `listed`.
void listNonzero(const float* values, int count, IndexList& listed);

// The columns k = 1 .. n with range[k - 1] > bound and a(m, k) < 0, in
// order, into `listed`.
void listComplemented(const Tableau& t, const float* range, float bound, IndexList& listed);

// b(i) = b(i) - a(i, k) * factor[k - 1], i = 1 .. m, for each column k of
// `columns`, in order.
void subtractColumnMultiples(Tableau& t, const IndexList& columns, const float* factor);

// Measures the variable of each column k of `columns`, in order, from its
// other end of range[k - 1]: b(i) = b(i) - a(i, k) * range[k - 1], then
// a(i, k) = -a(i, k), for every row.
void complementColumns(Tableau& t, const IndexList& columns, const float* range);

}  // namespace solver
