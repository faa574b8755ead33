/*
 * Formats the current local time afresh on each call, so a date and a time asked for separately
 * may straddle midnight.
 */
#include "platform/system_clock.hpp"

#include <ctime>

namespace platform {

namespace {

std::string now(const char* format)
{
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    char text[32];
    // The returned length excludes the terminating null.
    const std::size_t length = std::strftime(text, sizeof text, format, &local);
    return std::string(text, length);
}

}  // namespace

std::string SystemClock::dateText() const
{
    return now("%m-%d-%Y");
}

std::string SystemClock::timeText() const
{
    return now("%H:%M:%S");
}

}  // namespace platform
