#include "platform/terminal/terminal_console.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace platform {

namespace {

// Auto-wrap is switched off so that drawing the bottom-right cell can never
// scroll the screen.
constexpr std::string_view kTakeOverSequence = "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[0m\x1b[2J";
constexpr std::string_view kResetSequence = "\x1b[0m\x1b[?25h\x1b[?7h\x1b[?1049l";
constexpr std::string_view kTooSmallNotice = "PLEASE ENLARGE THE TERMINAL TO 80 x 25";
constexpr std::int64_t kPauseMs = 1000;

constexpr std::array kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                       SIGBUS, SIGFPE,  SIGILL, SIGABRT};

// Shared with the signal handlers: written before they are installed, or
// lock-free atomics.
termios savedMode;
std::atomic<bool> active{false};
std::atomic<bool> resized{false};
std::atomic<int> wakeWrite{-1};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

std::array<struct sigaction, kEndingSignals.size()> previousEnding;
struct sigaction previousResize;
// A crash from a stack overflow needs a stack of its own to restore the terminal.
alignas(16) std::array<char, 64 * 1024> signalStack;
stack_t previousSignalStack;

// Async-signal-safe; false, with errno telling why, when the terminal refuses.
bool writeFully(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void onEndingSignal(int signal)
{
    // The handler was reset to the default on entry, so the raised signal
    // ends the program as it would have without us.
    TerminalConsole::restoreTerminal();
    ::raise(signal);
}

void onResize(int)
{
    const int savedErrno = errno;
    resized = true;
    if (const int fd = wakeWrite.load(); fd >= 0) {
        const char wake = 0;
        [[maybe_unused]] const ssize_t ignored = ::write(fd, &wake, 1);
    }
    errno = savedErrno;
}

void installHandlers()
{
    stack_t stack{};
    stack.ss_sp = signalStack.data();
    stack.ss_size = signalStack.size();
    ::sigaltstack(&stack, &previousSignalStack);

    struct sigaction ending {};
    ending.sa_handler = onEndingSignal;
    sigemptyset(&ending.sa_mask);
    ending.sa_flags = SA_RESETHAND | SA_ONSTACK;
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        ::sigaction(kEndingSignals[i], nullptr, &previousEnding[i]);
        // A signal the parent chose to ignore (nohup) stays ignored.
        if (previousEnding[i].sa_handler == SIG_IGN) continue;
        ::sigaction(kEndingSignals[i], &ending, nullptr);
    }

    struct sigaction resize {};
    resize.sa_handler = onResize;
    sigemptyset(&resize.sa_mask);
    resize.sa_flags = SA_RESTART;
    ::sigaction(SIGWINCH, &resize, &previousResize);
}

void restoreHandlers()
{
    ::sigaction(SIGWINCH, &previousResize, nullptr);
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        ::sigaction(kEndingSignals[i], &previousEnding[i], nullptr);
    }
    ::sigaltstack(&previousSignalStack, nullptr);
}

void writeAll(std::string_view bytes)
{
    if (!writeFully(bytes)) {
        throw std::system_error(errno, std::generic_category(), "writing to the terminal");
    }
}

std::int64_t nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

bool isTerminal()
{
    return ::isatty(STDIN_FILENO) == 1 && ::isatty(STDOUT_FILENO) == 1;
}

TerminalConsole::TerminalConsole()
{
    if (active) throw std::logic_error("a terminal console is already active");
    if (::tcgetattr(STDIN_FILENO, &savedMode) != 0) {
        throw std::system_error(errno, std::generic_category(), "reading the terminal mode");
    }
    int wakePipe[2];
    if (::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        throw std::system_error(errno, std::generic_category(), "creating the wake-up pipe");
    }
    wakeRead_ = wakePipe[0];
    wakeWrite = wakePipe[1];
    installHandlers();
    active = true;
    try {
        termios raw = savedMode;
        ::cfmakeraw(&raw);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        if (::tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) != 0) {
            throw std::system_error(errno, std::generic_category(), "setting the terminal mode");
        }
        writeAll(kTakeOverSequence);
        measure();
    } catch (...) {
        shutDown();
        throw;
    }
}

TerminalConsole::~TerminalConsole()
{
    shutDown();
}

void TerminalConsole::shutDown()
{
    restoreTerminal();
    restoreHandlers();
    ::close(wakeRead_);
    ::close(wakeWrite.exchange(-1));
}

