#include "platform/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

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

// Closes the descriptor it holds when it goes.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

// What a read takes besides regular files.
enum class Pipes { Refused, Read };

PathRead cannotRead(std::string_view reason)
{
    PathRead read;
    read.reason = reason;
    return read;
}

PathRead tooLarge(std::optional<std::uintmax_t> size)
{
    PathRead read = cannotRead(kFileTooLarge);
    read.size = size;
    return read;
}

// The whole of a regular file, or of a pipe where `pipes` lets one be read.
// The file is opened without waiting, so that a FIFO with no writer or a
// device cannot hold the program, and anything else is refused before a byte
// is read. A pipe is then read as it comes, to its end: one with no writer
// has nothing in it and ends at once. Nothing past kFileReadLimit is held: a
// regular file is refused by its length, a pipe (or a file that grows while
// it is read) as soon as one byte more than the limit has come.
PathRead readRegularFile(const fs::path& path, Pipes pipes)
{
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) return cannotRead(std::strerror(errno));
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) return cannotRead(std::strerror(errno));
    if (S_ISDIR(status.st_mode)) return cannotRead(std::strerror(EISDIR));
    const bool pipe = S_ISFIFO(status.st_mode) && pipes == Pipes::Read;
    if (!S_ISREG(status.st_mode) && !pipe) return cannotRead(kNotRegularFile);
    const auto length = static_cast<std::uintmax_t>(std::max<off_t>(status.st_size, 0));
    if (!pipe && length > kFileReadLimit) return tooLarge(length);
    if (pipe && ::fcntl(file.get(), F_SETFL, ::fcntl(file.get(), F_GETFL) & ~O_NONBLOCK) != 0) {
        return cannotRead(std::strerror(errno));
    }

    // Sized once from the file's length; a file that grows while it is read
    // is read to its end all the same, within the limit.
    std::string bytes;
    if (!pipe) bytes.reserve(static_cast<std::size_t>(length) + 1);
    char buffer[65536];
    for (;;) {
        const std::size_t room = static_cast<std::size_t>(kFileReadLimit) + 1 - bytes.size();
        const ssize_t got = ::read(file.get(), buffer, std::min(sizeof buffer, room));
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return cannotRead(std::strerror(errno));
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (bytes.size() > kFileReadLimit) return tooLarge(std::nullopt);
    }
    PathRead read;
    read.bytes = std::move(bytes);
    return read;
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
    return tryRead(name).bytes;
}

PathRead Files::tryRead(std::string_view name) const
{
    return readRegularFile(resolve(name), Pipes::Refused);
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
    return readRegularFile(path, Pipes::Read);
}

bool sameFile(const std::filesystem::path& first, const std::filesystem::path& second)
{
    struct stat one {};
    struct stat other {};
    return ::stat(first.c_str(), &one) == 0 && ::stat(second.c_str(), &other) == 0 &&
           one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

bool Files::remove(std::string_view name) const
{
    return ::unlink(resolve(name).c_str()) == 0;
}

}  // namespace platform
