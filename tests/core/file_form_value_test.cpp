// core::fileFormValue against the text it stands for: the value the number
// reader gives for fileForm's text, bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/input_items.hpp"
#include "core/number_text.hpp"

namespace {

std::uint32_t bitsOf(float value)
{
    return std::bit_cast<std::uint32_t>(value);
}

float throughText(float value)
{
    return core::readNumber(core::fileForm(value));
}

// Fails with the value's bits, so that a mismatch can be replayed.
void expectSameAsText(float value)
{
    const float text = throughText(value);
    const float fast = core::fileFormValue(value);
    ASSERT_EQ(bitsOf(fast), bitsOf(text))
        << "value bits 0x" << std::hex << bitsOf(value) << " (" << core::fileForm(value) << ")";
}

TEST(FileFormValue, KnownValuesComeBackAsTheirSevenDigitsRead)
{
    struct Case {
        float value;
        float back;
    };
    const Case cases[] = {
        {16777215.0f, 16777220.0f},  // seven digits: 1.677722E+07
        {-16777215.0f, -16777220.0f},
        {4194304.5f, 4194305.0f},  // an exact tie at the eighth digit rounds up
        {4194303.5f, 4194304.0f},
        {1.0f, 1.0f},
        {0.1f, 0.1f},
        {9999999.5f, 10000000.0f},  // the carry lengthens the digits
        {-0.0f, 0.0f},              // "0": no sign comes back
        {std::numeric_limits<float>::infinity(), 3.402823e38f},
        {-std::numeric_limits<float>::infinity(), -3.402823e38f},
        {FLT_MAX, 3.402823e38f},
        {std::numeric_limits<float>::denorm_min(), 1.401298e-45f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},  // "NaN" reads as no number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(core::fileForm(c.value));
        EXPECT_EQ(bitsOf(core::fileFormValue(c.value)), bitsOf(c.back));
        expectSameAsText(c.value);
    }
}

TEST(FileFormValue, SpecialValuesAsTheTextGivesThem)
{
    const float specials[] = {
        0.0f,
        -0.0f,
        std::numeric_limits<float>::quiet_NaN(),
        -std::numeric_limits<float>::quiet_NaN(),
        std::numeric_limits<float>::signaling_NaN(),
        std::bit_cast<float>(0x7f800001u),  // the smallest NaN payload
        std::bit_cast<float>(0xffffffffu),
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
        FLT_MAX,
        -FLT_MAX,
        std::nextafter(FLT_MAX, 0.0f),
        FLT_MIN,
        -FLT_MIN,
        std::nextafter(FLT_MIN, 0.0f),  // the largest subnormal
        std::numeric_limits<float>::denorm_min(),
        -std::numeric_limits<float>::denorm_min(),
        2 * std::numeric_limits<float>::denorm_min(),
        1e-45f,
        1e-38f,
        1e38f,
        1e5f,
        1e6f,
        1e7f,
        -1e6f,
    };
    for (const float value : specials) expectSameAsText(value);
}

// Around every power of ten and every power of two of the float range, and
// around seven-digit halfway points: the floats at and next to them.
TEST(FileFormValue, BoundariesOfTheRounding)
{
    std::vector<float> anchors;
    for (int exponent = -46; exponent <= 38; ++exponent) {
        for (const char* mantissa :
             {"1", "9.9999995", "1.0000005", "5.0000005", "1.2345675", "9.9999985"}) {
            const std::string text = std::string(mantissa) + "e" + std::to_string(exponent);
            float value = 0;
            std::from_chars(text.data(), text.data() + text.size(), value);
            anchors.push_back(value);
        }
    }
    for (int exponent = -149; exponent <= 127; ++exponent)
        anchors.push_back(std::ldexp(1.0f, exponent));
    std::mt19937 draw(20270104);
    std::uniform_int_distribution<int> digits(1000000, 9999999);
    std::uniform_int_distribution<int> exponents(-45, 38);
    for (int k = 0; k < 20000; ++k) {
        // d.dddddd5 times a power of ten: the halfway point of the seventh digit
        const std::string text =
            std::to_string(digits(draw)) + "5e" + std::to_string(exponents(draw) - 7);
        float value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        anchors.push_back(value);
    }
    for (const float anchor : anchors) {
        float below = anchor;
        float above = anchor;
        for (int step = 0; step < 3; ++step) {
            expectSameAsText(below);
            expectSameAsText(-above);
            expectSameAsText(above);
            below = std::nextafter(below, 0.0f);
            above = std::nextafter(above, FLT_MAX);
        }
    }
}

// Floats exactly halfway between two seven-digit decimals: a whole number
// of seven digits and a half (below 2^23, where a float holds the half), and
// an odd whole number of eight digits (below 2^24).
TEST(FileFormValue, ExactTiesRoundUp)
{
    for (std::uint32_t whole = 1000000; whole < (1u << 23); whole += 7) {
        expectSameAsText(static_cast<float>(whole) + 0.5f);
    }
    for (std::uint32_t odd = 10000005; odd < (1u << 24); odd += 10)
        expectSameAsText(static_cast<float>(odd));
}

TEST(FileFormValue, MillionsOfRandomFloats)
{
    std::mt19937 draw(1);
    for (int k = 0; k < (1 << 22); ++k)
        expectSameAsText(std::bit_cast<float>(static_cast<std::uint32_t>(draw())));
}

}  // namespace
