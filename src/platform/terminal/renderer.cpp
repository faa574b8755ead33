/*
 * Brings a terminal up to date by comparing each cell with a copy of the frame last sent and
 * writing only the differences. The copy, the cursor position and the colours are remembered
 * between calls, so moves and colour codes are sent only when needed. Forgetting the copy makes
 * the next render() clear the terminal and draw everything.
 */
#include "platform/terminal/renderer.hpp"

#include "platform/terminal/cp437.hpp"

namespace platform {

namespace {

// The PC numbers its colours blue-green-red, ANSI red-green-blue.
constexpr std::array<int, 8> kAnsiColour = {0, 4, 2, 6, 1, 5, 3, 7};

int foregroundCode(std::uint8_t pc)
{
    // Colours 8 to 15 use the bright codes: 12 gives 90 + kAnsiColour[4] = 91.
    return (pc < 8 ? 30 : 90) + kAnsiColour[pc & 7];
}
int backgroundCode(std::uint8_t pc)
{
    return (pc < 8 ? 40 : 100) + kAnsiColour[pc & 7];
}

}  // namespace

std::string Renderer::render(const VirtualScreen& screen)
{
    std::string out;
    const bool whole = !shown_;
    if (whole) startWholeFrame(out);
    for (int row = 1; row <= VirtualScreen::kRows; ++row) {
        for (int column = 1; column <= VirtualScreen::kColumns; ++column) {
            const Cell& cell = screen.cell(row, column);
            Cell& shown = (*shown_)[(row - 1) * VirtualScreen::kColumns + (column - 1)];
            // A whole frame skips this test, because the fresh copy does not yet describe what the
            // terminal shows.
            if (!whole && cell == shown) continue;
            if (!whole) bridgeTo(out, screen, {row, column});
            drawCell(out, {row, column}, cell);
            shown = cell;
        }
    }
    moveTo(out, {screen.row(), screen.column()});
    if (cursorVisible_ != screen.cursorVisible()) {
        out += screen.cursorVisible() ? "\x1b[?25h" : "\x1b[?25l";
        cursorVisible_ = screen.cursorVisible();
    }
    return out;
}

void Renderer::startWholeFrame(std::string& out)
{
    // Colours are reset before clearing, since some terminals fill the cleared screen with the
    // current background.
    out += "\x1b[0m\x1b[2J";
    shown_.emplace();
    cursor_.reset();
    pen_.reset();
    cursorVisible_.reset();
}

void Renderer::drawCell(std::string& out, Position at, const Cell& cell)
{
    moveTo(out, at);
    if (const Pen pen{cell.fg, cell.bg}; pen_ != pen) {
        out += "\x1b[" + std::to_string(foregroundCode(pen.fg)) + ';' +
               std::to_string(backgroundCode(pen.bg)) + 'm';
        pen_ = pen;
    }
    out += cp437::utf8(cell.ch);
    // After the last column the cursor either waits to wrap or stays put,
    // depending on the terminal: its position is not relied on. This also
    // keeps the bottom-right cell from ever scrolling the screen, since a
    // move always follows it.
    if (at.column < VirtualScreen::kColumns) {
        cursor_ = Position{at.row, at.column + 1};
    } else {
        cursor_.reset();
    }
}

void Renderer::bridgeTo(std::string& out, const VirtualScreen& screen, Position at)
{
    if (!cursor_ || !pen_ || cursor_->row != at.row || cursor_->column >= at.column) return;
    const std::size_t move = cursorPosition(at.row, at.column).size();
    std::string through;
    // Cells before the target already match the terminal, so writing them again changes nothing
    // visible. For row 5, column 12 a move costs 7 bytes, so a gap of three ASCII cells in the
    // current colours is cheaper to rewrite.
    for (int column = cursor_->column; column < at.column; ++column) {
        const Cell& cell = screen.cell(at.row, column);
        if (Pen{cell.fg, cell.bg} != *pen_) return;
        through += cp437::utf8(cell.ch);
        if (through.size() >= move) return;
    }
    out += through;
    cursor_ = at;
}

std::string cursorPosition(int row, int column)
{
    return "\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H';
}

void Renderer::moveTo(std::string& out, Position at)
{
    // An unknown cursor never equals a position, so the move is then sent.
    if (cursor_ == at) return;
    out += cursorPosition(at.row, at.column);
    cursor_ = at;
}

}  // namespace platform
