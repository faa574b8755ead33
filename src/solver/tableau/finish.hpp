#pragma once

#include <cstdint>

#include "solver/tableau/tableau.hpp"

// The finish: the activities and reduced costs the final tableau leaves.
namespace solver {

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

}  // namespace solver
