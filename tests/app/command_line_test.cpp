/*
 * Runs the program's commands without a screen and checks what a caller sees of them: the exit
 * status, standard output and standard error, and the files left behind. Shell keeps a directory
 * for the test, turns an argument that begins with @ into a path there, and returns the three
 * results as an Outcome. Where the screen program gives the same answer, it is run on the same
 * problem and its output serves as the expected text. The larger tests walk a table of cases, so a
 * new case is usually a new row.
 */
#include "app/command_line.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/matrix_file.hpp"
#include "interchange/dif_writer.hpp"
#include "platform/broken_pipe_ignored.hpp"
#include "platform/files.hpp"
#include "platform/scripted/scripted_console.hpp"
#include "core/blanks.hpp"
#include "solver/results_report.hpp"
#include "solver/solve_command.hpp"
#include "support/example_problems.hpp"
#include "support/lp_fixtures.hpp"
#include "support/recorded.hpp"
#include "support/shell.hpp"
#include "support/machine.hpp"
#include "support/no_hang.hpp"

namespace {

using app::Invocation;

using support::lines;
using support::Outcome;
using support::Shell;

TEST(CommandLine, ArgumentsAreReadAsTheUsageSays)
{
    struct Case {
        std::vector<std::string> arguments;
        bool accepted;
        Invocation::Kind kind;
    };
    // The refused rows sit close to accepted ones. An iteration limit of 0 or 32768 is out of
    // range and 12x has letters after its number; --no-limit takes 1e6 but not a negative number,
    // nor 1e39, which is above the largest 32-bit float, about 3.4e38. A request for help wins
    // over an incomplete command: export p.mat -h lacks its format and output and is still
    // accepted. Refused rows leave the kind empty, as nothing is compared with it.
    const Case cases[] = {
        {{}, true, Invocation::Kind::Screen},
        {{"plan.mat"}, true, Invocation::Kind::Screen},
        {{"--help"}, true, Invocation::Kind::Help},
        {{"-h"}, true, Invocation::Kind::Help},
        {{"--version"}, true, Invocation::Kind::Version},
        {{"-V"}, true, Invocation::Kind::Version},
        {{"solve", "p.mat"}, true, Invocation::Kind::Solve},
        {{"solve", "p.dif", "--rows", "-o", "r.txt", "--limit", "7", "--no-double"},
         true,
         Invocation::Kind::Solve},
        {{"export", "p.mat", "--lp", "p.lp"}, true, Invocation::Kind::Export},
        {{"export", "--mps", "p.dif", "p.mps", "--rows"}, true, Invocation::Kind::Export},
        {{"a.mat", "b.mat"}, false, {}},
        {{"--bogus"}, false, {}},
        {{"--help", "x"}, false, {}},
        {{"solve"}, false, {}},
        {{"solve", "p.mat", "q.mat"}, false, {}},
        {{"solve", "p.mat", "-o"}, false, {}},
        {{"solve", "p.mat", "--limit", "0"}, false, {}},
        {{"solve", "p.mat", "--limit", "32768"}, false, {}},
        {{"solve", "p.mat", "--limit", "12x"}, false, {}},
        {{"solve", "p.mat", "--limit"}, false, {}},
        {{"solve", "p.mat", "--lp"}, false, {}},
        {{"export", "p.mat", "p.lp"}, false, {}},
        {{"export", "p.mat", "--lp"}, false, {}},
        {{"export", "p.mat", "--lp", "--mps", "p.lp"}, false, {}},
        {{"export", "p.mat", "--lp", "p.lp", "-o", "r"}, false, {}},
        {{"help"}, true, Invocation::Kind::Help},
        {{"solve", "--help"}, true, Invocation::Kind::Help},
        {{"export", "p.mat", "-h"}, true, Invocation::Kind::Help},
        {{"solv", "p.mat"}, false, {}},
        {{"solve", "-"}, true, Invocation::Kind::Solve},
        {{"import", "m.lp", "-o", "m.mat"}, true, Invocation::Kind::Import},
        {{"import", "m.lp"}, false, {}},
        {{"solve", "m.mps", "--from", "fixed-mps", "--relax", "--no-limit", "1e6"}, true,
         Invocation::Kind::Solve},
        {{"solve", "m.mps", "--from", "xls"}, false, {}},
        {{"solve", "m.mps", "--no-limit", "-5"}, false, {}},
        {{"solve", "m.mps", "--no-limit", "1e39"}, false, {}},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.arguments) shown += a + " ";
        SCOPED_TRACE(shown);
        const app::Parsed parsed = app::parseArguments(c.arguments);
        // Has to be an ASSERT: the checks below dereference the invocation, which is empty when
        // the arguments were refused.
        ASSERT_EQ(parsed.invocation.has_value(), c.accepted) << parsed.error;
        if (c.accepted) {
            EXPECT_EQ(parsed.invocation->kind, c.kind);
        } else {
            EXPECT_FALSE(parsed.error.empty());
        }
    }
    // The value is taken without a check because the table holds the same arguments as an accepted
    // row, and a failure there has already ended the test.
    const Invocation full =
        *app::parseArguments({"solve", "p.dif", "--rows", "-o", "r.txt", "--limit", "7", "--no-double"})
             .invocation;
    EXPECT_EQ(*full.file, "p.dif");
    EXPECT_EQ(*full.reportFile, "r.txt");
    EXPECT_EQ(full.orientation, core::Orientation::RowOrder);
    EXPECT_EQ(*full.iterationLimit, 7);
    EXPECT_FALSE(full.doubleAtLimit);
    EXPECT_EQ(app::parseArguments({"solv", "p.mat"}).error, "unknown command solv");
    const Invocation model =
        *app::parseArguments({"solve", "m.mps", "--from", "fixed-mps", "--relax", "--no-limit", "1e6"})
             .invocation;
    EXPECT_EQ(model.from, app::InputFormat::FixedMps);
    EXPECT_TRUE(model.relax);
    EXPECT_EQ(model.noLimit, 1e6);
}

