#pragma once

#include <string>

#include "platform/virtual_screen.hpp"

namespace support {

// Rows `firstRow` to `lastRow` of the screen as text, one line end after each,
// trailing blanks kept: a text that spans rows never matches, and a whole
// screen compares as one golden text.
inline std::string screenDump(const platform::VirtualScreen& screen, int firstRow = 1,
                              int lastRow = platform::VirtualScreen::kRows)
{
    std::string dump;
    for (int row = firstRow; row <= lastRow; ++row) dump += screen.text(row) + "\n";
    return dump;
}

// The dump of a screen with nothing on it: 25 rows of 80 blanks, spelt out
// rather than taken from a cleared screen.
inline std::string blankScreenDump()
{
    std::string dump;
    for (int row = 1; row <= 25; ++row) dump += std::string(80, ' ') + "\n";
    return dump;
}

}  // namespace support
