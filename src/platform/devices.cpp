#include "platform/devices.hpp"

#include <algorithm>

#include "platform/printer_sink.hpp"
#include "platform/screen_sink.hpp"

namespace platform {

namespace {

bool sameIgnoringCase(std::string_view name, std::string_view device)
{
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    return name.size() == device.size() &&
           std::equal(name.begin(), name.end(), device.begin(),
                      [&](char a, char b) { return upper(a) == b; });
}

}  // namespace

std::unique_ptr<OutputSink> Devices::openOutput(std::string_view name)
{
    if (sameIgnoringCase(name, "SCRN:")) return std::make_unique<ScreenSink>(screen_);
    if (sameIgnoringCase(name, "LPT1:")) return std::make_unique<PrinterSink>(printer_);
    return files_.openOutput(name);
}

}  // namespace platform
