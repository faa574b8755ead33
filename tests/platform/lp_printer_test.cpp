#include "platform/lp_printer.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/io_error.hpp"
#include "platform/scripted/scripted_console.hpp"

namespace {

namespace fs = std::filesystem;
using platform::IoError;
using platform::LpPrinter;
using platform::ScriptedPlatform;

// Puts a directory first on PATH for the life of the object.
class PathPrefix {
public:
    PathPrefix(const fs::path& directory, bool keepTheRest)
    {
        const char* path = std::getenv("PATH");
        if (path != nullptr) previous_ = path;
        const std::string prefixed =
            directory.string() + (keepTheRest && !previous_.empty() ? ":" + previous_ : "");
        ::setenv("PATH", prefixed.c_str(), 1);
    }
    ~PathPrefix() { ::setenv("PATH", previous_.c_str(), 1); }
    PathPrefix(const PathPrefix&) = delete;
    PathPrefix& operator=(const PathPrefix&) = delete;

private:
    std::string previous_;
};

// The spooler's client replaced by a shell script in the machine's directory.
fs::path writeFakeLp(const ScriptedPlatform& machine, const std::string& script)
{
    const fs::path bin = machine.directory() / "bin";
    fs::create_directory(bin);
    machine.writeFile("bin/lp", "#!/bin/sh\n" + script + "\n");
    fs::permissions(bin / "lp", fs::perms::owner_all);
    return bin;
}

class FakeLp {
public:
    FakeLp(const ScriptedPlatform& machine, const std::string& script)
        : path_(writeFakeLp(machine, script), true)
    {
    }

private:
    PathPrefix path_;
};

// What the program's own standard output and error receive meanwhile: the
// program draws the whole screen, so nothing may arrive there.
class TerminalWatch {
public:
    TerminalWatch()
        : file_(std::tmpfile()), savedOut_(::dup(STDOUT_FILENO)), savedErr_(::dup(STDERR_FILENO))
    {
        std::fflush(nullptr);
        ::dup2(::fileno(file_), STDOUT_FILENO);
        ::dup2(::fileno(file_), STDERR_FILENO);
    }
    ~TerminalWatch()
    {
        restore();
        std::fclose(file_);
    }
    TerminalWatch(const TerminalWatch&) = delete;
    TerminalWatch& operator=(const TerminalWatch&) = delete;

    std::string seen()
    {
        restore();
        std::rewind(file_);
        std::string text;
        for (int c = std::fgetc(file_); c != EOF; c = std::fgetc(file_)) text.push_back(char(c));
        return text;
    }

private:
    void restore()
    {
        if (savedOut_ < 0) return;
        std::fflush(nullptr);
        ::dup2(savedOut_, STDOUT_FILENO);
        ::dup2(savedErr_, STDERR_FILENO);
        ::close(savedOut_);
        ::close(savedErr_);
        savedOut_ = savedErr_ = -1;
    }

    std::FILE* file_;
    int savedOut_;
    int savedErr_;
};

// The failure message of one print job, or "" when it was spooled.
std::string printFailure(const std::string& job)
{
    try {
        LpPrinter().printJob(job);
        return "";
    } catch (const IoError& error) {
        return error.what();
    }
}

// A fake lp that keeps its arguments (one a line) and the job it read, and
// talks on its standard output and error as the real one does.
std::string recordingLp(const fs::path& spooled)
{
    return "printf '%s\\n' \"$@\" > '" + spooled.string() + ".args'\n" + "cat > '" +
           spooled.string() + "'\n" + "echo 'request id is LPT-1 (1 file(s))'\n" +
           "echo 'lp: note' >&2";
}

TEST(LpPrinter, SpoolsTheJobQuietlyOnLpsStandardInput)
{
    ScriptedPlatform machine;
    const FakeLp lp(machine, recordingLp(machine.directory() / "spooled"));
    const std::string job = "TITLE\r\n 1  2.5 \r\n";

    TerminalWatch terminal;
    const std::string failure = printFailure(job);
    EXPECT_EQ(terminal.seen(), "");
    EXPECT_EQ(failure, "");
    EXPECT_EQ(machine.readFile("spooled"), job);
}

// The spooler would file a control code as binary data and print an empty
// page: every job goes as plain text, and condensed print as lp's options.
TEST(LpPrinter, TheJobIsPlainTextWithCondensedPrintAsSpoolerOptions)
{
    const std::string plainText = "-s\n-o\ndocument-format=text/plain\n";
    const std::string condensed = plainText + "-o\ncpi=17\n-o\nlpi=8\n";
    const struct {
        const char* what;
        std::string job;
        std::string arguments;
        std::string text;
    } cases[] = {
        {"a report", "TITLE\r\n 1  2.5 \r\n", plainText, "TITLE\r\n 1  2.5 \r\n"},
        {"a listing: its line end stays as the first line", "\017\r\n COLUMN NAME\r\n", condensed,
         "\r\n COLUMN NAME\r\n"},
        {"only the start of a job sets the printer up", "A\017B\r\n", plainText, "A\017B\r\n"},
    };
    for (const auto& c : cases) {
        ScriptedPlatform machine;
        const FakeLp lp(machine, recordingLp(machine.directory() / "spooled"));
        EXPECT_EQ(printFailure(c.job), "") << c.what;
        EXPECT_EQ(machine.readFile("spooled.args"), c.arguments) << c.what;
        EXPECT_EQ(machine.readFile("spooled"), c.text) << c.what;
    }
}

TEST(LpPrinter, AFailedJobIsAnIoErrorInLpsOwnWords)
{
    ScriptedPlatform machine;
    const FakeLp lp(machine,
                    "cat > /dev/null\necho 'lp: The printer or class does not exist.' >&2\nexit 1");
    TerminalWatch terminal;
    const std::string failure = printFailure("JOB\r\n");
    EXPECT_EQ(terminal.seen(), "");
    EXPECT_EQ(failure, "lp: The printer or class does not exist.");
}

TEST(LpPrinter, ASpoolerThatQuitsEarlyIsAnIoErrorNotACrash)
{
    const std::string bigJob(1 << 20, 'x');  // far more than a pipe holds
    const struct {
        const char* script;
        const char* failure;
    } cases[] = {
        {"exit 3", "lp failed with status 3"},
        {"exit 0", "lp did not take the whole job"},
        {"kill -TERM $$", "lp stopped by signal 15"},
    };
    for (const auto& c : cases) {
        ScriptedPlatform machine;
        const FakeLp lp(machine, c.script);
        EXPECT_EQ(printFailure(bigJob), c.failure) << c.script;
    }
}

TEST(LpPrinter, NoLpOnThePathIsAnIoError)
{
    ScriptedPlatform machine;
    const PathPrefix onlyAnEmptyDirectory(machine.directory(), false);
    EXPECT_EQ(printFailure("JOB\r\n"), "no print spooler (lp) found");
}

}  // namespace
