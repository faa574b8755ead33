// The engine against GLPK's simplex on the same seeded problems, in one run:
// time per solve, pivots per solve and time per pivot of each, the objective
// each reaches, and at the end a table of the ratios.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "glpk_lp.hpp"
#include "solver/seeded_problems.hpp"

namespace {

void solveWithEngine(benchmark::State& state, const core::Problem& original)
{
    core::Problem work = original;
    seeded::Silent observer;
    const solver::EntryRanges entered = seeded::rangesOf(original);
    solver::EntryRanges ranges;
    std::int64_t passes = 0;
    for (auto _ : state) {
        // A solve changes only the ranges and the limit of what it reads.
        ranges = entered;
        work.iterationLimit = original.iterationLimit;
        passes += solver::runSimplex(work, ranges, observer);
        benchmark::DoNotOptimize(work.activity);
    }
    if (work.solutionStatus != core::kOptimum) state.SkipWithError("the engine found no optimum");
    // Every pass pivots except the last, which finds the tableau optimal.
    const double pivots =
        static_cast<double>(passes - static_cast<std::int64_t>(state.iterations()));
    state.counters["pivots"] = pivots / static_cast<double>(state.iterations());
    state.counters["per_pivot"] =
        benchmark::Counter(pivots, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["objective"] = work.activity[work.objectiveEntry()];
}

void solveWithGlpk(benchmark::State& state, const core::Problem& original, peer::Method method)
{
    peer::GlpkLp lp(original);
    const int before = lp.iterations();
    for (auto _ : state) {
        try {
            lp.solve(method);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
    }
    const double pivots = lp.iterations() - before;
    state.counters["pivots"] = pivots / static_cast<double>(state.iterations());
    state.counters["per_pivot"] =
        benchmark::Counter(pivots, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["objective"] = lp.objective();
}

// Keeps what the console shows and remembers each run's time per solve, for
// the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
            const auto objective = run.counters.find("objective");
            if (objective != run.counters.end())
                objectives[run.benchmark_name()] = objective->second;
        }
    }

    std::map<std::string, double> times;  // microseconds per solve
    std::map<std::string, double> objectives;
};

std::string benchmarkName(const std::string& engine, const std::string& problem)
{
    return engine + "/" + problem;
}

}  // namespace

int main(int argc, char** argv)
{
    static const std::vector<seeded::Case> cases = seeded::sizeClasses();
    for (const seeded::Case& c : cases) {
        benchmark::RegisterBenchmark(benchmarkName("orvantis", c.name).c_str(), solveWithEngine,
                                     c.problem)
            ->Unit(benchmark::kMicrosecond);
        for (const peer::Method method : {peer::Method::Primal, peer::Method::Dual}) {
            const std::string engine = std::string("glpk_") + peer::methodName(method);
            benchmark::RegisterBenchmark(benchmarkName(engine, c.name).c_str(), solveWithGlpk,
                                         c.problem, method)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%-26s %12s %12s %12s %9s  %s\n", "problem", "ours us", "GLPK prim us",
                "GLPK dual us", "ours/best", "objectives (ours, GLPK)");
    for (const seeded::Case& c : cases) {
        const std::string ours = benchmarkName("orvantis", c.name);
        const std::string primal = benchmarkName("glpk_primal", c.name);
        const std::string dual = benchmarkName("glpk_dual", c.name);
        if (!reporter.times.count(ours) || !reporter.times.count(primal) ||
            !reporter.times.count(dual)) {
            continue;
        }
        const double best = std::fmin(reporter.times[primal], reporter.times[dual]);
        std::printf("%-26s %12.2f %12.2f %12.2f %9.3f  %.6g, %.6g\n", c.name.c_str(),
                    reporter.times[ours], reporter.times[primal], reporter.times[dual],
                    reporter.times[ours] / best, reporter.objectives[ours],
                    reporter.objectives[primal]);
    }
    benchmark::Shutdown();
    return 0;
}
