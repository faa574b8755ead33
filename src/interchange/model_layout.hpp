#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/problem.hpp"
#include "interchange/model.hpp"

namespace interchange {

// The stand-in for an infinite bound unless the user gives another: the
// record holds finite limits only. A 32-bit float resolves 1E5 to 0.008.
inline constexpr double kDefaultNoLimit = 1e5;

struct LayoutOptions {
    bool relax = false;               // integer, binary, semi-continuous read as continuous
    std::optional<double> noLimit;    // the stand-in for an infinite bound
};

// A limit the record holds in place of an infinite bound.
struct StandIn {
    int entry;     // in the record
    bool maximum;  // its maximum, else its minimum
};

// What laying the model out in the record did, for the warnings and the JSON.
struct ModelLayout {
    std::string format;
    bool maximise = false;
    double objectiveConstant = 0;
    double noLimit = kDefaultNoLimit;
    std::vector<StandIn> standIns;
    std::vector<std::string> relaxed;  // the variables read as continuous
    // One line each, without "warning: " (what the record could not hold,
    // what it holds differently, what the reading noticed).
    std::vector<std::string> warnings;
};

struct LayoutRefusal {
    int line = 0;  // 0 for none
    std::string reason;
};

// Lays the model out in `problem`, replacing on success what a matrix file
// replaces (the counts, entries, coefficients, text block and orientation)
// and nothing on a refusal:
// each variable a column, each constraint a row, the objective the last row,
// negated for a maximum; every value rounded to a 32-bit float; an infinite
// bound replaced by the no-limit value (refused when that value is not above
// every finite value of the model); the objective row's own limits the least
// and the greatest the objective can take over the columns' limits, so that
// its activity is printed as precisely as the record allows.
std::variant<ModelLayout, LayoutRefusal> layOut(const Model& model, const LayoutOptions& options,
                                                core::Problem& problem);

// "X max", "R2 min": how the JSON names a stand-in.
std::string standInName(const core::Problem& problem, const StandIn& standIn);

}  // namespace interchange
