#include "interchange/model.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Every short decimal, however written (signs, leading and trailing zeros, a
// point anywhere, exponents), reads as the double strtod gives, moved to its
// neighbour only where that double would round to another float than the
// text's nearest: the float the problem holds is always the text's own.
TEST(ModelNumber, ShortDecimalsReadAsTheCorrectlyRoundedDouble)
{
    std::uint64_t state = 2027;
    const auto next = [&state](std::uint64_t below) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return (state >> 33) % below;
    };
    for (int round = 0; round < 200000; ++round) {
        std::string text;
        if (next(4) == 0) text += next(2) == 0 ? "-" : "+";
        const int digits = 1 + static_cast<int>(next(9));
        const int pointAt = static_cast<int>(next(static_cast<std::uint64_t>(digits) + 2)) - 1;
        for (int d = 0; d < digits; ++d) {
            if (d == pointAt) text += '.';
            text += static_cast<char>('0' + (next(3) == 0 ? 0 : next(10)));
        }
        if (pointAt == digits) text += '.';
        if (next(2) == 0) {
            text += next(2) == 0 ? "e" : "E";
            const int power = static_cast<int>(next(60)) - 30;
            if (power >= 0 && next(2) == 0) text += '+';
            text += std::to_string(power);
        }
        SCOPED_TRACE(text);
        interchange::Model model;
        const std::optional<double> read = interchange::readModelNumber(text, model);
        ASSERT_TRUE(read.has_value());
        const double nearest = std::strtod(text.c_str(), nullptr);
        const float held = std::strtof(text.c_str(), nullptr);
        const double want =
            static_cast<float>(nearest) == held ? nearest : std::nextafter(nearest, static_cast<double>(held));
        ASSERT_EQ(std::bit_cast<std::uint64_t>(*read), std::bit_cast<std::uint64_t>(want));
        ASSERT_EQ(static_cast<float>(*read), held);
    }
}

TEST(ModelNumber, ReadsWhatModelFilesWriteAndCountsDigitsBeyondFloat)
{
    const struct {
        const char* text;
        std::optional<double> value;
        int overPrecise;
    } cases[] = {
        {"3", 3, 0},
        {"-2.5", -2.5, 0},
        {"+.5", 0.5, 0},
        {"1e+06", 1e6, 0},
        {"1.5E-3", 1.5e-3, 0},
        {"1234567", 1234567, 0},
        {"0.0012345670", 0.001234567, 0},  // trailing and leading zeros are no digits
        {"12345678", 12345678, 0},  // a float exactly
        {"123456789", 123456789, 1},
        {"3.14159265", 3.14159265, 1},
        {"3.1415927", 3.1415927, 0},       // a float's shortest text loses nothing
        {"12.770000457763672", 12.770000457763672, 1},
        {"-inf", -interchange::kUnbounded, 0},
        {"+Infinity", interchange::kUnbounded, 0},
        {"INF", interchange::kUnbounded, 0},
        {"", std::nullopt, 0},
        {"x", std::nullopt, 0},
        {"1.5x", std::nullopt, 0},
        {"--1", std::nullopt, 0},
        {"1e", std::nullopt, 0},
        {"nan", std::nullopt, 0},
        {"-NaN", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        interchange::Model model;
        EXPECT_EQ(interchange::readModelNumber(c.text, model), c.value);
        EXPECT_EQ(model.overPrecise, c.overPrecise);
    }
    interchange::Model model;
    (void)interchange::readModelNumber("3.14159265", model);
    EXPECT_NEAR(model.largestChange, std::fabs(static_cast<float>(3.14159265) - 3.14159265) / 3.14159265, 1e-18);
    EXPECT_GT(model.largestChange, 0);
}

// A value is read as a double and held as that double cast to float: that
// float is the one the text itself rounds to, even where the double lies on
// the midpoint of two floats (the shortest text of the float 0x15AE43FD).
TEST(ModelNumber, TheFloatOfTheDoubleReadIsTheFloatOfTheText)
{
    const struct {
        const char* text;
        std::uint32_t bits;
    } cases[] = {
        {"7.038531e-26", 0x15AE43FDu},
        {"-7.038531e-26", 0x95AE43FDu},
        {"0.1", 0x3DCCCCCDu},
        {"-0", 0x80000000u},
        {"1e-45", 0x00000001u},
        {"3.4028235e+38", 0x7F7FFFFFu},
        // Exactly a midpoint: ties to even, as a direct read does.
        {"1.000000059604644775390625", 0x3F800000u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        interchange::Model model;
        const std::optional<double> value = interchange::readModelNumber(c.text, model);
        ASSERT_TRUE(value);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(static_cast<float>(*value)), c.bits);
        EXPECT_NEAR(*value, std::strtod(c.text, nullptr), std::fabs(*value) * 1e-15);
    }
}

TEST(ModelNumber, ValuesBeyondTheFloatRangeAreToldApart)
{
    interchange::Model model;
    EXPECT_TRUE(interchange::isBeyondFloat(*interchange::readModelNumber("1e39", model)));
    EXPECT_TRUE(interchange::isBeyondFloat(*interchange::readModelNumber("-1e400", model)));
    EXPECT_FALSE(interchange::isBeyondFloat(*interchange::readModelNumber("3.4e38", model)));
    // The largest float's shortest text lies above it and still reads as it.
    EXPECT_FALSE(interchange::isBeyondFloat(*interchange::readModelNumber("3.4028235e+38", model)));
    EXPECT_FALSE(interchange::isBeyondFloat(*interchange::readModelNumber("-3.4028235e+38", model)));
    EXPECT_FALSE(interchange::isBeyondFloat(*interchange::readModelNumber("3.40282356e+38", model)));
    EXPECT_TRUE(interchange::isBeyondFloat(*interchange::readModelNumber("3.4028236e+38", model)));
    EXPECT_TRUE(interchange::isBeyondFloat(0x1.ffffffp+127));
    EXPECT_FALSE(interchange::isBeyondFloat(*interchange::readModelNumber("inf", model)));
    EXPECT_EQ(interchange::readModelNumber("1e-400", model), 0.0);
}

}  // namespace
