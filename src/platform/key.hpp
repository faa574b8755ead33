#pragma once

#include <cstdint>

namespace platform {

// A keystroke as a PC keyboard delivers it: one character, or an extended key
// (character 0 followed by a scan code).
struct Key {
    std::uint8_t code = 0;
    bool extended = false;

    static constexpr Key character(std::uint8_t c) { return Key{c, false}; }
    static constexpr Key scan(std::uint8_t s) { return Key{s, true}; }

    friend constexpr bool operator==(Key, Key) = default;
};

namespace keys {
inline constexpr Key Backspace = Key::character(8);
inline constexpr Key Tab = Key::character(9);
inline constexpr Key Enter = Key::character(13);
inline constexpr Key Esc = Key::character(27);
inline constexpr Key ShiftTab = Key::scan(15);
inline constexpr Key Home = Key::scan(71);
inline constexpr Key Up = Key::scan(72);
inline constexpr Key PgUp = Key::scan(73);
inline constexpr Key Left = Key::scan(75);
inline constexpr Key Right = Key::scan(77);
inline constexpr Key End = Key::scan(79);
inline constexpr Key Down = Key::scan(80);
inline constexpr Key PgDn = Key::scan(81);
inline constexpr Key Ins = Key::scan(82);
inline constexpr Key Del = Key::scan(83);
inline constexpr Key CtrlHome = Key::scan(119);

// F1..F10 have the scan codes 59..68.
constexpr Key function(int n)
{
    return Key::scan(static_cast<std::uint8_t>(58 + n));
}
}  // namespace keys

}  // namespace platform
