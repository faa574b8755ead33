#include "platform/file_sink.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/broken_pipe_ignored.hpp"
#include "platform/write_all.hpp"
#include "platform/io_error.hpp"

namespace platform {

namespace {

namespace fs = std::filesystem;

// A new file gets the permissions of any newly created file (0666 less the
// umask); a replacement starts private and then takes the mode of the file it
// replaces.
constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kReplacementMode = 0600;

// As many links as the system itself follows in one name.
constexpr int kMostLinksFollowed = 40;

// The file a name stands for: every symbolic link of the chain followed, the
// last one possibly dangling (the file it names is then created). Nothing on a
// loop of links.
std::optional<fs::path> followLinks(fs::path path)
{
    for (int followed = 0; followed <= kMostLinksFollowed; ++followed) {
        // Anything but a link ends the chain; opening it says what is wrong.
        std::error_code notALink;
        const fs::path next = fs::read_symlink(path, notALink);
        if (notALink) return path;
        // A relative link names a file beside the link, not beside the program.
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return std::nullopt;
}

// Editors refuse a file that no one may write rather than replace it, and so
// does this, for root too (who may write anything): the mode says what the
// file's owner meant. 0, or the errno of the refusal.
int writeRefusal(const fs::path& file, const struct stat& existing)
{
    if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
    if (::access(file.c_str(), W_OK) != 0) return errno;
    return 0;
}

// Short and of one length whatever the target's name, so that every name the
// file system takes can be written; unique within this process by the counter
// and among processes by the pid. A leftover from a crashed run with the same
// pid only costs another attempt.
fs::path temporaryName(const fs::path& directory)
{
    static unsigned serial = 0;
    char name[32];
    std::snprintf(name, sizeof name, ".orvantis-%08x-%08x.tmp", static_cast<unsigned>(::getpid()),
                  ++serial);
    return directory / name;
}

int createExclusive(const fs::path& directory, mode_t mode, fs::path& created)
{
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        created = temporaryName(directory);
        const int descriptor =
            ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (descriptor >= 0 || errno != EEXIST) return descriptor;
    }
    return -1;
}

// The replacement takes the place of the file, so it takes its owner and mode
// as well, as far as the system lets it.
void keepOwnerAndMode(int descriptor, const struct stat& previous)
{
    if (::fchown(descriptor, previous.st_uid, previous.st_gid) != 0) {
        // Only root may give a file away; the replacement stays the writer's.
    }
    ::fchmod(descriptor, previous.st_mode & 07777);
}

// Room for all the new bytes before the first old one is overwritten, so a
// full disk leaves the old contents; a file system that cannot reserve space
// finds out while writing.
int reserve(int descriptor, std::size_t size)
{
    if (size == 0) return 0;
    while (::fallocate(descriptor, 0, 0, static_cast<off_t>(size)) != 0) {
        if (errno == EOPNOTSUPP) return 0;
        if (errno != EINTR) return errno;
    }
    return 0;
}

// The file cut to the bytes just written. 0 on success, else the errno.
int cutTo(int descriptor, std::size_t size)
{
    while (::ftruncate(descriptor, static_cast<off_t>(size)) != 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

// Another writer of the same file (another program, or this one through
// another sink) rewrites it in place as well, and a truncate of one inside
// the other's write would tear it: each waits for an exclusive lock on the
// file, held until its descriptor is closed. 0 once held, else the errno.
int lockExclusive(int descriptor)
{
    while (::flock(descriptor, LOCK_EX) != 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

// Makes the rename itself durable; the file is already complete without it.
void syncDirectory(const fs::path& directory)
{
    const int descriptor =
        ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

}  // namespace

FileSink::FileSink(fs::path target, Durability durability)
    : name_(target.filename().string()), durability_(durability)
{
    if (name_.empty() || name_ == "." || name_ == "..") {
        // A name ending in a slash or a dot names a folder, if anything.
        struct stat named {};
        const bool folder = ::stat(target.c_str(), &named) == 0 && S_ISDIR(named.st_mode);
        throw IoError(folder ? "cannot write into a folder" : "no file name given",
                      folder ? EISDIR : ENOENT);
    }
    std::optional<fs::path> file = followLinks(std::move(target));
    if (!file) fail("cannot open", ELOOP);
    target_ = std::move(*file);
    struct stat existing {};
    if (::stat(target_.c_str(), &existing) == 0) {
        openExisting(existing);
    } else if (errno == ENOENT) {
        createReplacement(kNewFileMode);
    } else {
        fail("cannot open", errno);
    }
}

FileSink::~FileSink()
{
    abandon();
}

void FileSink::openExisting(const struct stat& existing)
{
    if (const int refused = writeRefusal(target_, existing); refused != 0) {
        fail("cannot write", refused);
    }
    const bool regular = S_ISREG(existing.st_mode);
    if (regular && existing.st_nlink > 1) {
        openInPlace(Way::InPlace, O_WRONLY);
    } else if (S_ISDIR(existing.st_mode)) {
        fail("cannot write", EISDIR);
    } else if (regular) {
        createReplacement(kReplacementMode);
        keepOwnerAndMode(descriptor_, existing);
    } else {
        // Without a reader a FIFO refuses at once instead of waiting for one.
        openInPlace(Way::Direct, O_WRONLY | O_NONBLOCK | O_NOCTTY);
    }
}

void FileSink::openInPlace(Way way, int flags)
{
    way_ = way;
    descriptor_ = ::open(target_.c_str(), flags | O_CLOEXEC);
    if (descriptor_ < 0) fail("cannot open", errno);
}

void FileSink::createReplacement(mode_t mode)
{
    way_ = Way::Replace;
    descriptor_ = createExclusive(target_.parent_path(), mode, temporary_);
    if (descriptor_ < 0) {
        const int error = errno;
        temporary_.clear();
        fail("cannot create", error);
    }
}

// Closing again after a failure fails again: the bytes are gone.
void FileSink::close()
{
    if (finished_) return;
    if (descriptor_ < 0) throw IoError("cannot write " + name_, failure_);
    switch (way_) {
        case Way::Replace:
            replaceTarget();
            break;
        case Way::InPlace:
            rewriteInPlace();
            break;
        case Way::Direct:
            writeThrough();
            break;
    }
    finished_ = true;
}

void FileSink::replaceTarget()
{
    if (const int error = writeAll(descriptor_, pending_); error != 0) fail("cannot write", error);
    flush();
    if (::close(std::exchange(descriptor_, -1)) != 0) fail("cannot write", errno);
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) fail("cannot replace", errno);
    temporary_.clear();
    if (durability_ == Durability::Lasting) syncDirectory(target_.parent_path());
}

// Under the lock from before the reservation, the first change of the file,
// until the close: the reservation, the bytes from the start, the cut to
// their length and, for a lasting file, the flush.
void FileSink::rewriteInPlace()
{
    if (const int error = lockExclusive(descriptor_); error != 0) fail("cannot write", error);
    if (const int error = reserve(descriptor_, pending_.size()); error != 0) {
        fail("cannot write", error);
    }
    if (const int error = writeAll(descriptor_, pending_); error != 0) fail("cannot write", error);
    if (const int error = cutTo(descriptor_, pending_.size()); error != 0) {
        fail("cannot write", error);
    }
    flush();
    if (::close(std::exchange(descriptor_, -1)) != 0) fail("cannot write", errno);
}

// The written bytes onto the disk, for a lasting file.
void FileSink::flush()
{
    if (durability_ == Durability::Scratch) return;
    if (::fsync(descriptor_) != 0) fail("cannot write", errno);
}

void FileSink::writeThrough()
{
    const BrokenPipeIgnored guard;
    if (const int error = writeAll(descriptor_, pending_); error != 0) fail("cannot write", error);
    if (::close(std::exchange(descriptor_, -1)) != 0) fail("cannot write", errno);
}

void FileSink::fail(const char* doing, int error)
{
    abandon();
    failure_ = error;
    throw IoError(std::string(doing) + " " + name_ + ": " + std::strerror(error), error);
}

void FileSink::abandon()
{
    if (descriptor_ >= 0) ::close(std::exchange(descriptor_, -1));
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

}  // namespace platform
