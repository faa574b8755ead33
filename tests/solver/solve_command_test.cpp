#include "solver/solve_command.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "core/file_names.hpp"
#include "core/matrix_file.hpp"
#include "platform/scripted/scripted_console.hpp"
#include "solver/simplex.hpp"
#include "support/lp_fixtures.hpp"
#include "support/machine.hpp"
#include "support/screen_dump.hpp"

namespace {

using platform::ScriptExhausted;

struct SolveRun : support::Machine {
    explicit SolveRun(const core::Problem& problem, const char* keys = "")
        : support::Machine(keys, problem)
    {
    }
};

TEST(SolveCommand, ShowsTheCounterTheVerdictAndTheRoundoffThenWaits)
{
    SolveRun run(support::singleColumnAtItsMaximum());
    EXPECT_THROW(solver::solveCommand(run.session), ScriptExhausted);

    EXPECT_EQ(run.screen().at(18, 45, 13), "ITERATION  1 ");
    EXPECT_EQ(run.screen().at(18, 3, 40), "OPTIMUM SOLUTION FOUND" + std::string(18, ' '));
    EXPECT_EQ(run.screen().at(19, 3, 31), "OBJECTIVE FUNCTION VALUE = -20 ");
    EXPECT_EQ(run.screen().at(19, 45, 20), "ROUNDOFF, RMS =  0  ");
    EXPECT_EQ(run.screen().at(23, 20, 25), "TOUCH ANY KEY TO CONTINUE");

    const core::Problem& p = run.session.problem;
    EXPECT_EQ(p.textCell(4, 1), " 1");
    EXPECT_EQ(p.textCell(4, 2), " 2");
    EXPECT_EQ(p.scratchFileName, "TMP.MAT");
    EXPECT_EQ(run.machine.readFile("TMP.MAT"),
              core::writeMatrixFile(support::singleColumnAtItsMaximum()));
    EXPECT_EQ(p.coefficient[1], -2.0f);  // restored after the tableau overwrote it
}

// The 32-bit activity of row R2 (formed beside its maximum of 1E5) misses
// its minimum by 0.003; the same basis in double precision meets it, so the
// verdict is the optimum, though the report still shows the 32-bit numbers.
TEST(SolveCommand, ALimitMissedOnlyIn32BitsIsStillTheOptimum)
{
    SolveRun run(support::makeLp({{"X", 0, 1000}, {"Y", 0, 1000}},
                                 {{"R1", 438.15f, 1e5f}, {"R2", 876.3f, 1e5f},
                                  {"R3", -1e5f, 99000.3f}, {"OBJ", -1e6f, 1e6f}},
                                 {{1, 0}, {2, 0}, {1, 1}, {1, 0.5f}}));
    EXPECT_THROW(solver::solveCommand(run.session), ScriptExhausted);
    EXPECT_EQ(run.screen().at(18, 3, 22), "OPTIMUM SOLUTION FOUND");
    const core::Problem& p = run.session.problem;
    EXPECT_EQ(p.solutionStatus, core::SolutionStatus::Optimum);
    EXPECT_FALSE(solver::withinBounds(p));  // the printed numbers are the engine's
    EXPECT_LT(p.activity[4], 876.3f - 0.001f);
}

TEST(SolveCommand, AKeyAfterTheVerdictClearsTheScreen)
{
    SolveRun run(support::singleColumnAtItsMaximum(), " ");
    solver::solveCommand(run.session);
    EXPECT_EQ(run.screen().text(18), std::string(80, ' '));
    EXPECT_EQ(run.machine.console.keysLeft(), 0u);
}

TEST(SolveCommand, AnInfeasibleProblemIsReportedSo)
{
    SolveRun run(
        support::makeLp({{"X", 0, 1}}, {{"R1", 5, 100}, {"OBJ", -1000, 1000}}, {{1}, {1}}));
    EXPECT_THROW(solver::solveCommand(run.session), ScriptExhausted);
    EXPECT_EQ(run.screen().at(18, 3, 34), "INFEASIBLE SOLUTION FOUND  " + std::string(7, ' '));
    EXPECT_EQ(run.session.problem.solutionStatus, core::SolutionStatus::Infeasible);
}

// Bounds at the float limit overflow the ranges; the roundoff measure then is
// not a number, which is no less a warning than an infinite one.
TEST(SolveCommand, ARoundoffThatIsNotANumberIsExcessive)
{
    const float b = 3e38f;
    SolveRun run(support::makeLp({{"X", -b, b}, {"Y", -b, b}}, {{"R1", -b, b}, {"OBJ", -b, b}},
                                 {{1, -1}, {1, 1}}));
    EXPECT_THROW(solver::solveCommand(run.session), ScriptExhausted);
    ASSERT_EQ(run.screen().at(19, 45, 20), "ROUNDOFF, RMS =  NaN");
    EXPECT_EQ(run.screen().at(22, 5, 73),
              "ROUNDOFF EXCESSIVE, ANSWER PROBABLY NOT USABLE, MATRIX MUST BE SCALED !!!");
}

// A column minimum near the float limit overflows the right-hand side when the
// columns are shifted to their minimums: the point reached holds an activity
// that is no number, or an objective value beyond the float range. Whatever
// the verdict, the screen must say the answer is not usable.
TEST(SolveCommand, AnOverflowedPointIsWarnedOffAsNotUsable)
{
    struct Case {
        const char* what;
        core::Problem problem;
    };
    const Case cases[] = {
        {"an activity not a number",
         support::makeLp({{"X", -1e38f, 0}}, {{"R1", 0, 0}, {"OBJ", 0, 0}}, {{-2.669f}, {7.534f}})},
        {"the objective value infinite",
         support::makeLp({{"X", -1e38f, 0}}, {{"OBJ", -1e38f, 0}}, {{7.534f}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SolveRun run(c.problem);
        EXPECT_THROW(solver::solveCommand(run.session), ScriptExhausted);
        const core::Problem& p = run.session.problem;
        bool overflowed = false;
        for (int k = 1; k <= p.entryCount(); ++k) overflowed = overflowed || !std::isfinite(p.activity[k]);
        ASSERT_TRUE(overflowed) << "the case must overflow to show anything";
        EXPECT_EQ(run.screen().at(22, 5, 73),
                  "ROUNDOFF EXCESSIVE, ANSWER PROBABLY NOT USABLE, MATRIX MUST BE SCALED !!!");
    }
}

core::Problem sized(int columns, int rows)
{
    core::Problem p;
    p.columnCount = static_cast<std::int16_t>(columns);
    p.rowCount = static_cast<std::int16_t>(rows);
    for (int k = 1; k <= columns + rows; ++k) p.entryName[k] = "E" + std::to_string(k);
    return p;
}

TEST(SolveCommand, TooLargeOrEmptyProblemsAreRefusedAndKept)
{
    struct Case {
        int columns;
        int rows;
        const char* message;
    };
    const Case cases[] = {
        {100, 21, " ROWS PLUS COLUMNS TOO MUCH"},  // the entry check comes first
        {61, 60, " ROWS PLUS COLUMNS TOO MUCH"},
        {41, 50, " MATRIX TOO BIG"},
        {3, 0, " NO ROWS: NOTHING TO SOLVE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        SolveRun run(sized(c.columns, c.rows));
        run.session.problem.problemFileName = "PLAN.MAT";
        const std::string before = core::writeMatrixFile(run.session.problem);
        EXPECT_THROW(solver::solveCommand(run.session), ScriptExhausted);
        EXPECT_EQ(run.screen().at(23, 25, 18), " SOLVE LP PROBLEM ");
        EXPECT_EQ(run.screen().at(23, 43, 27),
                  c.message + std::string(27 - std::string(c.message).size(), ' '));
        EXPECT_EQ(run.screen().at(24, 20, 25), "TOUCH ANY KEY TO CONTINUE");

        SolveRun again(sized(c.columns, c.rows), " ");
        solver::solveCommand(again.session);  // returns after the key
        EXPECT_EQ(core::writeMatrixFile(again.session.problem), before);
        EXPECT_EQ(again.session.problem.scratchFileName, "");
        EXPECT_FALSE(again.machine.readFile("TMP.MAT").has_value());
    }
}

TEST(SolveCommand, TheLargestAcceptedProblemsSolve)
{
    for (auto [columns, rows] : {std::pair{40, 50}, std::pair{100, 20}, std::pair{60, 33}}) {
        SolveRun run(sized(columns, rows), " ");
        solver::solveCommand(run.session);
        EXPECT_TRUE(run.machine.readFile("TMP.MAT").has_value()) << columns << "x" << rows;
    }
}

TEST(SolveCommand, AMaximumBelowItsMinimumIsAskedForAgainUntilItIsNot)
{
    SolveRun run(support::makeLp({{"X", 5, 1}}, {{"OBJ", -100, 100}}, {{1}}),
                 "3{ENTER}4{ENTER}10{ENTER}0{ENTER}");
    EXPECT_THROW(solver::solveCommand(run.session), ScriptExhausted);
    const core::Problem& p = run.session.problem;
    EXPECT_EQ(p.entryMaximum[1], 10.0f);
    EXPECT_EQ(p.entryMinimum[1], 0.0f);
    EXPECT_EQ(run.machine.readFile("TMP.MAT").value().substr(5, 10), "\"X\",0,10\r\n");

    // The dialogue follows the banner on row 23 and scrolls up the screen.
    const std::string all = support::screenDump(run.screen());
    EXPECT_NE(all.find("MAX LESS THAN MIN FOR X"), std::string::npos);
    EXPECT_NE(all.find("MAX =  1   MIN =  5 "), std::string::npos);
    EXPECT_NE(all.find("MAX =  3   MIN =  4 "), std::string::npos);
    EXPECT_NE(all.find("NEW MAXIMUM =10"), std::string::npos);
    EXPECT_NE(all.find("NEW MINIMUM =0"), std::string::npos);
}

TEST(SolveCommand, TheLimitQuestionDoublesOrStops)
{
    core::Problem p = support::twoConstraintCorner();
    p.iterationLimit = 1;
    SolveRun stopped(p, "N{ENTER}");
    EXPECT_THROW(solver::solveCommand(stopped.session), ScriptExhausted);
    EXPECT_EQ(stopped.session.problem.textCell(4, 1), " 2");
    EXPECT_EQ(stopped.session.problem.textCell(4, 2), " 1");
    EXPECT_EQ(stopped.screen().at(23, 3, 70).substr(0, 17),
              "                 ");  // question blanked

    // "NO" doubles the limit to 2; the third pass asks again and Y doubles it to 4.
    SolveRun doubled(p, "NO{ENTER}Y{ENTER}");
    EXPECT_THROW(solver::solveCommand(doubled.session), ScriptExhausted);
    EXPECT_EQ(doubled.session.problem.iterationLimit, 4);
    EXPECT_EQ(doubled.session.problem.textCell(4, 2), " 4");
    EXPECT_EQ(doubled.screen().at(18, 45, 13), "ITERATION  3 ");
    EXPECT_EQ(doubled.screen().at(18, 3, 22), "OPTIMUM SOLUTION FOUND");
    EXPECT_EQ(doubled.screen().at(23, 20, 25), "TOUCH ANY KEY TO CONTINUE");
}

// A long or refused answer to the limit question keeps to its row: the
// solve ends on the very screen that a plain "Y" leaves.
TEST(SolveCommand, TheLimitQuestionScrollsNothing)
{
    core::Problem p = support::twoConstraintCorner();
    p.iterationLimit = 1;
    const auto endScreen = [&](const std::string& keys) {
        // The second question, at the limit of 2, is answered "Y" too.
        SolveRun run(p, (keys + "Y{ENTER}").c_str());
        EXPECT_THROW(solver::solveCommand(run.session), ScriptExhausted);
        EXPECT_EQ(run.session.problem.iterationLimit, 4);
        return support::screenDump(run.screen());
    };
    const std::string reference = endScreen("Y{ENTER}");
    ASSERT_NE(reference.find("OPTIMUM SOLUTION FOUND"), std::string::npos);
    const std::string answers[] = {
        "Y" + std::string(60, ' ') + "{ENTER}",
        "Y" + std::string(250, ' ') + "{ENTER}",
        "A,B{ENTER}Y{ENTER}",
        std::string(40, 'A') + "," + std::string(40, 'B') + "{ENTER}Y{ENTER}",
    };
    for (const std::string& keys : answers) {
        SCOPED_TRACE(keys);
        EXPECT_EQ(endScreen(keys), reference);
    }
}

// The scratch file is written for whoever looks for it, but the problem comes
// back from what this solve wrote: the file may be gone, or rewritten by a
// second program solving another problem in the same folder, while the limit
// question waits.
TEST(SolveCommand, TheProblemComesBackAsItWasWhateverHappensToTheScratchFile)
{
    core::Problem p = support::twoConstraintCorner();
    p.iterationLimit = 1;
    const core::Problem other =
        support::makeLp({{"OTHER", 0, 7}}, {{"ROW", 1, 5}, {"COST", -9, 9}}, {{2}, {3}});

    enum class Meanwhile { Removed, SolvedByAnother };
    for (Meanwhile meanwhile : {Meanwhile::Removed, Meanwhile::SolvedByAnother}) {
        SCOPED_TRACE(meanwhile == Meanwhile::Removed ? "removed" : "solved by another");
        SolveRun run(p, "Y{ENTER}Y{ENTER}");
        platform::ScriptedConsole otherConsole(" ");
        core::Session otherSession(otherConsole, run.machine.devices);
        otherSession.problem = other;
        run.machine.console.onKey(0, [&] {
            if (meanwhile == Meanwhile::Removed) {
                std::filesystem::remove(run.machine.directory() / "TMP.MAT");
            } else {
                solver::solveCommand(otherSession);
            }
        });
        EXPECT_THROW(solver::solveCommand(run.session), ScriptExhausted);

        core::Problem expected = p;
        expected.textCell(4, 1) = " 3";  // the solve's own two cells
        expected.textCell(4, 2) = " 4";
        EXPECT_EQ(core::writeMatrixFile(run.session.problem), core::writeMatrixFile(expected));
        EXPECT_NEAR(run.session.problem.activity[5], -2.8f, 1e-4);
        if (meanwhile == Meanwhile::SolvedByAnother) {
            EXPECT_EQ(run.machine.readFile("TMP.MAT"), core::writeMatrixFile(other));
            EXPECT_EQ(otherSession.problem.entryName[1], "OTHER");
        }
    }
}

TEST(SolveCommand, TheScratchFileGoesOnTheProblemFilesDrive)
{
    const std::pair<const char*, const char*> cases[] = {
        {"B:PLAN.MAT", "B:TMP.MAT"},
        {"A:X.MAT", "A:TMP.MAT"},
        {"X.MAT", "TMP.MAT"},
        {"B", "TMP.MAT"},
        {"", "TMP.MAT"},
        {"B:", "B:TMP.MAT"},
    };
    for (auto [problemFile, scratch] : cases)
        EXPECT_EQ(core::scratchFileName(problemFile), scratch);
}

}  // namespace
