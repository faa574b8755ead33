#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/console.hpp"
#include "platform/terminal/key_decoder.hpp"
#include "platform/terminal/renderer.hpp"

namespace platform {

// Standard input and standard output are both terminals.
bool isTerminal();

// The console on a real terminal: raw keyboard, the alternate screen, and the
// virtual screen shown by frame diffs whenever the program waits for a key.
// While one exists the terminal is put back as it was found on every way out:
// destruction, restoreTerminal(), an ending signal and a crash. Only one can
// exist at a time.
class TerminalConsole : public Console {
public:
    TerminalConsole();
    ~TerminalConsole() override;
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    // Sounds with the next frame sent.
    void beep() override { bellPending_ = true; }
    Key waitKey() override;
    void pause() override;

    // Puts the terminal back in the state it was found in. Safe to call at any
    // time, from a signal handler too; does nothing when no console is active.
    static void restoreTerminal();

private:
    void shutDown();
    void present();
    void showTooSmallNotice();
    void measure();
    std::optional<Key> takeKey();
    // Waits up to timeoutMs for the keyboard and feeds the decoder whatever
    // one read gives; true when it read something.
    bool receive(int timeoutMs);
    int waitTimeoutMs() const;

    KeyDecoder decoder_;
    Renderer renderer_;
    int wakeRead_ = -1;
    int columns_ = VirtualScreen::kColumns;
    bool tooSmall_ = false;
    bool noticeShown_ = false;
    bool bellPending_ = false;
};

}  // namespace platform
