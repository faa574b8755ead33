/*
 * Checks writeDif against text built from small lists of lines, either the whole output or its two
 * ends. The helpers give the lines of one DIF item each, and joined ends every line with CR LF, so
 * an expected value is an exact string of bytes. The first two tests share the filled problem from
 * oneByOne and expect the same sheet from it, once by rows and once by columns.
 */
#include "interchange/dif_writer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/lp_fixtures.hpp"

namespace {

using Lines = std::vector<std::string>;

Lines text(const std::string& content)
{
    return {"1,0", "\"" + content + "\""};
}
Lines number(const std::string& value)
{
    return {"0," + value, "V"};
}
Lines header(const std::string& topic, const std::string& value)
{
    return {topic, "0," + value, "\"\""};
}
const Lines kBot = {"-1,0", "BOT"};
const Lines kEod = {"-1,0", "EOD"};

std::string joined(const std::vector<Lines>& items)
{
    std::string out;
    for (const Lines& item : items) {
        for (const std::string& line : item) out += line + "\r\n";
    }
    return out;
}

// Counts line endings and not lines: the search resumes 2 characters after each hit, and a last
// line without CR LF would not be counted.
std::size_t lineCount(const std::string& text)
{
    std::size_t count = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", at + 2)) {
        ++count;
    }
    return count;
}

// One column, one row, the results of a solve, and a quote in the title.
core::Problem oneByOne(float orientation)
{
    core::Problem problem = support::makeLp({{"X1      ", 0, 1e7f}}, {{"OBJ", -3, 2.5f}}, {{0.5f}});
    problem.textCell(1, 1) = "SAY \"HI\"";
    problem.textCell(4, 1) = " 3";
    problem.textCell(4, 2) = " 2";
    // Entry 1 is the column and entry 2 the row, so the 4 is expected among the values of X1 and
    // the 2 beside OBJ.
    problem.activity[1] = 4;
    problem.activity[2] = 2;
    problem.reducedCost[1] = -1;
    problem.reducedCost[2] = 0.25f;
    problem.spreadsheetOrientation = orientation;
    return problem;
}

// The sheet is the block of 6 by 5 text cells with the problem added at its edges. Column X1 adds
// a sixth column holding name, maximum, minimum, activity and reduced cost; row OBJ adds a seventh
// line holding name, activity, minimum, maximum, reduced cost and coefficient. That gives 6
// vectors and 7 tuples. The double quotes of the title are expected as apostrophes.
TEST(DifWriter, WritesAOneByOneProblemInColumnOrderLineForLine)
{
    const Lines blank = text("");
    const std::string expected = joined({
        header("TABLE", "1"),
        header("VECTORS", "6"),
        header("TUPLES", "7"),
        header("DATA", "0"),
        kBot,
        text("SAY 'HI'"),
        blank,
        blank,
        blank,
        blank,
        text("X1      "),
        kBot,
        blank,
        blank,
        blank,
        blank,
        blank,
        number("1E+07"),
        kBot,
        blank,
        blank,
        blank,
        blank,
        blank,
        number("0"),
        kBot,
        text(" 3"),
        text(" 2"),
        blank,
        blank,
        blank,
        number("4"),
        kBot,
        blank,
        blank,
        blank,
        blank,
        blank,
        number("-1"),
        kBot,
        blank,
        blank,
        blank,
        blank,
        blank,
        blank,
        kBot,
        text("OBJ"),
        number("2"),
        number("-3"),
        number("2.5"),
        number(".25"),
        number(".5"),
        kEod,
    });
    const std::string written = interchange::writeDif(oneByOne(0));
    EXPECT_EQ(written, expected);
    // Four headers of 3 lines, 7 tuples of 2 + 6 * 2 lines and 2 lines for EOD: 12 + 98 + 2 = 112.
    EXPECT_EQ(lineCount(written), 112u);
}

// The first tuple now runs down the first sheet column, from the title to OBJ, and the last one
// down the column of X1. Only these ends are compared as text; the line count covers the tuples
// between them.
TEST(DifWriter, InRowOrderATupleIsASheetColumn)
{
    const Lines blank = text("");
    const std::string firstTuples = joined({
        header("TABLE", "1"),
        header("VECTORS", "7"),
        header("TUPLES", "6"),
        header("DATA", "0"),
        kBot,
        text("SAY 'HI'"),
        blank,
        blank,
        text(" 3"),
        blank,
        blank,
        text("OBJ"),
        kBot,
        blank,
        blank,
        blank,
        text(" 2"),
        blank,
        blank,
        number("2"),
    });
    const std::string lastTuple = joined({
        kBot,
        text("X1      "),
        number("1E+07"),
        number("0"),
        number("4"),
        number("-1"),
        blank,
        number(".5"),
        kEod,
    });
    for (float orientation : {-1.0f, 1.0f}) {  // any orientation but 0 is row order
        const std::string written = interchange::writeDif(oneByOne(orientation));
        EXPECT_EQ(written.substr(0, firstTuples.size()), firstTuples);
        // A shorter text would make the subtraction below wrap round, and substr would throw
        // instead of the test failing here.
        ASSERT_GE(written.size(), lastTuple.size());
        EXPECT_EQ(written.substr(written.size() - lastTuple.size()), lastTuple);
        EXPECT_EQ(lineCount(written), 12u + 6 * (2 + 7 * 2) + 2);
    }
}

// A default Problem is expected in column order, as 6 tuples of 5 cells. The mark in cell (6, 5)
// has to come just before EOD, which pins down both the size of the block and which index runs
// faster.
TEST(DifWriter, AProblemWithoutRowsOrColumnsIsItsTextBlock)
{
    core::Problem problem;
    problem.textCell(6, 5) = "LAST";
    std::vector<Lines> items = {header("TABLE", "1"), header("VECTORS", "5"), header("TUPLES", "6"),
                                header("DATA", "0")};
    for (int i = 1; i <= 6; ++i) {
        items.push_back(kBot);
        for (int j = 1; j <= 5; ++j) items.push_back(text(i == 6 && j == 5 ? "LAST" : ""));
    }
    items.push_back(kEod);
    EXPECT_EQ(interchange::writeDif(problem), joined(items));
}

}  // namespace