TEST(CommandLine, SolveWritesTheScreenProgramsReportAndItsVerdict)
{
    Shell shell;
    core::Problem corner = support::twoConstraintCorner();
    // Set before the file is written, so that the command line and the screen program start from
    // the same problem.
    corner.textCell(1, 1) = "CORNER";
    shell.write("corner.mat", corner);

    const Outcome run = shell.run({"solve", "@corner.mat"});
    EXPECT_EQ(run.status, app::kExitOptimum);

    // The same problem solved by the screen program: its verdict rows, and
    // its report to a disk file.
    support::Machine shown("", corner);
    shown.machine.writeFile("C.MAT", core::writeMatrixFile(corner));
    shown.session.problem.problemFileName = "C.MAT";
    // This machine has no keys, so the solve stops at its first wait, with the verdict rows still
    // on the screen for shownText to read.
    EXPECT_THROW(solver::solveCommand(shown.session), platform::ScriptExhausted);
    // Turns one field of the screen into the line expected on standard error: the trailing blanks
    // go and the program's name comes first. The four fields are read row by row, left before
    // right.
    const auto shownText = [&](int row, int column, int width) {
        return "orvantis: " + std::string(core::withoutTrailingBlanks(
                                  shown.screen().at(row, column, width)));
    };
    EXPECT_EQ(lines(run.err), (std::vector<std::string>{
                                  shownText(18, 3, 40),
                                  shownText(18, 45, 30),
                                  shownText(19, 3, 40),
                                  shownText(19, 45, 30),
                              }));
    EXPECT_EQ(lines(run.err).at(0), "orvantis: OPTIMUM SOLUTION FOUND");

    // The keys serve two commands in turn: the first blank ends the wait that stopped the machine
    // above, and R.TXT with ENTER answers the question for the disk file.
    support::Machine screen(" R.TXT{ENTER} ", corner);
    screen.machine.writeFile("C.MAT", core::writeMatrixFile(corner));
    screen.session.problem.problemFileName = "C.MAT";
    solver::solveCommand(screen.session);
    solver::resultsToDisk(screen.session);
    const std::string expected = *screen.machine.readFile("R.TXT");
    std::string withLineFeeds;
    // The disk file ends its lines with CR LF and standard output with LF alone, so the carriage
    // returns are dropped before the two are compared.
    for (char c : expected) {
        if (c != '\r') withLineFeeds += c;
    }
    EXPECT_EQ(run.out, withLineFeeds);

    // -o: key 3's bytes, and nothing on standard output; no scratch file anywhere.
    const Outcome filed = shell.run({"solve", "@corner.mat", "-o", "@report.txt"});
    EXPECT_EQ(filed.status, app::kExitOptimum);
    EXPECT_EQ(filed.out, "");
    EXPECT_EQ(*shell.machine.readFile("report.txt"), expected);
    EXPECT_FALSE(shell.machine.readFile("TMP.MAT").has_value());
}

TEST(CommandLine, TheExitStatusSaysHowTheSolveEnded)
{
    Shell shell;
    // x + y >= 5 with both at most 2: no feasible point.
    shell.write("none.mat", support::makeLp({{"X", 0, 2}, {"Y", 0, 2}},
                                            {{"R1", 5, 100}, {"OBJ", -100, 100}}, {{1, 1}, {1, 1}}));
    core::Problem corner = support::twoConstraintCorner();
    shell.write("corner.mat", corner);

    const Outcome infeasible = shell.run({"solve", "@none.mat"});
    EXPECT_EQ(infeasible.status, app::kExitInfeasible);
    EXPECT_EQ(lines(infeasible.err).at(0), "orvantis: INFEASIBLE SOLUTION FOUND");
    EXPECT_NE(infeasible.out.find("***   INFEASIBLE SOLUTION   ***"), std::string::npos);

    // A limit of 1 is too small for this problem. With doubling switched off the solve has to give
    // up there, which has an exit status of its own.
    const Outcome stopped = shell.run({"solve", "@corner.mat", "--limit", "1", "--no-double"});
    EXPECT_EQ(stopped.status, app::kExitStoppedAtLimit);
    EXPECT_EQ(lines(stopped.err).at(1), "orvantis: ITERATION  2");  // as the screen shows it

    // Doubling is the default: the limit of 1 grows until the optimum.
    const Outcome doubled = shell.run({"solve", "@corner.mat", "--limit", "1"});
    EXPECT_EQ(doubled.status, app::kExitOptimum);
    // The report itself must hold the finished result; the status alone would not show that.
    EXPECT_NE(doubled.out.find("-2.8"), std::string::npos);
}

