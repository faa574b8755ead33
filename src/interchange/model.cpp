#include "interchange/model.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "core/input_items.hpp"
#include "platform/ascii_case.hpp"

namespace interchange {

namespace {

// The significant digits of a decimal number's text: its digits without the
// leading zeros (before or after the point) and without the trailing zeros of
// its fraction.
int significantDigits(std::string_view text)
{
    std::string digits;
    for (const char c : text) {
        if (c == 'e' || c == 'E' || c == 'd' || c == 'D') break;
        if (c >= '0' && c <= '9') digits += c;
    }
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 0;
    const std::size_t last = digits.find_last_not_of('0');
    return static_cast<int>(last - first + 1);
}

// A number of at most seven significant digits, as most of a model's are,
// read without the library's general conversions: its digits (trailing
// zeros taken into the exponent) times a power of ten of at most 22, so that
// the double is the one correctly rounded operation on two exact values,
// and the float core::nearestFloat's. Empty for any other text, which the
// general path reads.
struct ShortNumber {
    double value;
    float nearest;
};

std::optional<ShortNumber> shortNumber(std::string_view body)
{
    constexpr int kMostDigits = 7;
    constexpr long kMostPower = 22;
    static constexpr double kPowers[kMostPower + 1] = {
        1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::uint64_t digits = 0;
    int significant = 0;    // digits taken, from the first nonzero on
    long zeros = 0;         // zeros after the last nonzero digit, not yet taken
    long fraction = 0;      // digits after the point, zeros included
    bool anyDigit = false;
    bool point = false;
    std::size_t at = 0;
    for (; at < body.size(); ++at) {
        const char c = body[at];
        if (c == '.') {
            if (point) return std::nullopt;
            point = true;
            continue;
        }
        if (c < '0' || c > '9') break;
        anyDigit = true;
        if (point) ++fraction;
        if (c == '0') {
            if (significant > 0) ++zeros;
            continue;
        }
        significant += static_cast<int>(zeros) + 1;
        if (significant > kMostDigits) return std::nullopt;
        for (; zeros > 0; --zeros) digits *= 10;
        digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (!anyDigit) return std::nullopt;
    long exponent = 0;
    if (at < body.size()) {
        if (body[at] != 'e' && body[at] != 'E') return std::nullopt;
        ++at;
        bool negative = false;
        if (at < body.size() && (body[at] == '+' || body[at] == '-')) negative = body[at++] == '-';
        if (at == body.size()) return std::nullopt;
        for (; at < body.size(); ++at) {
            const char c = body[at];
            if (c < '0' || c > '9' || exponent > 1000) return std::nullopt;
            exponent = exponent * 10 + (c - '0');
        }
        if (negative) exponent = -exponent;
    }
    // The value is digits times 10 to the power: the zeros after the last
    // nonzero digit count in it, the digits after the point against it.
    const long power = exponent + zeros - fraction;
    if (digits == 0) return ShortNumber{0.0, 0.0f};
    if (power < -kMostPower || power > kMostPower) return std::nullopt;
    const auto whole = static_cast<double>(digits);
    const double value = power >= 0 ? whole * kPowers[power] : whole / kPowers[-power];
    return ShortNumber{value, core::nearestFloat(digits, power)};
}

// Counts in `model` a value its text `body` (without its sign) was read as,
// where the text holds more significant digits than seven and so loses
// something: only where it is not the shortest text of the float it rounds
// to (as our own export writes); `direct` is the float the text reads as.
// Only a value the general conversion read within the double range comes
// here; an infinity, a short number (seven digits at most) and a value
// beyond double do not.
void countOverPrecise(std::string_view body, double value, float direct, Model& model)
{
    if (!std::isfinite(value) || value == 0 || significantDigits(body) <= 7 || !std::isfinite(direct)) return;
    char shortest[32];
    const auto written = std::to_chars(shortest, shortest + sizeof shortest, direct);
    const bool isShortest =
        std::string_view(shortest, static_cast<std::size_t>(written.ptr - shortest)) == body;
    if (isShortest) return;
    const double change =
        std::fabs(static_cast<double>(static_cast<float>(value)) - value) / std::fabs(value);
    ++model.overPrecise;
    if (change > model.largestChange) model.largestChange = change;
}

// A number's text read: its value and, where the general conversion read
// it, the float the text itself reads as, which the digits' count needs.
struct NumberRead {
    double value = 0;
    std::optional<float> direct;
};

std::optional<NumberRead> readNumberText(std::string_view text)
{
    if (text.empty()) return std::nullopt;
    std::string_view body = text;
    double sign = 1;
    if (body[0] == '+' || body[0] == '-') {
        sign = body[0] == '-' ? -1 : 1;
        body.remove_prefix(1);
    }
    if (platform::sameIgnoringAsciiCase(body, "inf") ||
        platform::sameIgnoringAsciiCase(body, "infinity")) {
        return NumberRead{sign * kUnbounded, std::nullopt};
    }
    if (body.empty() || body[0] == '+' || body[0] == '-') return std::nullopt;
    if (const std::optional<ShortNumber> short_ = shortNumber(body)) {
        // As below: where the double lies on the midpoint of two floats and
        // the text does not, the neighbouring double on the text's side.
        double value = short_->value;
        if (static_cast<float>(value) != short_->nearest) {
            value = std::nextafter(value, static_cast<double>(short_->nearest));
        }
        return NumberRead{sign * value, std::nullopt};
    }
    double value = 0;
    const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (end != body.data() + body.size()) return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        // Beyond double itself: beyond float as well, refused by the caller;
        // a value too small for double is as good as zero.
        const double outside = std::strtod(std::string(body).c_str(), nullptr);
        return NumberRead{std::fabs(outside) < 1 ? 0.0 : sign * std::numeric_limits<double>::max(), std::nullopt};
    }
    if (error != std::errc{} || std::isnan(value)) return std::nullopt;
    // The float the problem holds is this double rounded once more. Where
    // the double lies on the midpoint of two floats and the text does not
    // (the shortest text of the float 7.038531e-26 is one), that second
    // rounding may go the other way: the neighbouring double on the text's
    // side gives the float the text itself rounds to.
    float direct = 0;
    const auto [floatEnd, floatError] = std::from_chars(body.data(), body.data() + body.size(), direct);
    if (floatError == std::errc{} && floatEnd == end && static_cast<float>(value) != direct) {
        value = std::nextafter(value, static_cast<double>(direct));
    }
    return NumberRead{sign * value, direct};
}

}  // namespace

std::optional<double> readModelNumber(std::string_view text)
{
    const std::optional<NumberRead> read = readNumberText(text);
    return read ? std::optional<double>(read->value) : std::nullopt;
}

std::optional<double> readModelNumber(std::string_view text, Model& model)
{
    const std::optional<NumberRead> read = readNumberText(text);
    if (!read) return std::nullopt;
    if (read->direct) {
        const std::string_view body = text[0] == '+' || text[0] == '-' ? text.substr(1) : text;
        countOverPrecise(body, read->value, *read->direct, model);
    }
    return read->value;
}

void refuseModel(int line, std::string reason)
{
    throw ModelRefusal{line, std::move(reason)};
}

bool isBeyondFloat(double value)
{
    // What rounds to the largest float is within: its own shortest text,
    // 3.4028235e+38, lies above it. From halfway to the next power of two on,
    // the float would be infinite.
    constexpr double kHalfwayBeyond = 0x1.ffffffp+127;
    return std::isfinite(value) && std::fabs(value) >= kHalfwayBeyond;
}

}  // namespace interchange
