// Solve time of dense problems at the solver's limits (120 entries, 2000
// coefficients), per solve and per pivot.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "solver/simplex.hpp"

namespace {

// A dense problem with coefficients in [1, 10), every constraint row asking
// for a minimum activity, and an objective with mixed signs: it takes many
// pivots and bound flips. Seeded, so every run solves the same problem.
core::Problem denseProblem(int columns, int rows)
{
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<float>((seed >> 8) % 9000) / 1000.0f + 1.0f;
    };
    core::Problem p;
    p.columnCount = static_cast<std::int16_t>(columns);
    p.rowCount = static_cast<std::int16_t>(rows);
    for (int j = 1; j <= columns; ++j) {
        p.entryMinimum[j] = 0;
        p.entryMaximum[j] = 10 + next();
    }
    for (int i = 1; i < rows; ++i) {
        p.entryMinimum[columns + i] = 40 * next();
        p.entryMaximum[columns + i] = 1000;
    }
    p.entryMinimum[columns + rows] = -1e6f;
    p.entryMaximum[columns + rows] = 1e6f;
    for (int j = 1; j <= columns; ++j) {
        for (int i = 1; i <= rows; ++i) {
            float a = next();
            if (i == rows) a = (j % 2 == 0) ? -a : a - 5;
            if (i < rows && (i + j) % 4 == 0) a = -a / 2;
            p.coefficient[p.coefficientIndex(j, i)] = a;
        }
    }
    p.iterationLimit = 32767;
    return p;
}

class Silent : public solver::SolveObserver {
public:
    void showIteration(int) override {}
    bool doubleLimit() override { return true; }
};

void solveDense(benchmark::State& state)
{
    const core::Problem original =
        denseProblem(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    core::Problem work;
    Silent observer;
    std::int64_t passes = 0;
    for (auto _ : state) {
        work = original;
        solver::EntryRanges ranges;
        for (int p = 1; p <= work.entryCount(); ++p) {
            ranges[p] = work.entryMaximum[p] - work.entryMinimum[p];
        }
        passes += solver::runSimplex(work, ranges, observer);
        benchmark::DoNotOptimize(work.activity[1]);
    }
    state.counters["passes"] =
        benchmark::Counter(static_cast<double>(passes) / static_cast<double>(state.iterations()));
    state.counters["per_pass"] = benchmark::Counter(
        static_cast<double>(passes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(solveDense)
    ->Args({40, 50})
    ->Args({60, 33})
    ->Args({100, 20})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
