#include "core/number_text.hpp"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace core {

namespace {

constexpr int kSignificantDigits = 7;

// Enough digits for the exact decimal expansion of any float (the largest
// subnormals need 112), so that the rounding to seven digits looks at the
// stored value itself. Seven digits straight from a library formatter would
// not do: it rounds an exact tie to even, the number text rounds it up.
constexpr int kExactDigits = 120;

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

Decimal sevenDigits(float magnitude)
{
    if (magnitude == 0) return {std::string(kSignificantDigits, '0'), 0};
    if (std::isinf(magnitude)) magnitude = FLT_MAX;

    // "d.dddd...e+xx": the eighth significant digit sits at index 8.
    char exact[kExactDigits + 16];
    const std::to_chars_result end =
        std::to_chars(exact, exact + sizeof exact - 1, static_cast<double>(magnitude),
                      std::chars_format::scientific, kExactDigits - 1);
    *end.ptr = '\0';
    Decimal decimal{exact[0] + std::string(exact + 2, kSignificantDigits - 1),
                    std::atoi(std::strchr(exact, 'e') + 1)};
    if (exact[kSignificantDigits + 1] >= '5') {
        incrementDigits(decimal.digits);
        if (static_cast<int>(decimal.digits.size()) > kSignificantDigits) {
            decimal.digits.pop_back();
            ++decimal.exponent;
        }
    }
    return decimal;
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
    const Decimal decimal = sevenDigits(std::fabs(value));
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
    const Decimal decimal = sevenDigits(std::fabs(value));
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
