// Problems a new user writes, with "no limit" bounds of 1E4 and 1E5, solved
// by both front ends and by GLPK: a feasible one is the optimum everywhere,
// however coarse the 32-bit activities of its rows near those limits; one
// made infeasible is infeasible everywhere.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "core/matrix_file.hpp"
#include "platform/scripted/scripted_console.hpp"
#include "solver/simplex.hpp"
#include "solver/solve_command.hpp"
#include "support/contents.hpp"
#include "support/machine.hpp"
#include "support/shell.hpp"
#include "support/trust_problems.hpp"

#ifdef ORVANTIS_HAVE_GLPK
#include "support/glpk_lp.hpp"
#endif

namespace {

using support::trust::RowKind;

constexpr int kFeasibleSeeds = 60;
constexpr int kInfeasibleSeeds = 20;

std::string seedText(std::uint32_t seed) { return "seed " + std::to_string(seed); }

// `orvantis solve P.MAT --json` on the problem written to a file.
struct ShellSolve {
    int status = -1;
    nlohmann::json json;
    std::string err;
};
ShellSolve solveInShell(const core::Problem& problem)
{
    support::Shell shell;
    shell.write("P.MAT", problem);
    const support::Outcome run = shell.run({"solve", "@P.MAT", "--json"});
    return {run.status, nlohmann::json::parse(run.out, nullptr, false), run.err};
}

// L in the screen program, up to the key it waits for after the verdict.
struct ScreenSolve {
    std::string verdictRow;  // row 18 from column 3
    core::Problem problem;   // with its activities and status
};
ScreenSolve solveOnScreen(const core::Problem& problem)
{
    support::Machine machine("", problem);
    EXPECT_THROW(solver::solveCommand(machine.session), platform::ScriptExhausted);
    return {machine.screen().at(18, 3, 40), machine.session.problem};
}

bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

bool warnsVerdictInDouble(const nlohmann::json& json)
{
    for (const nlohmann::json& warning : json["warnings"]) {
        if (warning["kind"] == "verdict in double") return true;
    }
    return false;
}

TEST(TrustProblems, AreTheSmallFeasibleProblemsTheyPromise)
{
    std::set<RowKind> kinds;
    std::set<std::string> files;
    for (std::uint32_t seed = 1; seed <= kFeasibleSeeds; ++seed) {
        SCOPED_TRACE(seedText(seed));
        const core::Problem p = support::trust::feasible(seed);
        EXPECT_EQ(core::writeMatrixFile(p), core::writeMatrixFile(support::trust::feasible(seed)));
        files.insert(core::writeMatrixFile(p));
        EXPECT_GE(p.columnCount, 4);
        EXPECT_LE(p.columnCount, 12);
        EXPECT_GE(p.rowCount - 1, 3);
        EXPECT_LE(p.rowCount - 1, 10);
        for (int j = 1; j <= p.columnCount; ++j) {
            EXPECT_EQ(p.entryMinimum[j], 0);
            EXPECT_TRUE(std::set<float>({10, 20, 50, 100}).count(p.entryMaximum[j])) << p.entryMaximum[j];
        }
        for (const RowKind kind : support::trust::rowKinds(p)) kinds.insert(kind);
        EXPECT_EQ(p.entryMinimum[p.entryCount()], -1e6f);
        EXPECT_EQ(p.entryMaximum[p.entryCount()], 1e6f);
    }
    EXPECT_EQ(files.size(), static_cast<std::size_t>(kFeasibleSeeds)) << "seeds that give the same problem";
    EXPECT_EQ(kinds.size(), 4u) << "every kind of row: at least, at most, between, exactly";

    for (std::uint32_t seed = 1; seed <= kInfeasibleSeeds; ++seed) {
        SCOPED_TRACE(seedText(seed));
        const core::Problem p = support::trust::infeasible(seed);
        int beyondReach = 0;
        for (int i = 1; i < p.rowCount; ++i) {
            const support::trust::Reach reach = support::trust::reachOf(p, i);
            const float minimum = p.entryMinimum[p.columnCount + i];
            const float maximum = p.entryMaximum[p.columnCount + i];
            EXPECT_LE(minimum, maximum) << "row " << i;
            if (minimum > reach.highest + 0.5 || maximum < reach.lowest - 0.5) ++beyondReach;
        }
        EXPECT_EQ(beyondReach, 1);
    }
}

// The problem files the end-to-end test solves are these seeds, written out.
TEST(TrustProblems, TheSeededProblemFilesAreTheGeneratorsOwn)
{
    struct File {
        const char* name;
        core::Problem problem;
    };
    const std::vector<File> files = {
        {"TRUST1.MAT", support::trust::feasible(1)},
        {"TRUST5.MAT", support::trust::feasible(5)},
        {"TRUST10.MAT", support::trust::feasible(10)},
        {"NOPLAN3.MAT", support::trust::infeasible(3)},
    };
    for (const File& file : files) {
        SCOPED_TRACE(file.name);
        const std::filesystem::path path = std::string(ORVANTIS_TEST_DATA) + "/trust/" + file.name;
        ASSERT_TRUE(std::filesystem::is_regular_file(path)) << "missing";
        const std::string held = support::contentsOf(path);
        EXPECT_EQ(held, core::writeMatrixFile(file.problem));
    }
}

// A feasible problem is the optimum in the shell and on the screen, and its
// objective in double precision is GLPK's. Many of them reach it only
// because the verdict is judged again in double: their 32-bit activities
// miss a limit by more than 0.001.
TEST(TrustProblems, FeasibleOnesAreTheOptimumInBothFrontEndsAndInGlpk)
{
    int clearedInDouble = 0;
    for (std::uint32_t seed = 1; seed <= kFeasibleSeeds; ++seed) {
        SCOPED_TRACE(seedText(seed));
        const core::Problem problem = support::trust::feasible(seed);

        const ShellSolve shell = solveInShell(problem);
        ASSERT_FALSE(shell.json.is_discarded()) << "the JSON does not parse";
        EXPECT_EQ(shell.status, app::kExitOptimum) << shell.err;
        EXPECT_EQ(shell.json["status"], "optimum");

        const ScreenSolve screen = solveOnScreen(problem);
        EXPECT_TRUE(startsWith(screen.verdictRow, "OPTIMUM SOLUTION FOUND")) << screen.verdictRow;
        EXPECT_EQ(screen.problem.solutionStatus, core::SolutionStatus::Optimum);

        // The same engine on the same numbers: the same answer, and the 32-bit
        // check fails on the screen exactly where the shell says the double
        // answer had to clear it.
        const float reported = screen.problem.activity[screen.problem.entryCount()];
        EXPECT_EQ(static_cast<float>(shell.json["objective"]["reported"].get<double>()), reported);
        const bool missedIn32Bits = !solver::withinBounds(screen.problem);
        EXPECT_EQ(warnsVerdictInDouble(shell.json), missedIn32Bits) << shell.err;
        if (missedIn32Bits) ++clearedInDouble;

        ASSERT_TRUE(shell.json["objective"]["double"].is_number());
        const double inDouble = shell.json["objective"]["double"].get<double>();
#ifdef ORVANTIS_HAVE_GLPK
        peer::GlpkLp glpk(problem);
        ASSERT_TRUE(glpk.solved(peer::Method::Dual)) << "GLPK finds no optimum";
        EXPECT_NEAR(inDouble, glpk.objective(), 1e-6 * std::max(1.0, std::fabs(glpk.objective())));
#else
        (void)inDouble;
#endif
    }
    std::cout << "[ trust    ] " << clearedInDouble << " of " << kFeasibleSeeds
              << " feasible problems miss a limit in 32 bits and are cleared in double\n";
    // Fewer would mean the problems no longer reach the coarse rows the
    // double verdict is there for.
    EXPECT_GE(clearedInDouble, 5);
}

// A row beyond reach is infeasible in the shell, on the screen and in GLPK.
TEST(TrustProblems, InfeasibleOnesAreInfeasibleInBothFrontEndsAndInGlpk)
{
    for (std::uint32_t seed = 1; seed <= kInfeasibleSeeds; ++seed) {
        SCOPED_TRACE(seedText(seed));
        const core::Problem problem = support::trust::infeasible(seed);

        const ShellSolve shell = solveInShell(problem);
        ASSERT_FALSE(shell.json.is_discarded()) << "the JSON does not parse";
        EXPECT_EQ(shell.status, app::kExitInfeasible) << shell.err;
        EXPECT_EQ(shell.json["status"], "infeasible");

        const ScreenSolve screen = solveOnScreen(problem);
        EXPECT_TRUE(startsWith(screen.verdictRow, "INFEASIBLE SOLUTION FOUND")) << screen.verdictRow;
        EXPECT_EQ(screen.problem.solutionStatus, core::SolutionStatus::Infeasible);
#ifdef ORVANTIS_HAVE_GLPK
        peer::GlpkLp glpk(problem);
        EXPECT_FALSE(glpk.solved(peer::Method::Primal));
        EXPECT_EQ(glp_get_prim_stat(glpk.get()), GLP_NOFEAS);
#endif
    }
}

}  // namespace
