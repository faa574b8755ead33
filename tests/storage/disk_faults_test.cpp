// Saves, reports, listings and dumps onto disks that refuse them: a full file
// system, a read-only one, a name the file system rejects, a file no one may
// write. The message comes with the system's reason below it, Esc goes back,
// and the previous file is intact byte for byte. The small file systems are
// tmpfs mounts, which need root; without it those cases are skipped.

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/matrix_file.hpp"
#include "core/prompts.hpp"
#include "interchange/dump_command.hpp"
#include "platform/scripted/scripted_console.hpp"
#include "solver/results_report.hpp"
#include "storage/matrix_listing.hpp"
#include "storage/save_command.hpp"
#include "support/lp_fixtures.hpp"
#include "support/machine.hpp"

namespace {

namespace fs = std::filesystem;

const std::string kBlankRow(80, ' ');
const std::string kDiskError = "DISK IS WRITE PROTECTED, CHANGE DISKS AND TOUCH ANY KEY       ";

// What row 24 holds from column 3 while the disk-error message shows `reason`.
std::string reasonRow(const std::string& reason)
{
    return reason + std::string(70 - reason.size(), ' ');
}

// The number of keys in a script, and so the index of the key after them.
std::size_t keyCount(const std::string& script)
{
    return platform::parseKeys(script).size();
}

// Checks the reason below the message just before key `index` is handed out.
void expectReasonAtKey(
    platform::ScriptedPlatform& machine, std::size_t index, const std::string& reason,
    const std::function<void()>& then = [] {})
{
    machine.console.onKey(index, [&machine, index, reason, then] {
        EXPECT_EQ(machine.console.screen().at(23, 3, 62), kDiskError) << "key " << index;
        EXPECT_EQ(machine.console.screen().at(24, 3, 70), reasonRow(reason)) << "key " << index;
        then();
    });
}

// A 64 KiB file system mounted on `directory` for the life of the object.
class SmallDisk {
public:
    explicit SmallDisk(const fs::path& directory) : directory_(directory)
    {
        fs::create_directory(directory);
        mounted_ = mount("tmpfs", directory.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallDisk()
    {
        if (mounted_) umount(directory_.c_str());
    }
    bool mounted() const { return mounted_; }
    bool makeReadOnly() const
    {
        return mount("tmpfs", directory_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k") == 0;
    }

private:
    fs::path directory_;
    bool mounted_ = false;
};

// A problem whose matrix file is far larger than the small disk.
core::Problem largeProblem()
{
    core::Problem p;
    p.columnCount = 100;
    p.rowCount = 100;
    for (int n = 1; n <= p.coefficientCount(); ++n)
        p.coefficient[n] = 1.234567f * static_cast<float>(n);
    return p;
}

struct Faulty : support::Machine {
    enum class Disk { Full, ReadOnly };

    explicit Faulty(const std::string& keys, Disk kind)
        : support::Machine(keys, largeProblem()), disk(machine.directory() / "DISK")
    {
        session.problem.problemFileName = "DISK/PLAN.MAT";
        if (!disk.mounted()) return;
        machine.writeFile("DISK/PLAN.MAT", "old plan");
        machine.writeFile("DISK/PLAN.TXT", "old report");
        if (kind == Disk::Full) machine.writeFile("DISK/FILLER", std::string(52 << 10, 'f'));
        ready = kind == Disk::Full || disk.makeReadOnly();
    }

    void expectOldFilesOnly() const
    {
        EXPECT_EQ(machine.readFile("DISK/PLAN.MAT"), "old plan");
        EXPECT_EQ(machine.readFile("DISK/PLAN.TXT"), "old report");
        for (const auto& entry : fs::directory_iterator(machine.directory() / "DISK")) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "PLAN.MAT" || name == "PLAN.TXT" || name == "FILLER") << name;
        }
    }

    SmallDisk disk;
    bool ready = false;
};

using Disk = Faulty::Disk;

std::string reasonFor(Disk kind)
{
    return kind == Disk::Full ? "NO SPACE LEFT ON DEVICE" : "READ-ONLY FILE SYSTEM";
}

TEST(DiskFaults, ASaveOntoAFullOrReadOnlyDiskKeepsThePreviousFile)
{
    for (Disk kind : {Disk::Full, Disk::ReadOnly}) {
        Faulty f("{ENTER} {ESC}", kind);
        if (!f.ready) GTEST_SKIP() << "cannot mount a small file system here";
        expectReasonAtKey(f.machine, 2, reasonFor(kind));
        storage::saveCommand(f.session);
        EXPECT_EQ(f.machine.console.keysLeft(), 0u);  // the message was shown, retried, then left
        f.expectOldFilesOnly();
    }
}

TEST(DiskFaults, AReportOntoAFullOrReadOnlyDiskKeepsThePreviousFile)
{
    for (Disk kind : {Disk::Full, Disk::ReadOnly}) {
        Faulty f("{ENTER}{ESC}", kind);
        if (!f.ready) GTEST_SKIP() << "cannot mount a small file system here";
        expectReasonAtKey(f.machine, 1, reasonFor(kind));
        f.session.problem.columnCount = 100;
        f.session.problem.rowCount = 140;  // a report of 240 lines, larger than what is left
        solver::resultsReport(f.session, solver::ReportDestination::DiskFile);
        EXPECT_EQ(f.machine.console.keysLeft(), 0u);
        f.expectOldFilesOnly();
    }
}

TEST(DiskFaults, AListingOntoAFullDiskKeepsThePreviousFile)
{
    Faulty f("DDISK/PLAN.TXT{ENTER}{ESC}", Disk::Full);
    if (!f.ready) GTEST_SKIP() << "cannot mount a small file system here";
    expectReasonAtKey(f.machine, keyCount("DDISK/PLAN.TXT{ENTER}"), "NO SPACE LEFT ON DEVICE");
    storage::printMatrixCommand(f.session);
    EXPECT_EQ(f.machine.console.keysLeft(), 0u);
    f.expectOldFilesOnly();
}

TEST(DiskFaults, ANameTheFileSystemRejectsShowsTheMessageAndEscGoesBack)
{
    support::Machine m(std::string(300, 'N') + "{ENTER}{ESC}", support::twoConstraintCorner());
    expectReasonAtKey(m.machine, 301, "FILE NAME TOO LONG");
    storage::saveCommand(m.session);
    EXPECT_EQ(m.machine.console.keysLeft(), 0u);
    EXPECT_TRUE(fs::is_empty(m.machine.directory()));
    EXPECT_EQ(m.screen().text(24), kBlankRow);
}

// Every command that writes a disk file, with the keys that bring it to the
// write and the file it writes.
struct WritingCommand {
    const char* what;
    std::string keys;
    const char* file;
    std::function<void(core::Session&)> run;
    bool waitsWhenDone;  // for a key after a successful write
};

std::vector<WritingCommand> writingCommands()
{
    return {
        {"save", "{ENTER}", "PLAN.MAT", storage::saveCommand, false},
        {"report", "{ENTER}", "PLAN.TXT",
         [](core::Session& s) { solver::resultsReport(s, solver::ReportDestination::DiskFile); },
         true},
        {"listing", "DPLAN.LST{ENTER}", "PLAN.LST", storage::printMatrixCommand, true},
        {"dump", "", "PLAN.SSI", interchange::dumpCommand, false},
    };
}

struct Writing : support::Machine {
    explicit Writing(const std::string& keys)
        : support::Machine(keys, support::twoConstraintCorner())
    {
        session.problem.problemFileName = "PLAN.MAT";
    }
};

// A second failure with a shorter reason leaves nothing of the first, and the
// reason goes when the write succeeds at last.
TEST(DiskFaults, TheReasonShowsBelowTheMessageAndGoesWithIt)
{
    for (const WritingCommand& command : writingCommands()) {
        SCOPED_TRACE(command.what);
        Writing w(command.keys + "xx" + (command.waitsWhenDone ? "x" : ""));
        const fs::path file = w.machine.directory() / command.file;
        w.machine.writeFile(command.file, "old");
        fs::permissions(file,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        const std::size_t firstRetry = keyCount(command.keys);
        expectReasonAtKey(w.machine, firstRetry, "PERMISSION DENIED", [&] {
            fs::remove(file);
            fs::create_directory(file);  // a rename over a directory fails
        });
        expectReasonAtKey(w.machine, firstRetry + 1, "IS A DIRECTORY", [&] { fs::remove(file); });
        if (command.waitsWhenDone) {
            w.machine.console.onKey(firstRetry + 2, [&] {
                EXPECT_NE(w.screen().at(23, 3, 62), kDiskError);
                EXPECT_EQ(w.screen().text(24), kBlankRow);
            });
        }
        command.run(w.session);
        EXPECT_EQ(w.machine.console.keysLeft(), 0u);
        EXPECT_TRUE(fs::is_regular_file(file));
        EXPECT_EQ(w.screen().text(23), kBlankRow);
        EXPECT_EQ(w.screen().text(24), kBlankRow);
    }
}

TEST(DiskFaults, AFileNoOneMayWriteIsKeptAndEscClearsTheReason)
{
    for (const WritingCommand& command : writingCommands()) {
        SCOPED_TRACE(command.what);
        Writing w(command.keys + "{ESC}");
        w.machine.writeFile(command.file, "old");
        fs::permissions(w.machine.directory() / command.file, fs::perms::owner_read);
        expectReasonAtKey(w.machine, keyCount(command.keys), "PERMISSION DENIED");
        command.run(w.session);
        EXPECT_EQ(w.machine.console.keysLeft(), 0u);
        EXPECT_EQ(w.machine.readFile(command.file), "old");
        EXPECT_EQ(w.screen().text(23), kBlankRow);
        EXPECT_EQ(w.screen().text(24), kBlankRow);
    }
}

// Every reason the system gives is short, but none may run to the last
// column, where writing would scroll the screen.
TEST(DiskFaults, ALongReasonIsCutToTheRow)
{
    platform::ScriptedConsole console("x");
    console.locate(1, 1);
    console.print("TOP");
    const std::string reason(100, 'r');
    EXPECT_TRUE(core::diskErrorRetry(console, reason));
    EXPECT_EQ(console.screen().at(1, 1, 3), "TOP");
    EXPECT_EQ(console.screen().at(24, 1, 80), "  " + std::string(70, 'R') + std::string(8, ' '));
    EXPECT_EQ(console.screen().at(23, 3, 62), kDiskError);
}

}  // namespace
