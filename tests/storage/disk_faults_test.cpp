// Saves, reports and listings onto disks that refuse them: a full file system,
// a read-only one, a name the file system rejects. The message comes, Esc goes
// back, and the previous file is intact byte for byte. The small file systems
// are tmpfs mounts, which need root; without it those cases are skipped.

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <filesystem>
#include <string>

#include "../solver/lp_fixtures.hpp"
#include "platform/scripted/scripted_console.hpp"
#include "solver/results_report.hpp"
#include "storage/matrix_file.hpp"
#include "storage/matrix_listing.hpp"
#include "storage/save_command.hpp"

namespace {

namespace fs = std::filesystem;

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

struct Faulty {
    enum class Disk { Full, ReadOnly };

    explicit Faulty(const std::string& keys, Disk kind)
        : machine(keys),
          session(machine.console, machine.devices),
          disk(machine.directory() / "DISK")
    {
        session.problem = largeProblem();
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

    platform::ScriptedPlatform machine;
    core::Session session;
    SmallDisk disk;
    bool ready = false;
};

using Disk = Faulty::Disk;

TEST(DiskFaults, ASaveOntoAFullOrReadOnlyDiskKeepsThePreviousFile)
{
    for (Disk kind : {Disk::Full, Disk::ReadOnly}) {
        Faulty f("{ENTER} {ESC}", kind);
        if (!f.ready) GTEST_SKIP() << "cannot mount a small file system here";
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
    storage::printMatrixCommand(f.session);
    EXPECT_EQ(f.machine.console.keysLeft(), 0u);
    f.expectOldFilesOnly();
}

TEST(DiskFaults, ANameTheFileSystemRejectsShowsTheMessageAndEscGoesBack)
{
    platform::ScriptedPlatform machine(std::string(300, 'N') + "{ENTER}{ESC}");
    core::Session session(machine.console, machine.devices);
    session.problem = fixtures::twoConstraintCorner();
    storage::saveCommand(session);
    EXPECT_EQ(machine.console.keysLeft(), 0u);
    EXPECT_TRUE(fs::is_empty(machine.directory()));
}

}  // namespace