void TerminalConsole::restoreTerminal()
{
    if (!active.exchange(false)) return;
    writeFully(kResetSequence);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &savedMode);
}

// Whatever has arrived is taken in before a key is handed out, so that the
// keys waiting are the decoder's alone, within its limit, and not a paste's
// worth more held by the terminal.
Key TerminalConsole::waitKey()
{
    while (true) {
        while (receive(0)) {
        }
        present();
        if (const auto key = takeKey()) return *key;
        receive(waitTimeoutMs());
    }
}

// Keys typed meanwhile are read and kept for later. The frame is shown
// again after every wake-up, so that a key with no room beeps at once and a
// resized window is redrawn without waiting for the pause to end.
void TerminalConsole::pause()
{
    const std::int64_t end = nowMs() + kPauseMs;
    for (std::int64_t now = nowMs(); now < end; now = nowMs()) {
        present();
        receive(static_cast<int>(end - now));
    }
    present();
}

void TerminalConsole::present()
{
    if (resized.exchange(false)) {
        measure();
        renderer_.invalidate();
        noticeShown_ = false;
    }
    if (tooSmall_) {
        if (!noticeShown_) showTooSmallNotice();
        return;
    }
    std::string out = renderer_.render(screen_);
    if (bellPending_) {
        out += '\a';
        bellPending_ = false;
    }
    if (!out.empty()) writeAll(out);
}

// Without auto-wrap a line longer than the terminal would pile up in its last
// column, so the notice is broken between words to fit.
void TerminalConsole::showTooSmallNotice()
{
    const auto width = static_cast<std::size_t>(columns_);
    std::string out = "\x1b[0m\x1b[2J\x1b[?25l";
    int row = 1;
    std::string_view rest = kTooSmallNotice;
    while (!rest.empty()) {
        std::size_t take = rest.size();
        if (take > width) {
            const std::size_t blank = rest.rfind(' ', width);
            take = blank == std::string_view::npos || blank == 0 ? width : blank;
        }
        out += cursorPosition(row++, 1);
        out += rest.substr(0, take);
        rest.remove_prefix(take);
        if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    }
    writeAll(out);
    noticeShown_ = true;
}

void TerminalConsole::measure()
{
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
        // A terminal that does not tell its size is taken to be large enough.
        columns_ = VirtualScreen::kColumns;
        tooSmall_ = false;
        return;
    }
    columns_ = size.ws_col;
    tooSmall_ = size.ws_row < VirtualScreen::kRows || size.ws_col < VirtualScreen::kColumns;
}

// Keys pressed while the frame cannot be shown are thrown away: the user
// cannot see what they would do.
std::optional<Key> TerminalConsole::takeKey()
{
    while (const auto key = decoder_.next(nowMs())) {
        if (!tooSmall_) return key;
    }
    return std::nullopt;
}

int TerminalConsole::waitTimeoutMs() const
{
    const auto deadline = decoder_.deadline();
    if (!deadline) return -1;
    return static_cast<int>(std::max<std::int64_t>(0, *deadline - nowMs()));
}

bool TerminalConsole::receive(int timeoutMs)
{
    std::array<pollfd, 2> watched = {pollfd{STDIN_FILENO, POLLIN, 0}, pollfd{wakeRead_, POLLIN, 0}};
    if (::poll(watched.data(), watched.size(), timeoutMs) < 0) {
        if (errno == EINTR) return false;
        throw std::system_error(errno, std::generic_category(), "waiting for the keyboard");
    }
    if (watched[1].revents != 0) {
        std::array<char, 64> drained;
        while (::read(wakeRead_, drained.data(), drained.size()) > 0) {
        }
    }
    if (watched[0].revents & POLLNVAL) throw std::runtime_error("the keyboard is closed");
    if ((watched[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0) return false;

    std::array<char, 4096> bytes;
    const ssize_t count = ::read(STDIN_FILENO, bytes.data(), bytes.size());
    if (count > 0) {
        decoder_.feed(std::string_view(bytes.data(), static_cast<std::size_t>(count)), nowMs());
        if (decoder_.takeDropped() > 0) beep();
        return true;
    }
    if (count == 0) throw std::runtime_error("the terminal has gone away");
    if (errno != EINTR && errno != EAGAIN) {
        throw std::system_error(errno, std::generic_category(), "reading the keyboard");
    }
    return false;
}

}  // namespace platform
