#pragma once

#include "core/session.hpp"

namespace solver {

// Menu L: checks the problem fits the solver, has every maximum below its
// minimum corrected, writes the scratch copy, runs the engine and shows the
// verdict, the objective value and the roundoff measure.
void solveCommand(core::Session& session);

// The scratch file goes on the problem file's drive: "B:TMP.MAT" for a
// problem file named "B:...", "TMP.MAT" otherwise.
std::string scratchFileName(const std::string& problemFileName);

}  // namespace solver