TEST(CommandLine, WhatTheProgramWouldRefuseExitsTwoWithOneLineAndNoReport)
{
    Shell shell;
    shell.write("inverted.mat",
                support::makeLp({{"X", 5, 1}}, {{"OBJ", -100, 100}}, {{-2}}));
    core::Problem wide;
    // 100 columns and 21 rows make 121 entries, too many for the solver. The export does not
    // solve, so it has no reason to refuse them.
    wide.columnCount = 100;
    wide.rowCount = 21;
    shell.write("wide.mat", wide);
    shell.machine.writeFile("broken.mat", "2,2\r\n\"X\",0\r\n");
    shell.machine.writeFile("bad.dif", "TABLE\n0,1\n\"\"\nVECTORS\n");
    core::Problem sheet = support::twoConstraintCorner();
    // A header without the tuple count: the screen program would ask for the size.
    const std::string dif = std::regex_replace(interchange::writeDif(sheet),
                                               std::regex("TUPLES\r\n0,[0-9]+"), "TUPLES\r\n0,0");
    // A regular expression that matches nothing returns the text unchanged. Without this check a
    // change in the writer's layout would leave the size in place and the case would test
    // something else.
    ASSERT_NE(dif.find("TUPLES\r\n0,0\r\n"), std::string::npos);
    shell.machine.writeFile("nosize.dif", dif);

    struct Case {
        const char* file;
        const char* reason;  // what the line says after the file name
        bool exportRefuses;  // the export has no use for the solver's limits
    };
    const Case cases[] = {
        {"missing.mat", "cannot read: No such file or directory", true},
        {"inverted.mat", "MAX LESS THAN MIN FOR X: MAX = 1  MIN = 5", true},
        {"wide.mat", "ROWS PLUS COLUMNS TOO MUCH", false},
        {"broken.mat", "not a matrix file the program reads: ", true},
        {"bad.dif", "error in file: type ", true},
        {"nosize.dif", "the sheet does not give its number of rows and columns", true},
    };
    for (const Case& c : cases) {
        const std::vector<std::vector<std::string>> commands = {
            {"solve", "@" + std::string(c.file)},
            {"export", "@" + std::string(c.file), "--mps", "@out.mps"},
            {"export", "@" + std::string(c.file), "--lp", "@out.lp"},
        };
        for (const std::vector<std::string>& command : commands) {
            // An export of such a file succeeds and would fail the checks below, so it is left
            // out; wide.mat is the one case of this kind.
            if (command[0] == "export" && !c.exportRefuses) continue;
            SCOPED_TRACE(command[0] + " " + c.file + " " + command.back());
            const Outcome run = shell.run(command);
            EXPECT_EQ(run.status, app::kExitRefused);
            EXPECT_EQ(run.out, "");
            const std::string expectedStart = "orvantis: " + shell.path(c.file) + ": " + c.reason;
            // Only the beginning is compared, since some reasons go on with details of the file;
            // the next check makes sure that it is all one line.
            EXPECT_EQ(run.err.rfind(expectedStart, 0), 0u) << run.err;
            EXPECT_EQ(lines(run.err).size(), 1u) << run.err;
        }
        EXPECT_FALSE(std::filesystem::exists(shell.path("out.mps")));
        EXPECT_FALSE(std::filesystem::exists(shell.path("out.lp")));
    }
}

// However the output is named, it is never the problem file itself.
TEST(CommandLine, AnOutputThatIsTheProblemFileIsRefusedAndNothingIsWritten)
{
    Shell shell;
    shell.write("DIET.MAT", support::twoConstraintCorner());
    const std::string problemBytes = *shell.machine.readFile("DIET.MAT");
    // The directory has to exist, or the system could not resolve the spelling sub/../DIET.MAT.
    std::filesystem::create_directory(shell.path("sub"));
    // A hard link is a second name for the same file with no path in common, so comparing resolved
    // paths would not reveal it; the identity of the file itself has to be compared.
    std::filesystem::create_hard_link(shell.path("DIET.MAT"), shell.path("HARD.MAT"));
    std::filesystem::create_symlink(shell.path("DIET.MAT"), shell.path("SOFT.MAT"));
    const std::string spellings[] = {
        shell.path("DIET.MAT"),
        shell.path("sub/../DIET.MAT"),
        (shell.machine.directory() / "." / "DIET.MAT").string(),
        shell.path("HARD.MAT"),
        shell.path("SOFT.MAT"),
    };
    for (const std::string& output : spellings) {
        // The outputs are full paths already, so they carry no @, unlike the problem file.
        const std::vector<std::vector<std::string>> commands = {
            {"solve", "@DIET.MAT", "-o", output},
            {"export", "@DIET.MAT", "--lp", output},
            {"export", "@DIET.MAT", "--mps", output},
        };
        for (const std::vector<std::string>& command : commands) {
            SCOPED_TRACE(command[0] + " " + command[2] + " " + output);
            const Outcome run = shell.run(command);
            EXPECT_EQ(run.status, app::kExitRefused);
            EXPECT_EQ(run.out, "");
            // The message names the problem file as it was given, whichever spelling the output
            // had.
            EXPECT_EQ(run.err, "orvantis: " + shell.path("DIET.MAT") +
                                   ": the output would replace the problem file\n");
            EXPECT_EQ(shell.machine.readFile("DIET.MAT"), problemBytes);
        }
    }
    // Writing through a temporary file and a rename would have put a plain file in the place of
    // the link, even with the same bytes in it.
    EXPECT_TRUE(std::filesystem::is_symlink(shell.path("SOFT.MAT")));
    // A problem read through a link may still be written to a file of its own.
    EXPECT_EQ(shell.run({"export", "@SOFT.MAT", "--lp", "@OTHER.LP"}).status, app::kExitOptimum);
}

