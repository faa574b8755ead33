#include "platform/terminal/key_decoder.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
void PrintTo(const Key& key, std::ostream* os)
{
    *os << (key.extended ? "scan " : "char ") << static_cast<int>(key.code);
}
}  // namespace platform

using platform::Key;
using platform::KeyDecoder;
namespace keys = platform::keys;

namespace {

constexpr std::int64_t kStart = 1000;
// Every wait is over by then.
constexpr std::int64_t kLongAfter = kStart + 60'000;
constexpr std::int64_t kEscapeWait = KeyDecoder::kEscapeDelayMs;
constexpr std::int64_t kSequenceWait = KeyDecoder::kSequenceDelayMs;
constexpr Key kAlt = KeyDecoder::kAltKey;

std::vector<Key> drain(KeyDecoder& decoder, std::int64_t nowMs)
{
    std::vector<Key> out;
    while (const auto key = decoder.next(nowMs)) out.push_back(*key);
    return out;
}

// All keys the bytes give once every wait is long over.
std::vector<Key> decode(std::string_view bytes)
{
    KeyDecoder decoder;
    decoder.feed(bytes, kStart);
    return drain(decoder, kLongAfter);
}

std::string printable(std::string_view bytes)
{
    std::string out;
    for (unsigned char c : bytes) {
        if (c == 0x1b) {
            out += "ESC";
        } else if (c < 32 || c >= 127) {
            out += "\\x" + std::to_string(c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

struct Case {
    std::string bytes;
    std::vector<Key> keys;
};

void expectCases(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        EXPECT_EQ(decode(c.bytes), c.keys) << printable(c.bytes);
    }
}

// Bytes that reach the decoder some milliseconds after the first of them.
struct Arrival {
    std::string bytes;
    std::int64_t afterMs;
};

struct TimedCase {
    std::vector<Arrival> arrivals;
    std::vector<Key> keys;
};

std::string printable(const std::vector<Arrival>& arrivals)
{
    std::string out;
    for (const Arrival& arrival : arrivals) {
        out += printable(arrival.bytes) + " at " + std::to_string(arrival.afterMs) + " ms; ";
    }
    return out;
}

// The caller asks for keys after every arrival, as the terminal console does.
void expectTimedCases(const std::vector<TimedCase>& cases)
{
    for (const TimedCase& c : cases) {
        KeyDecoder decoder;
        std::vector<Key> keys;
        for (const Arrival& arrival : c.arrivals) {
            decoder.feed(arrival.bytes, kStart + arrival.afterMs);
            for (const Key key : drain(decoder, kStart + arrival.afterMs)) keys.push_back(key);
        }
        for (const Key key : drain(decoder, kLongAfter)) keys.push_back(key);
        EXPECT_EQ(keys, c.keys) << printable(c.arrivals);
    }
}

}  // namespace

TEST(KeyDecoder, EveryKeyInTheFormsOfXtermTmuxRxvtAndTheLinuxConsole)
{
    const std::string e = "\x1b";
    expectCases({
        {e + "[2~", {keys::Ins}},
        {e + "[3~", {keys::Del}},
        {e + "[H", {keys::Home}},   // xterm
        {e + "[1~", {keys::Home}},  // tmux, screen, Linux console
        {e + "OH", {keys::Home}},   // xterm, application cursor mode
        {e + "[7~", {keys::Home}},  // rxvt
        {e + "[F", {keys::End}},
        {e + "[4~", {keys::End}},
        {e + "OF", {keys::End}},
        {e + "[8~", {keys::End}},
        {e + "[5~", {keys::PgUp}},
        {e + "[6~", {keys::PgDn}},
        {e + "[A", {keys::Up}},
        {e + "[B", {keys::Down}},
        {e + "[C", {keys::Right}},
        {e + "[D", {keys::Left}},
        {e + "OA", {keys::Up}},
        {e + "OB", {keys::Down}},
        {e + "OC", {keys::Right}},
        {e + "OD", {keys::Left}},
        {e + "[Z", {keys::ShiftTab}},
        {e + "[1;5H", {keys::CtrlHome}},  // xterm, tmux
        {e + "[7^", {keys::CtrlHome}},    // rxvt
        {e + "[1^", {keys::CtrlHome}},    // rxvt with Home as ESC [ 1 ~
        {e + "[1;5~", {keys::CtrlHome}},
        {e + "OP", {keys::function(1)}},
        {e + "OQ", {keys::function(2)}},
        {e + "OR", {keys::function(3)}},
        {e + "OS", {keys::function(4)}},
        {e + "[15~", {keys::function(5)}},
        {e + "[17~", {keys::function(6)}},
        {e + "[18~", {keys::function(7)}},
        {e + "[19~", {keys::function(8)}},
        {e + "[20~", {keys::function(9)}},
        {e + "[21~", {keys::function(10)}},
        {e + "[[A", {keys::function(1)}},  // Linux console
        {e + "[[B", {keys::function(2)}},
        {e + "[[C", {keys::function(3)}},
        {e + "[[D", {keys::function(4)}},
        {e + "[[E", {keys::function(5)}},
        {e + "[11~", {keys::function(1)}},  // rxvt
        {e + "[12~", {keys::function(2)}},
        {e + "[13~", {keys::function(3)}},
        {e + "[14~", {keys::function(4)}},
        {"\x7f", {keys::Backspace}},
        {"\x08", {keys::Backspace}},
        {"\r", {keys::Enter}},
        {"\n", {keys::Enter}},
        {"\t", {keys::Tab}},
    });
}

TEST(KeyDecoder, ModifiersGiveThePlainKeyExceptControlOnHome)
{
    const std::string e = "\x1b";
    expectCases({
        {e + "[1;2A", {keys::Up}},
        {e + "[1;5D", {keys::Left}},
        {e + "[1;3F", {keys::End}},
        {e + "[1;2H", {keys::Home}},
        {e + "[1;7H", {keys::CtrlHome}},  // control with alt
        {e + "[3;5~", {keys::Del}},
        {e + "[2$", {keys::Ins}},  // rxvt shift
        {e + "[7$", {keys::Home}},
        {e + "[7@", {keys::CtrlHome}},  // rxvt control and shift
        {e + "[5^", {keys::PgUp}},
        {e + "Oa", {keys::Up}},    // rxvt control arrows
        {e + "[d", {keys::Left}},  // rxvt shift arrows
        {e + "[1;2P", {keys::function(1)}},
        {e + "[15;2~", {keys::function(5)}},
        {e + "O5H", {keys::CtrlHome}},
        {e + "[21;13~", {keys::function(10)}},
    });
}

TEST(KeyDecoder, PlainBytesAndControlBytes)
{
    expectCases({
        {"aZ 9~",
         {Key::character('a'), Key::character('Z'), Key::character(' '), Key::character('9'),
          Key::character('~')}},
        {"\x01\x1a\x1c", {Key::character(1), Key::character(26), Key::character(28)}},
        {"\x03", {}},  // Ctrl-C
        {std::string(1, '\0'), {}},
        {"\r\n", {keys::Enter, keys::Enter}},
    });
}

TEST(KeyDecoder, UnknownMalformedAndPasteSequencesAreSwallowedWhole)
{
    const std::string e = "\x1b";
    expectCases({
        {e + "[200~ab" + e + "[201~", {Key::character('a'), Key::character('b')}},
        {e + "[23~x", {Key::character('x')}},       // F11
        {e + "[27;5;13~x", {Key::character('x')}},  // modifyOtherKeys
        {e + "[?1;2cx", {Key::character('x')}},     // a terminal's answer
        {e + "[<0;12;5Mx", {Key::character('x')}},  // mouse report
        {e + "[" + std::string(40, '9') + "~x", {Key::character('x')}},
        {e + "[" + std::string(13, '0') + "2~x", {Key::character('x')}},
        {e + "[[Zx", {Key::character('x')}},
        {e + "OZx", {Key::character('x')}},
        {e + "[~x", {Key::character('x')}},
        // A sequence broken off by a byte it cannot hold: the sequence is
        // dropped, the byte counts, and a new escape starts afresh.
        {e + "[1\r", {keys::Enter}},
        {e + "[1" + e + "[A", {keys::Up}},
        {e + "O" + e + "OB", {keys::Down}},
    });
}

TEST(KeyDecoder, EscapeAtOnceBeforeAByteThatStartsNoSequenceIsOneAltKey)
{
    const std::string e = "\x1b";
    expectCases({
        {e + "q", {kAlt}},
        {e + "Q", {kAlt}},
        {e + "a", {kAlt}},
        {e + "z", {kAlt}},
        {e + "0", {kAlt}},
        {e + " ", {kAlt}},
        {e + "~", {kAlt}},
        {e + "qx", {kAlt, Key::character('x')}},  // only the one byte goes with Alt
        {e + "q" + e + "a", {kAlt, kAlt}},
        // Alt with a control byte's key: Enter, Backspace, Tab are not typed.
        {e + "\r", {kAlt}},
        {e + "\n", {kAlt}},
        {e + "\x7f", {kAlt}},
        {e + "\x08", {kAlt}},
        {e + "\t", {kAlt}},
        {e + "\x03", {kAlt}},
        {e + std::string(1, '\0'), {kAlt}},
        // Alt with a UTF-8 character is one key, whatever its length.
        {e + "\xc3\xa9", {kAlt}},
        {e + "\xe2\x95\x94x", {kAlt, Key::character('x')}},
        {e + "\xf0\x9f\x98\x80\xc3\xa9", {kAlt, Key::character(130)}},
        // A second escape is no Alt: the first is Esc, the second starts afresh.
        {e + e, {keys::Esc, keys::Esc}},
        {e + e + e, {keys::Esc, keys::Esc, keys::Esc}},
        {e + e + "x", {keys::Esc, kAlt}},
        {e + e + "[A", {keys::Esc, keys::Up}},
        {e + e + "OP", {keys::Esc, keys::function(1)}},
        // Alt-[ and Alt-O begin a sequence that nothing completes.
        {e + "[", {}},
        {e + "O", {}},
    });
}

TEST(KeyDecoder, TheAltKeyIsNoKeyTheProgramKnows)
{
    std::vector<Key> known = {keys::Backspace, keys::Tab,   keys::Enter, keys::Esc,
                              keys::ShiftTab,  keys::Home,  keys::Up,    keys::PgUp,
                              keys::Left,      keys::Right, keys::End,   keys::Down,
                              keys::PgDn,      keys::Ins,   keys::Del,   keys::CtrlHome};
    for (int n = 1; n <= 10; ++n) known.push_back(keys::function(n));
    EXPECT_TRUE(kAlt.extended);
    for (const Key key : known) EXPECT_NE(kAlt, key);
}

TEST(KeyDecoder, AnEscapeWaitsTheEscapeDelayForItsKeyAndASequenceTheSequenceDelay)
{
    const std::string e = "\x1b";
    expectTimedCases({
        // Alt: the byte comes within the escape wait, or the Esc is decided.
        {{{e, 0}, {"q", kEscapeWait - 1}}, {kAlt}},
        {{{e, 0}, {"q", kEscapeWait}}, {keys::Esc, Key::character('q')}},
        {{{e, 0}, {"\r", kEscapeWait}}, {keys::Esc, keys::Enter}},
        {{{e, 0}, {e, kEscapeWait - 1}}, {keys::Esc, keys::Esc}},
        {{{e, 0}, {e, kEscapeWait}}, {keys::Esc, keys::Esc}},
        // The second escape's own wait runs from its own arrival.
        {{{e, 0}, {e, kEscapeWait - 1}, {"[A", 2 * kEscapeWait - 2}}, {keys::Esc, keys::Up}},
        {{{e, 0}, {e, kEscapeWait - 1}, {"q", 2 * kEscapeWait - 1}},
         {keys::Esc, keys::Esc, Key::character('q')}},
        // The prefix itself must come within the escape wait.
        {{{e, 0}, {"[", kEscapeWait - 1}, {"D", kEscapeWait - 1 + kSequenceWait - 1}},
         {keys::Left}},
        {{{e, 0}, {"[", kEscapeWait}, {"D", kEscapeWait + 1}},
         {keys::Esc, Key::character('['), Key::character('D')}},
        // Once begun, a sequence waits the sequence delay for each further byte.
        {{{e + "[", 0}, {"D", kSequenceWait - 1}}, {keys::Left}},
        {{{e + "[", 0}, {"D", kSequenceWait}}, {Key::character('D')}},
        {{{e + "O", 0}, {"P", kSequenceWait - 1}}, {keys::function(1)}},
        {{{e + "O", 0}, {"P", kSequenceWait}}, {Key::character('P')}},
        {{{e + "[[", 0}, {"A", kSequenceWait - 1}}, {keys::function(1)}},
        {{{e + "[[", 0}, {"A", kSequenceWait}}, {Key::character('A')}},
        {{{e + "[1", 0},
          {";", kSequenceWait - 1},
          {"5", 2 * kSequenceWait - 2},
          {"H", 3 * kSequenceWait - 3}},
         {keys::CtrlHome}},
        {{{e + "[1", 0}, {";", kSequenceWait - 1}, {"5H", 2 * kSequenceWait - 1}},
         {Key::character('5'), Key::character('H')}},
        {{{e + e + "[", 0}, {"A", kSequenceWait - 1}}, {keys::Esc, keys::Up}},
        // A dropped sequence gives no key; the next escape starts afresh.
        {{{e + "[2", 0}, {e + "[3~", kSequenceWait}}, {keys::Del}},
    });
}

TEST(KeyDecoder, TypedUtf8GivesTheCodePage437Byte)
{
    expectCases({
        {"\xc3\xa9", {Key::character(130)}},      // é
        {"\xc3\xbc", {Key::character(129)}},      // ü
        {"\xe2\x95\x94", {Key::character(201)}},  // ╔
        {"\xc2\xa0", {Key::character(255)}},      // no-break space
        {"\xe2\x82\xac"
         "a",
         {Key::character('a')}},  // € has no glyph
        {"\xf0\x9f\x98\x80"
         "a",
         {Key::character('a')}},
        // Glyphs of control bytes are not keys: ← would be Esc, ◘ Backspace.
        {"\xe2\x86\x90\xe2\x97\x98\xe2\x8c\x82", {}},
        // Invalid: stray continuation, overlong, surrogate, cut short, bad lead.
        {"\xa9"
         "a",
         {Key::character('a')}},
        {"\xc1\xa9"
         "a",
         {Key::character('a')}},
        {"\xe0\x83\xa9"
         "a",
         {Key::character('a')}},
        {"\xed\xa0\x80"
         "a",
         {Key::character('a')}},
        {"\xc3"
         "a",
         {Key::character('a')}},
        {"\xe2\x95\x1b[A", {keys::Up}},
        {"\xff\xf8"
         "a",
         {Key::character('a')}},
    });
}

TEST(KeyDecoder, ALoneEscapeBecomesEscAtItsDeadline)
{
    KeyDecoder decoder;
    EXPECT_FALSE(decoder.deadline());
    decoder.feed("\x1b", kStart);
    const auto deadline = decoder.deadline();
    ASSERT_TRUE(deadline);
    EXPECT_EQ(*deadline, kStart + KeyDecoder::kEscapeDelayMs);
    EXPECT_FALSE(decoder.next(*deadline - 1));
    const auto key = decoder.next(*deadline);
    ASSERT_TRUE(key);
    EXPECT_EQ(*key, keys::Esc);
    EXPECT_FALSE(decoder.deadline());
    EXPECT_FALSE(decoder.next(*deadline + 1000));
}

TEST(KeyDecoder, BytesWithinTheDelayCompleteTheSequence)
{
    KeyDecoder decoder;
    decoder.feed("\x1b", kStart);
    decoder.feed("[", kStart + 20);
    EXPECT_EQ(*decoder.deadline(), kStart + 20 + KeyDecoder::kSequenceDelayMs);
    EXPECT_FALSE(decoder.next(kStart + 30));
    decoder.feed("1", kStart + 500);
    EXPECT_EQ(*decoder.deadline(), kStart + 500 + KeyDecoder::kSequenceDelayMs);
    decoder.feed("~", kStart + 1400);
    EXPECT_FALSE(decoder.deadline());
    EXPECT_EQ(drain(decoder, kLongAfter), std::vector<Key>{keys::Home});
}

TEST(KeyDecoder, AnAltKeyIsDecidedAtOnceAndWaitsForNothing)
{
    KeyDecoder decoder;
    decoder.feed("\x1b", kStart);
    decoder.feed("q", kStart + 10);
    EXPECT_FALSE(decoder.deadline());
    EXPECT_EQ(decoder.next(kStart + 10), kAlt);
    EXPECT_FALSE(decoder.next(kLongAfter));
}

TEST(KeyDecoder, AByteAfterTheDelayFindsTheEscAlreadyDecided)
{
    // The caller did not ask in between; the order and the keys are the same.
    KeyDecoder decoder;
    decoder.feed("\x1b", kStart);
    decoder.feed("[A", kStart + KeyDecoder::kEscapeDelayMs);
    EXPECT_EQ(drain(decoder, kLongAfter),
              (std::vector<Key>{keys::Esc, Key::character('['), Key::character('A')}));
}

TEST(KeyDecoder, APartialSequenceLeftTooLongIsDropped)
{
    KeyDecoder decoder;
    decoder.feed("\x1b[1;", kStart);
    EXPECT_FALSE(decoder.next(kStart + KeyDecoder::kSequenceDelayMs - 1));
    EXPECT_EQ(decoder.deadline(), kStart + KeyDecoder::kSequenceDelayMs);
    EXPECT_FALSE(decoder.next(kStart + KeyDecoder::kSequenceDelayMs));
    EXPECT_FALSE(decoder.deadline());
    decoder.feed("5H", kStart + KeyDecoder::kSequenceDelayMs + 100);
    EXPECT_EQ(drain(decoder, kLongAfter),
              (std::vector<Key>{Key::character('5'), Key::character('H')}));
}

TEST(KeyDecoder, SplitReadsDecodeAsOneRead)
{
    const std::string stream =
        "a\x1b[1;5H\x1bOP\x1b[[E\x1b[21~\xc3\xa9\xe2\x95\x94\x1b[200~\x7f\x1bx\x1b[7^\r";
    const std::vector<Key> whole = decode(stream);
    ASSERT_EQ(whole.size(), 11u);
    for (std::size_t cut = 1; cut < stream.size(); ++cut) {
        for (std::size_t cut2 = cut; cut2 < stream.size(); cut2 += 3) {
            KeyDecoder decoder;
            decoder.feed(stream.substr(0, cut), kStart);
            decoder.feed(stream.substr(cut, cut2 - cut), kStart + 5);
            decoder.feed(stream.substr(cut2), kStart + 10);
            EXPECT_EQ(drain(decoder, kLongAfter), whole) << "cut at " << cut << ", " << cut2;
        }
    }
}

TEST(KeyDecoder, KeysAreHandedOutOneAtATimeInOrder)
{
    KeyDecoder decoder;
    decoder.feed("x\x1b[2~", kStart);
    EXPECT_EQ(decoder.next(kStart), Key::character('x'));
    EXPECT_EQ(decoder.next(kStart), keys::Ins);
    EXPECT_FALSE(decoder.next(kStart));
}

// Keys typed ahead wait up to the limit; later ones are dropped and counted,
// and once the program has taken some there is room again.
TEST(KeyDecoder, KeysBeyondThePendingLimitAreDroppedAndCounted)
{
    constexpr std::size_t kLimit = KeyDecoder::kPendingKeyLimit;
    static_assert(kLimit == 4096);
    // 91 printable characters cycle, so a dropped or repeated key shifts the
    // pattern; each Up (a whole sequence) is one key too.
    const auto byteAt = [](std::size_t i) { return static_cast<char>(33 + i % 91); };
    struct LimitCase {
        std::size_t keysFed;
        bool asUpKeys;
    };
    for (const LimitCase c : {LimitCase{kLimit, false}, LimitCase{kLimit + 904, false},
                              LimitCase{3 * kLimit, true}}) {
        std::string bytes;
        for (std::size_t i = 0; i < c.keysFed; ++i) {
            bytes += c.asUpKeys ? std::string("\x1b[A") : std::string(1, byteAt(i));
        }
        KeyDecoder decoder;
        decoder.feed(bytes, kStart);
        EXPECT_EQ(decoder.takeDropped(), c.keysFed - kLimit) << c.keysFed;
        EXPECT_EQ(decoder.takeDropped(), 0u) << "counted once";
        const std::vector<Key> kept = drain(decoder, kStart);
        ASSERT_EQ(kept.size(), kLimit) << c.keysFed;
        for (std::size_t i = 0; i < kLimit; ++i) {
            ASSERT_EQ(kept[i], c.asUpKeys ? keys::Up : Key::character(byteAt(i))) << "key " << i;
        }
        decoder.feed("~", kStart + 1);
        EXPECT_EQ(decoder.next(kStart + 1), Key::character('~'));
        EXPECT_EQ(decoder.takeDropped(), 0u);
    }
}

TEST(KeyDecoder, ALoneEscapeAfterAFullQueueIsKeptOnceKeysAreTaken)
{
    KeyDecoder decoder;
    decoder.feed(std::string(KeyDecoder::kPendingKeyLimit, 'x') + "\x1b", kStart);
    for (std::size_t i = 0; i < KeyDecoder::kPendingKeyLimit; ++i) {
        ASSERT_EQ(decoder.next(kLongAfter), Key::character('x'));
    }
    // The queue was full when the escape byte came, but its key is decided
    // only now, with room for it.
    EXPECT_EQ(decoder.next(kLongAfter), keys::Esc);
    EXPECT_EQ(decoder.takeDropped(), 0u);
}
