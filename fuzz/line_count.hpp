#pragma once

// The lines of a fuzz input, their ends as every reader of files counts
// them (core::lineEndLength): a refusal may name no line past the last.

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "core/input_items.hpp"

inline std::size_t lineCount(std::string_view text)
{
    std::size_t lines = 1;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t end = core::lineEndLength(text, i);
        lines += end != 0;
        i += std::max<std::size_t>(end, 1);
    }
    return lines;
}
