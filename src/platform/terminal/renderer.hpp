#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/virtual_screen.hpp"

namespace platform {

// The VT sequence that puts the cursor at (row, column), both from 1.
std::string cursorPosition(int row, int column);

// Turns the virtual screen into VT output: the first frame is drawn whole,
// every later one only where it differs from the frame last sent. It assumes
// nothing else writes to the terminal in between (call invalidate() when
// something has, or when the terminal was resized).
class Renderer {
public:
    // The bytes that take the terminal from the last frame to this one, ending
    // with the cursor at the screen's cursor and shown or hidden like it.
    std::string render(const VirtualScreen& screen);
    void invalidate() { shown_.reset(); }

private:
    struct Position {
        int row;
        int column;
        friend bool operator==(const Position&, const Position&) = default;
    };
    struct Pen {
        std::uint8_t fg;
        std::uint8_t bg;
        friend bool operator==(const Pen&, const Pen&) = default;
    };
    using Frame = std::array<Cell, VirtualScreen::kRows * VirtualScreen::kColumns>;

    void startWholeFrame(std::string& out);
    void drawCell(std::string& out, Position at, const Cell& cell);
    void moveTo(std::string& out, Position at);
    // Reaches `at` by writing again the unchanged cells before it on the
    // cursor's row, when they are in the current colours and cost fewer bytes
    // than a cursor move; otherwise leaves the cursor where it is.
    void bridgeTo(std::string& out, const VirtualScreen& screen, Position at);

    std::optional<Frame> shown_;
    // What the terminal is known to be in after our last output; unknown
    // values are always sent.
    std::optional<Position> cursor_;
    std::optional<Pen> pen_;
    std::optional<bool> cursorVisible_;
};

}  // namespace platform
