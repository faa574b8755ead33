/*
 * Abstract source of the date and time as text, for implementations to supply.
 */
#pragma once

#include <string>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::string dateText() const = 0;  // mm-dd-yyyy
    virtual std::string timeText() const = 0;  // hh:mm:ss
};

}  // namespace platform
