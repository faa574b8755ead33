#pragma once

#include <cstddef>
#include <string_view>

#include "platform/console.hpp"
#include "platform/io_error.hpp"

namespace core {

// "TOUCH ANY KEY TO CONTINUE" at (row, 20) with the cursor hidden; waits for a
// key and clears the screen, after which the caller returns to the menu.
void continuePrompt(platform::Console& console, int row = 23);

// "TOUCH ANY KEY WHEN READY" at (23, 3), for the user to make the printer or
// disk ready; waits for a key and clears the screen.
void readyPrompt(platform::Console& console);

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

// Why an answer to a plain question was refused, at (24, 3) below the
// question, until the next answer comes.
class RefusalReason {
public:
    explicit RefusalReason(platform::Console& console) : console_(console) {}

    void show(std::string_view reason);
    void clear();

private:
    platform::Console& console_;
    std::size_t shown_ = 0;
};

}  // namespace core
