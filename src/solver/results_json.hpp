#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/problem.hpp"
#include "solver/answer_warnings.hpp"
#include "solver/conflict.hpp"
#include "solver/final_basis.hpp"
#include "solver/ranges.hpp"

namespace solver {

// What reading a model file did, for the JSON's "model" member.
struct JsonModel {
    std::string format;  // "lp", "fixed-mps" or "free-mps"
    bool maximise = false;
    double objectiveConstant = 0;
    double objective = 0;  // in the model's own sense, with its constant
    double noLimit = 0;
    std::vector<std::string> substituted;  // "X max": the limits the no-limit value stands in for
    std::vector<std::string> relaxed;      // the variables read as continuous
};

// What the JSON of a solve says besides the problem and its answer.
struct JsonSolve {
    std::string file;         // the problem file as named
    std::string_view status;  // "optimum", "infeasible", "stopped" or "unusable"
    int passes = 0;
    const DoubleAnswer* answer = nullptr;
    std::vector<AnswerWarning> warnings;  // every one, the roundoff's included
    const Ranges* ranges = nullptr;       // with it, every column and row has its "ranges"
    // Asked for: a "conflict" member, the limits of `conflict` when it was
    // found, else null.
    bool explain = false;
    const Conflict* conflict = nullptr;
    const JsonModel* model = nullptr;  // for a model file read, its "model" member
};

// The results of the last solve as one JSON object and a line end: the same
// numbers as the report (each float as the shortest decimal that reads back
// to it), the final basis in double precision beside them, names and texts
// whole and in UTF-8 (each byte as the screen shows it), no date; a value
// that is not finite is null.
std::string resultsJson(const core::Problem& problem, const JsonSolve& solve);

}  // namespace solver
