#pragma once

#include <cstring>
#include <stdexcept>
#include <string>

namespace platform {

// A failure of the outside world: a file that cannot be written, a printer
// that refuses the job. Commands show their message for it.
class IoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // `systemError` is the errno the system gave for the failure.
    IoError(const std::string& what, int systemError)
        : std::runtime_error(what), systemError_(systemError)
    {
    }

    // The system's own words for the failure (its strerror text), for a
    // message that stands for many failures; empty when the system gave none.
    std::string reason() const { return systemError_ == 0 ? "" : std::strerror(systemError_); }

private:
    int systemError_ = 0;
};

}  // namespace platform
