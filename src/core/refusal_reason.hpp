#pragma once

#include <cstddef>
#include <string_view>

#include "core/screen_text.hpp"
#include "platform/console.hpp"

namespace core {

// Why an answer to a plain question was refused, at (24, 3) below the
// question, until the next answer comes.
class RefusalReason {
public:
    explicit RefusalReason(platform::Console& console) : console_(console) {}

    void show(std::string_view reason)
    {
        clear();
        printAt(console_, 24, 3, reason);
        shown_ = reason.size();
    }
    void clear()
    {
        if (shown_ > 0) blank(console_, 24, 3, static_cast<int>(shown_));
        shown_ = 0;
    }

private:
    platform::Console& console_;
    std::size_t shown_ = 0;
};

}  // namespace core
