#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <utility>

namespace support {

// Runs `step` on a thread of its own and waits for it up to `limit`: true
// when it ended by itself. A step still running then is waiting for a writer
// to the FIFO; the FIFO gets one that leaves at once, so the step reads the
// end of the data and the test goes on to report the hang instead of hanging.
template <typename Step>
bool endsWithoutAWriter(const std::filesystem::path& fifo, Step&& step,
                        std::chrono::seconds limit = std::chrono::seconds(10))
{
    std::future<void> done = std::async(std::launch::async, std::forward<Step>(step));
    if (done.wait_for(limit) == std::future_status::ready) {
        done.get();
        return true;
    }
    while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) ::close(writer);
    }
    done.get();
    return false;
}

}  // namespace support
