// The seven-digit rounding every number text is written from, against the
// exact decimal expansion of the stored value; and core::fileFormValue against
// the text it stands for, the value the number reader gives for fileForm's
// text, bit for bit. Both on the same floats: specials, the neighbours of
// every power of ten and of two, halfway points of the seventh digit, exact
// ties, and millions of random bit patterns.
#include "core/number_text.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/input_items.hpp"

namespace {

std::uint32_t bitsOf(float value)
{
    return std::bit_cast<std::uint32_t>(value);
}

float fromText(const std::string& text)
{
    float value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The seven digits from the whole exact expansion of the value (a float
// needs at most 112 significant digits): the first seven, one more in the
// last place when the eighth is 5 or more, a carry out lengthening the
// exponent.
core::SevenDigits exactSevenDigits(float magnitude)
{
    if (magnitude == 0) return {0, 0};
    if (std::isinf(magnitude)) magnitude = FLT_MAX;
    char exact[160];
    const auto end = std::to_chars(exact, exact + sizeof exact - 1, static_cast<double>(magnitude),
                                   std::chars_format::scientific, 119);
    *end.ptr = '\0';
    std::uint32_t digits = static_cast<std::uint32_t>(exact[0] - '0');
    for (int k = 2; k <= 7; ++k) digits = digits * 10 + static_cast<std::uint32_t>(exact[k] - '0');
    int exponent = std::atoi(std::strchr(exact, 'e') + 1);
    if (exact[8] >= '5' && ++digits == 10'000'000) {
        digits = 1'000'000;
        ++exponent;
    }
    return {digits, exponent};
}

// Specials, boundaries and ties, each with its two neighbours each way and
// its negative.
const std::vector<float>& chosenValues()
{
    static const std::vector<float> values = [] {
        std::vector<float> anchors = {
            0.0f,
            std::numeric_limits<float>::infinity(),
            FLT_MAX,
            FLT_MIN,
            std::numeric_limits<float>::denorm_min(),
            1e-45f,
            1e-38f,
            1e38f,
            16777215.0f,
            4194304.5f,
            9999999.5f,
        };
        for (int exponent = -46; exponent <= 38; ++exponent) {
            for (const char* mantissa :
                 {"1", "9.9999995", "1.0000005", "5.0000005", "1.2345675", "9.9999985"}) {
                anchors.push_back(fromText(std::string(mantissa) + "e" + std::to_string(exponent)));
            }
        }
        for (int exponent = -149; exponent <= 127; ++exponent) {
            anchors.push_back(std::ldexp(1.0f, exponent));
        }
        std::mt19937 draw(20270104);
        std::uniform_int_distribution<int> digits(1000000, 9999999);
        std::uniform_int_distribution<int> exponents(-45, 38);
        for (int k = 0; k < 20000; ++k) {
            // d.dddddd5 times a power of ten: the halfway point of the seventh digit
            anchors.push_back(fromText(std::to_string(digits(draw)) + "5e" +
                                       std::to_string(exponents(draw) - 7)));
        }
        std::vector<float> all;
        for (const float anchor : anchors) {
            float below = anchor;
            float above = anchor;
            for (int step = 0; step < 3; ++step) {
                for (const float value : {below, above}) {
                    all.push_back(value);
                    all.push_back(-value);
                }
                below = std::nextafter(below, 0.0f);
                above = std::nextafter(above, FLT_MAX);
            }
        }
        // Floats exactly halfway between two seven-digit decimals: a whole
        // number of seven digits and a half (below 2^23, where a float holds
        // the half), and an odd whole number of eight digits (below 2^24).
        for (std::uint32_t whole = 1000000; whole < (1u << 23); whole += 7) {
            all.push_back(static_cast<float>(whole) + 0.5f);
        }
        for (std::uint32_t odd = 10000005; odd < (1u << 24); odd += 10) {
            all.push_back(static_cast<float>(odd));
        }
        return all;
    }();
    return values;
}

constexpr int kRandomValues = 1 << 22;

float randomValue(std::mt19937& draw)
{
    return std::bit_cast<float>(static_cast<std::uint32_t>(draw()));
}

void expectExactDigits(float value)
{
    if (std::isnan(value)) return;
    const float magnitude = std::fabs(value);
    const core::SevenDigits got = core::sevenDigits(magnitude);
    const core::SevenDigits exact = exactSevenDigits(magnitude);
    ASSERT_TRUE(got == exact) << "value bits 0x" << std::hex << bitsOf(value) << std::dec << ": "
                              << got.digits << "E" << got.exponent << ", exact rounding "
                              << exact.digits << "E" << exact.exponent;
}

TEST(SevenDigits, KnownValues)
{
    struct Case {
        float magnitude;
        core::SevenDigits digits;
    };
    const Case cases[] = {
        {0.0f, {0, 0}},
        {1.0f, {1000000, 0}},
        {16777215.0f, {1677722, 7}},
        {4194304.5f, {4194305, 6}},  // an exact tie rounds up
        {9999999.5f, {1000000, 7}},  // the carry lengthens the exponent
        {0.1f, {1000000, -1}},
        {FLT_MAX, {3402823, 38}},
        {std::numeric_limits<float>::infinity(), {3402823, 38}},
        {std::numeric_limits<float>::denorm_min(), {1401298, -45}},
    };
    for (const Case& c : cases) {
        const core::SevenDigits got = core::sevenDigits(c.magnitude);
        EXPECT_EQ(got.digits, c.digits.digits) << c.magnitude;
        EXPECT_EQ(got.exponent, c.digits.exponent) << c.magnitude;
    }
}

TEST(SevenDigits, AsTheExactExpansionRoundsOnChosenValues)
{
    for (const float value : chosenValues()) expectExactDigits(value);
}

TEST(SevenDigits, AsTheExactExpansionRoundsOnRandomFloats)
{
    std::mt19937 draw(2);
    for (int k = 0; k < kRandomValues; ++k) expectExactDigits(randomValue(draw));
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

TEST(FileFormValue, NaNsAsTheTextGivesThem)
{
    const float nans[] = {
        std::numeric_limits<float>::quiet_NaN(),
        -std::numeric_limits<float>::quiet_NaN(),
        std::numeric_limits<float>::signaling_NaN(),
        std::bit_cast<float>(0x7f800001u),  // the smallest NaN payload
        std::bit_cast<float>(0xffffffffu),
    };
    for (const float value : nans) expectSameAsText(value);
}

TEST(FileFormValue, AsTheTextOnChosenValues)
{
    for (const float value : chosenValues()) expectSameAsText(value);
}

TEST(FileFormValue, AsTheTextOnRandomFloats)
{
    std::mt19937 draw(1);
    for (int k = 0; k < kRandomValues; ++k) expectSameAsText(randomValue(draw));
}

// The nearest float to a whole number of digits times a power of ten, against
// the library's full conversion of the same number written out: every power
// the quick product covers and some beyond it, digits up to and just past
// 2^24, halfway points between floats among them.
TEST(NearestFloat, AsTheFullConversionOfItsTextGivesIt)
{
    std::mt19937 draw(3);
    std::vector<std::uint64_t> digits = {0, 1, 9, 10, 1000000, 9999999, 16777215, 16777216,
                                         16777217, 16777218, 33554431, 123456789012345};
    for (int k = 0; k < 200000; ++k) digits.push_back(draw() % ((1u << 24) + 3));
    for (int k = 0; k < 20000; ++k) digits.push_back(2 * (draw() % (1u << 23)) + 1);  // odd: some halfway
    for (const std::uint64_t d : digits) {
        for (long exponent = -13; exponent <= 13; ++exponent) {
            const std::string text = std::to_string(d) + "e" + std::to_string(exponent);
            const float expected = fromText(text);
            ASSERT_EQ(bitsOf(core::nearestFloat(d, exponent)), bitsOf(expected)) << text;
        }
    }
    // Beyond the float range: the largest float, or zero.
    EXPECT_EQ(core::nearestFloat(4, 38), FLT_MAX);
    EXPECT_EQ(core::nearestFloat(1, 39), FLT_MAX);
    EXPECT_EQ(bitsOf(core::nearestFloat(1, -46)), bitsOf(0.0f));
    EXPECT_EQ(core::nearestFloat(14, -46), std::numeric_limits<float>::denorm_min());
}

}  // namespace