TEST(CommandLine, AnOutputFileThatCannotBeWrittenExitsFour)
{
    Shell shell;
    shell.write("corner.mat", support::twoConstraintCorner());
    std::filesystem::create_directory(shell.path("folder"));
    const struct {
        std::vector<std::string> command;
        const char* reason;
    } cases[] = {
        {{"solve", "@corner.mat", "-o", "@missing/report.txt"}, "No such file or directory"},
        {{"export", "@corner.mat", "--lp", "@missing/out.lp"}, "No such file or directory"},
        {{"export", "@corner.mat", "--mps", "@missing/out.mps"}, "No such file or directory"},
        // A folder, however it is named, is said to be one.
        {{"solve", "@corner.mat", "-o", "@folder"}, "Is a directory"},
        {{"solve", "@corner.mat", "-o", "@folder/"}, "Is a directory"},
        {{"export", "@corner.mat", "--lp", "@."}, "Is a directory"},
        {{"export", "@corner.mat", "--mps", "@folder/.."}, "Is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command[0] + " " + c.command[2] + " " + c.command[3]);
        const Outcome run = shell.run(c.command);
        EXPECT_EQ(run.status, app::kExitOutputFailed);
        EXPECT_EQ(run.out, "");
        // The output name is the last argument in each row, so back() finds it, and substr(1)
        // drops the @. The message names the output here, not the problem file: @folder/.. gives
        // the shell's path for folder/.. as it was written.
        EXPECT_EQ(run.err, "orvantis: " + shell.path(c.command.back().substr(1)) + ": " + c.reason + "\n");
    }
    EXPECT_TRUE(std::filesystem::is_directory(shell.path("folder")));
}

TEST(CommandLine, AFifoWithoutAWriterReadsAsEmptyAndADirectoryIsRefused)
{
    Shell shell;
    ASSERT_EQ(::mkfifo(shell.path("pipe.mat").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo(shell.path("pipe.dif").c_str(), 0644), 0);
    std::filesystem::create_directory(shell.path("folder.mat"));
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"pipe.mat", "not a matrix file the program reads: THE FILE ENDS TOO SOON"},
        {"pipe.dif", "error in file: type 0, number 0, string \"\""},
        {"folder.mat", "cannot read: Is a directory"},
    };
    for (const auto& c : cases) {
        for (const char* command : {"solve", "export"}) {
            SCOPED_TRACE(std::string(command) + " " + c.file);
            std::vector<std::string> arguments = {command, "@" + std::string(c.file)};
            if (std::string(command) == "export") arguments.insert(arguments.end(), {"--lp", "@out.lp"});
            // Declared outside the callback so that the result can still be checked after the
            // callback has ended.
            Outcome run;
            const bool ended = support::endsWithoutAWriter(
                shell.path(c.file), [&] { run = shell.run(arguments); });
            EXPECT_TRUE(ended) << "the read waited for a writer";
            EXPECT_EQ(run.status, app::kExitRefused);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, "orvantis: " + shell.path(c.file) + ": " + c.reason + "\n");
        }
    }
}

// A pipe with a writer that offers `length` bytes, for a path such as the
// shell's <(command) gives: /dev/fd/N. The writer stops when the reader goes.
class OfferingPipe {
public:
    explicit OfferingPipe(std::uintmax_t length)
    {
        if (::pipe(ends_) != 0) throw std::runtime_error("no pipe");
        // The thread captures the length by value because it outlives the constructor and its
        // parameter. It needs `this` for the descriptors, so the object must stay in place until
        // the thread is joined.
        writer_ = std::thread([this, length] {
            const std::string chunk(65536, ' ');
            for (std::uintmax_t written = 0; written < length;) {
                // The last piece is shortened so that the total is exact: with 65537 bytes asked
                // for, the second write offers a single byte.
                const ssize_t wrote =
                    ::write(ends_[1], chunk.data(), std::min<std::uintmax_t>(chunk.size(), length - written));
                // Once the reading end is closed, write fails with -1 and the thread ends; a
                // partial write is no failure and the loop goes on from there.
                if (wrote <= 0) break;
                written += static_cast<std::uintmax_t>(wrote);
            }
            ::close(ends_[1]);
        });
    }
    // The order matters. The writer may be blocked on a full pipe that nobody reads any more;
    // closing the reading end makes its write fail, and only then can the join return. Joining
    // first could wait for ever.
    ~OfferingPipe()
    {
        ::close(ends_[0]);
        writer_.join();
    }
    // Such a path names a descriptor of the process that opens it, so it is of use only while this
    // object lives and keeps the descriptor open.
    std::string path() const { return "/dev/fd/" + std::to_string(ends_[0]); }

private:
    int ends_[2];
    std::thread writer_;
    // Without this the signal for a broken pipe would end the whole test program as soon as the
    // reader goes. As a member it is in force before the constructor starts the thread, and it is
    // destroyed only after the destructor's body has joined it.
    platform::BrokenPipeIgnored brokenPipe_;
};

