#pragma once

#include <string>
#include <string_view>

namespace core {

// Upper-cases a typed name the way entry names and file names are looked up:
// every code above 96 is lowered by 32 once ("a" gives "A", "{" gives "[",
// code 130 gives "b"). The length never changes. Unlike a key in a field
// (upperCasedKey), a code is never lowered twice.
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
