#pragma once

#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/virtual_screen.hpp"

namespace platform {

// A failure of the outside world: a file that cannot be written, a printer
// that refuses the job. Commands show their message for it.
class IoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // `systemError` is the errno the system gave for the failure.
    IoError(const std::string& what, int systemError)
        : std::runtime_error(what), systemError_(systemError)
    {
    }

    // The system's own words for the failure (its strerror text), for a
    // message that stands for many failures; empty when the system gave none.
    std::string reason() const { return systemError_ == 0 ? "" : std::strerror(systemError_); }

private:
    int systemError_ = 0;
};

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

// The PC printer: a job holds the bytes that printer would be sent, lines
// ended by CR LF and, at the start, character 15 where condensed print is wanted.
class Printer {
public:
    virtual ~Printer() = default;
    // Sends one whole job; throws IoError when it cannot be printed.
    virtual void printJob(const std::string& bytes) = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::string dateText() const = 0;  // mm-dd-yyyy
    virtual std::string timeText() const = 0;  // hh:mm:ss
};

// Disk files by the names the user types. A drive prefix ("A:" .. "Z:") names
// the working directory; a name that does not exist exactly is looked up
// without regard to case. A write goes to the file a symbolic link names and
// never leaves a half-written file in place of a whole one (FileSink says how).
class Files {
public:
    explicit Files(std::filesystem::path directory);

    std::filesystem::path resolve(std::string_view name) const;
    // The whole file, or nothing when it cannot be opened.
    std::optional<std::string> read(std::string_view name) const;
    // Writes the file as a whole; throws IoError and keeps the old file on failure.
    void write(std::string_view name, std::string_view bytes) const;
    // An output that writes the file when closed; throws IoError when the
    // file cannot be opened or its replacement created.
    std::unique_ptr<OutputSink> openOutput(std::string_view name) const;
    // Deletes the file; false when that failed.
    bool remove(std::string_view name) const;

private:
    std::filesystem::path directory_;
};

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
