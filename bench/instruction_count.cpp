// Solves one seeded problem once with one engine, for counting instructions
// under callgrind, which repeat exactly from run to run where times on a
// shared machine do not. bench/instructions.sh runs it for every problem and
// engine and collects only what the solve itself costs (--toggle-collect on
// the solve functions below).
//
//   instruction_count list
//   instruction_count census <problem number>
//   instruction_count matrix <problem number>
//   instruction_count orvantis|glpk_primal|glpk_dual|clp_dual|lp_solve <problem number>
//
// The census prints the tableau's rows m and columns n, the engine's pivots
// and the mean count t of pivot-row entries that are not zero, which set the
// least work a pivot needs. The matrix is the problem's matrix file, for
// timing whole batch solves of it (bench/batch_solve.sh).

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "clp_lp.hpp"
#include "core/matrix_file.hpp"
#include "support/glpk_lp.hpp"
#include "lpsolve_lp.hpp"
#include "pivot_census.hpp"
#include "support/seeded_problems.hpp"

namespace seeded = support::seeded;

// Outside any namespace, so that the names given to callgrind stay plain.
extern "C" {

__attribute__((noinline)) void solveWithOrvantis(core::Problem& problem)
{
    seeded::Silent observer;
    solver::runSimplex(problem, observer);
}

__attribute__((noinline)) void solveWithGlpk(peer::GlpkLp& lp, int dual)
{
    lp.solve(dual != 0 ? peer::Method::Dual : peer::Method::Primal);
}

__attribute__((noinline)) void solveWithClp(peer::ClpLp& lp)
{
    lp.solve();
}

__attribute__((noinline)) void solveWithLpSolve(peer::LpSolveLp& lp)
{
    lp.solve();
}
}

int main(int argc, char** argv)
{
    const auto cases = seeded::sizeClasses();
    if (argc == 2 && std::strcmp(argv[1], "list") == 0) {
        for (std::size_t k = 0; k < cases.size(); ++k)
            std::printf("%zu %s\n", k, cases[k].name.c_str());
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s list | census|orvantis|glpk_primal|glpk_dual|clp_dual|lp_solve <problem>\n",
                     argv[0]);
        return 2;
    }
    const std::string engine = argv[1];
    const std::size_t k = std::strtoul(argv[2], nullptr, 10);
    if (k >= cases.size()) return 2;
    const core::Problem& original = cases[k].problem;
    if (engine == "matrix") {
        const std::string file = core::writeMatrixFile(original);
        std::fwrite(file.data(), 1, file.size(), stdout);
        return 0;
    }
    if (engine == "census") {
        const peer::PivotCensus census = peer::takePivotCensus(original);
        auto problem = std::make_unique<core::Problem>(original);
        seeded::Silent observer;
        const int passes = solver::runSimplex(*problem, observer);
        if (passes != census.passes) {
            std::fprintf(stderr, "the census took %d passes, the engine %d\n", census.passes, passes);
            return 1;
        }
        std::printf("%d %d %d %.3f\n", original.rowCount, original.columnCount, census.pivots,
                    census.meanNonzero());
        return 0;
    }
    if (engine == "orvantis") {
        auto problem = std::make_unique<core::Problem>(original);
        solveWithOrvantis(*problem);
        std::printf("%s objective %.9g\n", cases[k].name.c_str(),
                    static_cast<double>(problem->activity[problem->objectiveEntry()]));
        return problem->solutionStatus == core::SolutionStatus::Optimum ? 0 : 1;
    }
    if (engine == "clp_dual") {
        peer::ClpLp lp(original);
        solveWithClp(lp);
        std::printf("%s objective %.9g\n", cases[k].name.c_str(), lp.objective());
        return 0;
    }
    if (engine == "lp_solve") {
        peer::LpSolveLp lp(original);
        solveWithLpSolve(lp);
        std::printf("%s objective %.9g\n", cases[k].name.c_str(), lp.objective());
        return 0;
    }
    if (engine != "glpk_primal" && engine != "glpk_dual") return 2;
    peer::GlpkLp lp(original);
    solveWithGlpk(lp, engine == "glpk_dual");
    std::printf("%s objective %.9g\n", cases[k].name.c_str(), lp.objective());
    return 0;
}
