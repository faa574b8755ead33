#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_sink.hpp"
#include "platform/scripted/scripted_console.hpp"
#include "support/directory.hpp"

namespace {

namespace fs = std::filesystem;
using platform::Durability;
using platform::FileSink;

using support::entries;

// A file image of numbered lines, each beginning with its mark, so that a
// mixture of two images, or one cut short and padded, equals neither.
std::string image(char mark, int lines)
{
    std::string bytes;
    for (int line = 1; line <= lines; ++line) {
        bytes += mark;
        bytes += std::to_string(line);
        bytes += "\r\n";
    }
    return bytes;
}

using Contents = std::array<std::string, 2>;

// Two writers onto one name, each a process of its own, so that each has its
// own open file: both open their sink and hold their bytes, then both are let
// go at once, so that their close()s, which write the bytes, run together.
// True when both writers' closes succeeded.
bool writeTogether(const fs::path& target, const Contents& contents, Durability durability)
{
    int ready[2];
    int go[2];
    if (::pipe(ready) != 0) return false;
    if (::pipe(go) != 0) return false;
    std::array<pid_t, 2> writers{};
    for (std::size_t w = 0; w < writers.size(); ++w) {
        writers[w] = ::fork();
        if (writers[w] == 0) {
            ::close(ready[0]);
            ::close(go[1]);
            int status = 1;
            try {
                FileSink out(target, durability);
                out.write(contents[w]);
                char byte = 'r';
                // The read ends when the parent closes its end of the pipe.
                if (::write(ready[1], &byte, 1) == 1 && ::read(go[0], &byte, 1) == 0) {
                    out.close();
                    status = 0;
                }
            } catch (...) {
            }
            ::_exit(status);
        }
    }
    ::close(ready[1]);
    ::close(go[0]);
    char bytes[2];
    std::size_t arrived = 0;
    while (arrived < sizeof bytes) {
        const ssize_t count = ::read(ready[0], bytes + arrived, sizeof bytes - arrived);
        if (count <= 0) break;
        arrived += static_cast<std::size_t>(count);
    }
    ::close(go[1]);
    ::close(ready[0]);
    bool succeeded = true;
    for (const pid_t writer : writers) {
        int status = 1;
        if (writer < 0 || ::waitpid(writer, &status, 0) != writer) status = 1;
        succeeded = succeeded && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return succeeded;
}

// What a torn file looks like: how much of it starts as each writer's bytes.
std::string tear(const std::string& bytes, const Contents& contents)
{
    std::string text = std::to_string(bytes.size()) + " bytes";
    for (const std::string& written : contents) {
        const auto first =
            std::mismatch(bytes.begin(), bytes.end(), written.begin(), written.end());
        text += ", " + std::to_string(first.first - bytes.begin()) + " of " +
                std::to_string(written.size()) + " bytes of " + written.substr(0, 1);
    }
    const auto nuls = std::count(bytes.begin(), bytes.end(), '\0');
    return text + ", " + std::to_string(nuls) + " NULs";
}

constexpr int kRaceRounds = 200;

// Rounds of two writers racing onto PLAN.MAT, the even rounds lasting files,
// the odd ones scratch files. After each, every name in `names` must hold
// one writer's bytes whole; gives the number of rounds that did not, and
// describes the first.
int tornRounds(const platform::ScriptedPlatform& machine, const std::vector<std::string>& names)
{
    const Contents contents{image('A', 12000), image('B', 7000)};
    int torn = 0;
    for (int round = 0; round < kRaceRounds; ++round) {
        const Durability durability = round % 2 == 0 ? Durability::Lasting : Durability::Scratch;
        EXPECT_TRUE(writeTogether(machine.directory() / "PLAN.MAT", contents, durability))
            << "round " << round;
        bool whole = true;
        const std::optional<std::string> first = machine.readFile(names.front());
        for (const std::string& name : names) {
            const std::optional<std::string> bytes = machine.readFile(name);
            if (!bytes || bytes != first || (*bytes != contents[0] && *bytes != contents[1])) {
                if (torn == 0 && whole) {  // the first tear, to see its kind
                    ADD_FAILURE() << "round " << round << ", " << name << ": "
                                  << (bytes ? tear(*bytes, contents) : "missing");
                }
                whole = false;
            }
        }
        torn += whole ? 0 : 1;
    }
    return torn;
}

// A scratch file skips only the flush to the disk: it is written beside the
// file and renamed over it on close, like a lasting one, so the old file
// stays whole until then, its mode is kept, a link keeps pointing at it, and
// nothing is left beside it.
TEST(FileSink, ScratchAndLastingFilesReplaceTheOldOneOnlyWhenClosed)
{
    for (const Durability durability : {Durability::Lasting, Durability::Scratch}) {
        const char* kind = durability == Durability::Scratch ? "scratch" : "lasting";
        platform::ScriptedPlatform machine;
        const fs::path dir = machine.directory();
        machine.writeFile("TMP.MAT", "OLD");
        fs::permissions(dir / "TMP.MAT", fs::perms(0640));
        fs::create_symlink("TMP.MAT", dir / "LINK.MAT");

        {
            FileSink dropped(dir / "TMP.MAT", durability);
            dropped.write("DROPPED");
        }
        EXPECT_EQ(machine.readFile("TMP.MAT"), "OLD") << kind;

        FileSink out(dir / "LINK.MAT", durability);
        out.write("NEW");
        out.lineEnd();
        EXPECT_EQ(machine.readFile("TMP.MAT"), "OLD") << kind;
        out.close();
        EXPECT_EQ(machine.readFile("TMP.MAT"), "NEW\r\n") << kind;
        EXPECT_TRUE(fs::is_symlink(dir / "LINK.MAT")) << kind;
        EXPECT_EQ(fs::status(dir / "TMP.MAT").permissions(), fs::perms(0640)) << kind;
        EXPECT_EQ(entries(dir), (std::set<std::string>{"LINK.MAT", "TMP.MAT"})) << kind;
    }
}

// Two programs writing one plain file at once each put a whole file of their
// own in its place by a rename: the last rename wins and nothing tears.
TEST(FileSink, TwoWritersAtOnceLeaveAPlainFileWhole)
{
    platform::ScriptedPlatform machine;
    machine.writeFile("PLAN.MAT", "OLD");
    EXPECT_EQ(tornRounds(machine, {"PLAN.MAT"}), 0) << "of " << kRaceRounds << " rounds";
    EXPECT_EQ(entries(machine.directory()), (std::set<std::string>{"PLAN.MAT"}));
}

// A file with a second hard link is rewritten in place, so two writers take
// turns on it, each under an exclusive lock: every link ends with one
// writer's bytes whole, never one cut short by the other's truncate, nor NULs
// left by its reservation.
TEST(FileSink, TwoWritersAtOnceLeaveAFileWithTwoLinksWhole)
{
    platform::ScriptedPlatform machine;
    const fs::path dir = machine.directory();
    fs::create_directory(dir / "other");
    machine.writeFile("PLAN.MAT", "OLD");
    fs::create_hard_link(dir / "PLAN.MAT", dir / "other/COPY.MAT");
    struct stat before {};
    ASSERT_EQ(::stat((dir / "PLAN.MAT").c_str(), &before), 0);

    EXPECT_EQ(tornRounds(machine, {"PLAN.MAT", "other/COPY.MAT"}), 0)
        << "of " << kRaceRounds << " rounds";
    struct stat after {};
    ASSERT_EQ(::stat((dir / "PLAN.MAT").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(entries(dir), (std::set<std::string>{"PLAN.MAT", "other"}));
}

// Whether /proc/locks shows the process waiting for a lock on the inode.
bool waitsForLock(pid_t process, ino_t inode)
{
    std::ifstream locks("/proc/locks");
    const std::string pid = " " + std::to_string(process) + " ";
    const std::string file = ":" + std::to_string(inode) + " ";
    for (std::string line; std::getline(locks, line);) {
        if (line.find("->") != std::string::npos && line.find(pid) != std::string::npos &&
            line.find(file) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Whether the file holds just these bytes; told by its size when it does not.
testing::AssertionResult holds(const platform::ScriptedPlatform& machine, const char* name,
                               const std::string& expected)
{
    const std::optional<std::string> bytes = machine.readFile(name);
    if (bytes == expected) return testing::AssertionSuccess();
    return testing::AssertionFailure() << name << " holds " << (bytes ? bytes->size() : 0)
                                       << " bytes, not the " << expected.size() << " expected";
}

int signalWritten = -1;  // the pipe the writer's signal handler says it ran on
void onSignal(int)
{
    const char byte = 's';
    [[maybe_unused]] const ssize_t ignored = ::write(signalWritten, &byte, 1);
}

// The rewrite of a file with two links waits for the lock before it changes
// anything, its size included; a signal that breaks the wait (a handler
// without SA_RESTART) only starts it again.
TEST(FileSink, AFileWithTwoLinksIsRewrittenOnlyOnceItsLockIsHeld)
{
    if (!std::ifstream("/proc/locks")) GTEST_SKIP() << "no /proc/locks to see the writer wait";
    platform::ScriptedPlatform machine;
    const fs::path dir = machine.directory();
    machine.writeFile("PLAN.MAT", "OLD");
    fs::create_hard_link(dir / "PLAN.MAT", dir / "COPY.MAT");
    const int held = ::open((dir / "COPY.MAT").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    struct stat file {};
    ASSERT_EQ(::fstat(held, &file), 0);
    int signalled[2];
    ASSERT_EQ(::pipe(signalled), 0);
    const std::string newBytes = image('N', 1000);

    const pid_t writer = ::fork();
    ASSERT_NE(writer, -1);
    if (writer == 0) {
        ::close(held);  // the lock belongs to the open file, which the child shares
        signalWritten = signalled[1];
        struct sigaction handler {};
        handler.sa_handler = onSignal;
        sigemptyset(&handler.sa_mask);
        handler.sa_flags = 0;
        ::sigaction(SIGUSR1, &handler, nullptr);
        int status = 1;
        try {
            FileSink out(dir / "PLAN.MAT");
            out.write(newBytes);
            out.close();
            status = 0;
        } catch (...) {
        }
        ::_exit(status);
    }
    ::close(signalled[1]);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!waitsForLock(writer, file.st_ino) && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(waitsForLock(writer, file.st_ino)) << "the writer did not wait for the lock";
    EXPECT_TRUE(holds(machine, "PLAN.MAT", "OLD"));
    EXPECT_EQ(::kill(writer, SIGUSR1), 0);
    char byte = 0;
    EXPECT_EQ(::read(signalled[0], &byte, 1), 1);  // the handler ran while the lock was held
    while (!waitsForLock(writer, file.st_ino) && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(waitsForLock(writer, file.st_ino)) << "the writer stopped waiting after a signal";
    EXPECT_TRUE(holds(machine, "PLAN.MAT", "OLD"));

    ::close(held);
    int status = 1;
    pid_t ended = 0;
    while ((ended = ::waitpid(writer, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < giveUp + std::chrono::seconds(5)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (ended == 0) {
        ::kill(writer, SIGKILL);
        ::waitpid(writer, &status, 0);
        FAIL() << "the writer still waits once the lock is free";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write failed";
    EXPECT_TRUE(holds(machine, "PLAN.MAT", newBytes));
    EXPECT_TRUE(holds(machine, "COPY.MAT", newBytes));
    ::close(signalled[0]);
}

}  // namespace
