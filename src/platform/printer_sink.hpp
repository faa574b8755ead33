#pragma once

#include <string>
#include <string_view>

#include "platform/output_sink.hpp"
#include "platform/printer.hpp"

namespace platform {

// The printer opened as a file: it keeps the whole job and spools it on close,
// breaking lines at the printer's width as the paper would.
class PrinterSink : public OutputSink {
public:
    explicit PrinterSink(Printer& printer) : printer_(printer) {}

    void write(std::string_view text) override;
    void writeItem(std::string_view item) override;
    void lineEnd() override;
    void setWidth(int columns) override;
    // Throws IoError when the printer refuses the job.
    void close() override;

private:
    static constexpr int kDefaultWidth = 80;

    Printer& printer_;
    std::string job_;
    int width_ = kDefaultWidth;
    int column_ = 0;  // characters already on the current line
};

}  // namespace platform
