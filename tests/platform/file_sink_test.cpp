#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/file_sink.hpp"
#include "platform/scripted/scripted_console.hpp"
#include "support/directory.hpp"

namespace {

namespace fs = std::filesystem;
using platform::Durability;
using platform::FileSink;

using support::entries;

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

}  // namespace
