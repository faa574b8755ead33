/*
 * Pushes a whole buffer through write, carrying on after short writes and interrupted calls, and
 * sleeps in poll while a non-blocking descriptor is full.
 */
#include "platform/write_all.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/broken_pipe_ignored.hpp"

namespace platform {

namespace {

// How long a device or FIFO may refuse every byte before the write fails.
constexpr int kStalledWriteMilliseconds = 5000;

bool writableSoon(int descriptor)
{
    pollfd ready{descriptor, POLLOUT, 0};
    int count = 0;
    do {
        count = ::poll(&ready, 1, kStalledWriteMilliseconds);
    } while (count < 0 && errno == EINTR);
    return count > 0;
}

}  // namespace

int writeAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && errno == EAGAIN) {
            // The wait starts afresh at each refusal, so a slow reader that takes some bytes in
            // time is not cut off.
            if (!writableSoon(descriptor)) return ETIMEDOUT;
            continue;
        }
        if (written < 0) return errno;
        // Bytes remain here, so going round again after a zero could loop forever.
        if (written == 0) return ENOSPC;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

int writeStandardOutput(std::string_view bytes)
{
    const BrokenPipeIgnored brokenPipe;
    return writeAll(STDOUT_FILENO, bytes);
}

}  // namespace platform
