#include "core/number_text.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace {

struct NumberCase {
    float value;
    const char* text;
};

TEST(NumberText, FormsOfSingleValues)
{
    const NumberCase cases[] = {
        {1, "1"},
        {-2.5f, "2.5"},
        {0.5f, ".5"},
        {1000000, "1000000"},
        {10000000, "1E+07"},
        {0.0012345f, ".0012345"},
        {0.001234567f, "1.234567E-03"},
        {0.00000001f, "1E-08"},
        {0, "0"},
        {-0.0f, "0"},
        {123.25f, "123.25"},
        {1234567.f, "1234567"},
        {120000, "120000"},
        // The boundary between fixed and scientific form, from both sides.
        {9999999, "9999999"},
        {12345670, "1.234567E+07"},
        {1e-7f, ".0000001"},
        {1.5e-7f, "1.5E-07"},
        {1.234567e-7f, "1.234567E-07"},
        // Stored just below a power of ten: rounding carries into a new digit.
        {0.01f, ".01"},
        {1e-6f, ".000001"},
        // 9999999.5 is stored as 10000000; 0.99999995 as 0.99999994039, which keeps seven nines.
        {9999999.5f, "1E+07"},
        {0.99999995f, ".9999999"},
        // Exact ties round up (printf alone would round 12345665 to ...66).
        {12345665, "1.234567E+07"},
        {12345675, "1.234568E+07"},
        {16777215, "1.677722E+07"},
        // The far ends of the float range.
        {FLT_MAX, "3.402823E+38"},
        {FLT_MIN, "1.175494E-38"},
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        {INFINITY, "3.402823E+38"},
        {NAN, "NaN"},
    };
    for (const auto& c : cases) EXPECT_EQ(core::numberText(c.value), c.text) << c.value;
}

TEST(NumberText, IntegersGiveTheirDigits)
{
    EXPECT_EQ(core::numberText(0), "0");
    EXPECT_EQ(core::numberText(120), "120");
    EXPECT_EQ(core::numberText(-32768), "32768");
}

TEST(NumberText, SignedFormsAroundIt)
{
    EXPECT_EQ(core::displayForm(5.0f), " 5 ");
    EXPECT_EQ(core::displayForm(-3.0f), "-3 ");
    EXPECT_EQ(core::displayForm(-2.5f), "-2.5 ");
    EXPECT_EQ(core::displayForm(-0.0f), " 0 ");
    EXPECT_EQ(core::displayForm(-1e-8f), "-1E-08 ");

    EXPECT_EQ(core::integerText(12), " 12");
    EXPECT_EQ(core::integerText(0), " 0");
    EXPECT_EQ(core::integerText(-7), "-7");

    EXPECT_EQ(core::fileForm(1e7f), "1E+07");
    EXPECT_EQ(core::fileForm(-0.5f), "-.5");
    EXPECT_EQ(core::fileForm(-0.0f), "0");
    EXPECT_EQ(core::fileForm(100), "100");
    EXPECT_EQ(core::fileForm(-4), "-4");

    EXPECT_EQ(core::quotedText("A, B "), "\"A, B \"");
    EXPECT_EQ(core::quotedText(""), "\"\"");
}

TEST(TextField, CutsOrFillsToTheWidth)
{
    EXPECT_EQ(core::textField("ABCDEFGHIJKL", 10), "ABCDEFGHIJ");
    EXPECT_EQ(core::textField("X1", 8), "X1      ");
    EXPECT_EQ(core::textField("", 9), std::string(9, ' '));
    EXPECT_EQ(core::textField("TWELVE CHARS", 12), "TWELVE CHARS");
}

struct FieldCase {
    float value;
    int width;
    int decimals;
    const char* text;
};

