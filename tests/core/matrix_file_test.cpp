/*
 * Pins the text form of a problem in both directions: what the writer puts out byte for byte, and
 * what the reader takes back, cuts or refuses. Many cases start from the written form of
 * smallProblem and cut, replace or append bytes. Writing a problem out again also serves to
 * compare two problems, so a field the file does not hold has to be checked by itself. The items
 * come in a fixed order: two counts, the entries with columns before rows, the coefficients,
 * thirty texts and the orientation.
 */
#include "core/matrix_file.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/limits.hpp"
#include "support/lp_fixtures.hpp"

namespace {

// Gives the thirty lines of the text block, each an empty quoted text except the first, which the
// caller may replace. The argument must bring its own line end, as nothing is added to it.
std::string textBlockLines(const std::string& first = "\"\"\r\n")
{
    std::string lines = first;
    // Starts at 2 because the first line is already in place: 29 more make 30.
    for (int i = 2; i <= 30; ++i) lines += "\"\"\r\n";
    return lines;
}

core::Problem smallProblem()
{
    // The coefficients are given row by row here but held and written column by column, so the
    // file lists 1, -1, 2, 1.234567E-03.
    core::Problem p = support::makeLp({{"X1", 0, 100}, {"X2", -2.5f, 10000000}},
                                      {{"ROW 1   ", 3, 1000}, {"COST", -1000, 0.5f}},
                                      {{1, 2}, {-1, 0.001234567f}});
    p.textCell(1, 1) = "TITLE";
    // An empty problem writes 0 here, so -1 shows that the value is really carried.
    p.spreadsheetOrientation = -1;
    return p;
}

TEST(MatrixFile, WritesTheLayoutWithCrLfLines)
{
    const std::string expected =
        "2,2\r\n"
        "\"X1\",0,100\r\n"
        "\"X2\",-2.5,1E+07\r\n"
        "\"ROW 1   \",3,1000\r\n"
        "\"COST\",-1000,.5\r\n"
        "1\r\n-1\r\n2\r\n1.234567E-03\r\n" +
        textBlockLines("\"TITLE\"\r\n") + "-1\r\n";
    EXPECT_EQ(core::writeMatrixFile(smallProblem()), expected);
}

TEST(MatrixFile, AnEmptyProblemIsCountsTextBlockAndOrientation)
{
    EXPECT_EQ(core::writeMatrixFile(core::Problem{}), "0,0\r\n" + textBlockLines() + "0\r\n");
}

TEST(MatrixFile, ReadsBackWhatItWrote)
{
    const core::Problem written = smallProblem();
    core::Problem read;
    // Set beforehand because the reader must leave alone what the file does not hold; one that
    // replaced the whole problem would lose both values.
    read.problemFileName = "KEPT.MAT";
    read.iterationLimit = 7;
    ASSERT_TRUE(core::readMatrixFile(core::writeMatrixFile(written), read).ok());
    EXPECT_EQ(core::writeMatrixFile(read), core::writeMatrixFile(written));
    // Rows follow the columns in the entry arrays, so with two columns the first row is entry 3.
    EXPECT_EQ(read.entryName[3], "ROW 1   ");  // trailing blanks kept
    EXPECT_EQ(read.entryMaximum[2], 10000000.0f);
    EXPECT_EQ(read.spreadsheetOrientation, -1.0f);
    EXPECT_EQ(read.problemFileName, "KEPT.MAT");  // not held in the file
    EXPECT_EQ(read.iterationLimit, 7);
}

TEST(MatrixFile, ADoubleQuoteInATextIsWrittenAsAnApostrophe)
{
    core::Problem p = support::makeLp({{"A\"B", 0, 1}}, {{"OBJ", 0, 1}}, {{1}});
    p.textCell(6, 5) = "SAY \"HI\"";
    core::Problem read;
    ASSERT_TRUE(core::readMatrixFile(core::writeMatrixFile(p), read).ok());
    EXPECT_EQ(read.entryName[1], "A'B");
    EXPECT_EQ(read.textCell(6, 5), "SAY 'HI'");
}

TEST(MatrixFile, AcceptsBareLineFeedsAndAnyLineStructure)
{
    // Items are taken in order: the text block may sit on one line.
    std::string file = "1,1\n\"X\",0,5\n\"OBJ\",-1,1\n2\n";
    // Each text ends in a comma, the thirtieth too, so the orientation follows as the next item on
    // the same line.
    for (int i = 0; i < 30; ++i) file += "\"\",";
    file += "0\n";
    core::Problem read;
    ASSERT_TRUE(core::readMatrixFile(file, read).ok());
    EXPECT_EQ(read.coefficient[1], 2.0f);
    EXPECT_EQ(read.entryMaximum[1], 5.0f);
}

TEST(MatrixFile, RefusesAMalformedFileAndLeavesTheProblemAlone)
{
    const std::string good = core::writeMatrixFile(smallProblem());
    const std::string block = textBlockLines();
    struct Case {
        const char* name;
        std::string file;
    };
    // The truncated cases stop at the end of a line, so the items present are well formed and only
    // the missing ones can cause the refusal. Among the counts, 121 and 120 make 241 entries, one
    // more than the 240 read in the capacity test, while 101 by 100 is only 201 entries but 10100
    // coefficients.
    const Case cases[] = {
        {"empty", ""},
        {"truncated in the entries", good.substr(0, good.find("\"ROW"))},
        {"truncated in the coefficients", good.substr(0, good.find("2\r\n1.23"))},
        {"truncated in the text block", good.substr(0, good.find("\"TITLE\"") + 9)},
        {"no orientation", good.substr(0, good.rfind("-1\r\n"))},
        {"count not a number", "A,1\r\n"},
        {"negative count", "-1,1\r\n"},
        {"fractional count", "1.5,1\r\n"},
        {"too many entries", "121,120\r\n"},
        {"too many coefficients", "101,100\r\n"},
        {"count beyond 16 bits", "70000,0\r\n"},
        {"minimum not a number", "1,1\r\n\"X\",low,1\r\n\"O\",0,1\r\n1\r\n" + block + "0\r\n"},
        {"quoted number", "1,1\r\n\"X\",\"0\",1\r\n\"O\",0,1\r\n1\r\n" + block + "0\r\n"},
        {"orientation not -1 or 0", "0,0\r\n" + block + "1\r\n"},
    };
    for (const Case& c : cases) {
        core::Problem p = smallProblem();
        p.problemFileName = "OLD.MAT";
        const std::string before = core::writeMatrixFile(p);
        const core::ReadResult refused = core::readMatrixFile(c.file, p);
        ASSERT_FALSE(refused.ok()) << c.name;
        EXPECT_FALSE(refused.reason().empty()) << c.name;
        EXPECT_EQ(core::writeMatrixFile(p), before) << c.name;
        EXPECT_EQ(p.problemFileName, "OLD.MAT") << c.name;
    }
}

// The bytes with every CR LF replaced by another line end, and a byte-order
// mark in front where asked.
std::string withLineEnds(const std::string& bytes, const std::string& lineEnd, bool byteOrderMark)
{
    std::string out = byteOrderMark ? "\xEF\xBB\xBF" : "";
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        // At the last byte compare sees a single character, which cannot equal the pair, so the
        // loop needs no length check.
        const bool crLf = bytes.compare(at, 2, "\r\n") == 0;
        out += crLf ? lineEnd : std::string(1, bytes[at]);
        // Steps over the line feed as well; otherwise it would be copied behind the new line end.
        if (crLf) ++at;
    }
    return out;
}

