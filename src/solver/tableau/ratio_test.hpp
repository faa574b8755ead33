#pragma once

#include <array>

#include "core/limits.hpp"
#include "solver/tableau/tableau.hpp"

// The ratio test: the columns that may enter for the leaving row, gathered
// with their ratios. Which of them enters is the engine's choice
// (takeSmallestRatio in simplex.cpp), made among the ratios gathered here.
namespace solver {

// The columns that may enter the basis for a leaving row, in column order,
// each with its ratio; the ratio test seeks among them, not among all columns.
// The ratios are padded to a whole block with the ceiling of the gathering,
// which also marks a candidate taken.
struct EnteringCandidates {
    int count = 0;
    // Room for a block past the last: a block's candidates are stored whole.
    std::array<int, core::kEntryCapacity + kRowBlock> column;
    ListValues ratio;
};

// Every column k = 1 .. n with a(r, k) < tolerance (a NaN among them), in
// order, with its ratio -a(m, k) / a(r, k); the ratios padded with `ceiling`.
void gatherCandidates(const Tableau& t, int r, float tolerance, float ceiling,
                      EnteringCandidates& candidates);

}  // namespace solver
