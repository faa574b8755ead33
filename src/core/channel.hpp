#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/devices.hpp"
#include "platform/output_sink.hpp"

namespace core {

// A numbered output channel: a listing or a report goes to the screen, the
// printer or a disk file through one, and stays on it until it is closed.
//
// One rule for a failure to close: close() throws it for the command that
// closes on purpose to report, while open() over an output left open, and
// closeQuietly() on the ways out, drop it; the command that wrote that output
// answered for it. After any close, failed or not, the channel is empty, so a
// failure is met once.
class Channel {
public:
    Channel() = default;
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    // Closes quietly what was left open, then opens `name` on the devices.
    // Throws platform::IoError when it cannot be opened; the channel is then empty.
    platform::OutputSink& open(platform::Devices& devices, std::string_view name);
    // Puts an output opened elsewhere on the channel, closing quietly what was
    // left open.
    Channel& operator=(std::unique_ptr<platform::OutputSink> output);

    // Completes the output (the file takes its place, the job is spooled).
    // Throws platform::IoError. Nothing happens on an empty channel.
    void close();
    // As close(), but a failure is dropped.
    void closeQuietly();
    // Gives up the output without completing it: a disk file keeps what it held.
    void abandon();

    explicit operator bool() const { return output_ != nullptr; }
    bool operator==(std::nullptr_t) const { return output_ == nullptr; }
    platform::OutputSink& operator*() const { return *output_; }
    platform::OutputSink* operator->() const { return output_.get(); }

private:
    std::unique_ptr<platform::OutputSink> output_;
};

}  // namespace core
