#include "platform/terminal/terminal_console.hpp"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

using platform::Key;
using platform::KeyDecoder;
using platform::TerminalConsole;

namespace {

// A pseudo-terminal of 80x25 standing in for standard input and output while
// it exists; the test plays the terminal on its master side. Nothing may be
// printed meanwhile: it would go to the pseudo-terminal.
class PseudoTerminalAsStdio {
public:
    PseudoTerminalAsStdio()
    {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
        const int slave = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
        if (slave < 0) return;
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        ::ioctl(master_, TIOCSWINSZ, &size);
        savedIn_ = ::dup(STDIN_FILENO);
        savedOut_ = ::dup(STDOUT_FILENO);
        ::dup2(slave, STDIN_FILENO);
        ::dup2(slave, STDOUT_FILENO);
        ::close(slave);
        ready_ = true;
    }
    ~PseudoTerminalAsStdio()
    {
        if (ready_) {
            restore(STDIN_FILENO, savedIn_);
            restore(STDOUT_FILENO, savedOut_);
        }
        if (master_ >= 0) ::close(master_);
    }
    PseudoTerminalAsStdio(const PseudoTerminalAsStdio&) = delete;
    PseudoTerminalAsStdio& operator=(const PseudoTerminalAsStdio&) = delete;

    bool ready() const { return ready_; }

    // As typed on the terminal's keyboard.
    void type(const std::string& bytes) const
    {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
            if (n <= 0) return;
            done += static_cast<std::size_t>(n);
        }
    }

    // What the program has written to the terminal so far.
    std::string shown()
    {
        std::string out;
        pollfd watched{master_, POLLIN, 0};
        while (::poll(&watched, 1, 0) > 0 && (watched.revents & POLLIN) != 0) {
            char bytes[4096];
            const ssize_t n = ::read(master_, bytes, sizeof bytes);
            if (n <= 0) break;
            out.append(bytes, static_cast<std::size_t>(n));
        }
        return out;
    }

private:
    static void restore(int fd, int saved)
    {
        if (saved >= 0) {
            ::dup2(saved, fd);
            ::close(saved);
        } else {
            ::close(fd);
        }
    }

    int master_ = -1;
    int savedIn_ = -1;
    int savedOut_ = -1;
    bool ready_ = false;
};

char byteAt(std::size_t i)
{
    return static_cast<char>(33 + i % 91);
}

struct TypedAhead {
    std::vector<Key> keys;  // the limit's worth handed out after the pause
    Key next;               // the key typed once they were all taken
    std::size_t bellsInPause = 0;  // sounded by the time the pause was over
    std::size_t bells = 0;
    bool ended = false;
};

// Types `count` keys during a message pause, takes as many keys as the limit
// holds, then types "~" and takes one more.
TypedAhead typeAheadDuringAPause(std::size_t count)
{
    TypedAhead result{{}, Key::character(0)};
    PseudoTerminalAsStdio terminal;
    if (!terminal.ready()) return result;
    std::string shown;
    {
        TerminalConsole console;
        shown += terminal.shown();
        std::string bytes;
        for (std::size_t i = 0; i < count; ++i) bytes += byteAt(i);
        // More than the terminal's own input queue holds: the console must
        // read during the pause for the typist to get through.
        std::thread typist([&] { terminal.type(bytes); });
        console.pause();
        typist.join();
        shown += terminal.shown();
        result.bellsInPause = static_cast<std::size_t>(std::count(shown.begin(), shown.end(), '\a'));
        for (std::size_t i = 0; i < KeyDecoder::kPendingKeyLimit; ++i) {
            result.keys.push_back(console.waitKey());
        }
        terminal.type("~");
        result.next = console.waitKey();
        shown += terminal.shown();
    }
    result.bells = static_cast<std::size_t>(std::count(shown.begin(), shown.end(), '\a'));
    result.ended = true;
    return result;
}

}  // namespace

// Keys typed during the pause after a message are kept for the program, up to
// the limit; the rest are dropped with a beep as they come, and typing goes
// on afterwards.
TEST(TerminalConsole, KeysTypedDuringAPauseAreKeptUpToTheLimitAndTheRestBeep)
{
    constexpr std::size_t kLimit = KeyDecoder::kPendingKeyLimit;
    struct Case {
        std::size_t typed;
        bool beeps;
    };
    for (const Case c : {Case{kLimit, false}, Case{kLimit + 3000, true}}) {
        const TypedAhead result = typeAheadDuringAPause(c.typed);
        ASSERT_TRUE(result.ended) << "no pseudo-terminal";
        ASSERT_EQ(result.keys.size(), kLimit);
        for (std::size_t i = 0; i < kLimit; ++i) {
            ASSERT_EQ(result.keys[i], Key::character(byteAt(i))) << "key " << i << " of " << c.typed;
        }
        EXPECT_EQ(result.next, Key::character('~')) << c.typed << " typed";
        EXPECT_EQ(result.bellsInPause > 0, c.beeps) << c.typed << " typed";
        EXPECT_EQ(result.bells > 0, c.beeps) << c.typed << " typed, " << result.bells << " bells";
    }
}
