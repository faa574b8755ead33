/*
 * Checks the code page 437 table in both directions: from byte to glyph, as UTF-8 text or as a
 * code point, and from code point back to byte, with no byte for a character the page lacks.
 */
#include "platform/terminal/cp437.hpp"

#include <gtest/gtest.h>

#include <set>

namespace cp437 = platform::cp437;

TEST(Cp437, GlyphsOfTheControlBytesTheUpperHalfAndTheHouse)
{
    const struct {
        int byte;
        const char* glyph;
    } cases[] = {
        {0, " "},   {1, "☺"},   {7, "•"},   {8, "◘"},   {13, "♪"},       {27, "←"},  {31, "▼"},
        {32, " "},  {65, "A"},  {126, "~"}, {127, "⌂"}, {128, "Ç"},      {129, "ü"}, {130, "é"},
        {158, "₧"}, {176, "░"}, {179, "│"}, {196, "─"}, {201, "╔"},      {205, "═"}, {219, "█"},
        {224, "α"}, {227, "π"}, {241, "±"}, {254, "■"}, {255, "\u00a0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp437::utf8(static_cast<std::uint8_t>(c.byte)), c.glyph) << c.byte;
    }
}

TEST(Cp437, EveryGlyphButByteZerosLeadsBackToItsByte)
{
    std::set<char32_t> seen;
    for (int b = 1; b < 256; ++b) {
        const char32_t glyph = cp437::toUnicode(static_cast<std::uint8_t>(b));
        EXPECT_TRUE(seen.insert(glyph).second) << "glyph of " << b << " is used twice";
        EXPECT_EQ(cp437::fromUnicode(glyph), b) << b;
    }
    // Byte 0 is drawn as a blank too, so the loop starts at 1 and the space must lead back to 32,
    // not 0.
    EXPECT_EQ(cp437::fromUnicode(U' '), 32);
}

TEST(Cp437, CodePointsWithoutAGlyphHaveNoByte)
{
    // U+007F has no byte, since 127 is drawn as the house.
    for (const char32_t c : {U'\u20AC', U'\u00E3', U'\u0000', U'\u007F', U'\u2603'}) {
        EXPECT_FALSE(cp437::fromUnicode(c)) << static_cast<unsigned>(c);
    }
}
