#pragma once

#include <string>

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

}  // namespace core
