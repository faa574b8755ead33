/*
 * Checks how core turns file text and typed lines into plain or quoted items, and how it reads
 * numbers out of them. The reader tests mostly go through one helper that drains a reader into a
 * list, so a case is just input bytes against expected items. Line ends, byte order marks, Ctrl-Z
 * and NUL bytes each get their own cases, because they decide where an item or the data ends. The
 * number tests set a strict whole-item check beside a lenient reader that takes a leading number
 * and clamps what a float cannot hold.
 */
#include "core/input_items.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <ostream>
#include <string>
#include <vector>

#include "core/limits.hpp"

namespace core {
// Readable failure messages.
void PrintTo(const Item& item, std::ostream* out)
{
    *out << (item.quoted ? "quoted " : "plain ") << testing::PrintToString(item.text);
}
}  // namespace core

namespace {

using core::Item;

Item plain(const char* text)
{
    return Item{text, false};
}
Item quoted(const char* text)
{
    return Item{text, true};
}

TEST(SplitItems, FollowsTheItemRules)
{
    // One rule per row: blanks around a plain item go, blanks inside quotes stay, and text between
    // a closing quote and the next comma is dropped. A quote that does not open the item is
    // ordinary text, as in ab"c". An empty line still yields one empty plain item.
    const struct {
        const char* line;
        std::vector<Item> items;
    } cases[] = {
        {"", {plain("")}},
        {"   ", {plain("")}},
        {"abc", {plain("abc")}},
        {"  a b  ", {plain("a b")}},
        {"a,b", {plain("a"), plain("b")}},
        {"a,", {plain("a"), plain("")}},
        {",a", {plain(""), plain("a")}},
        {"1, ,3", {plain("1"), plain(""), plain("3")}},
        {"\"a,b\"", {quoted("a,b")}},
        {"  \" x \" dropped, z", {quoted(" x "), plain("z")}},
        {"\"\"", {quoted("")}},
        {"\"open, to the end", {quoted("open, to the end")}},
        {"ab\"c\",d", {plain("ab\"c\""), plain("d")}},
    };
    for (const auto& c : cases) EXPECT_EQ(core::splitItems(c.line), c.items) << c.line;
}

// Calls next() until it returns nothing, then once more, so every test using this helper also
// checks that a finished reader stays finished.
std::vector<Item> readAll(std::string_view bytes)
{
    core::ItemReader reader(bytes);
    std::vector<Item> items;
    while (auto item = reader.next()) items.push_back(*item);
    EXPECT_FALSE(reader.next().has_value()) << "the end of the data stays the end";
    return items;
}

TEST(ItemReader, ReadsCrLfAndLfFilesAlike)
{
    const std::vector<Item> expected = {quoted("TITLE"), plain("3"),    plain("2"),
                                        plain("1"),      plain("-2.5"), quoted("X1")};
    EXPECT_EQ(readAll("\"TITLE\",3,2\r\n1,-2.5\r\n\"X1\"\r\n"), expected);
    EXPECT_EQ(readAll("\"TITLE\",3,2\n1,-2.5\n\"X1\"\n"), expected);
    // Mixed line ends, and a last line without one, give the same six items, so a final line end
    // adds no empty item.
    EXPECT_EQ(readAll("\"TITLE\",3,2\r\n1,-2.5\n\"X1\""), expected);
}

TEST(ItemReader, CommasAlwaysPromiseAnItem)
{
    // A comma followed by a line end or by the end of the data still yields an empty item: "3,"
    // gives 3 and "", and so does the closing "4,".
    EXPECT_EQ(readAll("1,,2\r\n3,\r\n4,"),
              (std::vector<Item>{plain("1"), plain(""), plain("2"), plain("3"), plain(""),
                                 plain("4"), plain("")}));
    EXPECT_EQ(readAll("1\r\n\r\n2\r\n"), (std::vector<Item>{plain("1"), plain(""), plain("2")}));
    // Empty data holds no item at all, unlike splitItems, which gives one empty item for an empty
    // line.
    EXPECT_EQ(readAll(""), std::vector<Item>{});
}

TEST(ItemReader, QuotedTextsRunAcrossLineEnds)
{
    EXPECT_EQ(readAll("\"a\r\nb,c\" x,5\r\n  \"q\"\r\n"),
              (std::vector<Item>{quoted("a\r\nb,c"), plain("5"), quoted("q")}));
}

TEST(ItemReader, EveryLineEndIsOneLineEnd)
{
    // The same items under each line end, an empty line among them; CR CR LF
    // is one line end, so it makes no empty item of its own.
    const std::vector<Item> expected = {plain("1"), plain("2"), plain(""), quoted("X"), plain("3")};
    for (const char* end : {"\r\n", "\n", "\r", "\r\r\n", "\r\r\r\n"}) {
        const std::string e = end;
        // The doubled line end closes the line of the 2 and then forms the empty line, which
        // accounts for the single empty item before X.
        EXPECT_EQ(readAll("1,2" + e + e + "\"X\"" + e + "3" + e), expected)
            << testing::PrintToString(e);
    }
    // Two bare CRs are two line ends, as two LFs are.
    EXPECT_EQ(readAll("a\r\rb"), (std::vector<Item>{plain("a"), plain(""), plain("b")}));
    EXPECT_EQ(readAll("a\r\nb\rc\nd"),
              (std::vector<Item>{plain("a"), plain("b"), plain("c"), plain("d")}));
}

TEST(LineEndLength, CountsTheWholeLineEnd)
{
    // A length of 0 means that no line end starts at that position, which includes the position
    // just past the last byte. An LF does not take in a CR that follows it, so "\n\r" counts 1.
    const struct {
        const char* bytes;
        std::size_t at;
        std::size_t length;
    } cases[] = {
        {"a\r\nb", 1, 2}, {"a\nb", 1, 1},      {"a\rb", 1, 1},      {"a\r\r\nb", 1, 3},
        {"a\r\rb", 1, 1}, {"a\r", 1, 1},       {"a\r\r", 1, 1},     {"ab", 1, 0},
        {"ab", 2, 0},     {"\r\r\r\n", 0, 4}, {"\n\r", 0, 1},
        // Four CRs before the LF are still one line end; of five, the first is
        // a bare CR and the other four end a line with the LF.
        {"\r\r\r\r\n", 0, 5}, {"\r\r\r\r\r\n", 0, 1}, {"\r\r\r\r\r\n", 1, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::lineEndLength(c.bytes, c.at), c.length)
            << testing::PrintToString(std::string(c.bytes)) << " at " << c.at;
    }
}

TEST(ItemReader, ALongRunOfCarriageReturnsIsThatManyLineEnds)
{
    // A run of bare CRs is as many line ends, and an empty item between any
    // two, however long the run; only its last four end a line with an LF.
    const std::size_t lookedAt = core::kMostReturnsInALineEnd;
    // The first run is one longer than a line end can hold. The second, about a million, would
    // take very long if the reader rescanned the rest of the run at each CR.
    for (const std::size_t run : {lookedAt + 1, std::size_t{1} << 20}) {
        SCOPED_TRACE(run);
        for (const char* after : {"", "\n"}) {
            const std::vector<Item> items = readAll("a" + std::string(run, '\r') + after + "b");
            // Before an LF, the last lookedAt CRs merge with it into one line end and the others
            // count singly. With a limit of 4 and a run of 5, that is 5 - 4 + 1 = 2 line ends and
            // 3 items; without the LF it is 5 and 6.
            const std::size_t lineEnds = *after == '\n' ? run - lookedAt + 1 : run;
            // Must be an ASSERT: front() and back() below need a list that is not empty.
            ASSERT_EQ(items.size(), lineEnds + 1) << testing::PrintToString(std::string(after));
            EXPECT_EQ(items.front(), plain("a"));
            EXPECT_EQ(items.back(), plain("b"));
            for (std::size_t k = 1; k + 1 < items.size(); ++k) ASSERT_EQ(items[k], plain("")) << k;
        }
    }
}

TEST(ItemReader, ByteOrderMarkAtTheStartIsNotData)
{
    EXPECT_EQ(readAll("\xEF\xBB\xBF\"T\",1\r\n"), (std::vector<Item>{quoted("T"), plain("1")}));
    EXPECT_EQ(readAll("\xEF\xBB\xBF"), std::vector<Item>{});
    // Only at the start: elsewhere the same bytes are text.
    EXPECT_EQ(readAll("a,\xEF\xBB\xBF"), (std::vector<Item>{plain("a"), plain("\xEF\xBB\xBF")}));
    // The literal is split because a hex escape swallows every hex digit after it, so "\x1a2"
    // would be read as one escape.
    EXPECT_EQ(core::fileData("\xEF\xBB\xBF" "1\x1a" "2"), "1");
}

TEST(ItemReader, TellsWhichItemHeldANul)
{
    using namespace std::string_literals;
    // The s suffix keeps the embedded NULs, where a conversion from a plain literal would stop at
    // the first.
    const std::string bytes = "1,\"A\0B\",\"C\"\0,4\r\n5\0"s;
    core::ItemReader reader(bytes);
    std::vector<bool> heldNul;
    while (reader.next()) heldNul.push_back(reader.lastHeldNul());
    // The third item is true although its text is just C: a NUL in the dropped text after the
    // closing quote counts for that item too.
    EXPECT_EQ(heldNul, (std::vector<bool>{false, true, true, false, true}));
}

TEST(FileText, CutsAtTheLimit)
{
    EXPECT_EQ(core::fileText("SHORT"), "SHORT");
    EXPECT_EQ(core::fileText(std::string(core::kFileTextLimit, 'A')).size(), core::kFileTextLimit);
    EXPECT_EQ(core::fileText(std::string(core::kFileTextLimit + 1, 'A')),
              std::string(core::kFileTextLimit, 'A'));
}

TEST(ItemReader, CtrlZEndsTheData)
{
    // The line end before the Ctrl-Z does not leave an empty item behind, and the 9 after it is
    // not read.
    EXPECT_EQ(readAll("1,2\r\n\x1a\r\n9\r\n"), (std::vector<Item>{plain("1"), plain("2")}));
}

TEST(IsNumber, WholeItemMustBeANumber)
{
    // D works as an exponent letter like E, and a point needs digits on just one side.
    for (const char* text :
         {"1", " 1 ", "-1.5", "+.5", "5.", "1E5", "1e-5", "2D+3", "2d3", "007", "-0"}) {
        EXPECT_TRUE(core::isNumber(text)) << text;
    }
    for (const char* text : {"", " ", ".", "-", "+-1", "1E", "1E+", "E5", "1.2.3", "1 2", "1,2",
                             "abc", "5x", "--5", ".E5"}) {
        EXPECT_FALSE(core::isNumber(text)) << text;
    }
}

TEST(ReadNumber, TakesTheLongestLeadingNumber)
{
    // Text that isNumber refuses still gives a value here: an unfinished exponent is left off, so
    // "1.5E+x" is 1.5, and text with no leading number is 0. Range is judged on digits and
    // exponent together, which is why a 70-digit number with E-69 comes out as 2.5 and is not
    // clamped.
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"1E+07", 10000000.0f},
        {".5", 0.5f},
        {"-3x", -3.0f},
        {"1D2", 100.0f},
        {"1d2", 100.0f},
        {"2.5e-1", 0.25f},
        {"  12  ", 12.0f},
        {"+5", 5.0f},
        {"1.5E", 1.5f},
        {"1.5E+x", 1.5f},
        {"7,8", 7.0f},
        {"0.1", 0.1f},
        {"16777217", 16777216.0f},
        {"0.100000000000000000000000000001", 0.1f},
        {"3.402823E+38", 3.402823e38f},
        {"1E-40", 1e-40f},
        {"abc", 0.0f},
        {"", 0.0f},
        {"-", 0.0f},
        {".", 0.0f},
        {"E5", 0.0f},
        // Out of the float range: clamped to the largest float, or gone to zero.
        {"3.5E38", FLT_MAX},
        {"1E99999999999999999999", FLT_MAX},
        {"-1D400", -FLT_MAX},
        {"100000000000000000000000000000000000000000000000000E-1", FLT_MAX},
        {"1E-50", 0.0f},
        {"0.0000000000000000000000000000000000000000000000000001E5", 0.0f},
        // Digits beyond any short buffer, and an exponent at its limit beside them.
        {"0.1000000000000000000000000000000000000000000000000000000000000000000000001", 0.1f},
        {"2500000000000000000000000000000000000000000000000000000000000000000000E-69", 2.5f},
        {"-0.00000000000000000000000000000000000000000000000000000000000000000000125E71", -125.0f},
        {"1000000000000000000000000000000000000000000000000000000000000000000000E-99999", 0.0f},
    };
    // The comparison is exact, so rounding counts: 16777217 lies halfway between two floats and
    // goes to the even one, 16777216.
    for (const auto& c : cases) EXPECT_EQ(core::readNumber(c.text), c.value) << c.text;
}

}  // namespace
