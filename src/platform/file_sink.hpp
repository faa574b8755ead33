#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/devices.hpp"

namespace platform {

// A disk file that takes the place of its target only when it is complete: the
// bytes go to a fresh file beside the target, which close() renames over it,
// so a failed or abandoned write leaves the previous file as it was.
class FileSink : public OutputSink {
public:
    // Throws IoError when the file beside the target cannot be created.
    explicit FileSink(std::filesystem::path target);
    ~FileSink() override;
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;

    void write(std::string_view text) override { pending_.append(text); }
    void writeItem(std::string_view item) override { pending_.append(item); }
    void lineEnd() override { pending_.append("\r\n"); }
    void close() override;

private:
    [[noreturn]] void fail(const char* doing, int error);
    void abandon();

    std::filesystem::path target_;
    std::filesystem::path temporary_;  // empty once renamed or removed
    int descriptor_ = -1;
    std::string pending_;
    bool replaced_ = false;
};

}  // namespace platform
