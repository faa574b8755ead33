#pragma once

#include "platform/output_sink.hpp"
#include "platform/virtual_screen.hpp"

namespace platform {

// The screen opened as a file: output lands at the cursor, as if printed.
class ScreenSink : public OutputSink {
public:
    explicit ScreenSink(VirtualScreen& screen) : screen_(screen) {}

    void write(std::string_view text) override { screen_.put(text); }
    void writeItem(std::string_view item) override { screen_.print(item); }
    void lineEnd() override { screen_.lineEnd(); }
    void close() override {}

private:
    VirtualScreen& screen_;
};

}  // namespace platform
