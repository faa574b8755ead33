#pragma once

#include <optional>
#include <vector>

#include "core/problem.hpp"
#include "solver/final_basis.hpp"
#include "solver/simplex.hpp"

namespace solver {

// One end of a range: where it lies, the objective there, and the entry that
// limits it (for a cost range the one that would enter the basis, for a limit
// range the basic one that would reach a limit and leave). An open end has
// none of them.
struct RangeEnd {
    std::optional<double> value;  // empty: the range is open on this side
    double objective = 0;         // the objective at `value`, the basis unchanged
    int entry = 0;                // the limiting entry, 0 at an open end
    bool zeroStep = false;        // the end lies where the range starts: a degenerate step
};

// The interval of a column's objective-row coefficient over which the final
// basis stays optimal.
struct CostRange {
    double cost = 0;  // the coefficient as held
    RangeEnd down;
    RangeEnd up;
};

// The interval of the limit a non-basic entry stands at over which the final
// basis stays feasible (the other entries within their limits; the entry's
// own other limit is not one of them).
struct LimitRange {
    Standing which = Standing::AtMinimum;  // the limit ranged: AtMinimum or AtMaximum
    double limit = 0;
    RangeEnd down;
    RangeEnd up;
};

struct EntryRanges {
    std::optional<CostRange> cost;    // columns only
    std::optional<LimitRange> limit;  // non-basic entries only
    // One of its ranges ends at a step of zero (a basic entry at a limit, a
    // zero reduced cost): the range is where this basis holds, and another
    // basis may extend it.
    bool degenerate() const
    {
        return (cost && (cost->down.zeroStep || cost->up.zeroStep)) ||
               (limit && (limit->down.zeroStep || limit->up.zeroStep));
    }
};

struct Ranges {
    bool singular = false;             // the final basis is singular: no ranges
    std::vector<EntryRanges> entries;  // per entry, index 1 .. n + m
};

// The ranges of every cost and limit at the final basis, in double precision
// from the problem as held. The objective row is basic and its limits
// constrain nothing: it has neither a cost nor a limit range, and never
// limits another's range.
Ranges rangesOf(const core::Problem& problem, const FinalLabels& labels);
// The same from the final basis already factored and its answer in double
// precision (answerInDouble of that basis).
Ranges rangesOf(const core::Problem& problem, const FinalBasis& basis, const DoubleAnswer& answer);

}  // namespace solver
