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

// The values of the engine's answer (every entry's activity and reduced cost
// or dual activity, as held) that are not finite: how many, and the first in
// entry order, an entry's activity before its rate.
struct NotFiniteValues {
    int count = 0;
    int entry = 0;          // the first one's entry, 0 for none
    bool isRate = false;    // the first one is the entry's reduced cost or dual activity
    bool isNan = false;     // the first one is not a number (else infinite)
};
NotFiniteValues notFiniteValues(const core::Problem& problem);

// In this order: the objective, the verdict in double, entries outside their
// limits, limits of "no limit" size that hold the answer, other optima, values
// that are not numbers, a singular basis, a stop at the iteration limit.
// Roundoff is not among them: the verdict tells it.
std::vector<AnswerWarning> answerWarnings(const core::Problem& problem, const DoubleAnswer& answer,
                                          const SolveEnding& ending);

}  // namespace solver