TEST(CommandLine, AFileLargerThanAnyProblemIsRefusedWithItsLengthAndTheLimit)
{
    Shell shell;
    shell.machine.writeFile("SPARSE.MAT", "");
    ASSERT_EQ(::truncate(shell.path("SPARSE.MAT").c_str(), off_t{1} << 41), 0);
    const std::string limit = std::to_string(platform::kFileReadLimit);
    for (const char* command : {"solve", "export"}) {
        SCOPED_TRACE(command);
        const auto arguments = [&](const std::string& file) {
            std::vector<std::string> list = {command, file};
            if (std::string(command) == "export") list.insert(list.end(), {"--lp", "@out.lp"});
            return list;
        };
        const Outcome sparse = shell.run(arguments("@SPARSE.MAT"));
        EXPECT_EQ(sparse.status, app::kExitRefused);
        EXPECT_EQ(sparse.out, "");
        // 2 to the power of 41 is 2199023255552. A regular file's length is known without reading
        // it, so the message can give it in full.
        EXPECT_EQ(sparse.err, "orvantis: " + shell.path("SPARSE.MAT") +
                                  ": file too large (2199023255552 bytes; at most " + limit + ")\n");

        // A pipe's length is not known: only that it gave more.
        const OfferingPipe pipe(platform::kFileReadLimit + 1);
        const Outcome piped = shell.run(arguments(pipe.path()));
        EXPECT_EQ(piped.status, app::kExitRefused);
        EXPECT_EQ(piped.err, "orvantis: " + pipe.path() + ": file too large (more than " + limit + " bytes)\n");
        EXPECT_FALSE(shell.machine.readFile("out.lp").has_value());
    }
}

TEST(CommandLine, TheSelfCheckWarnsOfWhatTheEnginesToleranceLetThrough)
{
    Shell shell;
    // x must reach 0.0007 through row TRACE; the engine's tolerance of 0.001
    // lets x stay at 0 (the objective pushes it down).
    shell.write("trace.mat", support::makeLp({{"X", 0, 10}},
                                             {{"TRACE", 0.0007f, 1000000}, {"OBJ", -100, 100}},
                                             {{1}, {1}}));
    const Outcome run = shell.run({"solve", "@trace.mat"});
    EXPECT_EQ(run.status, app::kExitOptimum);
    // The activity 0 misses the minimum .0007 by less than the tolerance of .001, so the verdict
    // and the status stay at optimum and the warning is the only sign of the miss.
    EXPECT_EQ(lines(run.err).back(), "orvantis: warning: row TRACE activity 0 is outside .0007 .. 1000000");
}

