/*
 * Turns an output name into a sink, trying the device names before the disk.
 */
#include "platform/devices.hpp"

#include "platform/ascii_case.hpp"
#include "platform/printer_sink.hpp"
#include "platform/screen_sink.hpp"

namespace platform {

std::unique_ptr<OutputSink> Devices::openOutput(std::string_view name)
{
    if (sameIgnoringAsciiCase(name, "SCRN:")) return std::make_unique<ScreenSink>(screen_);
    if (sameIgnoringAsciiCase(name, "LPT1:")) return std::make_unique<PrinterSink>(printer_);
    // A name without its colon, such as LPT1, also lands here as a disk file.
    return files_.openOutput(name);
}

}  // namespace platform
