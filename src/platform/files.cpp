#include "platform/files.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>

#include "platform/ascii_case.hpp"
#include "platform/file_sink.hpp"

namespace platform {

namespace {

namespace fs = std::filesystem;

// "A:" .. "Z:" meant a disk drive; here every drive is the working directory.
std::string_view withoutDrive(std::string_view name)
{
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const bool drive = name.size() >= 2 && isLetter(name[0]) && name[1] == ':';
    return drive ? name.substr(2) : name;
}

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), asciiLower);
    return text;
}

bool isPresent(const fs::path& path)
{
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

// The editors upper-case every typed name while files made elsewhere are often
// lower case. Of several matches the smallest name wins, so the choice does not
// depend on the order of the directory.
std::optional<fs::path> matchIgnoringCase(const fs::path& path)
{
    const std::string wanted = lowered(path.filename().string());
    const fs::path parent = path.parent_path();
    std::optional<fs::path> best;
    std::error_code error;
    for (fs::directory_iterator entry(parent.empty() ? "." : parent, error), end;
         !error && entry != end; entry.increment(error)) {
        const fs::path candidate = parent / entry->path().filename();
        if (lowered(candidate.filename().string()) == wanted && (!best || candidate < *best)) {
            best = candidate;
        }
    }
    return best;
}

}  // namespace

Files::Files(std::filesystem::path directory) : directory_(std::move(directory)) {}

std::filesystem::path Files::resolve(std::string_view name) const
{
    const fs::path exact = directory_ / fs::path(std::string(withoutDrive(name)));
    if (isPresent(exact)) return exact;
    return matchIgnoringCase(exact).value_or(exact);
}

std::optional<std::string> Files::read(std::string_view name) const
{
    const fs::path path = resolve(name);
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) return std::nullopt;
    return bytes;
}

void Files::write(std::string_view name, std::string_view bytes) const
{
    FileSink out(resolve(name));
    out.write(bytes);
    out.close();
}

std::unique_ptr<OutputSink> Files::openOutput(std::string_view name) const
{
    return std::make_unique<FileSink>(resolve(name));
}

PathRead readPath(const std::filesystem::path& path)
{
    std::error_code error;
    if (fs::is_directory(path, error)) return {std::nullopt, EISDIR};
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, errno != 0 ? errno : ENOENT};
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) return {std::nullopt, errno != 0 ? errno : EIO};
    return {std::move(bytes), 0};
}

bool Files::remove(std::string_view name) const
{
    return ::unlink(resolve(name).c_str()) == 0;
}

}  // namespace platform
