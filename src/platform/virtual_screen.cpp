#include "platform/virtual_screen.hpp"

#include <algorithm>
#include <stdexcept>

namespace platform {

std::size_t VirtualScreen::index(int row, int column)
{
    if (row < 1 || row > kRows || column < 1 || column > kColumns) {
        throw std::out_of_range("screen position (" + std::to_string(row) + ", " +
                                std::to_string(column) + ")");
    }
    return static_cast<std::size_t>((row - 1) * kColumns + (column - 1));
}

void VirtualScreen::cls()
{
    cells_.fill(Cell{' ', foreground_, background_});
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

void VirtualScreen::put(std::string_view bytes)
{
    for (char c : bytes) {
        cells_[index(row_, column_)] = Cell{static_cast<std::uint8_t>(c), foreground_, background_};
        if (column_ == kColumns) {
            lineEnd();
        } else {
            ++column_;
        }
    }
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
    std::copy(cells_.begin() + kColumns, cells_.begin() + kScrollRows * kColumns, cells_.begin());
    std::fill(cells_.begin() + (kScrollRows - 1) * kColumns,
              cells_.begin() + kScrollRows * kColumns, Cell{' ', foreground_, background_});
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