// Each warning the double-precision answer gives, on the problem that shows
// it: on standard error a line each, in the JSON with its kind and entry.
TEST(CommandLine, TheDoubleAnswerWarnsOfWhatTheReportCannotShow)
{
    core::Problem corner = support::twoConstraintCorner();
    core::Problem coarseObjective = corner;
    // The corner problem has 2 columns and 3 rows, and entries are numbered from 1 with the
    // columns first, so entry 5 is the last row, the objective. Only its limits are widened.
    coarseObjective.entryMinimum[5] = -1e6f;
    coarseObjective.entryMaximum[5] = 1e6f;
    const float huge = 3.4028235e38f;  // what a file holding 1E39 reads as
    // R1 asks for X of at least 438.15, and R2 asks the same in another form, as 876.3 is twice
    // that. Decimals like these have no exact 32-bit form.
    const core::Problem missCleared =
        support::makeLp({{"X", 0, 1000}, {"Y", 0, 1000}},
                        {{"R1", 438.15f, 1e5f}, {"R2", 876.3f, 1e5f}, {"R3", -1e5f, 99000.3f},
                         {"OBJ", -1e6f, 1e6f}},
                        {{1, 0}, {2, 0}, {1, 1}, {1, 0.5f}});
    // Two of the warnings carry what the engine's 32-bit arithmetic decides
    // (the objective it reports, how far its activities miss): recorded.
    const auto warningOf = [](const core::Problem& problem, const std::string& start) {
        Shell shell;
        shell.write("p.mat", problem);
        for (const std::string& line : lines(shell.run({"solve", "@p.mat"}).err)) {
            // The prefix with the program's name and the word warning is 19 characters long; what
            // follows it is the text that the cases compare.
            if (line.rfind("orvantis: warning: " + start, 0) == 0) return line.substr(19);
        }
        // An empty text means that the expected warning did not come; it goes into the comparison
        // with the record like any other.
        return std::string();
    };
    const std::vector<std::string> arithmetic = support::recordedLines(
        "double_answer_warnings.txt", {warningOf(coarseObjective, "objective in double precision"),
                                       warningOf(missCleared, "the 32-bit activities miss")});
    ASSERT_EQ(arithmetic.size(), 2u);
    const struct {
        const char* name;
        core::Problem problem;
        std::vector<std::string> options;
        int status;
        const char* statusName;
        // One kind can occur twice. In the unbounded case the objective is -X - Y, so both columns
        // run up to their maximum of 1000000, and each of them adds a no limit reached.
        std::vector<std::string> kinds;  // the JSON's, in order
        const char* line;                // one of the warnings on standard error
    } cases[] = {
        {"clean", corner, {}, app::kExitOptimum, "optimum", {}, nullptr},
        {"unbounded but for big bounds",
         support::makeLp({{"X", 0, 1e6f}, {"Y", 0, 1e6f}}, {{"R", -1e5f, 1e5f}, {"OBJ", -1e7f, 1e7f}},
                         {{1, -1}, {-1, -1}}),
         {}, app::kExitOptimum, "optimum", {"no limit reached", "no limit reached"},
         "column X stops at its maximum 1000000 with reduced cost 1: if that maximum means \"no "
         "limit\", the problem is unbounded"},
        {"objective row at 1E6", coarseObjective, {}, app::kExitOptimum, "optimum", {"objective"},
         arithmetic[0].c_str()},
        {"two optima",
         support::makeLp({{"X", 0, 10}, {"Y", 0, 10}}, {{"R1", 5, 1000}, {"OBJ", -100, 100}},
                         {{1, 1}, {1, 1}}),
         {}, app::kExitOptimum, "optimum", {"alternative optimum"},
         "another optimum may exist: column Y can move with no change in the objective"},
        {"stopped at the limit", corner, {"--limit", "1", "--no-double"}, app::kExitStoppedAtLimit,
         "stopped", {"outside limits", "iteration limit"},
         "stopped at the iteration limit 1: the answer is not final"},
        {"limits at the float limit",
         support::makeLp({{"X", 0, huge}, {"Y", 0, 10}}, {{"R1", 5, huge}, {"OBJ", -huge, huge}},
                         {{1, 1}, {-1, 1}}),
         {}, app::kExitUnusable, "unusable",
         {"roundoff large", "roundoff excessive", "no limit reached", "not a number"},
         "row OBJ activity is infinite (2 values in all): the answer is not usable"},
        {"a 32-bit miss cleared in double", missCleared, {}, app::kExitOptimum, "optimum",
         {"objective", "verdict in double"}, arithmetic[1].c_str()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Shell shell;
        shell.write("p.mat", c.problem);
        std::vector<std::string> report = {"solve", "@p.mat"};
        report.insert(report.end(), c.options.begin(), c.options.end());
        std::vector<std::string> json = report;
        json.push_back("--json");

        const Outcome text = shell.run(report);
        EXPECT_EQ(text.status, c.status);
        std::vector<std::string> warned;
        for (const std::string& line : lines(text.err)) {
            if (line.rfind("orvantis: warning: ", 0) == 0) warned.push_back(line.substr(19));
        }
        // The unusable case has two roundoff kinds in the JSON that have no warning line of their
        // own on standard error. Its 4 kinds therefore go with 2 lines, while in the other cases
        // the two counts are equal.
        const std::size_t roundoff = c.status == app::kExitUnusable ? 2 : 0;
        EXPECT_EQ(warned.size() + roundoff, c.kinds.size()) << text.err;
        if (c.line) {
            EXPECT_NE(std::find(warned.begin(), warned.end(), c.line), warned.end()) << text.err;
        }
        // The report's heading follows the verdict.
        EXPECT_EQ(text.out.find("INFEASIBLE") == std::string::npos,
                  c.status != app::kExitStoppedAtLimit);

        const Outcome run = shell.run(json);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, text.err);
        const nlohmann::json answer = nlohmann::json::parse(run.out);
        EXPECT_EQ(answer["status"], c.statusName);
        std::vector<std::string> kinds;
        for (const auto& warning : answer["warnings"]) kinds.push_back(warning["kind"]);
        // The order is compared too, so a case must list its kinds as the program gives them.
        EXPECT_EQ(kinds, c.kinds);
    }
}

