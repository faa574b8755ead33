#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/console.hpp"

namespace core {

// Blanks part of a message line: `count` spaces from (row, column).
inline void blank(platform::Console& console, int row, int column, int count)
{
    console.locate(row, column);
    console.print(std::string(static_cast<std::size_t>(count), ' '));
}

// Writes an item at (row, column).
inline void printAt(platform::Console& console, int row, int column, std::string_view item)
{
    console.locate(row, column);
    console.print(item);
}

// The cells from `column` to the end of its row.
inline int roomFrom(int column)
{
    return platform::VirtualScreen::kColumns - column + 1;
}

// Writes a text at (row, column) on a message row, cut at column 80: the
// prompts and messages below the menu never wrap and never scroll the screen.
// Returns how many characters were shown.
inline int printInRow(platform::Console& console, int row, int column, std::string_view text)
{
    console.locate(row, column);
    return console.putInRow(text);
}

// Blanks a message row from `column` to its end, without scrolling.
inline void blankToRowEnd(platform::Console& console, int row, int column)
{
    printInRow(console, row, column, std::string(static_cast<std::size_t>(roomFrom(column)), ' '));
}

// `before`, `name` and `after` as one text of at most `width` characters: the
// name, which can be as long as the user made it, is cut so that what stands
// around it stays whole.
inline std::string withNameCut(std::string_view before, std::string_view name,
                               std::string_view after, std::size_t width)
{
    const std::size_t fixed = before.size() + after.size();
    const std::size_t kept = width > fixed ? std::min(name.size(), width - fixed) : 0;
    std::string text = std::string(before) + std::string(name.substr(0, kept)) + std::string(after);
    return text.substr(0, width);
}

}  // namespace core
