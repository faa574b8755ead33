#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/problem.hpp"
#include "solver/final_basis.hpp"
#include "solver/solve_command.hpp"

namespace solver {

// What a solve's answer should make its reader doubt, from the final basis in
// double precision; nothing here changes a number of the answer.
struct AnswerWarning {
    std::string_view kind;  // "objective", "outside limits", "no limit reached", ...
    int entry = 0;          // the entry it is about, 0 for none
    std::string text;
};

struct SolveEnding {
    BoundCheck check;
    bool stoppedAtLimit = false;
    // Limits that stand in for an infinite bound of a model read from a file
    // (the entry, and whether its maximum): each one held means "no limit
    // reached", whatever its size.
    std::vector<std::pair<int, bool>> standIns;
};

// In this order: the objective, the verdict in double, entries outside their
// limits, limits of "no limit" size that hold the answer, other optima, values
// that are not numbers, a singular basis, a stop at the iteration limit.
// Roundoff is not among them: the verdict tells it.
std::vector<AnswerWarning> answerWarnings(const core::Problem& problem, const DoubleAnswer& answer,
                                          const SolveEnding& ending);

}  // namespace solver
