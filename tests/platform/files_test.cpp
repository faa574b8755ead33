#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "platform/devices.hpp"
#include "platform/scripted/scripted_console.hpp"

namespace {

namespace fs = std::filesystem;
using platform::IoError;
using platform::ScriptedPlatform;

std::set<std::string> entries(const fs::path& directory)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

TEST(Files, FindsANameWithoutRegardToCaseOrDrive)
{
    ScriptedPlatform machine;
    fs::create_directory(machine.directory() / "sub");
    machine.writeFile("plan.dif", "lower");
    machine.writeFile("Both.mat", "mixed");
    machine.writeFile("BOTH.MAT", "upper");
    machine.writeFile("sub/Data.Mat", "nested");

    const struct {
        const char* name;
        std::optional<std::string> bytes;
        const char* why;
    } cases[] = {
        {"plan.dif", "lower", "the exact name"},
        {"PLAN.DIF", "lower", "case ignored"},
        {"A:PLAN.DIF", "lower", "a drive letter names the directory"},
        {"z:plan.dif", "lower", "in either case"},
        {"1:plan.dif", std::nullopt, "not a drive letter"},
        {"A:A:PLAN.DIF", std::nullopt, "one drive only"},
        {"BOTH.MAT", "upper", "the exact name wins"},
        {"Both.mat", "mixed", "the exact name wins"},
        {"both.MAT", "upper", "of two matches the smaller name"},
        {"sub/DATA.MAT", "nested", "in a subdirectory"},
        {"SUB/DATA.MAT", std::nullopt, "only the last part ignores case"},
        {"MISSING.MAT", std::nullopt, "no such file"},
        {"sub", std::nullopt, "a directory is not a file"},
        {"C:", std::nullopt, "no name"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(machine.files.read(c.name), c.bytes) << c.name << ": " << c.why;
}

TEST(Files, WritesAndRemovesTheFileTheNameFinds)
{
    ScriptedPlatform machine;
    machine.writeFile("plan.mat", "A LONGER PREVIOUS CONTENT\r\n");

    machine.files.write("B:PLAN.MAT", "NEW");
    EXPECT_EQ(machine.readFile("plan.mat"), "NEW");
    machine.files.write("REPORT.TXT", "R");
    EXPECT_EQ(entries(machine.directory()), (std::set<std::string>{"plan.mat", "REPORT.TXT"}));

    EXPECT_TRUE(machine.files.remove("a:Plan.Mat"));
    EXPECT_FALSE(machine.files.remove("PLAN.MAT"));
    EXPECT_FALSE(machine.files.remove(""));
    EXPECT_EQ(entries(machine.directory()), std::set<std::string>{"REPORT.TXT"});
}

TEST(Files, ANewFileGetsTheUsualPermissions)
{
    ScriptedPlatform machine;
    const mode_t previous = ::umask(022);
    machine.files.write("NEW.MAT", "x");
    ::umask(previous);
    struct stat status {};
    ASSERT_EQ(::stat((machine.directory() / "NEW.MAT").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u);
}

TEST(Files, OutputIsRefusedAtOnceWhenTheFileCannotBeCreated)
{
    ScriptedPlatform machine;
    machine.writeFile("KEEP.MAT", "OLD");
    const std::string names[] = {"NOSUCH/PLAN.MAT", std::string(NAME_MAX + 1, 'N'), "", "A:"};
    for (const std::string& name : names) {
        EXPECT_THROW(machine.files.openOutput(name), IoError) << name;
        EXPECT_THROW(machine.devices.openOutput(name), IoError) << name;
        EXPECT_THROW(machine.files.write(name, "NEW"), IoError) << name;
    }
    EXPECT_EQ(entries(machine.directory()), std::set<std::string>{"KEEP.MAT"});
}

TEST(Files, AReadOnlyDirectoryKeepsItsFiles)
{
    ScriptedPlatform machine;
    machine.writeFile("PLAN.MAT", "OLD");
    fs::permissions(machine.directory(), fs::perms::owner_read | fs::perms::owner_exec);
    const bool writable = ::access(machine.directory().c_str(), W_OK) == 0;
    if (!writable) {
        EXPECT_THROW(machine.files.openOutput("PLAN.MAT"), IoError);
        EXPECT_THROW(machine.files.write("PLAN.MAT", "NEW"), IoError);
    }
    fs::permissions(machine.directory(), fs::perms::owner_all);
    if (writable) GTEST_SKIP() << "permission bits do not stop this user";
    EXPECT_EQ(machine.readFile("PLAN.MAT"), "OLD");
    EXPECT_EQ(entries(machine.directory()), std::set<std::string>{"PLAN.MAT"});
}

// A file size limit stands in for a full disk, and holds for root as well.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST(Files, AWriteThatFailsKeepsThePreviousFileByteForByte)
{
    ScriptedPlatform machine;
    const std::string old = "\"OLD\",1,2\r\n";
    machine.writeFile("PLAN.MAT", old);
    fs::create_directories(machine.directory() / "sub" / "inner");

    bool diskFull = false;
    {
        const FileSizeLimit limit(4096);
        try {
            machine.files.write("plan.mat", std::string(10000, 'x'));
        } catch (const IoError&) {
            diskFull = true;
        }
    }
    EXPECT_TRUE(diskFull);
    // A directory in the way makes the final rename fail.
    EXPECT_THROW(machine.files.write("SUB", "NEW"), IoError);
    auto out = machine.files.openOutput("sub");
    out->write("NEW");
    EXPECT_THROW(out->close(), IoError);
    EXPECT_THROW(out->close(), IoError);

    EXPECT_EQ(machine.readFile("PLAN.MAT"), old);
    EXPECT_TRUE(fs::is_directory(machine.directory() / "sub" / "inner"));
    EXPECT_EQ(entries(machine.directory()), (std::set<std::string>{"PLAN.MAT", "sub"}));
}

TEST(Files, AnOutputTakesThePlaceOfTheFileOnlyWhenClosed)
{
    ScriptedPlatform machine;
    machine.writeFile("PLAN.MAT", "OLD");
    {
        auto dropped = machine.files.openOutput("PLAN.MAT");
        dropped->write("DROPPED");
        dropped->lineEnd();
    }
    EXPECT_EQ(machine.readFile("PLAN.MAT"), "OLD");
    EXPECT_EQ(entries(machine.directory()), std::set<std::string>{"PLAN.MAT"});

    auto out = machine.files.openOutput("plan.mat");
    out->write("NEW");
    out->lineEnd();
    EXPECT_EQ(machine.readFile("PLAN.MAT"), "OLD");
    out->close();
    EXPECT_EQ(machine.readFile("PLAN.MAT"), "NEW\r\n");
    EXPECT_EQ(entries(machine.directory()), std::set<std::string>{"PLAN.MAT"});
}

}  // namespace