TEST(MatrixFile, ReadsTheSameProblemWhateverItsLineEndsAndByteOrderMark)
{
    // Unquoted texts as well: an empty line there is an empty text, so an extra
    // line end would put every later item out of step.
    std::string unquoted = "1,1\r\nX,0,5\r\nOBJ,-1,1\r\n2\r\n\r\nTITLE\r\n";
    for (int i = 3; i <= 30; ++i) unquoted += "\r\n";
    unquoted += "0\r\n";
    const std::string files[] = {core::writeMatrixFile(smallProblem()), unquoted};
    for (const std::string& file : files) {
        core::Problem asWritten;
        ASSERT_TRUE(core::readMatrixFile(file, asWritten).ok());
        // Makes sure the reference reading is itself in step: the first text of the unquoted file
        // is an empty line, so TITLE belongs in the second cell.
        EXPECT_EQ(asWritten.textCell(1, 2), file == unquoted ? "TITLE" : "");
        // The last form, two carriage returns and a line feed, has to count as one line end. Taken
        // as two, it would slip an extra empty text into the unquoted file.
        for (const char* lineEnd : {"\r\n", "\n", "\r", "\r\r\n"}) {
            for (bool byteOrderMark : {false, true}) {
                SCOPED_TRACE(testing::PrintToString(std::string(lineEnd)) +
                             (byteOrderMark ? " with a byte-order mark" : ""));
                core::Problem read;
                const core::ReadResult result =
                    core::readMatrixFile(withLineEnds(file, lineEnd, byteOrderMark), read);
                ASSERT_TRUE(result.ok()) << result.reason();
                EXPECT_EQ(core::writeMatrixFile(read), core::writeMatrixFile(asWritten));
            }
        }
    }
}

