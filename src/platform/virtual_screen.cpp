#include "platform/virtual_screen.hpp"

#include <algorithm>
#include <stdexcept>

namespace platform {

std::size_t VirtualScreen::index(int row, int column) const
{
    if (row < 1 || row > kRows || column < 1 || column > kColumns) {
        throw std::out_of_range("screen position (" + std::to_string(row) + ", " +
                                std::to_string(column) + ")");
    }
    // Rows 1..24 are kept as a ring that starts at the stored row topRow_, so
    // that a scroll turns the ring instead of moving 23 rows of cells.
    const int stored = row > kScrollRows ? row - 1 : (row - 1 + topRow_) % kScrollRows;
    return static_cast<std::size_t>(stored * kColumns + (column - 1));
}

void VirtualScreen::cls()
{
    cells_.fill(Cell{' ', foreground_, background_});
    topRow_ = 0;
    row_ = 1;
    column_ = 1;
}

void VirtualScreen::locate(int row, int column)
{
    index(row, column);  // rejects a position off the screen
    row_ = row;
    column_ = column;
}

void VirtualScreen::color(int foreground, int background)
{
    if (foreground >= 0) foreground_ = static_cast<std::uint8_t>(foreground & 15);
    if (background >= 0) background_ = static_cast<std::uint8_t>(background & 15);
}

std::size_t VirtualScreen::fillRow(std::string_view bytes)
{
    const auto room = static_cast<std::size_t>(kColumns - column_ + 1);
    const std::size_t length = std::min(room, bytes.size());
    Cell* cell = &cells_[index(row_, column_)];
    for (const char c : bytes.substr(0, length)) {
        *cell++ = Cell{static_cast<std::uint8_t>(c), foreground_, background_};
    }
    return length;
}

void VirtualScreen::put(std::string_view bytes)
{
    // A row's worth at a time: the cursor's position is checked once for the
    // run of cells up to the end of its row, and a run that reaches column 80
    // ends the line.
    while (!bytes.empty()) {
        const auto room = static_cast<std::size_t>(kColumns - column_ + 1);
        const std::size_t length = fillRow(bytes);
        bytes.remove_prefix(length);
        if (length == room) {
            lineEnd();
        } else {
            column_ += static_cast<int>(length);
        }
    }
}

int VirtualScreen::putInRow(std::string_view bytes)
{
    const std::size_t length = fillRow(bytes);
    column_ = std::min(column_ + static_cast<int>(length), kColumns);
    return static_cast<int>(length);
}

void VirtualScreen::print(std::string_view item)
{
    const int room = kColumns - column_ + 1;
    if (column_ > 1 && static_cast<int>(item.size()) > room) lineEnd();
    put(item);
}

void VirtualScreen::lineEnd()
{
    column_ = 1;
    if (row_ >= kScrollRows) {
        scroll();
        row_ = kScrollRows;
    } else {
        ++row_;
    }
}

void VirtualScreen::scroll()
{
    // The old row 1 comes round as the new row 24, blanked.
    topRow_ = (topRow_ + 1) % kScrollRows;
    std::fill_n(&cells_[index(kScrollRows, 1)], kColumns, Cell{' ', foreground_, background_});
}

std::string VirtualScreen::at(int row, int column, int length) const
{
    std::string out;
    for (int c = column; c < column + length && c <= kColumns; ++c) {
        out.push_back(static_cast<char>(cell(row, c).ch));
    }
    return out;
}

}  // namespace platform
