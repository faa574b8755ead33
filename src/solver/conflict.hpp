#pragma once

#include <vector>

#include "core/problem.hpp"
#include "solver/simplex.hpp"

namespace solver {

// One limit of the problem: the minimum or the maximum of a column or of a
// constraint row (the objective row's own limits constrain nothing).
struct Limit {
    enum class Side { Minimum, Maximum };
    int entry = 0;
    Side side = Side::Minimum;
    bool operator==(const Limit&) const = default;
};

// Why an infeasible problem is infeasible: a set of limits that cannot all
// hold, while without any one of them the rest can.
struct Conflict {
    enum class Outcome {
        Found,            // the limits below, confirmed in double precision
        NotInfeasible,    // no combination of the limits was found that cannot hold
        NotIrreducible,   // one was, but some limit's drop could not be shown to leave a point
    };
    Outcome outcome = Outcome::NotInfeasible;
    // In entry order, the minimum of an entry before its maximum.
    std::vector<Limit> limits;
    // The certificate: multipliers of the rows (index 1 .. m, the objective
    // row's 0) whose combination sum w(i) (activity(i) - sum a(i, j) x(j)),
    // which is 0 at every point, cannot be 0 within the limits above.
    std::vector<double> multipliers;
    // For each limit, in the same order, a point (the columns' values, index
    // 1 .. n) that meets every other limit of the set to the verdict's
    // tolerance of 0.001.
    std::vector<std::vector<double>> pointsWithout;
    int engineRuns = 0;  // the engine's solves of relaxed copies it took
};

// The conflict of a problem the engine found infeasible, from its final basis
// (`labels`, on `problem` as restored after the solve).
//
// Starts from the limits that the final basis in double precision shows
// cannot hold together (the tableau row of an entry outside its limits, the
// row the engine found without an entering column among them), and drops
// limits one at a time, keeping a drop when the engine, run on a copy of the
// problem without the limit, still finds it infeasible and that copy's final
// basis gives a certificate in double precision. A limit kept is one whose
// drop leaves a point that meets every other limit of the set.
Conflict findConflict(const core::Problem& problem, const FinalLabels& labels);

// Whether the rows' multipliers `w` (index 1 .. m) prove that the limits of
// `held` (one flag per limit, see limitIndex) cannot all hold; the limits
// the proof uses, or nothing.
std::vector<Limit> certifiedLimits(const core::Problem& problem, const std::vector<double>& w,
                                   const std::vector<bool>& held);

// The place of a limit among the 2 (n + m - 1) limits of a problem.
inline int limitIndex(const Limit& limit)
{
    return 2 * (limit.entry - 1) + (limit.side == Limit::Side::Maximum ? 1 : 0);
}

}  // namespace solver
