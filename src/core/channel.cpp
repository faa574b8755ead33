#include "core/channel.hpp"

#include <utility>

#include "platform/io_error.hpp"

namespace core {

platform::OutputSink& Channel::open(platform::Devices& devices, std::string_view name)
{
    closeQuietly();
    output_ = devices.openOutput(name);
    return *output_;
}

Channel& Channel::operator=(std::unique_ptr<platform::OutputSink> output)
{
    closeQuietly();
    output_ = std::move(output);
    return *this;
}

// Taken off the channel first, so that a failed close leaves it empty.
void Channel::close()
{
    if (!output_) return;
    const std::unique_ptr<platform::OutputSink> closing = std::move(output_);
    closing->close();
}

void Channel::closeQuietly()
{
    try {
        close();
    } catch (const platform::IoError&) {
        // The command that wrote the output answered for it.
    }
}

void Channel::abandon()
{
    output_.reset();
}

}  // namespace core
