#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/session.hpp"
#include "solver/final_basis.hpp"

namespace solver {

// The steps of the solve that show nothing, shared by the screen program and
// the command line.

// Why the engine cannot take the problem (its text as the solve shows it
// after the banner), or nothing when it can.
std::optional<std::string_view> sizeRefusal(const core::Problem& problem);

// The first entry whose maximum is below its minimum, 0 when there is none.
int firstInvertedEntry(const core::Problem& problem);

// What the final bound check made of the answer.
struct BoundCheck {
    // The 32-bit activities missed a limit by more than 0.001, but the same
    // basis in double precision meets every one: the verdict is the optimum.
    bool clearedInDouble = false;
    double worstMiss = 0;  // then the largest 32-bit miss, and its entry
    int worstEntry = 0;
};

// After the engine has run and the problem is restored: the pass count and
// the iteration limit go into the text block, and a solution outside its
// bounds by more than 0.001 is infeasible, unless the final basis in double
// precision (`answer`) meets them all.
BoundCheck recordSolve(core::Problem& problem, int passes, const DoubleAnswer& answer);

// What the solve says when it ends.
struct Verdict {
    std::string_view found;  // "OPTIMUM SOLUTION FOUND" or "INFEASIBLE SOLUTION FOUND"
    std::string objective;   // "OBJECTIVE FUNCTION VALUE = " and the value
    std::string roundoff;    // "ROUNDOFF, RMS = " and the measure
    std::vector<std::string_view> warnings;  // large, then excessive roundoff
};
Verdict verdictOf(const core::Problem& problem);

// Menu L: checks the problem fits the solver, has every maximum below its
// minimum corrected, writes the scratch copy, runs the engine and shows the
// verdict, the objective value and the roundoff measure.
void solveCommand(core::Session& session);

}  // namespace solver
