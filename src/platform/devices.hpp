#pragma once

#include <memory>
#include <string_view>

#include "platform/clock.hpp"
#include "platform/files.hpp"
#include "platform/output_sink.hpp"
#include "platform/printer.hpp"
#include "platform/virtual_screen.hpp"

namespace platform {

// The named devices and files: "SCRN:" the screen, "LPT1:" the printer,
// anything else a disk file.
class Devices {
public:
    Devices(VirtualScreen& screen, Files& files, Printer& printer, Clock& clock)
        : screen_(screen), files_(files), printer_(printer), clock_(clock)
    {
    }

    std::unique_ptr<OutputSink> openOutput(std::string_view name);
    Files& files() { return files_; }
    const Clock& clock() const { return clock_; }

private:
    VirtualScreen& screen_;
    Files& files_;
    Printer& printer_;
    Clock& clock_;
};

}  // namespace platform
