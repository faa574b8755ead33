#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/session.hpp"

namespace solver {

// The steps of the solve that show nothing, shared by the screen program and
// the command line.

// Why the engine cannot take the problem (its text as the solve shows it
// after the banner), or nothing when it can.
std::optional<std::string_view> sizeRefusal(const core::Problem& problem);

// The first entry whose maximum is below its minimum, 0 when there is none.
int firstInvertedEntry(const core::Problem& problem);

// After the engine has run and the problem is restored: the pass count and
// the iteration limit go into the text block, and a solution outside its
// bounds is infeasible.
void recordSolve(core::Problem& problem, int passes);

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
