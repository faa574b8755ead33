#include "core/number_text.hpp"

#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "core/input_items.hpp"

namespace core {

namespace {

constexpr int kSignificantDigits = 7;

// The seven digits, rounded half up from the exact stored value, worked out
// in exact integer arithmetic on the float's bits. A library formatter asked
// for seven digits would not do: it rounds an exact tie to even.
using Wide = unsigned __int128;

// 5^0 .. 5^55; 5^55 is below 2^128.
constexpr std::array<Wide, 56> kPowersOfFive = [] {
    std::array<Wide, 56> powers{};
    powers[0] = 1;
    for (std::size_t p = 1; p < powers.size(); ++p) powers[p] = powers[p - 1] * 5;
    return powers;
}();

// floor(2 * m * 2^e / 10^q) for m below 2^24, exactly, where the result is
// below 2^62 (the callers only ask near 2 * 10^6 .. 2 * 10^7).
std::uint64_t twiceScaled(std::uint32_t m, int e, int q)
{
    if (q <= 0) {
        // m * 5^p * 2^(e + 1 + p), with p = -q; m * 5^p may pass 2^128, so
        // it is kept as high * 2^64 + low.
        const int p = -q;
        const Wide five = kPowersOfFive[static_cast<std::size_t>(p)];
        const Wide low = static_cast<Wide>(m) * static_cast<std::uint64_t>(five);
        const Wide high = static_cast<Wide>(m) * static_cast<std::uint64_t>(five >> 64);
        const int shift = e + 1 + p;
        if (shift >= 0) return static_cast<std::uint64_t>(((high << 64) + low) << shift);
        const int right = -shift;
        if (right >= 64) {
            const Wide upper = high + (low >> 64);
            return right - 64 >= 128 ? 0 : static_cast<std::uint64_t>(upper >> (right - 64));
        }
        return static_cast<std::uint64_t>(((high << 64) + low) >> right);
    }
    // m * 2^(e + 1) / (5^q * 2^q)
    const Wide five = kPowersOfFive[static_cast<std::size_t>(q)];
    const int shift = e + 1 - q;
    if (shift >= 0) return static_cast<std::uint64_t>((static_cast<Wide>(m) << shift) / five);
    return static_cast<std::uint64_t>(static_cast<Wide>(m) / (five << -shift));
}

// A magnitude as seven digits d.dddddd times 10 to the exponent.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// Adds one in the last place; a carry out of the first digit lengthens the string.
void incrementDigits(std::string& digits)
{
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return;
        }
        *digit = '0';
    }
    digits.insert(digits.begin(), '1');
}

}  // namespace

SevenDigits sevenDigits(float magnitude)
{
    if (magnitude == 0) return {0, 0};
    if (std::isinf(magnitude)) magnitude = FLT_MAX;
    const auto bits = std::bit_cast<std::uint32_t>(magnitude);
    const std::uint32_t biased = bits >> 23;
    const std::uint32_t m = biased == 0 ? bits & 0x7fffff : (bits & 0x7fffff) | 0x800000;
    const int e = biased == 0 ? -149 : static_cast<int>(biased) - 150;

    // A first guess of the power of ten, put right by the exact test: 10^6 <=
    // magnitude / 10^(exponent - 6) < 10^7, that is 2 * 10^6 <= twice < 2 * 10^7.
    // floor(log2) times log10(2), taken as 78913 / 2^18: one below at most.
    const int binaryOrder = static_cast<int>(std::bit_width(m)) - 1 + e;
    int exponent = (binaryOrder * 78913) >> 18;
    std::uint64_t twice = twiceScaled(m, e, exponent - 6);
    while (twice < 2'000'000) twice = twiceScaled(m, e, --exponent - 6);
    while (twice >= 20'000'000) twice = twiceScaled(m, e, ++exponent - 6);
    // Half up: the eighth digit and what follows count from one half on.
    auto digits = static_cast<std::uint32_t>((twice + 1) / 2);
    if (digits == 10'000'000) {
        digits = 1'000'000;
        ++exponent;
    }
    return {digits, exponent};
}

namespace {

// The seven digits as text, for the forms below.
Decimal sevenDigitText(float magnitude)
{
    if (magnitude == 0) return {std::string(kSignificantDigits, '0'), 0};
    const SevenDigits seven = sevenDigits(magnitude);
    return {std::to_string(seven.digits), seven.exponent};
}

std::string exponentText(int exponent)
{
    const int magnitude = std::abs(exponent);
    return std::string(1, exponent < 0 ? '-' : '+') + (magnitude < 10 ? "0" : "") +
           std::to_string(magnitude);
}

std::string scientificText(const std::string& digits, int exponent)
{
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1) text += "." + digits.substr(1);
    return text + "E" + exponentText(exponent);
}

