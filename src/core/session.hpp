#pragma once

#include "core/channel.hpp"
#include "core/problem.hpp"
#include "platform/console.hpp"
#include "platform/devices.hpp"

namespace core {

// Everything a command works with: the one problem record, the screen and
// keyboard, the devices, and the two file channels (the listing stays open on
// channel 1 until the next listing or matrix file write closes it).
struct Session {
    Session(platform::Console& console, platform::Devices& devices)
        : console(console), devices(devices)
    {
    }

    platform::Console& console;
    platform::Devices& devices;
    Problem problem;
    Channel listingChannel;
    Channel reportChannel;
};

}  // namespace core
