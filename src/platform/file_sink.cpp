#include "platform/file_sink.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace platform {

namespace {

// Unique within this process by the counter and among processes by the pid; a
// leftover from a crashed run with the same pid only costs another attempt.
std::filesystem::path temporaryName(const std::filesystem::path& target)
{
    static unsigned serial = 0;
    return target.parent_path() /
           ("." + target.filename().string() + "." + std::to_string(::getpid()) + "-" +
            std::to_string(++serial) + ".tmp");
}

// The new file gets the permissions of any newly created file (0666 less the umask).
int createExclusive(const std::filesystem::path& target, std::filesystem::path& created)
{
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        created = temporaryName(target);
        const int descriptor =
            ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST) return descriptor;
    }
    return -1;
}

// 0 on success, else the errno of the failure.
int writeAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        if (written == 0) return ENOSPC;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// Makes the rename itself durable; the file is already complete without it.
void syncDirectory(const std::filesystem::path& directory)
{
    const int descriptor =
        ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

}  // namespace

FileSink::FileSink(std::filesystem::path target) : target_(std::move(target))
{
    if (target_.filename().empty()) throw IoError("no file name given");
    descriptor_ = createExclusive(target_, temporary_);
    if (descriptor_ < 0) {
        const int error = errno;
        temporary_.clear();
        fail("cannot create", error);
    }
}

FileSink::~FileSink()
{
    abandon();
}

// Closing again after a failure fails again: the bytes are gone.
void FileSink::close()
{
    if (replaced_) return;
    if (temporary_.empty()) throw IoError("cannot write " + target_.filename().string());
    if (const int error = writeAll(descriptor_, pending_); error != 0) fail("cannot write", error);
    if (::fsync(descriptor_) != 0) fail("cannot write", errno);
    if (::close(std::exchange(descriptor_, -1)) != 0) fail("cannot write", errno);
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) fail("cannot replace", errno);
    temporary_.clear();
    replaced_ = true;
    syncDirectory(target_.parent_path());
}

void FileSink::fail(const char* doing, int error)
{
    abandon();
    throw IoError(std::string(doing) + " " + target_.filename().string() + ": " +
                  std::strerror(error));
}

void FileSink::abandon()
{
    if (descriptor_ >= 0) ::close(std::exchange(descriptor_, -1));
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

}  // namespace platform
