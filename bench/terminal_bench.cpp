// What the program costs its terminal, measured on the real binary through a
// pseudo-terminal: the time to the title screen, the bytes of a menu draw, of
// a typed character and of a cursor move, and the peak memory of a session
// with the largest problem the solver takes.
//
// Every answer counts from the key to its last byte; the quiet time that
// shows an answer is complete is never in a measured time. With
// --dump_responses each measured answer is also printed, escaped, on stderr.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/matrix_file.hpp"
#include "core/problem.hpp"
#include "pty_session.hpp"
#include "support/seeded_problems.hpp"

namespace {

namespace seeded = support::seeded;

using ptybench::PtySession;
using ptybench::Response;
using ptybench::ScratchDirectory;
using ptybench::SessionFailure;

constexpr std::string_view kProgram = ORVANTIS_PROGRAM;

constexpr std::string_view kTitleText = "VERSION 1.9";
constexpr std::string_view kMenuText = "CHOICE?";
constexpr std::string_view kFileNamePrompt = "ENTER FILE NAME, INCLUDE .DIF OR .MAT EXTENSION";
constexpr std::string_view kRowPrompt = "ENTER ROW NAME TO MODIFY";
constexpr std::string_view kRowFormHeading = "-INS- TO ACCEPT CHANGES";
constexpr std::string_view kLimitQuestion = "AT MAXIMUM ITERATIONS, DOUBLE LIMIT?,Y OR N";
constexpr std::string_view kVerdict = "OBJECTIVE FUNCTION VALUE";
constexpr std::string_view kOptimum = "OPTIMUM SOLUTION FOUND";
constexpr std::string_view kReportPrompt = "ENTER FILENAME (";
constexpr std::string_view kContinueText = "TOUCH ANY KEY TO CONTINUE";

// Keys as an xterm sends them.
constexpr std::string_view kAnyKey = " ";
constexpr std::string_view kEnter = "\r";
constexpr std::string_view kTab = "\t";
constexpr std::string_view kRight = "\x1b[C";
constexpr std::string_view kDown = "\x1b[B";

constexpr std::string_view kMatrixName = "BENCH.MAT";
constexpr std::string_view kReportName = "BENCH.TXT";
constexpr std::string_view kEditedRow = "R1";
constexpr int kIterations = 5;

bool dumpResponses = false;

void note(std::string_view what, const Response& answer)
{
    if (!dumpResponses) return;
    std::fprintf(stderr, "%.*s: %zu bytes: %s\n", static_cast<int>(what.size()), what.data(),
                 answer.bytes.size(), PtySession::escaped(answer.bytes).c_str());
}

class Mean {
public:
    void add(double value)
    {
        sum_ += value;
        ++count_;
    }
    double value() const { return count_ == 0 ? 0 : sum_ / static_cast<double>(count_); }

private:
    double sum_ = 0;
    long count_ = 0;
};

// Runs `iteration` (which returns the iteration's time in seconds) once for
// each iteration; a failure ends the benchmark with its reason.
void eachIteration(benchmark::State& state, const std::function<double()>& iteration)
{
    for (auto _ : state) {
        try {
            state.SetIterationTime(iteration());
        } catch (const SessionFailure& failure) {
            state.SkipWithError(failure.what());
            return;
        }
    }
}

void setEntry(core::Problem& problem, int entry, std::string name, float minimum, float maximum)
{
    problem.entryName[entry] = std::move(name);
    problem.entryMinimum[entry] = minimum;
    problem.entryMaximum[entry] = maximum;
}

// Three columns C1..C3, the row R1 and the objective row.
std::string smallMatrixFile()
{
    core::Problem problem;
    problem.columnCount = 3;
    problem.rowCount = 2;
    for (int j = 1; j <= 3; ++j) {
        setEntry(problem, j, "C" + std::to_string(j), 0, 10);
        seeded::setCoefficient(problem, j, 1, static_cast<float>(j));
        seeded::setCoefficient(problem, j, 2, -1);
    }
    setEntry(problem, problem.entryOfRow(1), std::string(kEditedRow), -100, 12);
    setEntry(problem, problem.entryOfRow(2), "OBJ", -1000, 1000);
    return core::writeMatrixFile(problem);
}

// The most the solver takes: 100 columns and 20 rows, every coefficient
// nonzero: the benchmark's dense 100x20 problem, with names.
std::string largestMatrixFile()
{
    core::Problem problem = seeded::mixed(100, 20, 1, 105);
    for (int j = 1; j <= problem.columnCount; ++j) problem.entryName[j] = "C" + std::to_string(j);
    for (int i = 1; i < problem.rowCount; ++i) {
        problem.entryName[problem.entryOfRow(i)] = "R" + std::to_string(i);
    }
    problem.entryName[problem.objectiveEntry()] = "COST";
    return core::writeMatrixFile(problem);
}

void toMenu(PtySession& program)
{
    program.awaitStart({kTitleText});
    program.send(kAnyKey, {kMenuText});
}

// R, the name a key at a time, Enter: back at the menu with the file read.
// The answer to each key of the name goes to `perKey`.
void retrieve(PtySession& program, std::string_view name, Mean& perKey)
{
    program.send("R", {kFileNamePrompt});
    for (const char key : name) {
        const Response typed = program.send(std::string_view(&key, 1));
        note("a key of the file name", typed);
        perKey.add(static_cast<double>(typed.bytes.size()));
    }
    program.send(kEnter, {kMenuText});
}

// From the menu to the form of the row: its bounds on the first two lines
// and its coefficients below, the cursor in the first field.
void openRowForm(PtySession& program, std::string_view row)
{
    program.send("U", {kRowPrompt});
    for (const char key : row) program.send(std::string_view(&key, 1));
    program.send(kEnter, {kRowFormHeading});
}

void startToTitle(benchmark::State& state)
{
    Mean titleBytes;
    eachIteration(state, [&] {
        const ScratchDirectory directory;
        PtySession program(std::string(kProgram), directory.path());
        const Response title = program.awaitStart({kTitleText});
        note("the title screen", title);
        titleBytes.add(static_cast<double>(title.bytes.size()));
        return title.secondsToText();
    });
    state.counters["titleBytes"] = titleBytes.value();
}

void menuRedraw(benchmark::State& state)
{
    Mean menuBytes;
    Mean winchRedrawBytes;
    eachIteration(state, [&] {
        const ScratchDirectory directory;
        PtySession program(std::string(kProgram), directory.path());
        program.awaitStart({kTitleText});
        const Response menu = program.send(kAnyKey, {kMenuText});
        note("the menu after the title", menu);
        menuBytes.add(static_cast<double>(menu.bytes.size()));
        const Response redraw = program.resize({kMenuText});
        note("the menu after SIGWINCH", redraw);
        winchRedrawBytes.add(static_cast<double>(redraw.bytes.size()));
        return menu.secondsToLastByte();
    });
    state.counters["menuBytes"] = menuBytes.value();
    state.counters["winchRedrawBytes"] = winchRedrawBytes.value();
}

void typedCharacter(benchmark::State& state)
{
    Mean formFieldBytes;
    Mean fileNameCharBytes;
    eachIteration(state, [&] {
        const ScratchDirectory directory;
        directory.write(kMatrixName, smallMatrixFile());
        PtySession program(std::string(kProgram), directory.path());
        toMenu(program);
        retrieve(program, kMatrixName, fileNameCharBytes);
        openRowForm(program, kEditedRow);
        program.send(kTab);  // to the value of the row's maximum
        Mean latency;
        for (const char digit : std::string_view("12345")) {
            const Response typed = program.send(std::string_view(&digit, 1));
            note("a digit in a form field", typed);
            formFieldBytes.add(static_cast<double>(typed.bytes.size()));
            latency.add(typed.secondsToLastByte());
        }
        return latency.value();
    });
    state.counters["formCharBytes"] = formFieldBytes.value();
    state.counters["fileNameCharBytes"] = fileNameCharBytes.value();
}

void cursorMove(benchmark::State& state)
{
    Mean rightBytes;
    Mean downBytes;
    Mean ignored;
    eachIteration(state, [&] {
        const ScratchDirectory directory;
        directory.write(kMatrixName, smallMatrixFile());
        PtySession program(std::string(kProgram), directory.path());
        toMenu(program);
        retrieve(program, kMatrixName, ignored);
        openRowForm(program, kEditedRow);
        Mean latency;
        // The first field is eight cells wide: five moves stay inside it.
        for (int move = 0; move < 5; ++move) {
            const Response moved = program.send(kRight);
            note("Right within a field", moved);
            rightBytes.add(static_cast<double>(moved.bytes.size()));
            latency.add(moved.secondsToLastByte());
        }
        for (int move = 0; move < 4; ++move) {
            const Response moved = program.send(kDown);
            note("Down to the next line's field", moved);
            downBytes.add(static_cast<double>(moved.bytes.size()));
            latency.add(moved.secondsToLastByte());
        }
        return latency.value();
    });
    state.counters["rightBytes"] = rightBytes.value();
    state.counters["downBytes"] = downBytes.value();
}

// L, answering Y whenever the solve asks to double its iteration limit; the
// answer with the verdict.
Response solve(PtySession& program, Mean& limitQuestions)
{
    int questions = 0;
    Response answer = program.send("L", {kVerdict, kLimitQuestion});
    while (answer.seen == kLimitQuestion) {
        ++questions;
        program.send("Y");
        answer = program.send(kEnter, {kVerdict, kLimitQuestion});
    }
    limitQuestions.add(questions);
    return answer;
}

void largestSession(benchmark::State& state)
{
    Mean peakRssKiB;
    Mean solveMs;
    Mean limitQuestions;
    Mean ignored;
    eachIteration(state, [&] {
        const ScratchDirectory directory;
        directory.write(kMatrixName, largestMatrixFile());
        PtySession program(std::string(kProgram), directory.path());
        toMenu(program);
        retrieve(program, kMatrixName, ignored);
        const Response verdict = solve(program, limitQuestions);
        if (!program.screen().shows(kOptimum)) {
            throw SessionFailure("no optimum: " + program.screen().summary());
        }
        solveMs.add(verdict.secondsToLastByte() * 1000);
        program.send(kAnyKey, {kMenuText});
        program.send("3", {kReportPrompt});
        program.send(kEnter, {kContinueText});  // the name it offers
        program.send(kAnyKey, {kMenuText});
        program.type("Q");
        const ptybench::Ending ending = program.awaitExit();
        if (!WIFEXITED(ending.status) || WEXITSTATUS(ending.status) != 0) {
            throw SessionFailure("the program ended with status " + std::to_string(ending.status));
        }
        const std::optional<std::string> report = directory.read(kReportName);
        if (!report || report->find(" COLUMN VARIABLES ") == std::string::npos) {
            throw SessionFailure("no report in " + std::string(kReportName));
        }
        peakRssKiB.add(static_cast<double>(ending.usage.ru_maxrss));
        return program.busySeconds();
    });
    state.counters["peakRssKiB"] = peakRssKiB.value();
    state.counters["solveMs"] = solveMs.value();
    state.counters["limitQuestions"] = limitQuestions.value();
}

}  // namespace

BENCHMARK(startToTitle)->Iterations(kIterations)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(menuRedraw)->Iterations(kIterations)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(typedCharacter)->Iterations(kIterations)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(cursorMove)->Iterations(kIterations)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(largestSession)->Iterations(kIterations)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    std::vector<char*> arguments;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--dump_responses") == 0) {
            dumpResponses = true;
        } else {
            arguments.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
