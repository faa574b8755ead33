#include "core/input_items.hpp"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cstdint>
#include <system_error>

#include "core/blanks.hpp"
#include "core/limits.hpp"

namespace core {

namespace {

// Far beyond any float, yet small enough that the digit count of a mantissa
// cannot overflow the arithmetic on it.
constexpr long kExponentLimit = 99999;

// The parts of a number at the start of a text; length 0 when there is none.
struct NumberParts {
    bool negative = false;
    std::string_view whole;     // digits before the point
    std::string_view fraction;  // digits after it
    long exponent = 0;
    std::size_t length = 0;
};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool isSign(char c)
{
    return c == '+' || c == '-';
}
bool isExponentMark(char c)
{
    return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

std::string_view digitsAt(std::string_view text, std::size_t position)
{
    std::size_t end = position;
    while (end < text.size() && isDigit(text[end])) ++end;
    return text.substr(position, end - position);
}

long exponentValue(std::string_view digits)
{
    long value = 0;
    for (char digit : digits) value = std::min(value * 10 + (digit - '0'), kExponentLimit);
    return value;
}

NumberParts scanNumber(std::string_view text)
{
    NumberParts parts;
    std::size_t at = 0;
    if (at < text.size() && isSign(text[at])) parts.negative = text[at++] == '-';
    parts.whole = digitsAt(text, at);
    at += parts.whole.size();
    if (at < text.size() && text[at] == '.') {
        parts.fraction = digitsAt(text, ++at);
        at += parts.fraction.size();
    }
    if (parts.whole.empty() && parts.fraction.empty()) return {};
    parts.length = at;

    // An exponent mark counts only when digits follow it.
    if (at < text.size() && isExponentMark(text[at])) {
        std::size_t digitsStart = at + 1;
        const bool negativeExponent = digitsStart < text.size() && text[digitsStart] == '-';
        if (digitsStart < text.size() && isSign(text[digitsStart])) ++digitsStart;
        const std::string_view digits = digitsAt(text, digitsStart);
        if (!digits.empty()) {
            parts.exponent = negativeExponent ? -exponentValue(digits) : exponentValue(digits);
            parts.length = digitsStart + digits.size();
        }
    }
    return parts;
}

// The power of ten of the leading non-zero digit.
long decimalOrder(const NumberParts& parts)
{
    const std::size_t lead = parts.whole.find_first_not_of('0');
    if (lead != std::string_view::npos) {
        return static_cast<long>(parts.whole.size() - lead) - 1 + parts.exponent;
    }
    return -static_cast<long>(parts.fraction.find_first_not_of('0')) - 1 + parts.exponent;
}

// Up to 2^24 every whole number is a float, and so is every power of ten up
// to 10^10 (5^10 is below 2^24): their product or quotient, one correctly
// rounded operation, is then the nearest float to digits times 10 to the
// exponent, as the full conversion gives it.
constexpr std::uint64_t kExactDigitsLimit = std::uint64_t{1} << 24;
constexpr float kExactPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                       1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
constexpr long kExactPowerLimit = 10;

std::optional<float> exactlyRounded(std::uint64_t digits, long exponent)
{
    if (digits > kExactDigitsLimit || exponent < -kExactPowerLimit || exponent > kExactPowerLimit) {
        return std::nullopt;
    }
    const auto whole = static_cast<float>(digits);
    return exponent >= 0 ? whole * kExactPowersOfTen[exponent] : whole / kExactPowersOfTen[-exponent];
}

// The digits of whole and fraction as one number, where it is at most
// kExactDigitsLimit.
std::optional<std::uint64_t> smallDigits(const NumberParts& parts)
{
    std::uint64_t digits = 0;
    for (const std::string_view part : {parts.whole, parts.fraction}) {
        for (const char digit : part) {
            digits = digits * 10 + static_cast<std::uint64_t>(digit - '0');
            if (digits > kExactDigitsLimit) return std::nullopt;
        }
    }
    return digits;
}

float toFloat(const NumberParts& parts)
{
    if (const std::optional<std::uint64_t> digits = smallDigits(parts)) {
        const long exponent = parts.exponent - static_cast<long>(parts.fraction.size());
        if (const std::optional<float> magnitude = exactlyRounded(*digits, exponent)) {
            return parts.negative ? -*magnitude : *magnitude;
        }
    }
    // "0" whole "." fraction "0e" exponent, on the stack unless the digits are
    // many: a matrix file reads a number an item.
    constexpr std::size_t kShortText = 64;
    const std::size_t length = parts.whole.size() + parts.fraction.size() + 24;
    char shortText[kShortText];
    std::string longText;
    char* const text = length <= kShortText ? shortText : (longText.resize(length), longText.data());
    char* end = text;
    *end++ = '0';
    end = std::copy(parts.whole.begin(), parts.whole.end(), end);
    *end++ = '.';
    end = std::copy(parts.fraction.begin(), parts.fraction.end(), end);
    *end++ = '0';
    *end++ = 'e';
    end = std::to_chars(end, text + length, parts.exponent).ptr;
    float magnitude = 0;
    const auto result = std::from_chars(text, end, magnitude);
    if (result.ec == std::errc::result_out_of_range) {
        magnitude = decimalOrder(parts) >= 0 ? FLT_MAX : 0.0f;
    }
    return parts.negative ? -magnitude : magnitude;
}

}  // namespace

std::vector<Item> splitItems(std::string_view line)
{
    if (line.empty()) return {Item{}};
    ItemReader reader(line);
    std::vector<Item> items;
    while (auto item = reader.next()) items.push_back(std::move(*item));
    return items;
}

std::string_view fileData(std::string_view bytes)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    return bytes.substr(0, bytes.find('\x1a'));
}

std::size_t lineEndLength(std::string_view bytes, std::size_t at)
{
    if (at >= bytes.size()) return 0;
    if (bytes[at] == '\n') return 1;
    if (bytes[at] != '\r') return 0;
    // Only a few CRs ahead are looked at: a reader asks at every CR of a run,
    // so looking along the whole run would take time in its square.
    const std::string_view ahead = bytes.substr(at, kMostReturnsInALineEnd + 1);
    const std::size_t afterReturns = std::min(ahead.find_first_not_of('\r'), ahead.size());
    if (afterReturns < ahead.size() && ahead[afterReturns] == '\n') return afterReturns + 1;
    return 1;
}

std::string fileText(std::string_view text)
{
    return std::string(text.substr(0, kFileTextLimit));
}

ItemReader::ItemReader(std::string_view bytes) : bytes_(fileData(bytes)) {}

std::optional<Item> ItemReader::next()
{
    if (atEnd() && !itemOwed_) return std::nullopt;
    const std::size_t start = position_;
    while (!atEnd() && bytes_[position_] == ' ') ++position_;
    Item item = !atEnd() && bytes_[position_] == '"' ? quotedItem() : plainItem();
    skipToSeparator();
    lastHeldNul_ = bytes_.substr(start, position_ - start).find('\0') != std::string_view::npos;
    itemOwed_ = !atEnd() && bytes_[position_] == ',';
    position_ += separatorLength();
    return item;
}

std::size_t ItemReader::separatorLength() const
{
    if (!atEnd() && bytes_[position_] == ',') return 1;
    return lineEndLength(bytes_, position_);
}

void ItemReader::skipToSeparator()
{
    while (!atEnd() && separatorLength() == 0) ++position_;
}

Item ItemReader::quotedItem()
{
    const std::size_t start = position_ + 1;
    const std::size_t close = std::min(bytes_.find('"', start), bytes_.size());
    position_ = std::min(close + 1, bytes_.size());
    return {fileText(bytes_.substr(start, close - start)), true};
}

Item ItemReader::plainItem()
{
    const std::size_t start = position_;
    skipToSeparator();
    const std::string_view text = bytes_.substr(start, position_ - start);
    return {std::string(withoutTrailingBlanks(text)), false};
}

float nearestFloat(std::uint64_t digits, long exponent)
{
    if (const std::optional<float> magnitude = exactlyRounded(digits, exponent)) return *magnitude;
    char text[48];
    char* end = std::to_chars(text, text + 20, digits).ptr;
    *end++ = 'e';
    end = std::to_chars(end, text + sizeof text, exponent).ptr;
    float magnitude = 0;
    if (std::from_chars(text, end, magnitude).ec == std::errc::result_out_of_range) {
        const long order = static_cast<long>(std::to_string(digits).size()) - 1 + exponent;
        magnitude = order >= 0 ? FLT_MAX : 0.0f;
    }
    return magnitude;
}

bool isNumber(std::string_view text)
{
    const std::string_view number = withoutTrailingBlanks(withoutLeadingBlanks(text));
    const NumberParts parts = scanNumber(number);
    return parts.length > 0 && parts.length == number.size();
}

float readNumber(std::string_view text)
{
    const NumberParts parts = scanNumber(withoutLeadingBlanks(text));
    return parts.length > 0 ? toFloat(parts) : 0.0f;
}

}  // namespace core
