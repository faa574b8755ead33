#pragma once

#include <string_view>

#include "platform/io_error.hpp"

namespace platform {

// An output channel: the screen, the printer or a disk file.
class OutputSink {
public:
    virtual ~OutputSink() = default;
    // Formatted text, written as it is (wrapping at the device width, if any).
    virtual void write(std::string_view text) = 0;
    // An unformatted item: on a device with a width it starts a new line when
    // it does not fit in the rest of the current one.
    virtual void writeItem(std::string_view item) = 0;
    virtual void lineEnd() = 0;
    // The printer's line width; other devices ignore it.
    virtual void setWidth(int columns) { (void)columns; }
    // Completes the output: a disk file takes its place, a print job is
    // spooled. Throws IoError. An output destroyed without close() leaves any
    // previous file untouched.
    virtual void close() = 0;
};

}  // namespace platform
