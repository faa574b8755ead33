#include "core/matrix_file.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/lp_fixtures.hpp"

namespace {

std::string textBlockLines(const std::string& first = "\"\"\r\n")
{
    std::string lines = first;
    for (int i = 2; i <= 30; ++i) lines += "\"\"\r\n";
    return lines;
}

core::Problem smallProblem()
{
    core::Problem p = support::makeLp({{"X1", 0, 100}, {"X2", -2.5f, 10000000}},
                                      {{"ROW 1   ", 3, 1000}, {"COST", -1000, 0.5f}},
                                      {{1, 2}, {-1, 0.001234567f}});
    p.textCell(1, 1) = "TITLE";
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
    read.problemFileName = "KEPT.MAT";
    read.iterationLimit = 7;
    ASSERT_TRUE(core::readMatrixFile(core::writeMatrixFile(written), read).ok());
    EXPECT_EQ(core::writeMatrixFile(read), core::writeMatrixFile(written));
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

TEST(MatrixFile, ReadsAProblemAtTheCapacities)
{
    core::Problem big;
    big.columnCount = 40;
    big.rowCount = 200;  // 240 entries, 8000 coefficients
    for (int n = 1; n <= big.coefficientCount(); ++n) big.coefficient[n] = static_cast<float>(n);
    core::Problem read;
    ASSERT_TRUE(core::readMatrixFile(core::writeMatrixFile(big), read).ok());
    EXPECT_EQ(read.entryCount(), 240);
    EXPECT_EQ(read.coefficient[8000], 8000.0f);
}

}  // namespace
