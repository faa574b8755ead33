#include "core/number_text.hpp"

#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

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

std::string fileForm(double value)
{
    return fileForm(static_cast<float>(value));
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
    const float magnitude = std::fabs(value);
    // The seven digits and the exponent of the first, as the other forms
    // take them (zero: 0 and 0).
    const SevenDigits seven = sevenDigits(magnitude);
    // All seven digits in scientific form, after "%" and the sign.
    const auto overflowText = [&] {
        return "%" + std::string(value < 0 ? "-" : "") +
               scientificText(sevenDigitText(magnitude).digits, seven.exponent);
    };
    // The magnitude times 10 to the decimals, rounded half up from the
    // seven digits: its digits down to the last decimal place, `kept` of them.
    const int kept = seven.exponent + 1 + decimals;
    constexpr std::uint32_t kPowers[kSignificantDigits + 1] = {1,       10,       100,       1'000,
                                                               10'000,  100'000,  1'000'000, 10'000'000};
    std::uint32_t scaled = 0;
    int zerosAfter = 0;  // zeros after the scaled digits, where more are kept than held
    if (kept <= 0) {
        scaled = kept == 0 && seven.digits >= 5 * kPowers[kSignificantDigits - 1] ? 1 : 0;
    } else if (kept >= kSignificantDigits) {
        scaled = seven.digits;
        zerosAfter = kept - kSignificantDigits;
    } else {
        const std::uint32_t unit = kPowers[kSignificantDigits - kept];
        scaled = seven.digits / unit + (seven.digits % unit >= unit / 2 ? 1 : 0);
    }

    // The scaled digits, with leading zeros where they are no more than the
    // decimals, so that a zero stands before the point.
    char digits[64];
    char* end = std::to_chars(digits, digits + 16, scaled).ptr;
    const int room = static_cast<int>(sizeof digits) - static_cast<int>(end - digits);
    if (zerosAfter >= room) return overflowText();
    end = std::fill_n(end, zerosAfter, '0');
    int length = static_cast<int>(end - digits);
    char padded[96];
    const int leading = length <= decimals ? decimals + 1 - length : 0;
    std::fill_n(padded, leading, '0');
    std::copy(digits, end, padded + leading);
    length += leading;

    // A negative value keeps its sign even where it rounds to zero (-0.0004 is
    // "-0.000"); the value -0.0 is zero and is not negative.
    const bool negative = value < 0;
    const int wholeLength = length - decimals;
    const std::string_view whole(padded, static_cast<std::size_t>(wholeLength));
    const std::string_view fractionDigits(padded + wholeLength, static_cast<std::size_t>(decimals));
    const int fractionLength = decimals > 0 ? decimals + 1 : 0;
    // The zero before the point is only written where the field has room for it.
    const bool dropZero = whole == "0" && decimals > 0 &&
                          (negative ? 1 : 0) + wholeLength + fractionLength > width;
    const int textLength = (negative ? 1 : 0) + (dropZero ? 0 : wholeLength) + fractionLength;
    if (textLength > width + 4) return overflowText();
    std::string field;
    field.reserve(static_cast<std::size_t>(std::max(width, textLength + 1)));
    if (textLength <= width) {
        field.append(static_cast<std::size_t>(width - textLength), ' ');
    } else {
        field += '%';
    }
    if (negative) field += '-';
    if (!dropZero) field.append(whole);
    if (decimals > 0) {
        field += '.';
        field.append(fractionDigits);
    }
    return field;
}

std::string shortestText(float value)
{
    // The longest shortest form: "-1.17549435e-38".
    char text[32];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end.ptr);
}

}  // namespace core
