#pragma once

#include <cstddef>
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
// pure function of the bytes and their arrival times. An escape byte is the
// Esc key, the start of a key's sequence, or the way terminals send Alt with a
// key; what follows it within kEscapeDelayMs decides which:
// - nothing: the Esc key;
// - "[" or "O": a sequence has begun. Its later bytes may come in parts (over
//   ssh, on a slow line), and a person cannot type the prefix that fast, so
//   the rest is awaited for kSequenceDelayMs after each byte; when that wait
//   runs out, the partial sequence is dropped and gives no key;
// - another escape byte: the Esc key, and the second escape byte starts
//   afresh;
// - any other byte: Alt with that byte's key, which is one key, kAltKey.
//   Of a UTF-8 character only its first byte follows the escape; the rest
//   find no character begun and are dropped, so Alt-é is one key too.
// Because every byte is fed with its arrival time, a byte arriving after the
// wait finds the key already decided: ESC, then "x" 30 ms later, is Esc
// followed by "x", however late the caller asks for the keys.
//
// Keys wait here until the program takes them, typed ahead while it is busy
// (a message pause, a solve) or pasted. At most kPendingKeyLimit wait: later
// keys are dropped, as a PC keyboard buffer drops the keys it has no room
// for, and takeDropped() tells the console to beep. So a paste far larger
// than anyone types ahead costs the time of its first keys only.
class KeyDecoder {
public:
    static constexpr std::int64_t kEscapeDelayMs = 25;
    static constexpr std::int64_t kSequenceDelayMs = 1000;
    static constexpr std::size_t kPendingKeyLimit = 4096;
    // Every Alt combination. No key of the PC keyboard has this scan code, so
    // no screen knows it and each ignores it as any key it has no use for.
    static constexpr Key kAltKey = Key::scan(255);

    void feed(std::string_view bytes, std::int64_t nowMs);
    // The next complete key at this time, if any.
    std::optional<Key> next(std::int64_t nowMs);
    // While an escape byte or a sequence waits for more: the time at which
    // the wait runs out (a lone escape byte becomes the Esc key, a partial
    // sequence is dropped).
    std::optional<std::int64_t> deadline() const;
    // The keys dropped for want of room since the last call.
    std::size_t takeDropped();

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
    std::size_t dropped_ = 0;
};

}  // namespace platform
