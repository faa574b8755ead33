#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The PC character set: every byte of a cell has a glyph, the control bytes
// and the upper half included, which the terminal shows as Unicode.
namespace platform::cp437 {

// The Unicode code point of the glyph a PC screen shows for this byte.
char32_t toUnicode(std::uint8_t byte);

// The same glyph encoded as UTF-8, ready to send to a terminal.
std::string_view utf8(std::uint8_t byte);
// Each byte of a text as the PC screen shows it, in UTF-8.
std::string utf8Text(std::string_view text);

// The byte whose glyph is this code point, if the PC has one. Printable ASCII
// maps to itself (so a blank is byte 32, not the blank glyph of byte 0).
std::optional<std::uint8_t> fromUnicode(char32_t codePoint);

}  // namespace platform::cp437
