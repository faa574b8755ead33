/*
 * Exercises how files are found, read, written, replaced and removed through the platform layer,
 * using real files, links, FIFOs and device nodes. Apart from the two tests that read an anonymous
 * pipe, a test makes its own ScriptedPlatform, sets up its directory, goes through files, devices
 * or readPath, and then checks both the bytes and the directory listing. The listing matters
 * because it shows helper files left behind as well as missing ones. Failures are checked by the
 * reason in IoError or PathRead, compared with the strerror text of the expected errno. Umask, the
 * file size limit and signal handlers belong to the whole process, so tests that change them put
 * them back.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "platform/broken_pipe_ignored.hpp"
#include "platform/devices.hpp"
#include "platform/files.hpp"
#include "platform/io_error.hpp"
#include "platform/scripted/scripted_console.hpp"
#include "support/directory.hpp"
#include "support/no_hang.hpp"

namespace {

namespace fs = std::filesystem;
using platform::IoError;
using platform::ScriptedPlatform;

using support::entries;

TEST(Files, FindsANameWithoutRegardToCaseOrDrive)
{
    ScriptedPlatform machine;
    fs::create_directory(machine.directory() / "sub");
    machine.writeFile("plan.dif", "lower");
    machine.writeFile("Both.mat", "mixed");
    machine.writeFile("BOTH.MAT", "upper");
    machine.writeFile("sub/Data.Mat", "nested");

    // Both.mat and BOTH.MAT exist side by side, so a name matching either exactly must get that
    // one. "both.MAT" matches neither exactly, and "BOTH.MAT" sorts first because 'O' comes before
    // 'o' in byte order, hence "upper". An empty optional means no file was found, which differs
    // from an empty file.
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
    // Longer than the "NEW" written over it, so a write that failed to shorten the file would
    // leave a visible tail.
    machine.writeFile("plan.mat", "A LONGER PREVIOUS CONTENT\r\n");

    machine.files.write("B:PLAN.MAT", "NEW");
    EXPECT_EQ(machine.readFile("plan.mat"), "NEW");
    machine.files.write("REPORT.TXT", "R");
    // The write through "B:PLAN.MAT" must land in plan.mat under its existing spelling. A second
    // entry here would mean the lookup was skipped when writing, while REPORT.TXT, which matched
    // nothing, keeps the spelling it was given.
    EXPECT_EQ(entries(machine.directory()), (std::set<std::string>{"plan.mat", "REPORT.TXT"}));

    EXPECT_TRUE(machine.files.remove("a:Plan.Mat"));
    // The file is already gone, so removal reports false rather than throwing, and so does the
    // empty name.
    EXPECT_FALSE(machine.files.remove("PLAN.MAT"));
    EXPECT_FALSE(machine.files.remove(""));
    EXPECT_EQ(entries(machine.directory()), std::set<std::string>{"REPORT.TXT"});
}

TEST(Files, ANewFileGetsTheUsualPermissions)
{
    ScriptedPlatform machine;
    // Fixed so that the result doesn't depend on who runs the test: the usual 0666 less 022 is
    // 0644. A file first created private and then moved into place would show 0600 instead. The
    // old mask returns before the assertions, which may leave the test early.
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
    // In order: a directory that doesn't exist, a name one byte over the file system's limit, no
    // name at all, and a drive letter with nothing after it.
    const std::string names[] = {"NOSUCH/PLAN.MAT", std::string(NAME_MAX + 1, 'N'), "", "A:"};
    for (const std::string& name : names) {
        // The throw has to come from opening, not from a later write or close, so a caller learns
        // of a bad name before producing any output.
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
    // Read and search without write (0500) lets PLAN.MAT be found but stops entries being created
    // or replaced in the directory.
    fs::permissions(machine.directory(), fs::perms::owner_read | fs::perms::owner_exec);
    // Asked of the system rather than assumed, since root passes this check whatever the bits say.
    const bool writable = ::access(machine.directory().c_str(), W_OK) == 0;
    if (!writable) {
        EXPECT_THROW(machine.files.openOutput("PLAN.MAT"), IoError);
        EXPECT_THROW(machine.files.write("PLAN.MAT", "NEW"), IoError);
    }
    // Restored before the skip below, because GTEST_SKIP returns from the test and would otherwise
    // leave the directory read-only.
    fs::permissions(machine.directory(), fs::perms::owner_all);
    if (writable) GTEST_SKIP() << "permission bits do not stop this user";
    EXPECT_EQ(machine.readFile("PLAN.MAT"), "OLD");
    EXPECT_EQ(entries(machine.directory()), std::set<std::string>{"PLAN.MAT"});
}

// A file size limit stands in for a full disk, and holds for root as well.
class FileSizeLimit {
public:
    // Only the soft limit is lowered. The hard limit stays as it was, so the destructor can raise
    // the soft one again without privileges.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
        // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
        // write fail with an error that the code under test can report.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    // Both settings apply to the whole process, so the object should live no longer than the write
    // it is meant to break.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    // What std::signal returned for SIGXFSZ, put back as it was by the destructor.
    void (*previousHandler_)(int) = nullptr;
};

TEST(Files, AWriteThatFailsKeepsThePreviousFileByteForByte)
{
    ScriptedPlatform machine;
    const std::string old = "\"OLD\",1,2\r\n";
    machine.writeFile("PLAN.MAT", old);
    fs::create_directories(machine.directory() / "sub" / "inner");

    // Only a flag is set while the limit is in force, and the expectation waits until it is
    // lifted, because the limit would also apply to test output going to a file.
    bool diskFull = false;
    {
        const FileSizeLimit limit(4096);
        try {
            // 10000 bytes against a limit of 4096, so the write can start but can't finish. The
            // old 10 bytes must survive that.
            machine.files.write("plan.mat", std::string(10000, 'x'));
        } catch (const IoError&) {
            diskFull = true;
        }
    }
    EXPECT_TRUE(diskFull);
    // A directory in the way is refused as one before anything is written.
    EXPECT_THROW(machine.files.write("SUB", "NEW"), IoError);
    try {
        machine.files.openOutput("sub");
        ADD_FAILURE() << "a directory was opened for writing";
    } catch (const IoError& error) {
        // The reason must say that a directory is in the way. A failure at some later step, such
        // as a rename onto it, could carry another error.
        EXPECT_EQ(error.reason(), std::strerror(EISDIR));
    }

    EXPECT_EQ(machine.readFile("PLAN.MAT"), old);
    EXPECT_TRUE(fs::is_directory(machine.directory() / "sub" / "inner"));
    // Neither the failed write nor the refused ones may leave a partial or temporary file next to
    // the real ones.
    EXPECT_EQ(entries(machine.directory()), (std::set<std::string>{"PLAN.MAT", "sub"}));
}

TEST(Files, AnOutputTakesThePlaceOfTheFileOnlyWhenClosed)
{
    ScriptedPlatform machine;
    machine.writeFile("PLAN.MAT", "OLD");
    {
        // Destroyed at the end of this block without close(), which must discard the output: the
        // old bytes stay and no helper file remains.
        auto dropped = machine.files.openOutput("PLAN.MAT");
        dropped->write("DROPPED");
        dropped->lineEnd();
    }
    EXPECT_EQ(machine.readFile("PLAN.MAT"), "OLD");
    EXPECT_EQ(entries(machine.directory()), std::set<std::string>{"PLAN.MAT"});

    auto out = machine.files.openOutput("plan.mat");
    out->write("NEW");
    out->lineEnd();
    // The line is complete but not closed, so a reader still sees the old content. After close()
    // it sees "NEW" and the CR LF that lineEnd() stands for.
    EXPECT_EQ(machine.readFile("PLAN.MAT"), "OLD");
    out->close();
    EXPECT_EQ(machine.readFile("PLAN.MAT"), "NEW\r\n");
    EXPECT_EQ(entries(machine.directory()), std::set<std::string>{"PLAN.MAT"});
}

// Uses lstat, so a link is described itself rather than its target. A failed call is recorded as a
// test failure and yields a zeroed struct, not an exception.
struct stat statusOf(const fs::path& path)
{
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status;
}

TEST(Files, ALinkStaysALinkAndItsTargetGetsTheBytes)
{
    ScriptedPlatform machine;
    const fs::path dir = machine.directory();
    fs::create_directories(dir / "inner");
    fs::create_directories(dir / "elsewhere");
    machine.writeFile("inner/PLAN.MAT", "OLD");
    machine.writeFile("elsewhere/REPORT.TXT", "OLD");
    // The first argument is the text stored in the link, the second is where the link goes. A
    // relative text is resolved from the link's own directory, which is why UP.MAT needs
    // "../inner/PLAN.MAT".
    fs::create_symlink("inner/PLAN.MAT", dir / "RELATIVE.MAT");
    fs::create_symlink(dir / "elsewhere/REPORT.TXT", dir / "ABSOLUTE.TXT");
    fs::create_symlink("RELATIVE.MAT", dir / "CHAINED.MAT");
    fs::create_symlink("../inner/PLAN.MAT", dir / "elsewhere/UP.MAT");
    // inner/NEW.MAT doesn't exist yet. Writing through the link has to create it there, not put a
    // plain file in the link's place.
    fs::create_symlink("inner/NEW.MAT", dir / "DANGLING.MAT");

    const struct {
        const char* name;
        const char* target;
        const char* why;
    } cases[] = {
        {"relative.mat", "inner/PLAN.MAT", "a relative link, found without regard to case"},
        {"ABSOLUTE.TXT", "elsewhere/REPORT.TXT", "an absolute link into another directory"},
        {"CHAINED.MAT", "inner/PLAN.MAT", "a link to a link"},
        {"elsewhere/UP.MAT", "inner/PLAN.MAT", "relative to the link's own directory"},
        {"DANGLING.MAT", "inner/NEW.MAT", "a dangling link creates its target"},
    };
    for (const auto& c : cases) {
        // Three of the links end at inner/PLAN.MAT, so the bytes carry the name of the case.
        // Content left by an earlier case can't pass for a later one.
        const std::string bytes = std::string("NEW BY ") + c.name;
        machine.files.write(c.name, bytes);
        EXPECT_EQ(machine.readFile(c.target), bytes) << c.why;
        // The same link once more through an output, since write() and openOutput() must both
        // follow links.
        auto out = machine.files.openOutput(c.name);
        out->write(bytes + " AGAIN");
        out->close();
        EXPECT_EQ(machine.readFile(c.target), bytes + " AGAIN") << c.why;
    }
    for (const char* link : {"RELATIVE.MAT", "ABSOLUTE.TXT", "CHAINED.MAT", "DANGLING.MAT"})
        EXPECT_TRUE(fs::is_symlink(dir / link)) << link;
    EXPECT_TRUE(fs::is_symlink(dir / "elsewhere/UP.MAT"));
    // The chain must stay a chain: CHAINED.MAT still names RELATIVE.MAT and was not shortened to
    // the final file.
    EXPECT_EQ(fs::read_symlink(dir / "CHAINED.MAT"), "RELATIVE.MAT");
    // The directories of the targets are checked too, as a helper file could be left there instead
    // of beside the link.
    EXPECT_EQ(entries(dir / "inner"), (std::set<std::string>{"PLAN.MAT", "NEW.MAT"}));
    EXPECT_EQ(entries(dir / "elsewhere"), (std::set<std::string>{"REPORT.TXT", "UP.MAT"}));
}

TEST(Files, ALoopOfLinksIsRefused)
{
    ScriptedPlatform machine;
    fs::create_symlink("B.MAT", machine.directory() / "A.MAT");
    fs::create_symlink("A.MAT", machine.directory() / "B.MAT");
    try {
        machine.files.write("A.MAT", "NEW");
        ADD_FAILURE() << "a loop of links was written";
    } catch (const IoError& error) {
        // Following A to B to A must end with the system's own error for a loop, not run on, and
        // both links must still be there afterwards.
        EXPECT_EQ(error.reason(), std::strerror(ELOOP));
    }
    EXPECT_EQ(entries(machine.directory()), (std::set<std::string>{"A.MAT", "B.MAT"}));
    EXPECT_TRUE(fs::is_symlink(machine.directory() / "A.MAT"));
}

TEST(Files, AReplacedFileKeepsItsModeAndAFileNoOneMayWriteIsRefused)
{
    ScriptedPlatform machine;
    // This mask makes 0660 a telling case: a replacement created with that mode would end up as
    // 0640, so the old mode has to be carried over in spite of the mask.
    const mode_t previous = ::umask(022);
    const struct {
        mode_t mode;
        bool written;
    } cases[] = {
        {0640, true},  {0600, true},  {0604, true},  {0660, true},
        {0444, false}, {0400, false}, {0555, false}, {0, false},
    };
    for (const auto& c : cases) {
        // to_string prints the mode in decimal, so 0640 becomes MODE416.MAT. The names only need
        // to differ.
        const std::string name = "MODE" + std::to_string(c.mode) + ".MAT";
        const fs::path path = machine.directory() / name;
        machine.writeFile(name, "OLD");
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        if (c.written) {
            machine.files.write(name, "NEW");
        } else {
            // Permission to replace a directory entry comes from the directory, so a rename would
            // succeed over a read-only file. There is no skip for root here either, so the refusal
            // has to follow from the file's mode bits and not just from a failed open.
            try {
                machine.files.write(name, "NEW");
                ADD_FAILURE() << name << " was written";
            } catch (const IoError& error) {
                EXPECT_EQ(error.reason(), std::strerror(EACCES)) << name;
            }
            EXPECT_THROW(machine.files.openOutput(name), IoError) << name;
        }
        // Checked before the chmod to 0600 below, which is needed so that files with modes such as
        // 0 can be read back.
        EXPECT_EQ(statusOf(path).st_mode & 07777, c.mode) << name;
        ::chmod(path.c_str(), 0600);
        EXPECT_EQ(machine.readFile(name), c.written ? "NEW" : "OLD") << name;
    }
    ::umask(previous);
    // One entry for each case means that neither the replacements nor the refusals left anything
    // extra.
    EXPECT_EQ(entries(machine.directory()).size(), std::size(cases));
}

TEST(Files, AFileWithSeveralLinksIsRewrittenInPlace)
{
    ScriptedPlatform machine;
    const fs::path dir = machine.directory();
    fs::create_directory(dir / "other");
    machine.writeFile("PLAN.MAT", "A LONGER PREVIOUS CONTENT");
    fs::create_hard_link(dir / "PLAN.MAT", dir / "other/COPY.MAT");
    // Replacing the file by renaming a new one over it would give PLAN.MAT another inode and leave
    // COPY.MAT with the old bytes. The inode and the link count of 2 are compared at the end to
    // rule that out.
    const ino_t inode = statusOf(dir / "PLAN.MAT").st_ino;

    // Shorter than the old content, while the later write through the other name is longer, so
    // both cutting and growing in place are covered.
    machine.files.write("PLAN.MAT", "NEW");
    EXPECT_EQ(machine.readFile("PLAN.MAT"), "NEW");
    EXPECT_EQ(machine.readFile("other/COPY.MAT"), "NEW");
    auto out = machine.files.openOutput("other/copy.mat");
    out->write("A NEW CONTENT LONGER THAN BEFORE");
    EXPECT_EQ(machine.readFile("PLAN.MAT"), "NEW");  // nothing written before the close
    out->close();
    EXPECT_EQ(machine.readFile("PLAN.MAT"), "A NEW CONTENT LONGER THAN BEFORE");
    EXPECT_EQ(statusOf(dir / "PLAN.MAT").st_ino, inode);
    EXPECT_EQ(statusOf(dir / "PLAN.MAT").st_nlink, 2u);
    EXPECT_EQ(entries(dir), (std::set<std::string>{"PLAN.MAT", "other"}));
}

TEST(Files, ANameAsLongAsTheFileSystemTakesCanBeWritten)
{
    ScriptedPlatform machine;
    // Names at or near the limit leave little or no room for additions, so a helper file named by
    // lengthening the target's name could fail here although the target itself is valid.
    for (const std::size_t length : {std::size_t{243}, std::size_t{250}, std::size_t{NAME_MAX}}) {
        const std::string name(length, 'N');
        machine.files.write(name, "FIRST");
        machine.files.write(name, "SECOND");  // a replacement as well as a new file
        EXPECT_EQ(machine.readFile(name), "SECOND") << length;
    }
    EXPECT_EQ(entries(machine.directory()).size(), 3u);
    try {
        machine.files.write(std::string(NAME_MAX + 1, 'N'), "x");
        ADD_FAILURE() << "a name longer than the file system takes was written";
    } catch (const IoError& error) {
        EXPECT_EQ(error.reason(), std::strerror(ENAMETOOLONG));
    }
}

// Reads a FIFO on its own thread until its writer closes it, or for ten
// seconds at most, so that a writer that never comes cannot hang the test.
class FifoReader {
public:
    // With O_NONBLOCK a FIFO opens for reading at once, even without a writer. The thread starts
    // in the body, when all the members it uses have been initialised, and not at all if the open
    // failed.
    explicit FifoReader(const fs::path& fifo)
        : descriptor_(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
    {
        if (descriptor_ >= 0) reading_ = std::thread([this] { readToTheEnd(); });
    }
    ~FifoReader()
    {
        // Joined before the descriptor is closed, because the thread still reads from it, and
        // because destroying a joinable std::thread ends the program.
        if (reading_.joinable()) reading_.join();
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    // The thread holds a pointer to this object and the descriptor has one owner, so a copy would
    // be wrong on both counts.
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;

    bool opened() const { return descriptor_ >= 0; }
    // Everything read once the writer has closed.
    const std::string& bytes()
    {
        // The join is what makes bytes_ fit to read here, as the thread appends to it without a
        // lock. On a second call there is nothing left to join.
        if (reading_.joinable()) reading_.join();
        return bytes_;
    }

private:
    void readToTheEnd()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        char buffer[4096];
        // A non-blocking read returns 0 both before a writer has come and after it has gone. Only
        // a 0 that follows some data counts as the end, so a writer that sends nothing is waited
        // for until the deadline.
        bool writerSeen = false;
        while (std::chrono::steady_clock::now() < deadline) {
            // The wait is cut off after 100 ms so that the deadline is looked at regularly. Its
            // result isn't needed, since the read doesn't block and an error from it just leads to
            // another round.
            pollfd ready{descriptor_, POLLIN, 0};
            ::poll(&ready, 1, 100);
            const ssize_t count = ::read(descriptor_, buffer, sizeof buffer);
            if (count > 0) {
                bytes_.append(buffer, static_cast<std::size_t>(count));
                writerSeen = true;
            } else if (count == 0 && writerSeen) {
                return;  // the writer has closed
            } else if (count == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));  // no writer yet
            }
        }
    }

    // Negative if the open failed; then there is no thread and nothing to close.
    int descriptor_;
    std::thread reading_;
    std::string bytes_;
};

TEST(Files, OnlyARegularFileIsReadAndNothingWaitsForAWriter)
{
    ScriptedPlatform machine;
    machine.writeFile("PLAN.MAT", "BYTES\r\n");
    machine.writeFile("EMPTY.MAT", "");
    fs::create_directory(machine.directory() / "FOLDER.MAT");
    ASSERT_EQ(::mkfifo((machine.directory() / "PIPE.MAT").c_str(), 0644), 0);
    fs::create_symlink("PIPE.MAT", machine.directory() / "LINK.MAT");

    // A name from the command line may be a pipe, read as it comes: one no
    // one writes to holds nothing. A name in the working folder may not.
    const struct {
        const char* name;
        // No value means the name is refused or missing, while an empty string is a file without
        // bytes: EMPTY.MAT gives "" and PIPE.MAT gives no value.
        std::optional<std::string> bytes;      // of Files::read
        std::optional<std::string> pathBytes;  // of readPath
        std::string reason;                    // of readPath
    } cases[] = {
        {"PLAN.MAT", "BYTES\r\n", "BYTES\r\n", ""},
        {"EMPTY.MAT", "", "", ""},
        {"FOLDER.MAT", std::nullopt, std::nullopt, std::strerror(EISDIR)},
        {"PIPE.MAT", std::nullopt, "", ""},
        {"LINK.MAT", std::nullopt, "", ""},
        {"MISSING.MAT", std::nullopt, std::nullopt, std::strerror(ENOENT)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // LINK.MAT leads to PIPE.MAT, so the kind of file has to be judged after following the
        // link.
        const fs::path path = machine.directory() / c.name;
        // A FIFO no one writes to would hold a reader that waits for a writer.
        const bool ended = support::endsWithoutAWriter(machine.directory() / "PIPE.MAT", [&] {
            EXPECT_EQ(machine.files.read(c.name), c.bytes);
            const platform::PathRead read = platform::readPath(path);
            EXPECT_EQ(read.bytes, c.pathBytes);
            EXPECT_EQ(read.reason, c.reason);
        });
        EXPECT_TRUE(ended) << "the read waited for a writer";
    }
}

TEST(Files, APipeNamedOnTheCommandLineIsReadToItsEnd)
{
    // The shell's <(command) and /dev/stdin from a pipe: a path to a pipe
    // whose writer is there, and writes more than the pipe holds.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::string bytes;
    // 300u << 10 is 307200 bytes, well over the 65536 a Linux pipe holds by default. Numbered
    // lines make a lost, repeated or misplaced piece show up in the comparison.
    for (int line = 0; bytes.size() < (300u << 10); ++line) bytes += std::to_string(line) + "\r\n";
    // Needs its own thread: once the pipe is full, write() blocks until readPath takes something
    // out. Closing the write end afterwards is what gives the reader its end of file.
    std::thread writer([&] {
        for (std::size_t at = 0; at < bytes.size();) {
            const ssize_t wrote = ::write(ends[1], bytes.data() + at, bytes.size() - at);
            if (wrote <= 0) break;
            at += static_cast<std::size_t>(wrote);
        }
        ::close(ends[1]);
    });
    const platform::PathRead read = platform::readPath("/dev/fd/" + std::to_string(ends[0]));
    // Joined before the read end is closed, so the writer keeps a reader for as long as it runs.
    writer.join();
    ::close(ends[0]);
    EXPECT_EQ(read.reason, "");
    EXPECT_EQ(read.bytes, bytes);
}

TEST(Files, AFileLargerThanAReaderTakesIsRefusedByItsLength)
{
    // Sparse files: their length costs no disk, and the read must not cost
    // memory for it either.
    constexpr std::uintmax_t kLimit = platform::kFileReadLimit;
    // The limit itself is still accepted and one byte more is not. The last length is 2 TiB, which
    // could not be held in memory, so the refusal must come from the length alone.
    const struct {
        std::uintmax_t length;
        bool read;
    } cases[] = {
        {kLimit, true},
        {kLimit + 1, false},
        {std::uintmax_t{2} << 40, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        ScriptedPlatform machine;
        const fs::path path = machine.directory() / "SPARSE.MAT";
        machine.writeFile("SPARSE.MAT", "");
        // Extends the empty file to the wanted length with a hole that reads as zeros.
        ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(c.length)), 0);

        const platform::PathRead fromFiles = machine.files.tryRead("sparse.mat");
        const platform::PathRead fromPath = platform::readPath(path);
        // Reading by name and reading by path must agree on the bytes, the reason and the reported
        // size.
        for (const platform::PathRead* read : {&fromFiles, &fromPath}) {
            EXPECT_EQ(read->tooLarge(), !c.read);
            if (c.read) {
                ASSERT_TRUE(read->bytes.has_value());
                EXPECT_EQ(read->bytes->size(), c.length);
                EXPECT_EQ(read->reason, "");
            } else {
                EXPECT_FALSE(read->bytes.has_value());
                EXPECT_EQ(read->reason, platform::kFileTooLarge);
                // The refused length is still reported, so a caller can say how large the file
                // was.
                EXPECT_EQ(read->size, c.length);
            }
        }
        EXPECT_EQ(machine.files.read("SPARSE.MAT").has_value(), c.read);
    }
}

TEST(Files, APipeIsReadNoFurtherThanOneByteBeyondTheLimit)
{
    // The writer offers more than a reader takes; a reader that stops at the
    // limit leaves it with the rest unwritten.
    constexpr std::uintmax_t kLimit = platform::kFileReadLimit;
    // The writer below is cut off on purpose in the larger cases, and SIGPIPE would by default end
    // the whole test program instead of letting write() fail.
    const platform::BrokenPipeIgnored brokenPipe;
    const struct {
        std::uintmax_t offered;
        bool read;
    } cases[] = {
        {kLimit, true},
        {kLimit + 1, false},
        {4 * kLimit, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offered);
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        // Changed only by the writer thread and read here only after the join, so it needs no
        // lock.
        std::uintmax_t written = 0;
        std::thread writer([&] {
            const std::string chunk(65536, 'x');
            while (written < c.offered) {
                // The last piece is cut to what remains, so that exactly the offered number of
                // bytes is sent. The cases at the limit and one byte over depend on that.
                const std::size_t size = std::min<std::uintmax_t>(chunk.size(), c.offered - written);
                const ssize_t wrote = ::write(ends[1], chunk.data(), size);
                if (wrote <= 0) break;
                written += static_cast<std::uintmax_t>(wrote);
            }
            ::close(ends[1]);
        });
        // The read end must be closed before the join. A writer blocked on a full pipe is released
        // only when the reader is gone, so the other order would hang.
        const platform::PathRead read = [&] {
            const platform::PathRead result = platform::readPath("/dev/fd/" + std::to_string(ends[0]));
            ::close(ends[0]);  // the writer, if still writing, gets EPIPE
            return result;
        }();
        writer.join();
        EXPECT_EQ(read.tooLarge(), !c.read);
        EXPECT_EQ(read.bytes.has_value(), c.read);
        if (c.read) {
            EXPECT_EQ(read.bytes->size(), c.offered);
        } else {
            EXPECT_EQ(read.reason, platform::kFileTooLarge);
            EXPECT_EQ(read.size, std::nullopt) << "a pipe's length is not known";
        }
        // Applies to the 4 * kLimit case alone. The count includes bytes the pipe had buffered but
        // nobody read, so it can pass the limit a little, and twice the limit leaves room for
        // that.
        if (c.offered > 2 * kLimit) {
            EXPECT_LT(written, 2 * kLimit) << "the reader went on past the limit";
        }
    }
}

TEST(Files, AFifoIsWrittenStraightIntoAndStaysAFifo)
{
    ScriptedPlatform machine;
    const fs::path fifo = machine.directory() / "PIPE.TXT";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);

    // More than a pipe holds, so the writer has to wait for the reader.
    std::string bytes;
    for (int line = 0; bytes.size() < (300u << 10); ++line) bytes += std::to_string(line) + "\r\n";
    // Has to be open before the write, since a FIFO without a reader is refused, as the next test
    // shows.
    FifoReader reader(fifo);
    ASSERT_TRUE(reader.opened());
    machine.files.write("pipe.txt", bytes);
    // bytes() waits for the reader thread, which ends once the writer has closed the FIFO.
    EXPECT_EQ(reader.bytes(), bytes);
    EXPECT_TRUE(S_ISFIFO(statusOf(fifo).st_mode));
    EXPECT_EQ(entries(machine.directory()), std::set<std::string>{"PIPE.TXT"});
}

TEST(Files, AFifoWithoutAReaderFailsInsteadOfWaiting)
{
    ScriptedPlatform machine;
    const fs::path fifo = machine.directory() / "PIPE.TXT";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    try {
        machine.files.write("PIPE.TXT", "NEW");
        ADD_FAILURE() << "written without a reader";
    } catch (const IoError& error) {
        // ENXIO is what a non-blocking open for writing gives when no one has the FIFO open for
        // reading. A blocking open would wait instead.
        EXPECT_EQ(error.reason(), std::strerror(ENXIO));
    }

    // A reader that takes nothing: the write gives up after a while.
    const int idle = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(idle, 0);
    auto out = machine.files.openOutput("PIPE.TXT");
    // 1 << 20 is 1048576 bytes, more than the pipe takes by default, so with an idle reader the
    // output can't be finished. The error is expected from close(), where the bytes are delivered.
    out->write(std::string(1 << 20, 'x'));
    try {
        out->close();
        ADD_FAILURE() << "a megabyte went into a pipe no one reads";
    } catch (const IoError& error) {
        EXPECT_EQ(error.reason(), std::strerror(ETIMEDOUT));
    }
    ::close(idle);

    // A reader that goes away costs an error, not the program.
    const int leaving = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(leaving, 0);
    auto broken = machine.files.openOutput("PIPE.TXT");
    // The reader is still there for the open and this write, and leaves just before close(). That
    // makes the failure EPIPE rather than the ENXIO of a refused open.
    broken->write("NEW");
    ::close(leaving);
    try {
        broken->close();
        ADD_FAILURE() << "written into a pipe without a reader";
    } catch (const IoError& error) {
        EXPECT_EQ(error.reason(), std::strerror(EPIPE));
    }
    EXPECT_TRUE(S_ISFIFO(statusOf(fifo).st_mode));
    EXPECT_EQ(entries(machine.directory()), std::set<std::string>{"PIPE.TXT"});
}

TEST(Files, ADeviceIsWrittenStraightIntoAndStaysADevice)
{
    ScriptedPlatform machine;
    const fs::path device = machine.directory() / "NULL.TXT";
    // Major 1, minor 3 is the null device on Linux, so whatever is written to it disappears and
    // only the node itself can be checked.
    const dev_t nullDevice = makedev(1, 3);
    if (::mknod(device.c_str(), S_IFCHR | 0666, nullDevice) != 0)
        GTEST_SKIP() << "cannot make a device node here: " << std::strerror(errno);
    // Making the node isn't enough: a file system mounted without device support refuses to open
    // it, and the test is then skipped rather than failed.
    const int probe = ::open(device.c_str(), O_WRONLY | O_CLOEXEC);
    if (probe < 0) GTEST_SKIP() << "device nodes cannot be opened here: " << std::strerror(errno);
    ::close(probe);

    machine.files.write("null.txt", "NEW");
    auto out = machine.devices.openOutput("NULL.TXT");
    out->write("REPORT");
    out->close();
    const struct stat status = statusOf(device);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
    // The same device number shows that the node was written into and not replaced by another one,
    // through files as well as through devices.
    EXPECT_EQ(status.st_rdev, nullDevice);
    EXPECT_EQ(entries(machine.directory()), std::set<std::string>{"NULL.TXT"});
}

}  // namespace
