#include "solver/ranges.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace solver {

namespace {

// A tableau entry this small moves nothing: its entry sets no end.
constexpr double kNegligible = 1e-9;
// A distance to a limit this small (relative to the limit) is zero, and so
// is a reduced cost within zeroRate: an end there is a degenerate step.
constexpr double kZero = 1e-9;

constexpr double kOpen = std::numeric_limits<double>::infinity();

// The nearest end found so far on one side: the step from where the range
// starts, and the entry that sets it. Ties keep the lower-numbered entry.
struct Nearest {
    double step = kOpen;
    int entry = 0;
    bool zero = false;

    void offer(double candidate, int by, bool atZero)
    {
        if (candidate < step) *this = {candidate, by, atZero};
    }
};

RangeEnd endAt(const Nearest& nearest, double start, double sign, double objective, double slope)
{
    RangeEnd end;
    if (nearest.entry == 0) return end;
    end.value = start + sign * nearest.step;
    end.objective = objective + sign * nearest.step * slope;
    end.entry = nearest.entry;
    end.zeroStep = nearest.zero;
    return end;
}

}  // namespace

Ranges rangesOf(const core::Problem& problem, const FinalLabels& labels)
{
    const FinalBasis basis(problem, labels);
    return rangesOf(problem, basis, answerInDouble(problem, basis));
}

Ranges rangesOf(const core::Problem& problem, const FinalBasis& basis, const DoubleAnswer& answer)
{
    const int n = problem.columnCount;
    const int m = problem.rowCount;
    const int objectiveEntry = problem.objectiveEntry();
    const auto entries = static_cast<std::size_t>(n + m + 1);
    Ranges ranges;
    ranges.singular = basis.singular();
    ranges.entries.assign(entries, EntryRanges{});
    if (ranges.singular) return ranges;

    const auto coefficient = [&](int j, int i) {
        return static_cast<double>(problem.coefficientAt(j, i));
    };
    const auto minimum = [&](int k) { return static_cast<double>(problem.entryMinimum[k]); };
    const auto maximum = [&](int k) { return static_cast<double>(problem.entryMaximum[k]); };
    const auto at = [](const std::vector<double>& v, int k) { return v[static_cast<std::size_t>(k)]; };
    // The rate at which the objective rises with the entry's activity (the
    // reduced cost's sign is the report's: minus that rate for a column).
    const auto rate = [&](int k) { return k <= n ? -at(answer.reducedCost, k) : at(answer.reducedCost, k); };
    const auto free = [&](int k) { return problem.entryMinimum[k] < problem.entryMaximum[k]; };
    const double objective = at(answer.activity, objectiveEntry);
    const double negligibleRate = zeroRate(problem);

    // Cost ranges. A non-basic column's cost moves its own reduced cost alone:
    // the range runs from where that reaches zero (the column enters) to no
    // end on the side that makes it cheaper to keep where it is.
    for (int j = 1; j <= n; ++j) {
        CostRange range;
        range.cost = coefficient(j, m);
        const double x = at(answer.activity, j);
        const Standing standing = basis.standing(j);
        if (standing != Standing::Basic) {
            if (free(j)) {
                const bool fromMinimum = standing == Standing::AtMinimum;
                // At its minimum the rate may fall to 0, at its maximum rise to 0.
                const double d = rate(j);
                Nearest nearest;
                nearest.offer(fromMinimum ? std::max(d, 0.0) : std::max(-d, 0.0), j, std::fabs(d) <= negligibleRate);
                (fromMinimum ? range.down : range.up) =
                    endAt(nearest, range.cost, fromMinimum ? -1 : 1, objective, x);
            }
        } else {
            // A basic column's cost moves the rate of every non-basic entry k
            // by its tableau entry beta(j, k); the nearest to change sign enters.
            std::vector<double> unit(entries, 0.0);
            unit[static_cast<std::size_t>(j)] = 1;
            const std::vector<double> w = basis.solveTransposed(unit);
            Nearest down, up;
            for (int k = 1; k <= n + m; ++k) {
                if (basis.standing(k) == Standing::Basic || !free(k)) continue;
                double beta = 0;
                if (k <= n) {
                    for (int i = 1; i <= m; ++i) beta += at(w, i) * coefficient(k, i);
                } else {
                    beta = -at(w, k - n);
                }
                if (std::fabs(beta) <= kNegligible) continue;
                const bool fromMinimum = basis.standing(k) == Standing::AtMinimum;
                const double d = fromMinimum ? std::max(rate(k), 0.0) : std::min(rate(k), 0.0);
                const double step = std::fabs(d) / std::fabs(beta);
                const bool zero = std::fabs(d) <= negligibleRate;
                // At its minimum, d + delta beta stays >= 0: beta > 0 bounds delta below.
                ((beta > 0) == fromMinimum ? down : up).offer(step, k, zero);
            }
            range.down = endAt(down, range.cost, -1, objective, x);
            range.up = endAt(up, range.cost, 1, objective, x);
        }
        EntryRanges& entry = ranges.entries[static_cast<std::size_t>(j)];
        entry.cost = range;
    }

    // Limit ranges: the entry's limit moves its activity, and every basic
    // entry with it along its tableau column; the first to reach a limit leaves.
    for (int k = 1; k <= n + m; ++k) {
        const Standing standing = basis.standing(k);
        if (standing == Standing::Basic) continue;
        std::vector<double> b(static_cast<std::size_t>(m + 1), 0.0);
        if (k <= n) {
            for (int i = 1; i <= m; ++i) b[static_cast<std::size_t>(i)] = coefficient(k, i);
        } else {
            b[static_cast<std::size_t>(k - n)] = -1;
        }
        const std::vector<double> beta = basis.solve(b);  // the basic entries' change per unit
        Nearest down, up;
        for (int e = 1; e <= n + m; ++e) {
            if (e == objectiveEntry || basis.standing(e) != Standing::Basic) continue;
            const double rise = at(beta, e);
            if (std::fabs(rise) <= kNegligible) continue;
            const double x = at(answer.activity, e);
            const double roomUp = std::max(maximum(e) - x, 0.0);
            const double roomDown = std::max(x - minimum(e), 0.0);
            const bool zeroUp = roomUp <= kZero * std::max(1.0, std::fabs(maximum(e)));
            const bool zeroDown = roomDown <= kZero * std::max(1.0, std::fabs(minimum(e)));
            const double magnitude = std::fabs(rise);
            if (rise > 0) {
                up.offer(roomUp / magnitude, e, zeroUp);
                down.offer(roomDown / magnitude, e, zeroDown);
            } else {
                up.offer(roomDown / magnitude, e, zeroDown);
                down.offer(roomUp / magnitude, e, zeroUp);
            }
        }
        LimitRange range;
        range.which = standing;
        range.limit = standing == Standing::AtMinimum ? minimum(k) : maximum(k);
        range.down = endAt(down, range.limit, -1, objective, rate(k));
        range.up = endAt(up, range.limit, 1, objective, rate(k));
        EntryRanges& entry = ranges.entries[static_cast<std::size_t>(k)];
        entry.limit = range;
    }
    return ranges;
}

}  // namespace solver
