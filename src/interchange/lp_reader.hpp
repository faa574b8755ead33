#pragma once

#include <string_view>

#include "interchange/model.hpp"

namespace interchange {

// The model a CPLEX LP file states, in the form glpsol, CPLEX and HiGHS
// write: an objective section (Minimize, Maximize and their other spellings,
// any case), Subject To, Bounds, Generals (or Integers, as GLPK's examples write),
// Binaries and Semi-continuous, and End; comments from "\" to the line end. Section words count only at the
// start of a line, as in glpsol, so a variable may carry such a name inside
// a line. Tokens may be split over lines anywhere between them.
//
// An unnamed objective is "obj"; an unnamed constraint is R and its number
// among the constraints (R1, R2, ...), or that with "_2", "_3", ... where
// another row holds the name. Constants on the left of a constraint move to
// the right, a variable named twice in one form has its coefficients summed,
// and zero coefficients are left out of the terms. The pair NAME (>=) and
// NAME~max (<=) with the same coefficients, which our own export writes for a
// row with a range, is one row NAME with both limits. In a file whose first
// comment is our own export's title line ("\ ORVANTIS problem "TITLE""), the
// comments before the model give back what the format cannot state (the
// title, the column order, the record's names, the objective row's limits,
// negative zeros, the stand-ins: export_comments.hpp).
//
// Refused, with the line: a syntax error (what was expected, what was
// found), a duplicate constraint name, a value that is no number or lies
// beyond the float range, a name over 255 characters, a bound or a kind
// given to something that is no variable name, an impossible infinite limit,
// and a file without an objective section.
ModelReading readLp(std::string_view text);

}  // namespace interchange
