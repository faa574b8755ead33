/*
 * Gathers the doubts about a solved problem by setting the 32-bit values it holds, and its limits,
 * against the same answer worked out in double precision. The checks run one after another and
 * append to a shared collector, so their order in the code is the order of the list. Those that
 * read the double precision values are skipped when the basis is singular, and those that read
 * rates also need a final optimum. The remaining checks run whatever the basis or the ending.
 */
#include "solver/answer_warnings.hpp"

#include <algorithm>
#include <cmath>

#include "core/number_text.hpp"
#include "solver/simplex.hpp"

namespace solver {

namespace {

// The objective as printed against the objective in double precision.
constexpr double kObjectiveAgreement = 1e-5;
// A miss of a limit worth telling, relative to the limit.
constexpr double kLimitMiss = 1e-6;
// A limit this large is most likely a stand-in for "no limit".
constexpr double kNoLimitSize = 1e5;

// Keeps a reference to the problem, which must outlive the collector.
class Warnings {
public:
    explicit Warnings(const core::Problem& problem) : problem_(problem) {}

    std::string entryText(int entry) const
    {
        return std::string(problem_.entryKind(entry)) + " " + std::string(problem_.trimmedName(entry));
    }
    // Entries number the columns first, then the rows, so the column count is the last entry with
    // a reduced cost.
    std::string rateName(int entry) const
    {
        return entry <= problem_.columnCount ? "reduced cost" : "dual activity";
    }

