#pragma once

#include <string>

#include "platform/clock.hpp"

namespace platform {

// The local date and time of day, as the report heading shows them.
class SystemClock : public Clock {
public:
    std::string dateText() const override;  // mm-dd-yyyy
    std::string timeText() const override;  // hh:mm:ss
};

}  // namespace platform