// The digits of the magnitude times 10 to the decimals, rounded half up from
// the seven digits (leading zeros possible only for zero).
std::string scaledDigits(const Decimal& decimal, int decimals)
{
    const int kept = decimal.exponent + 1 + decimals;  // digits down to the last decimal place
    if (kept <= 0) return kept == 0 && decimal.digits[0] >= '5' ? "1" : "0";
    if (kept >= kSignificantDigits) {
        return decimal.digits + std::string(kept - kSignificantDigits, '0');
    }
    std::string digits = decimal.digits.substr(0, kept);
    if (decimal.digits[kept] >= '5') incrementDigits(digits);
    return digits;
}

std::string rightAligned(const std::string& text, int width)
{
    const int length = static_cast<int>(text.size());
    return length < width ? std::string(width - length, ' ') + text : text;
}

}  // namespace

std::string numberText(float value)
{
    if (std::isnan(value)) return "NaN";
    if (value == 0) return "0";
    const Decimal decimal = sevenDigitText(std::fabs(value));
    std::string digits = decimal.digits;
    digits.erase(digits.find_last_not_of('0') + 1);

    const int count = static_cast<int>(digits.size());
    const int beforePoint = decimal.exponent + 1;
    if (beforePoint - count < -7 || beforePoint > 7)
        return scientificText(digits, decimal.exponent);
    if (beforePoint <= 0) return "." + std::string(-beforePoint, '0') + digits;
    if (count <= beforePoint) return digits + std::string(beforePoint - count, '0');
    return digits.substr(0, beforePoint) + "." + digits.substr(beforePoint);
}

std::string numberText(int value)
{
    return std::to_string(std::abs(static_cast<long long>(value)));
}

std::string displayForm(float value)
{
    return (value < 0 ? "-" : " ") + numberText(value) + " ";
}

std::string integerText(int value)
{
    return (value < 0 ? "-" : " ") + numberText(value);
}

std::string fileForm(float value)
{
    return (value < 0 ? "-" : "") + numberText(value);
}

float fileFormValue(float value)
{
    if (std::isnan(value) || value == 0) return 0.0f;
    const SevenDigits number = sevenDigits(std::fabs(value));
    // The digits and exponent read as the number reader reads the text.
    const float read = core::nearestFloat(number.digits, number.exponent - 6);
    return value < 0 ? -read : read;
}

std::string fileForm(int value)
{
    return (value < 0 ? "-" : "") + numberText(value);
}

std::string quotedText(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

std::string textField(std::string_view text, int width)
{
    std::string field(text.substr(0, static_cast<std::size_t>(width)));
    field.resize(static_cast<std::size_t>(width), ' ');
    return field;
}

std::string numberField(float value, int width, int decimals)
{
    if (std::isnan(value)) return rightAligned("NaN", width);
    const Decimal decimal = sevenDigitText(std::fabs(value));
    std::string scaled = scaledDigits(decimal, decimals);
    // A negative value keeps its sign even where it rounds to zero (-0.0004 is
    // "-0.000"); the value -0.0 is zero and is not negative.
    const std::string sign = value < 0 ? "-" : "";

    const auto fractionLength = static_cast<std::size_t>(decimals);
    if (scaled.size() <= fractionLength) scaled.insert(0, fractionLength + 1 - scaled.size(), '0');
    std::string whole = scaled.substr(0, scaled.size() - fractionLength);
    const std::string fraction = decimals > 0 ? "." + scaled.substr(whole.size()) : "";
    // The zero before the point is only written where the field has room for it.
    if (whole == "0" && decimals > 0 &&
        static_cast<int>(sign.size() + whole.size() + fraction.size()) > width) {
        whole.clear();
    }

    const std::string text = sign + whole + fraction;
    const int length = static_cast<int>(text.size());
    if (length <= width) return rightAligned(text, width);
    if (length > width + 4) return "%" + sign + scientificText(decimal.digits, decimal.exponent);
    return "%" + text;
}

std::string shortestText(float value)
{
    // The longest shortest form: "-1.17549435e-38".
    char text[32];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end.ptr);
}

}  // namespace core
