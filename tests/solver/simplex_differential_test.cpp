/*
 * Each test turns a seed or a hand-written table into a core::Problem, and compareOn or the
 * threshold test hands it to both engines through runEngine. That function solves a private copy,
 * watches the run through an observer and condenses the outcome into a SolveResult.
 * firstDifference then compares the two results from the run as a whole down to single bits. In
 * the seeded tests a Tally gathers, over many problems, which parts of the method were exercised,
 * and report fails the test on any mismatch. Problems depend on the exact order of draws from the
 * generator, so a draw added or moved changes what later draws yield for the same seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "solver/plain_simplex.hpp"
#include "solver/simplex.hpp"
#include "support/lp_fixtures.hpp"

// Runs the fast engine and the plain one, the method as its steps read, on
// random problems and demands bit-identical results, final labels included:
// any reordering of the float arithmetic, a tolerance formed differently or a
// step taken out of turn shows up as a differing bit somewhere.
namespace {

// Answers the limit question "double" a fixed number of times, then "stop".
struct LimitAnswers {
    // With 0 the very first question is answered "stop".
    int doublings = 0;
};

// Records what an engine announces so that runEngine can read it after the solve. The counters are
// never reset, so each run needs an observer of its own.
class AnsweringObserver : public solver::SolveObserver {
public:
    explicit AnsweringObserver(LimitAnswers answers) : answers_(answers) {}
    void showIteration(int counter) override
    {
        // Counters have to arrive as 1, 2, 3 and so on. A skipped or repeated number clears the
        // flag for the rest of the run, even if the later ones are in sequence again.
        if (counter != lastShown + 1) passesShownInOrder = false;
        lastShown = counter;
    }
    // The refused question is counted too: with doublings at 4, questions 1 to 4 return true and
    // the fifth returns false, leaving questions at 5.
    bool doubleLimit() override { return ++questions <= answers_.doublings; }

    // Starting at 0 makes 1 the only first counter that keeps the order flag set.
    int lastShown = 0;
    bool passesShownInOrder = true;
    int questions = 0;

private:
    LimitAnswers answers_;
};

// What one run leaves behind, in a form two engines can be compared by. The vectors are indexed
// from 1 like the problem's entries, and element 0 is filler.
struct SolveResult {
    int passCount = 0;
    bool passesShown = true;  // every pass announced, 1 .. pass count
    int questions = 0;
    core::SolutionStatus status = core::SolutionStatus::Optimum;
    bool withinBounds = true;
    // Read from the solved copy, so a limit the engine changes on the way is part of the
    // comparison.
    int iterationLimit = 0;
    std::vector<float> activity;
    std::vector<float> reducedCost;
    std::vector<int> labels;  // the final basis, position by position
};

// How much of the method a plain run went through.
struct StepCounts : solver::PlainSteps {
    // These hooks count calls, not distinct rows or columns: a row repaired in two passes adds
    // two.
    void rowRepaired(int) override { ++repairedRows; }
    void columnFlipped(int) override { ++flippedColumns; }
    void pivoting(const solver::PlainTableau&, int, int) override { ++pivots; }

    int pivots = 0;
    int flippedColumns = 0;  // columns moved to their other bound before a pivot
    int repairedRows = 0;
};

// `solve(problem, observer, labels)` runs one engine and returns its pass count.
template <typename Solve>
SolveResult runEngine(Solve solve, const core::Problem& entered, LimitAnswers answers)
{
    // The engine writes its results into this copy. The entered problem has to stay untouched
    // because the other engine starts from it and the bound check below needs its bounds.
    core::Problem problem = entered;
    AnsweringObserver observer(answers);
    // Zeroed so that a position an engine leaves unwritten compares as 0 instead of as an
    // indeterminate value.
    solver::FinalLabels labels{};
    SolveResult run;
    run.passCount = solve(problem, observer, &labels);
    // Both halves are needed: announcing passes 1 and 2 of a run that returns 3 keeps the order
    // flag set, and only the comparison with the pass count catches it.
    run.passesShown = observer.passesShownInOrder && observer.lastShown == run.passCount;
    run.questions = observer.questions;
    run.status = problem.solutionStatus;
    run.iterationLimit = problem.iterationLimit;
    // One element more than there are entries, so that entry p sits at index p.
    run.activity.assign(static_cast<std::size_t>(entered.entryCount() + 1), 0.0f);
    run.reducedCost = run.activity;
    run.labels.assign(static_cast<std::size_t>(entered.entryCount() + 1), 0);
    for (int p = 1; p <= entered.entryCount(); ++p) {
        run.activity[p] = problem.activity[p];
        run.reducedCost[p] = problem.reducedCost[p];
        run.labels[p] = labels[static_cast<std::size_t>(p)];
    }
    // The bound check runs on the problem as entered, as after the solve.
    core::Problem restored = entered;
    // Only the activity is carried over, so nothing else the engine altered in its copy, bounds
    // included, can influence the verdict.
    restored.activity = problem.activity;
    run.withinBounds = solver::withinBounds(restored);
    return run;
}

SolveResult runFast(const core::Problem& entered, LimitAnswers answers)
{
    return runEngine(
        [](core::Problem& problem, solver::SolveObserver& observer, solver::FinalLabels* labels) {
            return solver::runSimplex(problem, observer, labels);
        },
        entered, answers);
}

// The plain engine is the one that takes a step listener, so what the tallies know about pivots,
// flips and repairs comes from here.
struct PlainRun {
    SolveResult run;
    StepCounts steps;
};

PlainRun runPlain(const core::Problem& entered, LimitAnswers answers)
{
    PlainRun plain;
    // The lambda fills plain.steps while plain.run is still being computed. It holds plain by
    // reference, which is valid because runEngine calls it before returning and does not keep it.
    plain.run = runEngine(
        [&plain](core::Problem& problem, solver::SolveObserver& observer,
                 solver::FinalLabels* labels) {
            return solver::runPlainSimplex(problem, observer, labels, &plain.steps);
        },
        entered, answers);
    return plain;
}

// Comparing bits separates 0 from -0, which == calls equal, and lets a NaN match an identical NaN,
// which == would not. The copy through memcpy avoids reading a float through an integer pointer,
// which the language leaves undefined.
std::uint32_t bitsOf(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

std::string floatText(float value)
{
    char text[48];
    // Nine significant digits are enough to get the same float back from the text; the hex form
    // also tells apart values such as NaNs with different payloads.
    std::snprintf(text, sizeof text, "%.9g (0x%08x)", static_cast<double>(value), bitsOf(value));
    return text;
}

// Returns nullopt when the runs agree, otherwise a message for the first difference alone. The
// order runs from pass count and status down to single entries, so the message names the broadest
// level at which the runs part.
std::optional<std::string> firstDifference(const SolveResult& fast, const SolveResult& expected)
{
    // Flags and statuses pass through long as well, so a differing flag reads as 0 against 1 in
    // the message.
    auto integers = [](const char* what, long got, long want) -> std::optional<std::string> {
        if (got == want) return std::nullopt;
        return std::string(what) + ": fast " + std::to_string(got) + ", plain " +
               std::to_string(want);
    };
    if (auto d = integers("pass count", fast.passCount, expected.passCount)) return d;
    if (auto d = integers("passes shown in order", fast.passesShown, expected.passesShown)) {
        return d;
    }
    if (auto d = integers("limit questions", fast.questions, expected.questions)) return d;
    if (auto d = integers("loop status", static_cast<long>(fast.status),
                          static_cast<long>(expected.status))) {
        return d;
    }
    if (auto d = integers("within bounds", fast.withinBounds, expected.withinBounds)) return d;
    if (auto d = integers("iteration limit", fast.iterationLimit, expected.iterationLimit)) {
        return d;
    }
    auto floats = [](const char* what, int entry, float got,
                     float want) -> std::optional<std::string> {
        if (bitsOf(got) == bitsOf(want)) return std::nullopt;
        // Two floats that compare equal but differ in their bits can only be 0 and -0, so the test
        // on == is enough to name the case.
        const char* kind = got == want ? " (sign of zero only)" : "";
        return std::string(what) + " of entry " + std::to_string(entry) + kind + ": fast " +
               floatText(got) + ", plain " + floatText(want);
    };
    for (std::size_t p = 1; p < expected.activity.size(); ++p) {
        const int entry = static_cast<int>(p);
        if (auto d = floats("activity", entry, fast.activity[p], expected.activity[p])) return d;
        if (auto d =
                floats("reduced cost", entry, fast.reducedCost[p], expected.reducedCost[p])) {
            return d;
        }
    }
    for (std::size_t p = 1; p < expected.labels.size(); ++p) {
        // The temporary string behind c_str() lives until the call has returned, and the message
        // holds its own copy of the text.
        if (auto d = integers(("label of position " + std::to_string(p)).c_str(), fast.labels[p],
                              expected.labels[p])) {
            return d;
        }
    }
    return std::nullopt;
}

// Writes the problem out with enough digits to enter it again exactly. Entries number the columns
// first and then the rows, so with 3 columns entry 5 is printed as row 2; the last row is the
// objective.
std::string describe(const core::Problem& problem)
{
    std::string text = "columns " + std::to_string(problem.columnCount) + ", rows " +
                       std::to_string(problem.rowCount) + ", iteration limit " +
                       std::to_string(problem.iterationLimit) + "\n";
    char line[96];
    for (int p = 1; p <= problem.entryCount(); ++p) {
        std::snprintf(line, sizeof line, "  %s %d: min %.9g max %.9g\n",
                      p <= problem.columnCount ? "column" : "row",
                      p <= problem.columnCount ? p : p - problem.columnCount,
                      static_cast<double>(problem.entryMinimum[p]),
                      static_cast<double>(problem.entryMaximum[p]));
        text += line;
    }
    for (int r = 1; r <= problem.rowCount; ++r) {
        text += "  row " + std::to_string(r) + ":";
        for (int c = 1; c <= problem.columnCount; ++c) {
            std::snprintf(line, sizeof line, " %.9g",
                          static_cast<double>(problem.coefficient[problem.coefficientIndex(c, r)]));
            text += line;
        }
        text += "\n";
    }
    return text;
}

// Random problems over the situations the method treats apart. The draws use
// the generator's raw output only, so a seed names the same problem on every
// standard library.
class ProblemGenerator {
public:
    explicit ProblemGenerator(std::uint32_t seed) : random_(seed) {}

    // Without extremes there are no columns bounded by a million and no rows
    // at the feasibility threshold: in the large problems, nearly every row
    // would meet one, the million bounds give terms near 1E+07 where a float
    // keeps no digits for the rows' tolerances, and nearly every solve would
    // end infeasible within a pass or two instead of pivoting at length.
    core::Problem problem(int columns, int rows, bool extremes = true)
    {
        // The draws run in a fixed order: coefficients row by row, column bounds each with its
        // inside point, the choice of an infeasible row, row bounds, objective bounds, iteration
        // limit.
        core::Problem problem;
        problem.columnCount = static_cast<std::int16_t>(columns);
        problem.rowCount = static_cast<std::int16_t>(rows);
        for (int r = 1; r <= rows; ++r) {
            for (int c = 1; c <= columns; ++c) {
                problem.coefficient[problem.coefficientIndex(c, r)] = coefficient();
            }
        }
        std::vector<double> inside(static_cast<std::size_t>(columns + 1), 0.0);
        for (int c = 1; c <= columns; ++c) {
            columnBounds(extremes, problem.entryMinimum[c], problem.entryMaximum[c]);
            // Gives 0 to 1 in steps of 0.001, both ends included, so the point may sit on a bound.
            // Bounds 2 and 6 with a fraction of 0.25 place it at 3.
            const double fraction = below(1001) / 1000.0;
            inside[c] = problem.entryMinimum[c] +
                        fraction * (problem.entryMaximum[c] - problem.entryMinimum[c]);
        }
        // About one problem in five gets such a row. The last row is the objective and is not
        // eligible, and 0 matches no row. With a single row the test on rows has to come first,
        // because between(1, 0) would take a remainder by zero.
        const int infeasibleRow = rows > 1 && below(5) == 0 ? between(1, rows - 1) : 0;
        for (int r = 1; r <= rows - 1; ++r) {
            double atInside = 0.0;
            double lowest = 0.0;
            double reach = 0.0;
            for (int c = 1; c <= columns; ++c) {
                const double a = problem.coefficient[problem.coefficientIndex(c, r)];
                atInside += a * inside[c];
                // The end of a column's range that gives the smaller product depends on the sign
                // of a. For a = -2 and bounds 1 to 3 the products are -2 and -6, so -6 goes into
                // lowest and -2 into reach.
                lowest += std::min(a * problem.entryMinimum[c], a * problem.entryMaximum[c]);
                reach += std::max(a * problem.entryMinimum[c], a * problem.entryMaximum[c]);
            }
            const int row = problem.entryOfRow(r);
            rowBounds(r == infeasibleRow, extremes, atInside, lowest, reach,
                      problem.entryMinimum[row], problem.entryMaximum[row]);
        }
        objectiveBounds(problem.entryMinimum[problem.objectiveEntry()],
                        problem.entryMaximum[problem.objectiveEntry()]);
        problem.iterationLimit = static_cast<std::int16_t>(iterationLimit(columns));
        return problem;
    }

    // Both ends are included: between(-9, 9) draws below(19), which is 0 to 18, and subtracts 9.
    // The value of high must not be less than low.
    int between(int low, int high) { return low + static_cast<int>(below(high - low + 1)); }

private:
    // The standard fixes the output sequence of std::mt19937 but not how
    // std::uniform_int_distribution maps it, hence the plain remainder. A count of 0 is not
    // allowed.
    std::uint32_t below(int count) { return random_() % static_cast<std::uint32_t>(count); }

    // Three draws in ten are plain zeros, four are small whole numbers and two are hundredths up
    // to 9.99 in size. The last kind, up to about 12.6 in size, mostly has no exact float, so
    // arithmetic on it depends on where rounding happens.
    float coefficient()
    {
        switch (below(10)) {
            case 0:
            case 1:
            case 2:
                return 0.0f;
            case 3:
            case 4:
            case 5:
            case 6:
                return static_cast<float>(between(-9, 9));
            case 7:
            case 8:
                return static_cast<float>(between(-999, 999)) / 100.0f;
            default:
                return static_cast<float>(between(-99999, 99999)) / 7919.0f;
        }
    }

    void columnBounds(bool extremes, float& minimum, float& maximum)
    {
        const std::uint32_t kind = below(10);
        // Without extremes the million bounds turn into kind 0, which then comes up twice in ten
        // draws.
        switch (kind == 5 && !extremes ? 0 : kind) {
            case 0:
                minimum = 0.0f;
                maximum = static_cast<float>(between(1, 20));
                break;
            case 1:
                minimum = static_cast<float>(between(1, 5));
                maximum = minimum + static_cast<float>(between(1, 10));
                break;
            case 2:
                minimum = static_cast<float>(between(-10, -1));
                maximum = static_cast<float>(between(0, 10));
                break;
            case 3:
                // A fixed column: its range is zero.
                minimum = maximum = static_cast<float>(between(-5, 5));
                break;
            case 4:
                minimum = static_cast<float>(between(-3, 3));
                // The range stays below the 0.0001 of the last kind and is itself rounded. At a
                // minimum of 3 floats lie about 0.00000024 apart, so a drawn 0.000001 becomes four
                // such steps, about 0.00000095.
                maximum = minimum + static_cast<float>(between(1, 99)) * 0.000001f;
                break;
            case 5:
                minimum = below(2) == 0 ? 0.0f : -1000000.0f;
                maximum = 1000000.0f;
                break;
            case 6:
                minimum = static_cast<float>(between(-50, 20)) / 10.0f;
                // The second draw may be 0, so this kind yields fixed columns too.
                maximum = minimum + static_cast<float>(between(0, 90)) / 10.0f;
                break;
            case 7:
                // Both bounds are negative, so 0 lies outside the column's range.
                minimum = static_cast<float>(between(-20, -11));
                maximum = static_cast<float>(between(-10, -1));
                break;
            case 8:
                minimum = 0.0f;
                // One third and two thirds have no exact float, while 3 / 3 gives exactly 1.
                maximum = static_cast<float>(between(1, 3)) / 3.0f;
                break;
            default:
                // Exactly the largest range that is never complemented.
                minimum = 0.0f;
                maximum = 0.0001f;
                break;
        }
    }

    // A row mostly holds the point inside the column bounds (activity
    // atInside); one that is to be infeasible lies beyond what the columns can
    // reach (from lowest to reach).
    void rowBounds(bool infeasible, bool extremes, double atInside, double lowest, double reach,
                   float& minimum, float& maximum)
    {
        // The whole numbers on either side of the point's activity: 4.3 gives 4 and 5. For an
        // activity that is already whole the two coincide.
        const float low = static_cast<float>(std::floor(atInside));
        const float high = static_cast<float>(std::ceil(atInside));
        if (infeasible) {
            if (below(2) == 0) {
                // Asks for more than the columns can give together: a reach of 12.4 rounds up to
                // 13 and the minimum becomes 14 to 18. The other branch mirrors this below lowest.
                minimum = static_cast<float>(std::ceil(reach)) + static_cast<float>(between(1, 5));
                maximum = minimum + static_cast<float>(between(0, 5));
            } else {
                maximum =
                    static_cast<float>(std::floor(lowest)) - static_cast<float>(between(1, 5));
                minimum = maximum - static_cast<float>(between(0, 5));
            }
            return;
        }
        const float exact = static_cast<float>(atInside);
        const std::uint32_t kind = below(9);
        switch (kind == 7 && !extremes ? 0 : kind) {
            case 0:
            case 1:
                // With an activity of 4.3 the minimum falls between 1 and 4 and the maximum
                // between 5 and 8.
                minimum = low - static_cast<float>(between(0, 3));
                maximum = high + static_cast<float>(between(0, 3));
                break;
            case 2:
                minimum = -1000000.0f;
                maximum = high + static_cast<float>(between(0, 4));
                break;
            case 3:
                minimum = low - static_cast<float>(between(0, 4));
                maximum = 1000000.0f;
                break;
            case 4:
                // An equality row. Its bound is the activity rounded to float, so the point meets
                // it only up to that rounding.
                minimum = maximum = exact;
                break;
            case 5:
                // The offsets can vanish in the rounding: near 1000 floats lie about 0.00006
                // apart, so an offset of 0.00001 leaves the bound equal to exact.
                minimum = exact - static_cast<float>(between(1, 49)) * 0.000001f;
                maximum = exact + static_cast<float>(between(1, 49)) * 0.000001f;
                break;
            case 6:
                // Quarters are exact in binary, so unlike the tiny offsets above these add no
                // rounding of their own at ordinary sizes.
                minimum = low - static_cast<float>(between(0, 6)) / 4.0f;
                maximum = high + static_cast<float>(between(0, 6)) / 4.0f;
                break;
            case 7:
                // Starts exactly at the feasibility threshold when the columns
                // start at 0, whether or not that holds the point.
                minimum = std::min(-1000.0f, low);
                maximum = -0.001f;
                break;
            default:
                // At least -30 to 30, stretched on the side where the point lies further out: an
                // activity of 42.5 gives -30 to 43.
                minimum = static_cast<float>(std::min(-30.0, std::floor(atInside)));
                maximum = static_cast<float>(std::max(30.0, std::ceil(atInside)));
                break;
        }
    }

    // Unlike rowBounds this does not look at the inside point, so the objective's own bounds may
    // exclude the value it takes there.
    void objectiveBounds(float& minimum, float& maximum)
    {
        switch (below(4)) {
            case 0:
                minimum = -1000000.0f;
                maximum = 1000000.0f;
                break;
            case 1:
                minimum = -1000.0f;
                maximum = 0.0f;
                break;
            case 2:
                minimum = maximum = 0.0f;
                break;
            default:
                minimum = static_cast<float>(between(-100, 0));
                maximum = static_cast<float>(between(0, 100));
                break;
        }
    }

    int iterationLimit(int columns)
    {
        switch (below(6)) {
            case 0:
                return between(-5, -1);
            case 1:
                // With 4 columns this draws 1 to 13, which lies on both sides of 8, the limit of
                // twice the column count that the recorded-results test assumes when 0 is entered.
                return between(1, 2 * columns + 5);
            default:
                return 0;
        }
    }

    std::mt19937 random_;
};

// Apart from mismatches, the counts describe the plain run. They count problems and not events,
// and one problem can add to several of them.
struct Tally {
    int problems = 0;
    int withPivot = 0;
    int withFlip = 0;
    int withRepair = 0;
    int infeasibleLoop = 0;
    int outOfBounds = 0;
    int limitQuestions = 0;
    int mismatches = 0;
};

void compareOn(std::uint32_t seed, const core::Problem& problem, LimitAnswers answers, Tally& tally)
{
    // Both runs take the same const problem and copy it, so their order does not matter.
    const PlainRun expected = runPlain(problem, answers);
    const SolveResult fast = runFast(problem, answers);
    ++tally.problems;
    tally.withPivot += expected.steps.pivots > 0;
    tally.withFlip += expected.steps.flippedColumns > 0;
    tally.withRepair += expected.steps.repairedRows > 0;
    tally.infeasibleLoop += expected.run.status == core::SolutionStatus::Infeasible;
    tally.outOfBounds += !expected.run.withinBounds;
    tally.limitQuestions += expected.run.questions > 0;
    if (const auto difference = firstDifference(fast, expected.run)) {
        ++tally.mismatches;
        // The first few in full; the rest would only repeat the story.
        if (tally.mismatches <= 5) {
            // A non-fatal failure, so the remaining seeds still run and the tally covers the whole
            // range.
            ADD_FAILURE() << "seed " << seed << ", limit answers double x" << answers.doublings
                          << ": " << *difference << "\n"
                          << describe(problem);
        }
    }
}

// Prints on success as well, which shows how much of the method the drawn problems reached.
void report(const char* what, const Tally& tally)
{
    std::printf(
        "[ %s ] %d problems: %d with a pivot, %d with a bound flip, %d with a repaired "
        "row, %d infeasible in the loop, %d out of bounds, %d asked about the limit; "
        "%d mismatches\n",
        what, tally.problems, tally.withPivot, tally.withFlip, tally.withRepair,
        tally.infeasibleLoop, tally.outOfBounds, tally.limitQuestions, tally.mismatches);
    EXPECT_EQ(tally.mismatches, 0) << "only the first five are shown in full";
}

// Used by every test here except the one on iteration limits, which brings its own answers.
constexpr LimitAnswers kDoubleFourTimes{4};

// compareOn for the problem `draw(generator, seed)` makes, for every seed
// from `first` to `last`.
template <typename Draw>
Tally compareSeeds(std::uint32_t first, std::uint32_t last, Draw draw)
{
    Tally tally;
    // The range includes last, which must stay below the largest 32-bit value or the counter would
    // wrap and the loop would not end.
    for (std::uint32_t seed = first; seed <= last; ++seed) {
        // A fresh generator per seed keeps a problem independent of the seeds before it, so one
        // reported seed is enough to draw it again.
        ProblemGenerator generator(seed);
        compareOn(seed, draw(generator, seed), kDoubleFourTimes, tally);
    }
    return tally;
}

TEST(SimplexDifferentialTest, SmallProblemsMatchThePlainEngineBitForBit)
{
    const Tally tally = compareSeeds(1, 600, [](ProblemGenerator& generator, std::uint32_t) {
        // Columns and rows are drawn in separate statements on purpose of order: as arguments of a
        // single call they could be evaluated either way round, and a seed would name different
        // problems under different compilers.
        const int columns = generator.between(1, 8);
        const int rows = generator.between(1, 8);
        return generator.problem(columns, rows);
    });
    report("small", tally);
    // Guards the generator: the comparison means little unless the method
    // actually pivots and flips on a good share of the problems.
    EXPECT_GT(tally.withPivot * 2, tally.problems);
    // More than one problem in five has to flip a column, so at least 121 of these 600.
    EXPECT_GT(tally.withFlip * 5, tally.problems);
}

// Nine to 32 rows: two to four blocks of rows, which the engine pivots in one
// kernel, start, row marks and sweep together.
TEST(SimplexDifferentialTest, MediumProblemsMatchThePlainEngineBitForBit)
{
    const Tally tally =
        compareSeeds(20001, 20400, [](ProblemGenerator& generator, std::uint32_t seed) {
            const int columns = generator.between(2, 30);
            const int rows = generator.between(9, 32);
            // Even seeds draw with extremes and odd ones without, 200 problems of each.
            return generator.problem(columns, rows, seed % 2 == 0);
        });
    report("medium", tally);
    EXPECT_GT(tally.withPivot * 2, tally.problems);
    EXPECT_GT(tally.withFlip * 5, tally.problems);
}

TEST(SimplexDifferentialTest, LargeProblemsMatchThePlainEngineBitForBit)
{
    const Tally tally = compareSeeds(10001, 10024, [](ProblemGenerator& generator, std::uint32_t) {
        const int columns = generator.between(30, 40);
        // Caps columns times rows at 2000. With at most 40 columns the quotient is 50 or more, so
        // the drawn count stands as it is; the cap starts to matter if either range is widened.
        const int rows = std::min(2000 / columns, generator.between(40, 50));
        return generator.problem(columns, rows, false);
    });
    report("large", tally);
    // More than three quarters have to pivot, at least 19 of the 24.
    EXPECT_GT(tally.withPivot * 4, tally.problems * 3);
}

// Random data almost never lands exactly on a threshold; these problems do,
// each on one comparison whose direction (strict or not, and in which order
// the terms are rounded) decides the outcome.
TEST(SimplexDifferentialTest, ThresholdProblemsMatchThePlainEngine)
{
    using support::makeLp;
    const float wide = 1000.0f;
    // The expected outcome is written by hand and checked against the plain engine, which ties
    // that engine to fixed values and not merely to agreement with the fast one.
    struct Case {
        const char* name;
        core::Problem problem;
        core::SolutionStatus status;
        int passCount;
        int entry;  // with its activity and reduced cost, 0 for none
        float activity;
        float reducedCost;
    };
    // Entry numbers count columns first: with one column entry 2 is row R1, with two it is Y. In
    // the first case R holds -X and must not exceed -(2 + 0.001), so X ends at 2.001 although its
    // maximum is 2, and the status is still Optimum.
    const Case cases[] = {
        // p0 / p - range - 0.001 is a hair below 0 when rounded left to right,
        // exactly 0 when range + 0.001 is rounded first: x enters.
        {"overshoot rounded left to right",
         makeLp({{"X", 0, 2}}, {{"R", -10, -(2.0f + 0.001f)}, {"OBJ", -wide, wide}}, {{-1}, {1}}),
         core::SolutionStatus::Optimum, 2, 1, 2.0f + 0.001f, 0.0f},
        // b = -0.001 exactly still leaves; an overshoot of exactly 0.001 flips.
        {"row at the feasibility threshold, overshoot of 0.001",
         makeLp({{"X", 0, 0}}, {{"R", -10, -0.001f}, {"OBJ", -wide, wide}}, {{-1}, {1}}),
         core::SolutionStatus::Infeasible, 1, 0, 0.0f, 0.0f},
        {"ratio of exactly 1000000",
         makeLp({{"X", 0, 5}}, {{"R", -10, -1}, {"OBJ", -wide, wide}}, {{-1}, {1000000.0f}}),
         core::SolutionStatus::Infeasible, 1, 0, 0.0f, 0.0f},
        // The objective entry of Y becomes 0.000002 - 0.000001, exactly the
        // zeroing threshold, and is kept.
        {"entry of exactly 0.000001 after a pivot",
         makeLp({{"X", 0, 5}, {"Y", 0, 5}}, {{"R", -10, -1}, {"OBJ", -wide, wide}},
                {{-1, -0.000001f}, {1, 0.000002f}}),
         core::SolutionStatus::Optimum, 2, 2, 0.0f, -0.000001f},
        {"equal scores: the lower row leaves",
         makeLp({{"X", 0, 5}}, {{"R1", -10, -1}, {"R2", -10, -1}, {"OBJ", -wide, wide}},
                {{-1}, {-1}, {1}}),
         core::SolutionStatus::Optimum, 2, 2, -1.0f, -1.0f},
        {"equal ratios: the lower column enters",
         makeLp({{"X", 0, 5}, {"Y", 0, 5}}, {{"R", -10, -1}, {"OBJ", -wide, wide}},
                {{-1, -1}, {1, 1}}),
         core::SolutionStatus::Optimum, 2, 1, 1.0f, 0.0f},
    };
    for (const Case& threshold : cases) {
        SCOPED_TRACE(threshold.name);
        const PlainRun expected = runPlain(threshold.problem, kDoubleFourTimes);
        const SolveResult fast = runFast(threshold.problem, kDoubleFourTimes);
        EXPECT_EQ(expected.run.status, threshold.status);
        EXPECT_EQ(expected.run.passCount, threshold.passCount);
        // The two infeasible cases carry entry 0 and are held to status and pass count only.
        if (threshold.entry != 0) {
            // Compared as bits, so an expected 0 does not accept -0.
            EXPECT_EQ(bitsOf(expected.run.activity[threshold.entry]), bitsOf(threshold.activity));
            EXPECT_EQ(bitsOf(expected.run.reducedCost[threshold.entry]),
                      bitsOf(threshold.reducedCost));
        }
        // The fast engine has no expectations of its own here; it is held to the plain run in
        // every compared field.
        const auto difference = firstDifference(fast, expected.run);
        EXPECT_FALSE(difference.has_value()) << difference.value_or("") << "\n"
                                             << describe(threshold.problem);
    }
}

TEST(SimplexDifferentialTest, IterationLimitAnswersMatchThePlainEngine)
{
    struct Case {
        int limit;
        LimitAnswers answers;
    };
    // Limits of 1 to 3 with answers that refuse at once or after some doublings, and one negative
    // limit.
    const Case cases[] = {{1, {0}}, {1, {1}}, {1, {3}}, {2, {0}}, {3, {2}}, {-2, {0}}};
    for (const Case& limitCase : cases) {
        Tally tally;
        for (std::uint32_t seed = 20001; seed <= 20060; ++seed) {
            // Seeds restart for each case, so all the cases see the same 60 problems and differ
            // only in limit and answers.
            ProblemGenerator generator(seed);
            const int columns = generator.between(2, 8);
            const int rows = generator.between(3, 8);
            core::Problem problem = generator.problem(columns, rows);
            // Replaces the drawn limit after the problem is complete, so the other draws are
            // unaffected.
            problem.iterationLimit = static_cast<std::int16_t>(limitCase.limit);
            compareOn(seed, problem, limitCase.answers, tally);
        }
        const std::string what = "limit " + std::to_string(limitCase.limit) + ", double x" +
                                 std::to_string(limitCase.answers.doublings);
        report(what.c_str(), tally);
        // Guards against a positive limit that no problem ever reaches, which would leave the
        // answers untested. Nothing is demanded of the negative limit.
        if (limitCase.limit > 0) {
            EXPECT_GT(tally.limitQuestions, 0) << what;
        }
    }
}

}  // namespace