    // The kind is stored as a view, not copied, so pass a string literal or other text that
    // outlives the list.
    void add(std::string_view kind, int entry, std::string text)
    {
        list_.push_back({kind, entry, std::move(text)});
    }
    std::vector<AnswerWarning> take() { return std::move(list_); }

private:
    const core::Problem& problem_;
    std::vector<AnswerWarning> list_;
};

}  // namespace

// Only the first find sets the details, later ones just raise the count. If entry 3 has a NaN
// activity and an infinite rate, and is the first such entry, the count grows by 2 while isRate
// stays false and isNan true.
NotFiniteValues notFiniteValues(const core::Problem& problem)
{
    NotFiniteValues found;
    for (int entry = 1; entry <= problem.entryCount(); ++entry) {
        const float values[] = {problem.activity[entry], problem.reducedCost[entry]};
        for (int k = 0; k < 2; ++k) {
            if (std::isfinite(values[k])) continue;
            if (found.count++ == 0) {
                found.entry = entry;
                found.isRate = k == 1;
                found.isNan = std::isnan(values[k]);
            }
        }
    }
    return found;
}

std::vector<AnswerWarning> answerWarnings(const core::Problem& problem, const DoubleAnswer& answer,
                                          const SolveEnding& ending)
{
    Warnings warnings(problem);
    const int objective = problem.objectiveEntry();
    const auto at = [](const auto& values, int entry) {
        return values[static_cast<std::size_t>(entry)];
    };
    // A run stopped at the iteration limit is not treated as an optimum even if the status says
    // so, since its rates may still change.
    const bool optimum =
        problem.solutionStatus == core::SolutionStatus::Optimum && !ending.stoppedAtLimit;

    if (!answer.singular) {
        const double exact = at(answer.activity, objective);
        const double reported = problem.activity[objective];
        // The tolerance is relative above 1 and absolute below: an exact 200000 allows a gap of 2,
        // an exact 0.5 one of 0.00001. Values that are not finite would make the comparison
        // meaningless, so they are passed over.
        if (std::isfinite(exact) && std::isfinite(reported) &&
            !(std::fabs(exact - reported) <= kObjectiveAgreement * std::max(1.0, std::fabs(exact)))) {
            warnings.add("objective", objective,
                         "objective in double precision is " + core::fileForm(exact) + "; the report's " +
                             core::fileForm(reported) + " is limited by the objective row's limits (" +
                             core::fileForm(problem.entryMinimum[objective]) + " .. " +
                             core::fileForm(problem.entryMaximum[objective]) +
                             "): give it limits near its value");
        }
    }
    if (ending.check.clearedInDouble) {
        warnings.add("verdict in double", ending.check.worstEntry,
                     "the 32-bit activities miss a limit by up to " + core::fileForm(ending.check.worstMiss) +
                         " (" + warnings.entryText(ending.check.worstEntry) +
                         "); the final basis in double precision meets every limit: the verdict "
                         "is the optimum");
    }
    if (!answer.singular) {
        for (int entry = 1; entry < objective; ++entry) {
            const double activity = at(answer.activity, entry);
            const double minimum = problem.entryMinimum[entry];
            const double maximum = problem.entryMaximum[entry];
            // Each limit gets its own slack, never below 0.000001: a limit of 5000 may be missed
            // by 0.005, a limit of 0 by 0.000001.
            const auto slack = [](double limit) { return kLimitMiss * std::max(1.0, std::fabs(limit)); };
            if (activity >= minimum - slack(minimum) && activity <= maximum + slack(maximum)) continue;
            if (!std::isfinite(activity)) continue;  // told below
            warnings.add("outside limits", entry,
                         warnings.entryText(entry) + " activity " + core::fileForm(activity) +
                             " is outside " + core::fileForm(minimum) + " .. " + core::fileForm(maximum));
        }
    }
    if (!answer.singular && optimum) {
        // Both loops below share this threshold: the first needs a rate beyond it and the second
        // skips such rates, so no entry gets both warnings.
        const double zero = zeroRate(problem);
        for (int entry = 1; entry < objective; ++entry) {
            const Standing standing = at(answer.standing, entry);
            if (standing == Standing::Basic) continue;
            const double rate = at(answer.reducedCost, entry);
            const bool atMaximum = standing == Standing::AtMaximum;
            const double limit = atMaximum ? problem.entryMaximum[entry] : problem.entryMinimum[entry];
            const std::string which = atMaximum ? "maximum" : "minimum";
            // The side is part of the match: a listed pair of 4 and true marks the maximum of
            // entry 4, not its minimum.
            const bool standIn =
                std::find(ending.standIns.begin(), ending.standIns.end(), std::make_pair(entry, atMaximum)) !=
                ending.standIns.end();
            // A nonzero rate means the objective would still improve if the limit gave way, so a
            // limit that is not real hides an unbounded problem.
            if ((std::fabs(limit) >= kNoLimitSize || standIn) && std::fabs(rate) > zero) {
                warnings.add("no limit reached", entry,
                             warnings.entryText(entry) + " stops at its " + which + " " + core::fileForm(limit) +
                                 " with " + warnings.rateName(entry) + " " + core::fileForm(rate) +
                                 ": if that " + which +
                                 " means \"no limit\", the problem is unbounded");
            }
        }
        for (int entry = 1; entry < objective; ++entry) {
            if (at(answer.standing, entry) == Standing::Basic) continue;
            // An entry whose limits are equal cannot move, so a zero rate there does not point to
            // another optimum.
            if (!(problem.entryMinimum[entry] < problem.entryMaximum[entry])) continue;
            if (std::fabs(at(answer.reducedCost, entry)) > zero) continue;
            warnings.add("alternative optimum", entry,
                         "another optimum may exist: " + warnings.entryText(entry) +
                             " can move with no change in the objective");
        }
    }

    const NotFiniteValues notFinite = notFiniteValues(problem);
    // A copy, because the roundoff measure below may add one more to the count.
    int notNumbers = notFinite.count;
    const int firstEntry = notFinite.entry;
    std::string first;
    if (notNumbers > 0) {
        first = warnings.entryText(firstEntry) + " " +
                (notFinite.isRate ? warnings.rateName(firstEntry) : std::string("activity")) + " is " +
                (notFinite.isNan ? "not a number" : "infinite");
    }
    const float rms = roundoffRms(problem);
    if (!std::isfinite(rms)) {
        // The text changes only if no entry was at fault. With 2 bad entry values and a bad
        // measure, the message still names the first entry and says 3 values in all; with the
        // measure alone, the warning carries entry 0.
        if (notNumbers++ == 0) first = "the roundoff measure is not a number";
    }
    if (notNumbers > 0) {
        warnings.add("not a number", firstEntry,
                     first + (notNumbers > 1 ? " (" + std::to_string(notNumbers) + " values in all)" : "") +
                         ": the answer is not usable");
    }

    if (answer.singular) {
        warnings.add("singular basis", 0,
                     "the final basis is singular in double precision: the 32-bit verdict stands, "
                     "unchecked");
    }
    if (ending.stoppedAtLimit) {
        warnings.add("iteration limit", 0,
                     "stopped at the iteration limit " + std::to_string(problem.iterationLimit) +
                         ": the answer is not final");
    }
    return warnings.take();
}

}  // namespace solver
