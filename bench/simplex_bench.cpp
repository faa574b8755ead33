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
#include "support/seeded_problems.hpp"

namespace {

namespace seeded = support::seeded;

void solveWithEngine(benchmark::State& state, const core::Problem& original)
{
    core::Problem work = original;
    seeded::Silent observer;
    std::int64_t passes = 0;
    for (auto _ : state) {
        // A solve changes only the limit of what it reads.
        work.iterationLimit = original.iterationLimit;
        passes += solver::runSimplex(work, observer);
        benchmark::DoNotOptimize(work.activity);
    }
    if (work.solutionStatus != core::SolutionStatus::Optimum) state.SkipWithError("the engine found no optimum");
    // Every pass pivots except the last, which finds the tableau optimal.
    const double pivots =
        static_cast<double>(passes - static_cast<std::int64_t>(state.iterations()));
    state.counters["pivots"] = pivots / static_cast<double>(state.iterations());
    state.counters["per_pivot"] =
        benchmark::Counter(pivots, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["objective"] = work.activity[work.objectiveEntry()];
    // The objective row's own activity is a float near its bounds' scale; the
    // objective of the activities, summed in double, shows the same vertex.
    double cx = 0;
    for (int j = 1; j <= work.columnCount; ++j) {
        cx += static_cast<double>(work.activity[j]) *
              original.coefficient[original.coefficientIndex(j, original.rowCount)];
    }
    state.counters["cx"] = cx;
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

// Keeps what the console shows and remembers each benchmark's time per solve,
// pivots and objectives for the ratio table: with repetitions, the median.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Result {
        double microseconds = 0;
        double pivots = 0;
        double objective = 0;
        double activityObjective = 0;  // ours only
    };

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type != Run::RT_Iteration && !median) continue;
            Result& result = results[run.run_name.function_name];
            result.microseconds = run.GetAdjustedRealTime();
            result.pivots = counter(run, "pivots");
            result.objective = counter(run, "objective");
            result.activityObjective = counter(run, "cx");
        }
    }

    std::map<std::string, Result> results;

private:
    static double counter(const Run& run, const char* name)
    {
        const auto found = run.counters.find(name);
        return found == run.counters.end() ? 0 : found->second.value;
    }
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

    std::printf("\n%-26s %8s %6s %9s %10s %6s %10s %6s %9s\n", "problem", "ours us", "pivots",
                "us/pivot", "GLPK dual", "pivots", "GLPK prim", "pivots", "ours/best");
    for (const seeded::Case& c : cases) {
        const auto& all = reporter.results;
        const auto ours = all.find(benchmarkName("orvantis", c.name));
        const auto primal = all.find(benchmarkName("glpk_primal", c.name));
        const auto dual = all.find(benchmarkName("glpk_dual", c.name));
        if (ours == all.end() || primal == all.end() || dual == all.end()) continue;
        const double best = std::fmin(primal->second.microseconds, dual->second.microseconds);
        std::printf("%-26s %8.2f %6.0f %9.3f %10.2f %6.0f %10.2f %6.0f %9.3f\n", c.name.c_str(),
                    ours->second.microseconds, ours->second.pivots,
                    ours->second.microseconds / std::fmax(ours->second.pivots, 1),
                    dual->second.microseconds, dual->second.pivots, primal->second.microseconds,
                    primal->second.pivots, ours->second.microseconds / best);
    }
    std::printf("\n%-26s %14s %22s %14s\n", "problem", "ours", "of our activities", "GLPK");
    for (const seeded::Case& c : cases) {
        const auto& all = reporter.results;
        const auto ours = all.find(benchmarkName("orvantis", c.name));
        const auto dual = all.find(benchmarkName("glpk_dual", c.name));
        if (ours == all.end() || dual == all.end()) continue;
        std::printf("%-26s %14.7g %22.7g %14.7g\n", c.name.c_str(), ours->second.objective,
                    ours->second.activityObjective, dual->second.objective);
    }
    benchmark::Shutdown();
    return 0;
}
