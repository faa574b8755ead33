#pragma once

#include "core/session.hpp"

namespace solver {

// Menu L: checks the problem fits the solver, has every maximum below its
// minimum corrected, writes the scratch copy, runs the engine and shows the
// verdict, the objective value and the roundoff measure.
void solveCommand(core::Session& session);

}  // namespace solver
