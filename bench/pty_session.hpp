#pragma once

// A program driven through a pseudo-terminal the way a user drives it: keys go
// to the master side, and every byte the program writes is read back and
// replayed on a small model of its screen, so that a wait can ask for a text
// on the screen rather than for a text in a stream of cursor moves (a frame
// diff skips the cells that did not change, which can split a word).

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace ptybench {

using Clock = std::chrono::steady_clock;

// The program writes one frame each time it waits for a key; this long
// without a byte means the frame is complete.
inline constexpr std::chrono::milliseconds kQuietTime{150};
// No wait lasts longer, so a broken program fails the measurement instead of
// hanging it.
inline constexpr std::chrono::seconds kWaitLimit{10};

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;

class SessionFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline double secondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// The characters of the 80 x 25 screen as the program's output leaves them,
// anything outside ASCII as '?'. It follows what a frame diff uses (cursor
// positions and erasing the display) and skips attributes and modes, which
// no wait looks at.
class ScreenModel {
public:
    ScreenModel() { clear(); }

    void feed(std::string_view bytes)
    {
        for (const char byte : bytes) step(static_cast<unsigned char>(byte));
    }

    bool shows(std::string_view text) const
    {
        return std::any_of(rows_.begin(), rows_.end(), [&](const std::string& row) {
            return row.find(text) != std::string::npos;
        });
    }

    // The rows that hold anything, without trailing blanks, joined by " / ".
    std::string summary() const
    {
        std::string out;
        for (const std::string& row : rows_) {
            const std::size_t end = row.find_last_not_of(' ');
            if (end == std::string::npos) continue;
            if (!out.empty()) out += " / ";
            out += row.substr(0, end + 1);
        }
        return out;
    }

private:
    enum class State { Text, Escape, Sequence, Continuation };

    void step(unsigned char byte)
    {
        switch (state_) {
            case State::Escape:
                state_ = byte == '[' ? State::Sequence : State::Text;
                parameters_.clear();
                return;
            case State::Sequence:
                if (byte >= 0x40 && byte <= 0x7e) {
                    perform(byte);
                    state_ = State::Text;
                } else {
                    parameters_ += static_cast<char>(byte);
                }
                return;
            case State::Continuation:
                if ((byte & 0xc0) == 0x80) return;
                state_ = State::Text;
                break;
            case State::Text:
                break;
        }
        if (byte == 0x1b) {
            state_ = State::Escape;
        } else if (byte == '\r') {
            column_ = 1;
        } else if (byte == '\n') {
            row_ = std::min(row_ + 1, kRows);
        } else if (byte >= 0x80) {
            put('?');
            state_ = State::Continuation;
        } else if (byte >= 0x20 && byte != 0x7f) {
            put(static_cast<char>(byte));
        }
        // The bell and the other controls draw nothing.
    }

    void perform(unsigned char final)
    {
        if (final == 'H' || final == 'f') {
            const std::size_t semicolon = parameters_.find(';');
            row_ = std::clamp(number(parameters_.substr(0, semicolon)), 1, kRows);
            column_ = semicolon == std::string::npos
                          ? 1
                          : std::clamp(number(parameters_.substr(semicolon + 1)), 1, kColumns);
        } else if (final == 'J' && parameters_ == "2") {
            clear();
        }
    }

    static int number(const std::string& text)
    {
        return text.empty() ? 1 : std::atoi(text.c_str());
    }

    // Auto-wrap is off on the program's terminal: the last column keeps the cursor.
    void put(char character)
    {
        rows_[static_cast<std::size_t>(row_ - 1)][static_cast<std::size_t>(column_ - 1)] =
            character;
        column_ = std::min(column_ + 1, kColumns);
    }

    void clear()
    {
        for (std::string& row : rows_) row.assign(kColumns, ' ');
    }

    std::array<std::string, kRows> rows_;
    int row_ = 1;
    int column_ = 1;
    State state_ = State::Text;
    std::string parameters_;
};

// A fresh directory under the system's temporary directory, removed with
// everything in it.
class ScratchDirectory {
public:
    ScratchDirectory()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orvantis-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw SessionFailure("cannot make a temporary directory: " +
                                 std::string(std::strerror(errno)));
        }
        path_ = pattern;
    }
    ~ScratchDirectory()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

    void write(std::string_view name, std::string_view bytes) const
    {
        std::ofstream out(path_ / name, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw SessionFailure("cannot write " + std::string(name));
    }

    std::optional<std::string> read(std::string_view name) const
    {
        std::ifstream in(path_ / name, std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path path_;
};

// What the program wrote in answer to one step, and when.
struct Response {
    std::string bytes;
    Clock::time_point sentAt;      // the keys went out, or the program was started
    Clock::time_point lastByteAt;  // the end of the answer, the quiet time not counted
    Clock::time_point textSeenAt;  // the awaited text first stood on the screen
    std::string seen;              // which of the awaited texts stands on the screen

    double secondsToLastByte() const { return secondsBetween(sentAt, lastByteAt); }
    double secondsToText() const { return secondsBetween(sentAt, textSeenAt); }
};

struct Ending {
    int status = 0;  // as waitpid gives it
    rusage usage{};
};

// The program under a pseudo-terminal of 80 x 25 with TERM=xterm-256color,
// started in `directory`. The program is killed and reaped with the session
// if it has not ended by itself.
class PtySession {
public:
    PtySession(const std::string& program, const std::filesystem::path& directory)
    {
        // Everything the child needs is made before the fork.
        const std::string workingDirectory = directory.string();
        std::vector<std::string> environment = {"TERM=xterm-256color"};
        for (char** variable = environ; *variable != nullptr; ++variable) {
            if (std::string_view(*variable).substr(0, 5) != "TERM=")
                environment.emplace_back(*variable);
        }
        std::vector<char*> envp;
        for (std::string& variable : environment) envp.push_back(variable.data());
        envp.push_back(nullptr);
        std::string programPath = program;
        std::array<char*, 2> argv = {programPath.data(), nullptr};
        const winsize size = windowSize();

        startedAt_ = Clock::now();
        pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ < 0) throw SessionFailure("forkpty: " + std::string(std::strerror(errno)));
        if (pid_ == 0) {
            if (::chdir(workingDirectory.c_str()) != 0) ::_exit(126);
            ::execve(programPath.c_str(), argv.data(), envp.data());
            ::_exit(127);
        }
        lastSentAt_ = startedAt_;
    }

    ~PtySession()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) ::close(master_);
    }
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    // The first frame, timed from the fork.
    Response awaitStart(const std::vector<std::string_view>& awaited)
    {
        return settle(startedAt_, awaited, "the start");
    }

    // Types `keys` and returns the answer once the program has gone quiet
    // with one of the `awaited` texts (when any are given) on the screen.
    Response send(std::string_view keys, const std::vector<std::string_view>& awaited = {})
    {
        type(keys);
        return settle(lastSentAt_, awaited, "the keys \"" + escaped(keys) + "\"");
    }

    // Types `keys` without waiting for an answer: the one that ends the program.
    void type(std::string_view keys)
    {
        lastSentAt_ = Clock::now();
        writeAll(keys);
    }

    // Sets the window to its size again and tells the program so: the kernel
    // sends no SIGWINCH for a size that did not change.
    Response resize(const std::vector<std::string_view>& awaited)
    {
        const winsize size = windowSize();
        if (::ioctl(master_, TIOCSWINSZ, &size) != 0) {
            throw SessionFailure("TIOCSWINSZ: " + std::string(std::strerror(errno)));
        }
        lastSentAt_ = Clock::now();
        ::kill(pid_, SIGWINCH);
        return settle(lastSentAt_, awaited, "SIGWINCH");
    }

    // Waits for the program to end by itself, reading what it still writes.
    Ending awaitExit()
    {
        const Clock::time_point deadline = Clock::now() + kWaitLimit;
        std::string ignored;
        while (!closed_) {
            if (Clock::now() >= deadline) throw SessionFailure("the program did not end");
            if (readFor(kQuietTime, ignored) == Read::Data) ignored.clear();
        }
        Ending ending;
        for (;;) {
            const pid_t reaped = ::wait4(pid_, &ending.status, WNOHANG, &ending.usage);
            if (reaped == pid_) break;
            if (reaped < 0) throw SessionFailure("wait4: " + std::string(std::strerror(errno)));
            if (Clock::now() >= deadline)
                throw SessionFailure("the program closed its terminal but did not end");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        pid_ = -1;
        busy_ += Clock::now() - lastSentAt_;
        return ending;
    }

    const ScreenModel& screen() const { return screen_; }

    // The time the program took to answer, summed over the steps so far: from
    // each key (or the start) to the last byte of its answer, and from the
    // last key to the program's end. The quiet time that shows an answer is
    // complete is not in it.
    double busySeconds() const { return std::chrono::duration<double>(busy_).count(); }

    // The bytes with the escape character as \e and other controls as \xNN.
    static std::string escaped(std::string_view bytes)
    {
        std::string out;
        for (const char byte : bytes) {
            const auto code = static_cast<unsigned char>(byte);
            if (code == 0x1b) {
                out += "\\e";
            } else if (code < 0x20 || code >= 0x7f) {
                std::array<char, 5> hex{};
                std::snprintf(hex.data(), hex.size(), "\\x%02x", code);
                out += hex.data();
            } else {
                out += byte;
            }
        }
        return out;
    }

private:
    enum class Read { Data, Quiet, Closed };

    static winsize windowSize()
    {
        winsize size{};
        size.ws_row = kRows;
        size.ws_col = kColumns;
        return size;
    }

    void writeAll(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const ssize_t written = ::write(master_, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) {
                throw SessionFailure("cannot type to the program: " +
                                     std::string(std::strerror(errno)));
            }
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
    }

    // Appends what arrives within `wait` to `bytes`.
    Read readFor(Clock::duration wait, std::string& bytes)
    {
        const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(wait).count();
        pollfd watched{master_, POLLIN, 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(milliseconds));
        if (ready < 0 && errno == EINTR) return Read::Data;
        if (ready < 0) throw SessionFailure("poll: " + std::string(std::strerror(errno)));
        if (ready == 0) return Read::Quiet;
        std::array<char, 4096> chunk;
        const ssize_t count = ::read(master_, chunk.data(), chunk.size());
        if (count > 0) {
            bytes.append(chunk.data(), static_cast<std::size_t>(count));
            return Read::Data;
        }
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) return Read::Data;
        // Linux answers EIO once the program's side of the terminal is closed.
        closed_ = true;
        return Read::Closed;
    }

    Response settle(Clock::time_point since, const std::vector<std::string_view>& awaited,
                    const std::string& after)
    {
        Response response;
        response.sentAt = since;
        std::vector<std::optional<Clock::time_point>> firstSeen(awaited.size());
        const Clock::time_point deadline = Clock::now() + kWaitLimit;
        for (;;) {
            const Clock::time_point now = Clock::now();
            if (now >= deadline) throw failure("timed out after", awaited, after);
            std::string chunk;
            const Read read = readFor(std::min<Clock::duration>(kQuietTime, deadline - now), chunk);
            if (read == Read::Closed) throw failure("the program ended after", awaited, after);
            if (read == Read::Data) {
                if (chunk.empty()) continue;
                response.lastByteAt = Clock::now();
                response.bytes += chunk;
                screen_.feed(chunk);
                for (std::size_t i = 0; i < awaited.size(); ++i) {
                    if (!firstSeen[i] && screen_.shows(awaited[i]))
                        firstSeen[i] = response.lastByteAt;
                }
                continue;
            }
            // Quiet: the answer is complete once there is one and it shows what was awaited.
            if (response.bytes.empty()) continue;
            if (awaited.empty()) break;
            const auto shown =
                std::find_if(awaited.begin(), awaited.end(),
                             [&](std::string_view text) { return screen_.shows(text); });
            if (shown == awaited.end()) continue;
            response.seen = std::string(*shown);
            response.textSeenAt = *firstSeen[static_cast<std::size_t>(shown - awaited.begin())];
            break;
        }
        busy_ += response.lastByteAt - since;
        return response;
    }

    SessionFailure failure(std::string_view what, const std::vector<std::string_view>& awaited,
                           const std::string& after) const
    {
        std::string message = std::string(what) + " " + after;
        if (!awaited.empty()) {
            message += ", waiting for";
            for (std::string_view text : awaited) message += " \"" + std::string(text) + "\"";
        }
        return SessionFailure(message + "; the screen: " + screen_.summary());
    }

    pid_t pid_ = -1;
    int master_ = -1;
    bool closed_ = false;
    Clock::time_point startedAt_;
    Clock::time_point lastSentAt_;
    Clock::duration busy_{};
    ScreenModel screen_;
};

}  // namespace ptybench
