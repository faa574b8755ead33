#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/problem.hpp"
#include "platform/clock.hpp"

// The program from the shell: the arguments, the batch solve and the export.
// Nothing here draws on the screen; the same command cores do the work.
namespace app {

inline constexpr const char* kUsage =
    "usage: orvantis                               the full-screen program\n"
    "       orvantis FILE                          the same, with FILE retrieved at start\n"
    "       orvantis solve FILE [options]          solve without the screen; the report to standard output\n"
    "       orvantis export FILE (--lp|--mps) OUT  write the problem as a CPLEX LP or free-MPS file\n"
    "       orvantis import FILE -o OUT            write the problem as a matrix file (or OUT.DIF a sheet)\n"
    "       orvantis --help | -h | help            this text\n"
    "       orvantis --version | -V                the version\n"
    "options of solve:  -o REPORT           write the report to REPORT instead (CR LF lines, as key 3 writes it)\n"
    "                   --limit N           the iteration limit to start from, 1 to 32767\n"
    "                   --no-double         answer N at the iteration-limit question (default: Y)\n"
    "                   --json              the results as one JSON object instead of the report\n"
    "                   --ranges            at an optimum, the range of every cost and limit too\n"
    "                   --explain           when infeasible, a set of limits that cannot all hold\n"
    "all three take:    --rows | --columns  orientation of a DIF file (default --columns)\n"
    "                   --from FORMAT       read FILE as lp, mps, fixed-mps, free-mps, mat or dif\n"
    "                   --relax             integer variables of a model read as continuous\n"
    "                   --no-limit V        what stands in for a model's infinite bounds (1E5)\n"
    "FILE is a path, - for standard input; a name ending in .lp or .mps (any case) is read\n"
    "as a model file, one ending in .DIF as a spreadsheet file, any other as a matrix file.\n"
    "exit status: 0 optimum (or done), 1 infeasible, 2 bad arguments or a problem the\n"
    "program refuses, 3 stopped at the iteration limit, 4 the output could not be\n"
    "written, or an unexpected failure, 5 answer probably not usable (roundoff\n"
    "excessive or a value that is not a number); where several hold, 4, then 5,\n"
    "then 3, then 1.\n";

// Exit statuses.
inline constexpr int kExitOptimum = 0;
inline constexpr int kExitInfeasible = 1;
inline constexpr int kExitRefused = 2;
inline constexpr int kExitStoppedAtLimit = 3;
inline constexpr int kExitOutputFailed = 4;  // also an unexpected failure
inline constexpr int kExitUnusable = 5;      // roundoff excessive, or a value not a number

// How a problem file is read: by its name's extension unless --from says.
enum class InputFormat { Matrix, Spreadsheet, Lp, Mps, FixedMps, FreeMps };

struct Invocation {
    enum class Kind { Screen, Solve, Export, Import, Help, Version };
    Kind kind = Kind::Screen;
    std::optional<std::string> file;  // the problem file; for Screen, retrieved at start
    std::optional<std::string> reportFile;
    std::optional<std::string> exportFile;
    std::optional<std::string> importFile;   // import's -o: the matrix or spreadsheet file
    std::optional<InputFormat> from;          // --from: the problem file's format
    bool relax = false;                       // integer variables read as continuous
    std::optional<double> noLimit;            // what stands in for an infinite bound
    bool exportAsMps = false;
    core::Orientation orientation = core::Orientation::ColumnOrder;
    std::optional<int> iterationLimit;
    bool doubleAtLimit = true;
    bool json = false;  // the results as JSON instead of the report
    bool ranges = false;  // at an optimum, the ranges of the final basis too
    bool explain = false;  // when infeasible, the conflict after the results
};

// The arguments after the program's name; a reason for the usage error
// instead when they ask for nothing the program does.
struct Parsed {
    std::optional<Invocation> invocation;
    std::string error;
};
Parsed parseArguments(const std::vector<std::string>& arguments);

// Runs a solve, an export, the help or the version; the exit status.
int runFromShell(const Invocation& invocation, std::ostream& out, std::ostream& err,
                 const platform::Clock& clock);

// Writes what a run gave for standard output to it; the run's exit status,
// or kExitOutputFailed (with its reason on `err`, but for a reader that has
// gone) when it could not be written whole.
int deliverStandardOutput(std::string_view text, int status, std::ostream& err);

}  // namespace app
