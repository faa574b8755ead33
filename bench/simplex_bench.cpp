// The engine against GLPK's primal and dual simplex, CLP's dual simplex and
// lp_solve on the same seeded problems, in one run: the median over several
// repetitions of the time per solve, pivots per solve and time per pivot of
// each, the objective each reaches, and at the end a table of the medians and
// of ours against the fastest peer.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "clp_lp.hpp"
#include "support/glpk_lp.hpp"
#include "lpsolve_lp.hpp"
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

// Times a peer's solves of one problem and counts its pivots.
template <typename Lp, typename Solve>
void measurePeer(benchmark::State& state, Lp& lp, Solve solve)
{
    const int before = lp.iterations();
    for (auto _ : state) {
        try {
            solve();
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

void solveWithGlpk(benchmark::State& state, const core::Problem& original, peer::Method method)
{
    peer::GlpkLp lp(original);
    measurePeer(state, lp, [&] { lp.solve(method); });
}

// A peer with one method: CLP's dual simplex or lp_solve.
template <typename Peer>
void solveWithPeer(benchmark::State& state, const core::Problem& original)
{
    Peer lp(original);
    measurePeer(state, lp, [&] { lp.solve(); });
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

// Repetitions of every benchmark; the tables take their medians.
constexpr int kRepetitions = 5;

// The engines in the order of the tables; ours first.
const std::vector<std::string>& engines()
{
    static const std::vector<std::string> names{"orvantis", "glpk_dual", "glpk_primal", "clp_dual",
                                                "lp_solve"};
    return names;
}

int main(int argc, char** argv)
{
    static const std::vector<seeded::Case> cases = seeded::sizeClasses();
    for (const seeded::Case& c : cases) {
        const auto repeated = [](benchmark::internal::Benchmark* b) {
            b->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
        };
        repeated(benchmark::RegisterBenchmark(benchmarkName("orvantis", c.name).c_str(),
                                              solveWithEngine, c.problem));
        for (const peer::Method method : {peer::Method::Primal, peer::Method::Dual}) {
            const std::string engine = std::string("glpk_") + peer::methodName(method);
            repeated(benchmark::RegisterBenchmark(benchmarkName(engine, c.name).c_str(),
                                                  solveWithGlpk, c.problem, method));
        }
        repeated(benchmark::RegisterBenchmark(benchmarkName("clp_dual", c.name).c_str(),
                                              solveWithPeer<peer::ClpLp>, c.problem));
        repeated(benchmark::RegisterBenchmark(benchmarkName("lp_solve", c.name).c_str(),
                                              solveWithPeer<peer::LpSolveLp>, c.problem));
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& all = reporter.results;

    std::printf("\nmedian us per solve (pivots)\n%-26s", "problem");
    for (const std::string& engine : engines()) std::printf(" %17s", engine.c_str());
    std::printf(" %9s %9s\n", "us/pivot", "ours/best");
    for (const seeded::Case& c : cases) {
        const auto ours = all.find(benchmarkName("orvantis", c.name));
        if (ours == all.end()) continue;
        std::printf("%-26s", c.name.c_str());
        double bestPeer = 0;
        for (const std::string& engine : engines()) {
            const auto found = all.find(benchmarkName(engine, c.name));
            if (found == all.end()) {
                std::printf(" %17s", "-");
                continue;
            }
            std::printf(" %9.2f (%5.0f)", found->second.microseconds, found->second.pivots);
            if (engine == "orvantis") continue;
            if (bestPeer == 0 || found->second.microseconds < bestPeer) bestPeer = found->second.microseconds;
        }
        std::printf(" %9.3f %9.3f\n", ours->second.microseconds / std::fmax(ours->second.pivots, 1),
                    bestPeer > 0 ? ours->second.microseconds / bestPeer : 0.0);
    }

    std::printf("\nobjective\n%-26s %14s %14s", "problem", "ours", "of activities");
    for (const std::string& engine : engines()) {
        if (engine != "orvantis") std::printf(" %14s", engine.c_str());
    }
    std::printf("\n");
    for (const seeded::Case& c : cases) {
        const auto ours = all.find(benchmarkName("orvantis", c.name));
        if (ours == all.end()) continue;
        std::printf("%-26s %14.7g %14.7g", c.name.c_str(), ours->second.objective,
                    ours->second.activityObjective);
        for (const std::string& engine : engines()) {
            if (engine == "orvantis") continue;
            const auto found = all.find(benchmarkName(engine, c.name));
            if (found == all.end()) {
                std::printf(" %14s", "-");
            } else {
                std::printf(" %14.7g", found->second.objective);
            }
        }
        std::printf("\n");
    }
    benchmark::Shutdown();
    return 0;
}
