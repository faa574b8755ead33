#include "platform/lp_printer.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/broken_pipe_ignored.hpp"
#include "platform/io_error.hpp"

extern char** environ;

namespace platform {

namespace {

constexpr const char* kNoSpooler = "no print spooler (lp) found";

IoError startFailure(int error)
{
    return IoError(std::string("cannot start lp: ") + std::strerror(error));
}

class Descriptor {
public:
    explicit Descriptor(int value) : value_(value) {}
    ~Descriptor() { close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return value_; }
    void close()
    {
        if (value_ >= 0) ::close(std::exchange(value_, -1));
    }

private:
    int value_;
};

// lp's complaints go to a file rather than a pipe, so lp can never stall on a
// full pipe while the job is still being written to it.
using ErrorFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

ErrorFile makeErrorFile()
{
    ErrorFile file(std::tmpfile(), &std::fclose);
    if (!file || ::fcntl(::fileno(file.get()), F_SETFD, FD_CLOEXEC) != 0) throw startFailure(errno);
    return file;
}

// The job as the spooler takes it. A spooler guesses the format of a job
// from its first bytes and files a control code as binary data (it prints an
// empty page), so the job goes as plain text, and the PC printer's set-up
// request travels as the spooler's own options.
struct SpoolerJob {
    std::string_view text;
    std::vector<std::string> options;
};

// The PC printer's request for condensed print, sent at the start of a job.
constexpr char kCondensedPrint = '\x0F';

// Condensed print is 17 characters and 8 lines to the inch, which fits a
// 132-character line on the width of A4 paper.
SpoolerJob spoolerJob(std::string_view bytes)
{
    SpoolerJob job{bytes, {"-s", "-o", "document-format=text/plain"}};
    if (bytes.starts_with(kCondensedPrint)) {
        job.text.remove_prefix(1);
        job.options.insert(job.options.end(), {"-o", "cpi=17", "-o", "lpi=8"});
    }
    return job;
}

pid_t spawnLp(int jobSource, int errorSink, std::vector<std::string> options)
{
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, jobSource, STDIN_FILENO);
    // The program owns the whole screen: lp's request number must not land on it.
    ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_adddup2(&actions, errorSink, STDERR_FILENO);
    char program[] = "lp";
    std::vector<char*> arguments{program};
    for (std::string& option : options) arguments.push_back(option.data());
    arguments.push_back(nullptr);
    pid_t child = -1;
    const int error = ::posix_spawnp(&child, program, &actions, nullptr, arguments.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (error == ENOENT) throw IoError(kNoSpooler);
    if (error != 0) throw startFailure(error);
    return child;
}

bool sendJob(int descriptor, std::string_view bytes)
{
    const BrokenPipeIgnored guard;
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

int waitFor(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) throw IoError(std::string("lp lost: ") + std::strerror(errno));
    }
    return status;
}

std::string firstLine(std::FILE* file)
{
    std::rewind(file);
    std::string line;
    for (int c = std::fgetc(file); c != EOF && c != '\n'; c = std::fgetc(file)) {
        line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// lp's own words say best what to fix (no default printer, printer stopped).
std::string failureReason(int status, std::FILE* errors)
{
    // Where the spawn cannot report a failed exec, the child ends with 127.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return kNoSpooler;
    if (std::string said = firstLine(errors); !said.empty()) return said;
    if (WIFSIGNALED(status)) return "lp stopped by signal " + std::to_string(WTERMSIG(status));
    if (const int code = WEXITSTATUS(status); code != 0) {
        return "lp failed with status " + std::to_string(code);
    }
    return "lp did not take the whole job";
}

}  // namespace

void LpPrinter::printJob(const std::string& bytes)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) throw startFailure(errno);
    // Both ends close on exec: lp must hold only its read end, or it would
    // never see the end of the job.
    Descriptor jobSource(ends[0]);
    Descriptor jobSink(ends[1]);
    const ErrorFile errors = makeErrorFile();
    SpoolerJob job = spoolerJob(bytes);

    const pid_t child = spawnLp(jobSource.get(), ::fileno(errors.get()), std::move(job.options));
    jobSource.close();
    const bool sent = sendJob(jobSink.get(), job.text);
    jobSink.close();
    const int status = waitFor(child);

    if (sent && WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
    throw IoError(failureReason(status, errors.get()));
}

}  // namespace platform
