#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/key.hpp"

namespace platform {

// Turns the bytes a terminal sends into PC keys. It accepts, whatever the
// terminal claims to be, every form that xterm, tmux/screen, rxvt and the
// Linux console send for the keys the program knows, so that no terminal
// database is needed.
//
// Time is passed in (milliseconds on any steady clock) so that decoding is a
// pure function of the bytes and their arrival times. An escape byte that
// starts no sequence within the delay is the Esc key. Because every byte is
// fed with its arrival time, a byte arriving after the delay finds the Esc
// already decided: ESC, then "[" 30 ms later, is Esc followed by "[", however
// late the caller asks for the keys.
class KeyDecoder {
public:
    static constexpr std::int64_t kEscapeDelayMs = 25;

    void feed(std::string_view bytes, std::int64_t nowMs);
    // The next complete key at this time, if any.
    std::optional<Key> next(std::int64_t nowMs);
    // While an escape sequence is incomplete: the time at which it is given
    // up (a lone escape byte becomes the Esc key, a partial sequence is
    // dropped).
    std::optional<std::int64_t> deadline() const;

private:
    enum class State { Ground, Escape, Csi, CsiBracket, Ss3, Utf8 };

    void step(unsigned char byte);
    void stepGround(unsigned char byte);
    void stepEscape(unsigned char byte);
    void stepSequence(unsigned char byte);
    void stepCsiBracket(unsigned char byte);
    void stepUtf8(unsigned char byte);
    void expireAt(std::int64_t nowMs);
    void startUtf8(int continuations, char32_t bits, char32_t smallest);
    void emit(std::optional<Key> key);

    State state_ = State::Ground;
    std::int64_t lastByteMs_ = 0;
    // The parameter bytes of the sequence being read, up to a length no key
    // reaches; a longer sequence is still read to its end, then dropped.
    std::string parameters_;
    int continuationsLeft_ = 0;
    char32_t codePoint_ = 0;
    char32_t smallest_ = 0;
    std::deque<Key> keys_;
};

}  // namespace platform
