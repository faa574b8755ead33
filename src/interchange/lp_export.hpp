#pragma once

#include <string>

#include "core/problem.hpp"

namespace interchange {

// The problem for other linear-programming solvers, in the two text formats
// GLPK's glpsol reads (--lp and --freemps). Both state the problem the engine
// solves: every column a variable between its minimum and maximum, every row
// but the last a constraint between its minimum and maximum (an equality
// where the two are equal), the last row the objective, minimised; its own
// minimum and maximum constrain nothing and appear only in a comment. Numbers
// are written in their shortest exact form, so the files hold the very floats
// of the problem. The problem is taken as the solve command accepts it:
// finite numbers and no maximum below its minimum.
//
// Names lose their trailing blanks. A name the format cannot take (blanks,
// quotes, characters it forbids, a bad first character, empty, too long, a
// keyword, or one already used by an entry of the same kind) is replaced by a
// unique valid one, and a comment lists every replaced name beside its
// original.

// CPLEX LP. A row with a range becomes two constraints, NAME for its minimum
// and NAME~max for its maximum (the format has no ranged constraint). The
// format needs a term in the objective and at least one constraint: a
// problem without them gets a zero term and an empty constraint ~none, and
// one without columns the variable ~zero, fixed at 0.
std::string writeLp(const core::Problem& problem);

// Free MPS. A row with a range is a G row at its minimum with the range in
// RANGES; one with equal bounds an E row.
std::string writeFreeMps(const core::Problem& problem);

}  // namespace interchange