TEST(NumberField, RoundsAlignsAndOverflows)
{
    const FieldCase cases[] = {
        {0.5f, 10, 3, "     0.500"},
        {-0.5f, 10, 3, "    -0.500"},
        {7.6f, 3, 0, "  8"},
        {-7.6f, 3, 0, " -8"},
        {2.5f, 3, 0, "  3"},
        {0.3f, 3, 0, "  0"},
        {0, 10, 3, "     0.000"},
        // A negative value that rounds to zero keeps its sign; -0.0 is zero.
        {-0.0004f, 10, 3, "    -0.000"},
        {-0.3f, 3, 0, " -0"},
        {-1e-20f, 9, 3, "   -0.000"},
        {-0.0f, 10, 3, "     0.000"},
        {123.4567f, 9, 3, "  123.457"},
        {-12345.67f, 10, 3, "-12345.670"},
        {0.9996f, 10, 3, "     1.000"},
        {1e-20f, 10, 3, "     0.000"},
        // Rounded from the seven digits of the value: 1.0005 is stored as 1.00049996.
        {1.0005f, 10, 3, "     1.001"},
        // Digit positions past the seventh significant digit are zeros.
        {123456.789f, 10, 3, "123456.800"},
        // No room for the zero before the point.
        {0.5f, 4, 3, ".500"},
        {-0.5f, 5, 3, "-.500"},
        // Too wide: in full with "%" ...
        {1000, 3, 0, "%1000"},
        {-999, 3, 0, "%-999"},
        {9999999, 3, 0, "%9999999"},
        {1234567, 10, 3, "%1234567.000"},
        {12345678, 10, 3, "%12345680.000"},
        {1e9f, 10, 3, "%1000000000.000"},
        // ... and in scientific form when more than four characters too wide.
        {12345678, 3, 0, "%1.234568E+07"},
        {-12345678, 3, 0, "%-1.234568E+07"},
        {1e10f, 10, 3, "%1.000000E+10"},
        {-1e20f, 9, 3, "%-1.000000E+20"},
        {NAN, 10, 3, "       NaN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::numberField(c.value, c.width, c.decimals), c.text)
            << c.value << " in " << c.width << "," << c.decimals;
    }
}

TEST(ShortestText, FormsOfSingleValues)
{
    const NumberCase cases[] = {
        {0, "0"},
        {-0.0f, "-0"},
        {1, "1"},
        {-2.5f, "-2.5"},
        {0.1f, "0.1"},
        {1.0f / 3, "0.33333334"},
        {100, "100"},
        {123456.79f, "123456.79"},
        {16777216, "16777216"},
        // Scientific where it is the shorter text.
        {1e6f, "1e+06"},
        {-1e-7f, "-1e-07"},
        {0.001f, "0.001"},
        // The far ends of the float range.
        {FLT_MAX, "3.4028235e+38"},
        {-FLT_MAX, "-3.4028235e+38"},
        {FLT_MIN, "1.1754944e-38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {INFINITY, "inf"},
        {-INFINITY, "-inf"},
        {NAN, "nan"},
    };
    for (const auto& c : cases) EXPECT_EQ(core::shortestText(c.value), c.text) << c.value;
}

bool readsBackTo(const std::string& text, float value)
{
    return std::bit_cast<std::uint32_t>(std::strtof(text.c_str(), nullptr)) ==
           std::bit_cast<std::uint32_t>(value);
}

// The general form with the fewest digits that reads back: a text the
// shortest one may never be longer than.
std::string fewestDigitsThatReadBack(float value)
{
    for (int digits = 1;; ++digits) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (readsBackTo(text, value)) return text;
    }
}

TEST(ShortestText, ReadsBackExactlyWithNoDigitToSpare)
{
    std::mt19937 draws(20240611);
    std::uniform_int_distribution<std::uint32_t> bits;
    int checked = 0;
    while (checked < 20000) {
        const float value = std::bit_cast<float>(bits(draws));
        if (!std::isfinite(value)) continue;
        const std::string text = core::shortestText(value);
        ASSERT_TRUE(readsBackTo(text, value)) << text;
        ASSERT_LE(text.size(), fewestDigitsThatReadBack(value).size()) << text;
        ++checked;
    }
}

}  // namespace
