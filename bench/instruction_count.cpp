// Solves one seeded problem once with one engine, for counting instructions
// under callgrind, which repeat exactly from run to run where times on a
// shared machine do not. bench/instructions.sh runs it for every problem and
// engine and collects only what the solve itself costs (--toggle-collect on
// the solve functions below).
//
//   instruction_count list
//   instruction_count orvantis|glpk_primal|glpk_dual <problem number>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "glpk_lp.hpp"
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
        std::fprintf(stderr, "usage: %s list | orvantis|glpk_primal|glpk_dual <problem>\n",
                     argv[0]);
        return 2;
    }
    const std::string engine = argv[1];
    const std::size_t k = std::strtoul(argv[2], nullptr, 10);
    if (k >= cases.size()) return 2;
    const core::Problem& original = cases[k].problem;
    if (engine == "orvantis") {
        auto problem = std::make_unique<core::Problem>(original);
        solveWithOrvantis(*problem);
        std::printf("%s objective %.9g\n", cases[k].name.c_str(),
                    static_cast<double>(problem->activity[problem->objectiveEntry()]));
        return problem->solutionStatus == core::SolutionStatus::Optimum ? 0 : 1;
    }
    if (engine != "glpk_primal" && engine != "glpk_dual") return 2;
    peer::GlpkLp lp(original);
    solveWithGlpk(lp, engine == "glpk_dual");
    std::printf("%s objective %.9g\n", cases[k].name.c_str(), lp.objective());
    return 0;
}
