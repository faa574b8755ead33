#pragma once

#include <string>
#include <string_view>

namespace core {

// Upper-cases a typed name the way the editing commands do: every code above
// 96 is lowered by 32, once.
inline std::string upperCasedOnce(std::string_view name)
{
    std::string out(name);
    for (char& c : out) {
        const auto code = static_cast<unsigned char>(c);
        if (code > 96) c = static_cast<char>(code - 32);
    }
    return out;
}

inline bool endsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace core
