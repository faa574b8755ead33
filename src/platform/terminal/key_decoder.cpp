#include "platform/terminal/key_decoder.hpp"

#include <algorithm>
#include <utility>

#include "platform/terminal/cp437.hpp"

namespace platform {

namespace {

constexpr unsigned char kEscapeByte = 0x1B;
// Longer than any parameters parseNumbers() accepts ("12345;12345"), so a
// text cut off at this length is never taken for a key.
constexpr std::size_t kLongestParameters = 16;

bool isParameterByte(unsigned char b)
{
    return b >= 0x20 && b <= 0x3F && b != '$';
}
// rxvt ends its shifted editing keys with "$", which is no final byte elsewhere.
bool isFinalByte(unsigned char b)
{
    return (b >= 0x40 && b <= 0x7E) || b == '$';
}

// The numbers of a parameter text such as "1;5": at most two, either may be absent.
struct Numbers {
    std::optional<int> first;
    std::optional<int> second;
};

std::optional<Numbers> parseNumbers(std::string_view text)
{
    Numbers numbers;
    int field = 0;
    while (true) {
        const std::size_t end = std::min(text.find(';'), text.size());
        const std::string_view part = text.substr(0, end);
        if (field == 2 || part.size() > 5) return std::nullopt;
        if (!part.empty()) {
            int value = 0;
            for (char c : part) {
                if (c < '0' || c > '9') return std::nullopt;
                value = value * 10 + (c - '0');
            }
            (field == 0 ? numbers.first : numbers.second) = value;
        }
        ++field;
        if (end == text.size()) return numbers;
        text.remove_prefix(end + 1);
    }
}

// xterm's modifier parameter is 1 plus a bit mask: shift 1, alt 2, control 4, meta 8.
bool hasControl(std::optional<int> modifier)
{
    const int m = modifier.value_or(1);
    return m >= 2 && ((m - 1) & 4) != 0;
}

std::optional<Key> numberedKey(int code, bool control)
{
    switch (code) {
        case 1:
        case 7:
            return control ? keys::CtrlHome : keys::Home;
        case 2:
            return keys::Ins;
        case 3:
            return keys::Del;
        case 4:
        case 8:
            return keys::End;
        case 5:
            return keys::PgUp;
        case 6:
            return keys::PgDn;
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
            return keys::function(code - 10);
        case 17:
        case 18:
        case 19:
        case 20:
        case 21:
            return keys::function(code - 11);
        default:
            return std::nullopt;
    }
}

std::optional<Key> letterKey(unsigned char final, bool control)
{
    switch (final) {
        case 'A':
        case 'a':
            return keys::Up;
        case 'B':
        case 'b':
            return keys::Down;
        case 'C':
        case 'c':
            return keys::Right;
        case 'D':
        case 'd':
            return keys::Left;
        case 'H':
            return control ? keys::CtrlHome : keys::Home;
        case 'F':
            return keys::End;
        case 'P':
        case 'Q':
        case 'R':
        case 'S':
            return keys::function(final - 'P' + 1);
        default:
            return std::nullopt;
    }
}

std::optional<Key> csiKey(std::string_view parameters, unsigned char final)
{
    const auto numbers = parseNumbers(parameters);
    if (!numbers) return std::nullopt;
    switch (final) {
        case '~':
        case '$':
            if (!numbers->first) return std::nullopt;
            return numberedKey(*numbers->first, hasControl(numbers->second));
        case '^':  // rxvt: the control variant
        case '@':  // rxvt: the control and shift variant
            if (!numbers->first) return std::nullopt;
            return numberedKey(*numbers->first, true);
        case 'Z':
            return keys::ShiftTab;
        default:
            return letterKey(final, hasControl(numbers->second));
    }
}

// SS3 keys carry at most a modifier ("ESC O 5 H" in older xterms).
std::optional<Key> ss3Key(std::string_view parameters, unsigned char final)
{
    const auto numbers = parseNumbers(parameters);
    if (!numbers || numbers->second) return std::nullopt;
    return letterKey(final, hasControl(numbers->first));
}

// Glyphs of the control bytes are not taken from typed text: those bytes are
// keys here (a typed "←" must not be Esc, nor "◘" Backspace).
std::optional<Key> typedGlyph(char32_t codePoint)
{
    const auto byte = cp437::fromUnicode(codePoint);
    if (!byte || *byte < 128) return std::nullopt;
    return Key::character(*byte);
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes, std::int64_t nowMs)
{
    expireAt(nowMs);
    if (bytes.empty()) return;
    lastByteMs_ = nowMs;
    for (char c : bytes) step(static_cast<unsigned char>(c));
}

std::optional<Key> KeyDecoder::next(std::int64_t nowMs)
{
    if (keys_.empty()) expireAt(nowMs);
    if (keys_.empty()) return std::nullopt;
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
}

std::optional<std::int64_t> KeyDecoder::deadline() const
{
    if (state_ == State::Ground || state_ == State::Utf8) return std::nullopt;
    return lastByteMs_ + (state_ == State::Escape ? kEscapeDelayMs : kSequenceDelayMs);
}

void KeyDecoder::expireAt(std::int64_t nowMs)
{
    const auto due = deadline();
    if (!due || nowMs < *due) return;
    if (state_ == State::Escape) emit(keys::Esc);
    state_ = State::Ground;
}

void KeyDecoder::step(unsigned char byte)
{
    switch (state_) {
        case State::Ground:
            stepGround(byte);
            break;
        case State::Escape:
            stepEscape(byte);
            break;
        case State::Csi:
        case State::Ss3:
            stepSequence(byte);
            break;
        case State::CsiBracket:
            stepCsiBracket(byte);
            break;
        case State::Utf8:
            stepUtf8(byte);
            break;
    }
}

void KeyDecoder::stepGround(unsigned char byte)
{
    switch (byte) {
        case kEscapeByte:
            state_ = State::Escape;
            return;
        case 127:
        case 8:
            emit(keys::Backspace);
            return;
        case 13:
        case 10:
            emit(keys::Enter);
            return;
        case 0:
        case 3:  // Ctrl-C: raw mode makes it a plain byte, and Q is the way out
            return;
        default:
            break;
    }
    if (byte < 127) {
        emit(Key::character(byte));
    } else if (byte >= 0xC2 && byte <= 0xDF) {
        startUtf8(1, byte & 0x1F, 0x80);
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        startUtf8(2, byte & 0x0F, 0x800);
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        startUtf8(3, byte & 0x07, 0x10000);
    }
    // Anything else cannot start a UTF-8 character and is dropped.
}

void KeyDecoder::stepEscape(unsigned char byte)
{
    if (byte == '[' || byte == 'O') {
        state_ = byte == '[' ? State::Csi : State::Ss3;
        parameters_.clear();
        return;
    }
    // A second escape byte is an Esc of its own: the first is the Esc key and
    // the second starts afresh.
    if (byte == kEscapeByte) {
        emit(keys::Esc);
        return;
    }
    // Control bytes too: Alt-Enter or Alt-Backspace taken as Esc and then
    // the key would clear a field or abandon a screen's edits.
    emit(kAltKey);
    state_ = State::Ground;
}

void KeyDecoder::stepSequence(unsigned char byte)
{
    if (isParameterByte(byte)) {
        if (parameters_.size() < kLongestParameters) parameters_ += static_cast<char>(byte);
        return;
    }
    if (state_ == State::Csi && byte == '[' && parameters_.empty()) {
        state_ = State::CsiBracket;
        return;
    }
    const bool isCsi = state_ == State::Csi;
    state_ = State::Ground;
    if (!isFinalByte(byte)) {
        // A byte that belongs to no sequence ends the broken one and counts
        // for itself (an escape byte starts the next sequence).
        step(byte);
        return;
    }
    emit(isCsi ? csiKey(parameters_, byte) : ss3Key(parameters_, byte));
}

// The Linux console sends F1..F5 as ESC [ [ A .. ESC [ [ E.
void KeyDecoder::stepCsiBracket(unsigned char byte)
{
    state_ = State::Ground;
    if (!isFinalByte(byte)) {
        step(byte);
        return;
    }
    if (byte >= 'A' && byte <= 'E') emit(keys::function(byte - 'A' + 1));
}

void KeyDecoder::startUtf8(int continuations, char32_t bits, char32_t smallest)
{
    state_ = State::Utf8;
    continuationsLeft_ = continuations;
    codePoint_ = bits;
    smallest_ = smallest;
}

void KeyDecoder::stepUtf8(unsigned char byte)
{
    if ((byte & 0xC0) != 0x80) {
        state_ = State::Ground;
        step(byte);
        return;
    }
    codePoint_ = (codePoint_ << 6) | (byte & 0x3F);
    if (--continuationsLeft_ > 0) return;
    state_ = State::Ground;
    const bool valid = codePoint_ >= smallest_ && codePoint_ <= 0x10FFFF &&
                       (codePoint_ < 0xD800 || codePoint_ > 0xDFFF);
    if (valid) emit(typedGlyph(codePoint_));
}

std::size_t KeyDecoder::takeDropped()
{
    return std::exchange(dropped_, 0);
}

void KeyDecoder::emit(std::optional<Key> key)
{
    if (!key) return;
    if (keys_.size() < kPendingKeyLimit) {
        keys_.push_back(*key);
    } else {
        ++dropped_;
    }
}

}  // namespace platform