TEST(MatrixFile, RefusesAFileHoldingANulAndSaysWhichItem)
{
    using namespace std::string_literals;
    const std::string good = core::writeMatrixFile(smallProblem());
    // Changes the first occurrence in a fresh copy, which must exist, as replace throws on a
    // position that was not found. The replacements carry the s suffix because a plain literal
    // turned into a string would end at its NUL.
    const auto with = [&good](const std::string& from, const std::string& to) {
        std::string bytes = good;
        return bytes.replace(bytes.find(from), from.size(), to);
    };
    struct Case {
        const char* label;
        std::string file;
        const char* reason;
    };
    // Items are counted from 1 through the whole file: two counts, four entries of three items (3
    // to 14), four coefficients (15 to 18), thirty texts (19 to 48) and the orientation, 49. The
    // maximum of X1 is therefore item 5 and the name X2 item 6.
    const Case cases[] = {
        {"in a count", with("2,2", "2\0,2"s), "ITEM 1 HOLDS A NUL CHARACTER"},
        {"in a name", with("\"X1\"", "\"X\0\"1"s), "ITEM 3 HOLDS A NUL CHARACTER"},
        {"after a name's quote", with("\"X2\"", "\"X2\"\0"s), "ITEM 6 HOLDS A NUL CHARACTER"},
        {"in a number", with(",100\r\n", ",100\0\r\n"s), "ITEM 5 HOLDS A NUL CHARACTER"},
        {"in the title", with("\"TITLE\"", "\"TI\0TLE\""s), "ITEM 19 HOLDS A NUL CHARACTER"},
        {"in the orientation", good.substr(0, good.size() - 2) + "\0\r\n"s,
         "ITEM 49 HOLDS A NUL CHARACTER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Differs from the problem in the file, so even a partly applied reading would show.
        core::Problem p = support::makeLp({{"KEEP", 1, 2}}, {{"ME", 3, 4}}, {{5}});
        const std::string before = core::writeMatrixFile(p);
        const core::ReadResult refused = core::readMatrixFile(c.file, p);
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.reason(), c.reason);
        EXPECT_EQ(core::writeMatrixFile(p), before);
    }
}

TEST(MatrixFile, EveryTextIsCutToTheLimit)
{
    const std::size_t limit = core::kFileTextLimit;
    const std::string huge(1 << 20, 'T');
    std::string file = core::writeMatrixFile(smallProblem());
    // The lengths 7 here and 4 below count the quotes of the replaced texts.
    file.replace(file.find("\"TITLE\""), 7, "\"" + huge + "\"");
    file.replace(file.find("\"X1\""), 4, huge);  // an unquoted name
    core::Problem read;
    ASSERT_TRUE(core::readMatrixFile(file, read).ok());
    EXPECT_EQ(read.textCell(1, 1), huge.substr(0, limit));
    EXPECT_EQ(read.entryName[1], huge.substr(0, limit));
    EXPECT_EQ(read.entryName[2], "X2");  // the items after them are in step
    EXPECT_EQ(read.spreadsheetOrientation, -1.0f);
    // A text exactly at the limit must pass through a second round without losing more.
    const std::string atTheLimit = core::writeMatrixFile(read);
    core::Problem again;
    ASSERT_TRUE(core::readMatrixFile(atTheLimit, again).ok());
    EXPECT_EQ(core::writeMatrixFile(again), atTheLimit);
}

TEST(MatrixFile, ReadsAProblemAtTheCapacities)
{
    core::Problem big;
    big.columnCount = 40;
    big.rowCount = 200;  // 240 entries, 8000 coefficients
    // Whole numbers up to 8000 have at most four digits, so the seven-digit file form keeps them
    // exactly.
    for (int n = 1; n <= big.coefficientCount(); ++n) big.coefficient[n] = static_cast<float>(n);
    core::Problem read;
    ASSERT_TRUE(core::readMatrixFile(core::writeMatrixFile(big), read).ok());
    EXPECT_EQ(read.entryCount(), 240);
    EXPECT_EQ(read.coefficient[8000], 8000.0f);
}

}  // namespace
