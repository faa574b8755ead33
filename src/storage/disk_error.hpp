#pragma once

#include <string_view>

#include "core/session.hpp"

namespace storage {

// Shows the disk-error message on row 23 and the system's reason for the
// failure below it, and waits for a key: true to try the failed step again,
// false when the user pressed Esc to give up.
bool diskErrorRetry(platform::Console& console, std::string_view reason);

// Blanks the reason on row 24; wherever the message on row 23 is cleared, the
// reason goes with it.
void clearDiskErrorReason(platform::Console& console);

// Runs `step` until it succeeds or the user gives up at the disk-error
// message; true when it succeeded.
template <typename Step>
bool withDiskRetry(platform::Console& console, Step&& step)
{
    for (;;) {
        try {
            step();
            return true;
        } catch (const platform::IoError& error) {
            if (!diskErrorRetry(console, error.reason())) return false;
        }
    }
}

}  // namespace storage