TEST(CommandLine, ExplainPrintsTheConflictAfterTheReportAndKeepsTheExitStatus)
{
    // The nurses give the most care for the money, but at most 8 of them are allowed. They give 32
    // of the 48 asked for, and the other 16 take 8 aides, which costs 160 + 96 = 256 against a
    // budget of 200. That is the activity in the warning expected below.
    const core::Problem plan = support::exampleProblem("INFEAS.MAT");
    // Twelve long-named columns, each at most 1, and a row asking their sum
    // for 20: the row's coefficients no longer fit beside its limit.
    std::vector<support::Bounded> many;
    for (int j = 1; j <= 12; ++j) many.push_back({"COLUMN" + std::to_string(j), 0, 1});
    const core::Problem wide = support::makeLp(
        many, {{"DEMAND", 20, 100}, {"OBJ", -1000, 1000}}, {std::vector<float>(12, 1.0f), std::vector<float>(12, 1.0f)});
    // Held in a variable because the table keeps only a pointer to the text, which has to stay
    // valid until the loop ends.
    const std::string feasibleWarning =
        "orvantis: warning: the problem is feasible in double precision; the 32-bit solve could not find the "
        "point (see the roundoff measure)";
    const struct {
        const char* name;
        core::Problem problem;
        std::vector<std::string> options;
        // Only the limits needed for the contradiction are listed. In the case with signs, E1 and
        // E2 are equalities, but their maxima suffice: 2 <= X <= Y <= Z <= 1 cannot hold, so
        // neither minimum appears.
        std::vector<std::string> conflict;  // the lines after the report; none: no section
        // In the last case R asks for -X of at most -1, so X = 1 meets all the limits: the
        // objective is then 1000000, inside its range. With no real conflict to list, the warning
        // takes the place of the section.
        const char* errLine;                // the last line on standard error with --explain
    } cases[] = {
        {"the example plan", plan, {},
         {"CONFLICT: these limits cannot all hold", "COLUMN NURSES maximum 8",
          "ROW BUDGET maximum 200: 20 NURSES + 12 AIDES", "ROW CARE minimum 48: 4 NURSES + 2 AIDES"},
         "orvantis: warning: row BUDGET activity 256 is outside 0 .. 200"},
        {"signs and unit coefficients",
         support::makeLp({{"X", 2, 10}, {"Y", -10, 10}, {"Z", -10, 1}},
                         {{"E1", 0, 0}, {"E2", 0, 0}, {"OBJ", -1000, 1000}}, {{1, -1, 0}, {0, 1, -1}, {1, 1, 1}}),
         {},
         {"CONFLICT: these limits cannot all hold", "COLUMN X minimum 2", "COLUMN Z maximum 1",
          "ROW E1 maximum 0: X - Y", "ROW E2 maximum 0: Y - Z"},
         nullptr},
        {"a row too long to show its coefficients", wide, {},
         {"CONFLICT: these limits cannot all hold", "COLUMN COLUMN1 maximum 1", "COLUMN COLUMN2 maximum 1",
          "COLUMN COLUMN3 maximum 1", "COLUMN COLUMN4 maximum 1", "COLUMN COLUMN5 maximum 1",
          "COLUMN COLUMN6 maximum 1", "COLUMN COLUMN7 maximum 1", "COLUMN COLUMN8 maximum 1",
          "COLUMN COLUMN9 maximum 1", "COLUMN COLUMN10 maximum 1", "COLUMN COLUMN11 maximum 1",
          "COLUMN COLUMN12 maximum 1", "ROW DEMAND minimum 20"},
         nullptr},
        {"an optimum", support::twoConstraintCorner(), {}, {}, "orvantis: ROUNDOFF, RMS =  0"},
        {"stopped at the limit", support::twoConstraintCorner(), {"--limit", "1", "--no-double"}, {},
         "orvantis: no conflict: the solve stopped at the iteration limit"},
        {"infeasible in 32 bits only",
         support::makeLp({{"X", 0, 5}}, {{"R", -10, -1}, {"OBJ", -1e7f, 1e7f}}, {{-1}, {1000000}}), {}, {},
         feasibleWarning.c_str()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Shell shell;
        shell.write("p.mat", c.problem);
        std::vector<std::string> plain = {"solve", "@p.mat"};
        plain.insert(plain.end(), c.options.begin(), c.options.end());
        std::vector<std::string> explained = plain;
        explained.push_back("--explain");
        std::vector<std::string> json = explained;
        json.push_back("--json");
        // The run without --explain is the standard for the other two: the option may add text,
        // but it may not change the report or the status.
        const Outcome without = shell.run(plain);
        const Outcome text = shell.run(explained);
        const Outcome object = shell.run(json);
        EXPECT_EQ(text.status, without.status);
        EXPECT_EQ(object.status, without.status);

        // The text: the report as it was, then the section.
        ASSERT_EQ(text.out.substr(0, without.out.size()), without.out);
        // The check above has shown that the text begins with the plain report, so what is left
        // after that length is the added section alone.
        const std::vector<std::string> after = lines(text.out.substr(without.out.size()));
        EXPECT_EQ(after, c.conflict);
        for (const std::string& line : after) EXPECT_LE(line.size(), 80u) << line;
        if (c.errLine) {
            EXPECT_EQ(lines(text.err).back(), c.errLine);
        }

        // The JSON: the same limits, or null.
        const nlohmann::json parsed = nlohmann::json::parse(object.out);
        // With --explain the key is there even when no conflict was found, so that a reader can
        // tell null from a question that was not asked.
        ASSERT_TRUE(parsed.contains("conflict"));
        if (c.conflict.empty()) {
            EXPECT_TRUE(parsed["conflict"].is_null());
        } else {
            ASSERT_TRUE(parsed["conflict"].is_array());
            // The text has one line more, its heading, which is also why line k + 1 is compared
            // with limit k below.
            ASSERT_EQ(parsed["conflict"].size() + 1, c.conflict.size());
            for (std::size_t k = 0; k < parsed["conflict"].size(); ++k) {
                const nlohmann::json& limit = parsed["conflict"][k];
                // A stream writes a whole number without decimals, so the 8 in the JSON becomes 8
                // as in the text and not 8.000000.
                std::ostringstream value;
                value << limit["value"].get<double>();
                const std::string kind = limit["kind"] == "row" ? "ROW " : "COLUMN ";
                const std::string line = kind + limit["entry"].get<std::string>() + " " +
                                         limit["limit"].get<std::string>() + " " + value.str();
                // Only the beginning is compared: for a row, the text may go on with a colon and
                // the coefficients, which are not part of the line built here.
                EXPECT_EQ(c.conflict[k + 1].substr(0, line.size()), line);
            }
        }
        EXPECT_FALSE(nlohmann::json::parse(shell.run([&] {
                         std::vector<std::string> a = plain;
                         a.push_back("--json");
                         return a;
                     }()).out).contains("conflict"));
    }
}

// A model file is read by its extension, laid out in the record and solved,
// imported or exported; what the record holds differently is told.
TEST(CommandLine, AModelFileIsSolvedImportedAndExported)
{
    Shell shell;
    // Maximise 3x + 2y + 4 with x + y <= 4 and x + 3y <= 6; x free above.
    shell.machine.writeFile("plan.lp",
                            "\\ a plan\nMaximize\n profit: 3 x + 2 y + 4\nSubject To\n"
                            " c1: x + y <= 4\n c2: x + 3 y <= 6\nBounds\n y <= 3\nEnd\n");
    const Outcome solved = shell.run({"solve", "@plan.lp", "--json"});
    ASSERT_EQ(solved.status, app::kExitOptimum) << solved.err;
    const nlohmann::json json = nlohmann::json::parse(solved.out);
    EXPECT_EQ(json["model"]["format"], "lp");
    EXPECT_EQ(json["model"]["sense"], "maximise");
    EXPECT_EQ(json["model"]["objective_constant"], 4);
    EXPECT_NEAR(json["model"]["objective"].get<double>(), 16, 1e-9);  // x = 4, y = 0
    // The record is minimised, so it holds -3x - 2y without the constant: at x = 4, y = 0 this
    // gives -12. The model's own 16 comes from turning the sign back and adding the 4.
    EXPECT_NEAR(json["objective"]["double"].get<double>(), -12, 1e-9);
    // These are the sides that the file leaves open: x has no upper bound and both rows are <=
    // only. y max is not among them because the file bounds y at 3.
    EXPECT_EQ(json["model"]["substituted"], nlohmann::json::array({"x max", "c1 min", "c2 min"}));
    const auto warned = [&](const Outcome& run, const std::string& part) {
        return run.err.find("orvantis: warning: " + part) != std::string::npos;
    };
    EXPECT_TRUE(warned(solved, "the objective profit is maximised")) << solved.err;
    EXPECT_TRUE(warned(solved, "the objective's constant 4 is not held")) << solved.err;
    EXPECT_TRUE(warned(solved, "100000 stands in for 3 infinite limits: x max, c1 min, c2 min")) << solved.err;

    const Outcome imported = shell.run({"import", "@plan.lp", "-o", "@PLAN.MAT"});
    ASSERT_EQ(imported.status, app::kExitOptimum) << imported.err;
    EXPECT_EQ(imported.out, "");
    const Outcome again = shell.run({"solve", "@PLAN.MAT", "--json"});
    // The matrix file knows nothing of the sense or the constant, so only the objective part of
    // the two answers is compared.
    EXPECT_EQ(nlohmann::json::parse(again.out)["objective"], json["objective"]);
    EXPECT_EQ(shell.run({"export", "@plan.lp", "--mps", "@plan.mps"}).status, app::kExitOptimum);
    const Outcome fromMps = shell.run({"solve", "@plan.mps", "--json"});
    ASSERT_EQ(fromMps.status, app::kExitOptimum) << fromMps.err;
    // The exported file holds the minimised form, so the result is -12 again and not the 16 of the
    // model.
    EXPECT_NEAR(nlohmann::json::parse(fromMps.out)["objective"]["double"].get<double>(), -12, 1e-9);
    // --from reads a file whatever its name says.
    std::filesystem::copy_file(shell.path("plan.lp"), shell.path("plan.txt"));
    EXPECT_EQ(shell.run({"solve", "@plan.txt", "--from", "lp"}).status, app::kExitOptimum);

    // What the record cannot take is refused at its line.
    shell.machine.writeFile("int.lp", "Minimize\n obj: x + y\nSubject To\n c: x + y >= 2\n"
                                      "Generals\n y\nEnd\n");
    const Outcome integer = shell.run({"solve", "@int.lp"});
    EXPECT_EQ(integer.status, app::kExitRefused);
    EXPECT_EQ(integer.out, "");
    EXPECT_EQ(lines(integer.err).size(), 1u) << integer.err;
    // The path is followed by a colon and more text, as the refusal also tells where in the file
    // the variable stands; only the part before that is fixed here.
    EXPECT_EQ(integer.err.rfind("orvantis: " + shell.path("int.lp") + ":", 0), 0u) << integer.err;
    EXPECT_NE(integer.err.find(": integer variables are not supported (y); --relax reads the linear relaxation"),
              std::string::npos)
        << integer.err;
    const Outcome relaxed = shell.run({"solve", "@int.lp", "--relax"});
    EXPECT_EQ(relaxed.status, app::kExitOptimum) << relaxed.err;
    // Relaxing changes what the answer means, so the variable that lost its integer condition is
    // named even though the solve succeeds.
    EXPECT_TRUE(warned(relaxed, "read as continuous (the linear relaxation): y")) << relaxed.err;
}

TEST(CommandLine, HelpAndVersionGoToStandardOutput)
{
    const Shell shell;
    const Outcome help = shell.run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, app::kUsage);
    const Outcome version = shell.run({"-V"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("orvantis ") + ORVANTIS_VERSION + "\n");
}

}  // namespace
