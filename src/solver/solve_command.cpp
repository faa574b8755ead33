#include "solver/solve_command.hpp"

#include <algorithm>
#include <cmath>

#include "core/file_names.hpp"
#include "core/line_input.hpp"
#include "core/prompts.hpp"
#include "core/screen_text.hpp"
#include "core/number_text.hpp"
#include "solver/answer_warnings.hpp"
#include "solver/simplex.hpp"
#include "solver/tolerances.hpp"
#include "core/matrix_io.hpp"
#include "platform/file_sink.hpp"
#include "platform/io_error.hpp"

namespace solver {

namespace {

// Shows a refusal after the banner and waits for a key; the problem stays as it is.
void refuse(platform::Console& console, std::string_view message)
{
    console.print(message);
    core::continuePrompt(console, 24);
}

// The engine's counter and limit question, on the menu screen.
class ScreenObserver : public SolveObserver {
public:
    explicit ScreenObserver(platform::Console& console) : console_(console) {}

    void showIteration(int counter) override
    {
        console_.locate(18, 45);
        console_.print("ITERATION ");
        console_.print(core::displayForm(static_cast<float>(counter)));
        console_.lineEnd();
    }

    bool doubleLimit() override
    {
        // Asked on the menu screen's message row: a long or refused answer
        // keeps to the row and never scrolls the counter and the menu away.
        console_.locate(23, 3);
        const std::string answer =
            core::inputTextInRow(console_, "AT MAXIMUM ITERATIONS, DOUBLE LIMIT?,Y OR N");
        core::blankToRowEnd(console_, 23, 3);
        return !(answer == "N" || answer == "n");
    }

private:
    platform::Console& console_;
};

// Asks for new bounds until the maximum is not below the minimum, the range
// the engine measures the entry over.
void repairBounds(core::Session& session, int p)
{
    platform::Console& console = session.console;
    core::Problem& problem = session.problem;
    while (problem.entryMaximum[p] - problem.entryMinimum[p] < 0) {
        console.print("MAX LESS THAN MIN FOR ");
        console.print(problem.entryName[p]);
        console.lineEnd();
        console.print("MAX = ");
        console.print(core::displayForm(problem.entryMaximum[p]));
        console.print("  MIN = ");
        console.print(core::displayForm(problem.entryMinimum[p]));
        console.lineEnd();
        problem.entryMaximum[p] = core::inputNumber(console, "NEW MAXIMUM =", false);
        problem.entryMinimum[p] = core::inputNumber(console, "NEW MINIMUM =", false);
    }
}

// Puts the problem back as it was before the solve, from the bytes this
// solve wrote to the scratch file, kept in memory: the file itself may have
// been rewritten meanwhile by another program started in the same folder.
// Read through the matrix-file reader, the values come back exactly as a
// round trip through the file gives them.
void restore(core::Session& session, std::string_view scratch)
{
    (void)core::readMatrix(session, scratch);  // what was just written reads back
}

void showVerdict(platform::Console& console, const core::Problem& problem)
{
    const Verdict verdict = verdictOf(problem);
    console.locate(18, 3);
    console.print(verdict.found);
    // Blanks over what a longer verdict of an earlier solve left.
    if (problem.solutionStatus == core::SolutionStatus::Infeasible) {
        console.print("  ");
        console.print(std::string(7, ' '));
    } else {
        console.print(std::string(15, ' '));
    }
    console.locate(19, 3);
    console.print(verdict.objective);
    console.locate(19, 45);
    console.print(verdict.roundoff);
    console.lineEnd();
    for (std::string_view warning : verdict.warnings) {
        core::printAt(console, 22, 5, warning);
        console.lineEnd();
    }
}

}  // namespace

std::optional<std::string_view> sizeRefusal(const core::Problem& problem)
{
    if (problem.entryCount() > core::kSolveEntryLimit) return " ROWS PLUS COLUMNS TOO MUCH";
    if (problem.coefficientCount() > core::kSolveCoefficientLimit) return " MATRIX TOO BIG";
    if (problem.rowCount == 0) return " NO ROWS: NOTHING TO SOLVE";
    return std::nullopt;
}

int firstInvertedEntry(const core::Problem& problem)
{
    for (int p = 1; p <= problem.entryCount(); ++p) {
        if (problem.entryMaximum[p] - problem.entryMinimum[p] < 0) return p;
    }
    return 0;
}

BoundCheck recordSolve(core::Problem& problem, int passes, const DoubleAnswer& answer)
{
    problem.textCell(4, 1) = core::integerText(passes);
    problem.textCell(4, 2) = core::integerText(problem.iterationLimit);
    BoundCheck check;
    if (withinBounds(problem)) return check;
    // The 32-bit activities of rows are formed beside their limits and are as
    // coarse as those: judged again on the same basis in double precision, a
    // point that meets every limit there is the optimum it is. The engine's
    // own infeasible ending stands.
    const bool engineOptimum = problem.solutionStatus == core::SolutionStatus::Optimum;
    problem.solutionStatus = core::SolutionStatus::Infeasible;
    if (!engineOptimum || answer.singular) return check;
    const auto meets = [&](int entry, double activity) {
        return activity <= problem.entryMaximum[entry] + static_cast<double>(kBoundTolerance) &&
               activity >= problem.entryMinimum[entry] - static_cast<double>(kBoundTolerance);
    };
    for (int entry = 1; entry < problem.entryCount(); ++entry) {
        if (!meets(entry, answer.activity[static_cast<std::size_t>(entry)])) return check;
    }
    for (int entry = 1; entry < problem.entryCount(); ++entry) {
        const double activity = problem.activity[entry];
        const double miss = std::max(activity - problem.entryMaximum[entry],
                                     problem.entryMinimum[entry] - activity);
        if (miss > check.worstMiss) {
            check.worstMiss = miss;
            check.worstEntry = entry;
        }
    }
    check.clearedInDouble = true;
    problem.solutionStatus = core::SolutionStatus::Optimum;
    return check;
}

Verdict verdictOf(const core::Problem& problem)
{
    Verdict verdict;
    verdict.found = problem.solutionStatus == core::SolutionStatus::Infeasible
                        ? "INFEASIBLE SOLUTION FOUND"
                        : "OPTIMUM SOLUTION FOUND";
    verdict.objective =
        "OBJECTIVE FUNCTION VALUE = " + core::displayForm(problem.activity[problem.objectiveEntry()]);
    const float rms = roundoffRms(problem);
    verdict.roundoff = "ROUNDOFF, RMS = " + core::displayForm(rms);
    // A measure that is not a number (ranges overflowed) says as little about
    // the answer as an infinite one, and so does an answer that holds a value
    // that is not finite anywhere.
    const bool unmeasurable = std::isnan(rms) || notFiniteValues(problem).count > 0;
    if (rms > 2 || unmeasurable) verdict.warnings.push_back("ROUNDOFF LARGE, MATRIX SHOULD BE SCALED");
    if (rms > 10 || unmeasurable) {
        verdict.warnings.push_back(
            "ROUNDOFF EXCESSIVE, ANSWER PROBABLY NOT USABLE, MATRIX MUST BE SCALED !!!");
    }
    return verdict;
}

void solveCommand(core::Session& session)
{
    platform::Console& console = session.console;
    core::Problem& problem = session.problem;
    core::blank(console, 23, 3, 70);
    core::printAt(console, 23, 25, " SOLVE LP PROBLEM ");
    if (const auto refusal = sizeRefusal(problem)) return refuse(console, *refusal);

    for (int p = 1; p <= problem.entryCount(); ++p) repairBounds(session, p);

    problem.scratchFileName = core::scratchFileName(problem.problemFileName);
    std::string scratch;
    try {
        scratch = core::writeMatrix(session, problem.scratchFileName, platform::Durability::Scratch);
    } catch (const platform::IoError&) {
        core::blank(console, 24, 3, 70);
        core::printAt(console, 24, 3, "CANNOT WRITE " + problem.scratchFileName + ", NOT SOLVED");
        console.waitKey();
        console.cls();
        return;
    }

    ScreenObserver observer(console);
    FinalLabels labels{};
    const int passes = runSimplex(problem, observer, &labels);
    restore(session, scratch);
    recordSolve(problem, passes, answerInDouble(problem, labels));
    showVerdict(console, problem);
    core::continuePrompt(console);
}

}  // namespace solver
