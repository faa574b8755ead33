#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/output_sink.hpp"

namespace platform {

// An output to a name on disk, written when closed. A symbolic link is
// followed to the file it names, so the link stays and its target gets the
// bytes. How that file is written depends on what it is:
// - a regular file (or none yet): the bytes go to a fresh file beside it, which
//   close() renames over it with its mode kept, so a failed or abandoned write
//   leaves the previous file as it was;
// - a regular file with more than one hard link: rewritten in place, so every
//   link sees the new bytes, under an exclusive lock (flock) on the file, so
//   that two writers at once take turns instead of tearing it;
// - anything else (a device, a FIFO): written straight into, never replaced.
// A file that has no write permission bit at all is refused, even for root.
//
// A lasting file is on the disk when close() returns: its bytes and its
// rename are flushed. A scratch file, a working copy that the program reads
// back and rewrites each time it needs it, is written and renamed the same way
// but not flushed: the system writes it out when it sees fit.
enum class Durability { Lasting, Scratch };

class FileSink : public OutputSink {
public:
    // Throws IoError when the file cannot be opened or its replacement created.
    explicit FileSink(std::filesystem::path target, Durability durability = Durability::Lasting);
    ~FileSink() override;
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;

    void write(std::string_view text) override { pending_.append(text); }
    void writeItem(std::string_view item) override { pending_.append(item); }
    void lineEnd() override { pending_.append("\r\n"); }
    void close() override;

private:
    enum class Way { Replace, InPlace, Direct };

    void openExisting(const struct stat& existing);
    void openInPlace(Way way, int flags);
    void createReplacement(mode_t mode);
    void replaceTarget();
    void rewriteInPlace();
    void writeThrough();
    void flush();
    [[noreturn]] void fail(const char* doing, int error);
    void abandon();

    std::string name_;                 // as given, for the messages
    std::filesystem::path target_;     // the file itself, links followed
    std::filesystem::path temporary_;  // the replacement until renamed or removed
    Durability durability_;
    Way way_ = Way::Replace;
    int descriptor_ = -1;
    std::string pending_;
    bool finished_ = false;
    int failure_ = 0;  // the errno of the failure that lost the bytes
};

}  // namespace platform
