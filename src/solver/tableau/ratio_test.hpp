#pragma once

#include <array>

#include "core/limits.hpp"
#include "solver/tableau/tableau.hpp"

// The ratio test: the columns that may enter for the leaving row gathered
// with their ratios, and taken from the smallest.
namespace solver {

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

}  // namespace solver
