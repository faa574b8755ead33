#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/io_error.hpp"
#include "platform/output_sink.hpp"

namespace platform {

struct PathRead;

// The largest file a read takes, in bytes; a larger one is refused before
// anything is held for it. A full matrix file (240 entries, 10000
// coefficients, the 6x5 text block, every text at the 255 characters a reader
// keeps) is under 250 KB and a full spreadsheet file under 400 KB; the rest is
// room for texts that are longer in a file than they are kept. Every file the
// program reads comes through here, and this layer cannot see the record's
// capacities, so the limit is named here rather than beside them.
inline constexpr std::uintmax_t kFileReadLimit = 64 * 1024 * 1024;

// Disk files by the names the user types. A drive prefix ("A:" .. "Z:") names
// the working directory; a name that does not exist exactly is looked up
// without regard to case. A write goes to the file a symbolic link names and
// never leaves a half-written file in place of a whole one (FileSink says how).
class Files {
public:
    explicit Files(std::filesystem::path directory);

    std::filesystem::path resolve(std::string_view name) const;
    // The whole file, or nothing when it cannot be opened, is not a regular
    // file (a directory, a FIFO, a device) or is larger than kFileReadLimit;
    // never waits for a writer.
    std::optional<std::string> read(std::string_view name) const;
    // The same read, with the reason when it fails.
    PathRead tryRead(std::string_view name) const;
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

// The reason a name that is there but is no regular file (a FIFO, a device,
// a socket) is not read.
inline constexpr std::string_view kNotRegularFile = "not a regular file";
// The reason a file larger than kFileReadLimit is not read.
inline constexpr std::string_view kFileTooLarge = "file too large";

// A file named by a path used as given (a name from the command line), read
// as Files::read reads one, except that a pipe is read too (a FIFO, the shell's
// <(command), /dev/stdin from a pipe); one with no writer reads as empty. A
// pipe is read until it ends or has given more than kFileReadLimit bytes.
struct PathRead {
    std::optional<std::string> bytes;  // nothing when it could not be read
    std::string reason;  // the failure as the system words it, kNotRegularFile or kFileTooLarge
    // Refused for its size (the system's own words for EFBIG are
    // capitalised, "File too large").
    bool tooLarge() const { return reason == kFileTooLarge; }
    // The length of a file too large, where the system tells it: a regular
    // file's; a pipe's is not known, only that it gave more than the limit.
    std::optional<std::uintmax_t> size;
};
PathRead readPath(const std::filesystem::path& path);

// True when both paths name one existing file, links followed: the same
// device and inode, however each path is spelled.
bool sameFile(const std::filesystem::path& first, const std::filesystem::path& second);

}  // namespace platform
