// Matrix files and spreadsheet (DIF) files at the largest size the record
// holds, 100 columns by 100 rows (200 entries, 10000 coefficients): writing
// and reading the bytes, and a whole save to disk (temporary file, flush to
// the device, rename).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/matrix_file.hpp"
#include "interchange/dif_reader.hpp"
#include "interchange/dif_writer.hpp"
#include "platform/files.hpp"
#include "support/seeded_problems.hpp"

namespace {

namespace seeded = support::seeded;

// Every name, bound, coefficient and result filled in, so that the files are
// as long as they get.
core::Problem largestProblem()
{
    core::Problem p = seeded::mixed(100, 100, 1, 2027);
    // Entries number the columns first and the rows after them: with 100 columns, entry 100 is
    // named X100 and entry 101 ROW101.
    for (int e = 1; e <= p.entryCount(); ++e) {
        p.entryName[e] = (e <= p.columnCount ? "X" : "ROW") + std::to_string(e);
        // Thirds here and sevenths below mostly have no short decimal form: entry 1 gets about
        // 0.333333 and -0.142857.
        p.activity[e] = static_cast<float>(e) / 3;
        p.reducedCost[e] = -static_cast<float>(e) / 7;
    }
    p.textCell(1, 1) = "LARGEST PROBLEM";
    return p;
}

// Call it after the timed loop, when the iteration count is final. The size is that of one file,
// so 1000 iterations over 20000 bytes report 20000000 bytes processed.
void bytesProcessed(benchmark::State& state, std::size_t size)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(size));
    state.counters["file_bytes"] = static_cast<double>(size);
}

void writeMatrixFile(benchmark::State& state)
{
    const core::Problem problem = largestProblem();
    // Declared outside the loop because the rate is worked out after it; each iteration writes the
    // same problem, so the last size holds for all of them.
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string bytes = core::writeMatrixFile(problem);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    bytesProcessed(state, size);
}

void readMatrixFile(benchmark::State& state)
{
    // Encoded once before the loop, so that only the reading is timed.
    const std::string bytes = core::writeMatrixFile(largestProblem());
    core::Problem problem;
    for (auto _ : state) {
        if (!core::readMatrixFile(bytes, problem)) {
            // SkipWithError only marks the run as failed; the break is what leaves the loop.
            state.SkipWithError("the matrix file was refused");
            break;
        }
        benchmark::DoNotOptimize(problem.coefficient[1]);
    }
    bytesProcessed(state, bytes.size());
}

void writeDif(benchmark::State& state)
{
    core::Problem problem = largestProblem();
    // The argument is the enum's value as registered below, and it has to be set before the write.
    problem.setOrientation(static_cast<interchange::Orientation>(state.range(0)));
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string bytes = interchange::writeDif(problem);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    bytesProcessed(state, size);
}

void readDif(benchmark::State& state)
{
    const auto orientation = static_cast<interchange::Orientation>(state.range(0));
    core::Problem written = largestProblem();
    // Written in the same orientation that is later passed to the reader.
    written.setOrientation(orientation);
    const std::string bytes = interchange::writeDif(written);
    // Answers a request for the sheet's size at once with default counts, so the benchmark never
    // waits for input.
    const interchange::SizePrompt noPrompt = [] { return interchange::SheetCounts{}; };
    core::Problem problem;
    for (auto _ : state) {
        const interchange::DifReading reading =
            interchange::readDif(bytes, orientation, noPrompt, problem);
        // A partial reading would be timed as if it were faster, so the outcome and both
        // dimensions must match the problem written.
        if (reading.outcome != interchange::DifOutcome::Complete || problem.columnCount != 100 ||
            problem.rowCount != 100) {
            state.SkipWithError("the sheet was not read whole");
            break;
        }
        benchmark::DoNotOptimize(problem.coefficient[1]);
    }
    bytesProcessed(state, bytes.size());
}

// The save as the program does it, into a scratch directory under /tmp.
void saveToDisk(benchmark::State& state)
{
    // The process id keeps runs going on at the same time in separate directories.
    const std::filesystem::path directory = std::filesystem::temp_directory_path() /
                                            ("orvantis-files-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(directory);
    const platform::Files files(directory);
    const std::string bytes = core::writeMatrixFile(largestProblem());
    // The name stays the same, so each save after the first meets the file left by the one before.
    for (auto _ : state) files.write("LARGEST.MAT", bytes);
    std::filesystem::remove_all(directory);
    bytesProcessed(state, bytes.size());
}

BENCHMARK(writeMatrixFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(readMatrixFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(writeDif)
    ->ArgName("row_order")
    ->Arg(static_cast<int>(interchange::Orientation::ColumnOrder))
    ->Arg(static_cast<int>(interchange::Orientation::RowOrder))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(readDif)
    ->ArgName("row_order")
    ->Arg(static_cast<int>(interchange::Orientation::ColumnOrder))
    ->Arg(static_cast<int>(interchange::Orientation::RowOrder))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(saveToDisk)->Unit(benchmark::kMicrosecond);

}  // namespace

// Stands outside the unnamed namespace because it defines main; the registrations above have run
// by then, as static initialisers.
BENCHMARK_MAIN();
