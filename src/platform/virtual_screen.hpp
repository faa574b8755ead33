#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t fg = 7;
    std::uint8_t bg = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// The 80x25 text screen the user sees: the one truth that every backend shows.
// Rows and columns count from 1. Bytes are stored as they are (code page 437);
// no byte is a control code here, a line end is its own call.
class VirtualScreen {
public:
    static constexpr int kRows = 25;
    static constexpr int kColumns = 80;
    static constexpr int kScrollRows = 24;  // rows 1..24 scroll, row 25 stays

    VirtualScreen() { cls(); }

    // Blanks every cell in the current colours and homes the cursor.
    void cls();
    void locate(int row, int column);
    void showCursor(bool visible) { cursorVisible_ = visible; }
    // A colour below 0 keeps the current one.
    void color(int foreground, int background = -1);

    // Writes bytes at the cursor, wrapping past column 80 and scrolling past row 24.
    void put(std::string_view bytes);
    // Writes bytes at the cursor as far as column 80 and drops the rest. The
    // cursor moves on along the row but stops on column 80: the row never
    // wraps, the screen never scrolls. Returns how many bytes were written.
    int putInRow(std::string_view bytes);
    // An unformatted item: it starts on a new line when it does not fit in the
    // rest of the current one (unless the cursor is at the start of a line).
    void print(std::string_view item);
    // Moves to column 1 of the next row, scrolling rows 1..24 when needed.
    void lineEnd();

    int row() const { return row_; }
    int column() const { return column_; }
    bool cursorVisible() const { return cursorVisible_; }
    int foreground() const { return foreground_; }
    int background() const { return background_; }

    const Cell& cell(int row, int column) const { return cells_[index(row, column)]; }
    std::string text(int row) const { return at(row, 1, kColumns); }
    std::string at(int row, int column, int length) const;

private:
    std::size_t index(int row, int column) const;
    void scroll();
    // Writes the bytes from the cursor on, no further than the end of its
    // row, in the current colours; the cursor does not move. Returns how
    // many were written.
    std::size_t fillRow(std::string_view bytes);

    std::array<Cell, kRows * kColumns> cells_{};
    int topRow_ = 0;  // the stored row that shows as row 1
    int row_ = 1;
    int column_ = 1;
    bool cursorVisible_ = false;
    std::uint8_t foreground_ = 7;
    std::uint8_t background_ = 0;
};

}  // namespace platform
