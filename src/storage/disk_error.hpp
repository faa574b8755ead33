#pragma once

#include "core/session.hpp"

namespace storage {

// Shows the disk-error message on row 23 and waits for a key: true to try the
// failed step again, false when the user pressed Esc to give up.
bool diskErrorRetry(platform::Console& console);

// Runs `step` until it succeeds or the user gives up at the disk-error
// message; true when it succeeded.
template <typename Step>
bool withDiskRetry(platform::Console& console, Step&& step)
{
    for (;;) {
        try {
            step();
            return true;
        } catch (const platform::IoError&) {
            if (!diskErrorRetry(console)) return false;
        }
    }
}

}  // namespace storage
