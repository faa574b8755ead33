/*
 * Tests the comments that carry a problem's exact data through an export and back. Lines made by
 * the writing functions, or typed by hand, go through read to readExportComments, and the parsed
 * items are compared with what was put in. The first comment decides whether there is a result at
 * all; after that, a malformed line is passed over without spoiling the others.
 */
#include "interchange/export_comments.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace {

using interchange::readExportComments;

// Each line as a comment's text after its mark.
std::optional<interchange::ExportComments> read(const std::vector<std::string>& lines)
{
    // The views point into lines, which may be a temporary of the caller. The second test looks at
    // its result after that temporary is gone, so the result has to own its strings.
    std::vector<std::string_view> comments(lines.begin(), lines.end());
    return readExportComments(comments);
}

// The first title holds quotes, a backslash, a control character and bytes above 127, and must
// come back unchanged. A carriage return after the closing quote is accepted. An open quote, an
// unknown escape, or anything else after the closing quote makes the file not ours, as does a
// title that is only the second comment.
TEST(ExportComments, OnlyAFileWhoseFirstCommentIsOurTitleIsOurs)
{
    const struct {
        std::vector<std::string> lines;
        bool ours;
        const char* title;
    } cases[] = {
        {{" " + interchange::titleComment("A \"B\" \\ C\x01\xC3\xA9")}, true, "A \"B\" \\ C\x01\xC3\xA9"},
        {{" ORVANTIS problem \"\"\r"}, true, ""},
        {{" ORVANTIS problem \"open"}, false, ""},
        {{" ORVANTIS problem \"bad \\q\""}, false, ""},
        {{" ORVANTIS problem \"T\" more"}, false, ""},
        {{" ORVANTIS problem \"T\"\"U\""}, false, ""},
        {{"* Problem: plan *", " ORVANTIS problem \"T\""}, false, ""},
        {{}, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.empty() ? std::string("none") : c.lines[0]);
        const auto comments = read(c.lines);
        ASSERT_EQ(comments.has_value(), c.ours);
        if (comments) {
            EXPECT_EQ(comments->title, c.title);
        }
    }
}

// The negative zeros are checked by sign bit, because -0 == 0 would hide a lost sign. A second
// columns line adds to the first, giving A, B, C. The malformed lines come after the good ones, so
// the checks also show that they neither replace nor add an item: 1e39, for example, is beyond the
// range of a float, and the limits read earlier stay.
TEST(ExportComments, ItemsAsWrittenReadBackAndOthersAreLeftAside)
{
    const auto comments = read({
        " " + interchange::titleComment("T"),
        " " + interchange::objectiveLimitsComment(-0.0f, 3.4028235e38f),
        " " + interchange::columnsComments({"A", "B"}, 78)[0],
        " ORVANTIS columns C",
        " " + interchange::nameComment(interchange::CommentEntry::Row, "R_1", "R 1  "),
        " " + interchange::limitComment(interchange::CommentEntry::Column, "A", true, -0.0f),
        " " + interchange::coefficientComment("A", "R_1", -0.0f),
        " " + interchange::standInComment(interchange::StandInKind::Row, "~none"),
        // None of these is an item.
        " ORVANTIS objective limits 1",
        " ORVANTIS objective limits 1 x",
        " ORVANTIS objective limits 1 1e39",
        " ORVANTIS name column A B",
        " ORVANTIS name table A \"B\"",
        " ORVANTIS value row A middle 1",
        " ORVANTIS value coefficient A R inf",
        " ORVANTIS stand-in table ~x",
        " ORVANTIS columns \"A B\"",
        " Names changed to fit the format (original in quotes):",
        " orvantis name column A \"B\"",
    });
    ASSERT_TRUE(comments);
    ASSERT_TRUE(comments->objectiveLimits);
    EXPECT_TRUE(std::signbit(comments->objectiveLimits->minimum));
    EXPECT_EQ(static_cast<float>(comments->objectiveLimits->maximum), 3.4028235e38f);
    EXPECT_EQ(comments->columns, (std::vector<std::string>{"A", "B", "C"}));
    ASSERT_EQ(comments->names.size(), 1u);
    EXPECT_EQ(comments->names[0].written, "R_1");
    EXPECT_EQ(comments->names[0].record, "R 1  ");
    ASSERT_EQ(comments->limits.size(), 1u);
    EXPECT_TRUE(comments->limits[0].maximum);
    EXPECT_TRUE(std::signbit(comments->limits[0].value));
    ASSERT_EQ(comments->coefficients.size(), 1u);
    EXPECT_EQ(comments->coefficients[0].row, "R_1");
    ASSERT_EQ(comments->standIns.size(), 1u);
    EXPECT_EQ(comments->standIns[0].name, "~none");
}

// The prefix with AAAA and BBBB takes 26 characters, and CCCC would make it 31, over the width of
// 30, so it starts a new line. The name of 30 letters gives a line of 47: a name is never split,
// and stands alone when it is too long.
TEST(ExportComments, TheColumnListWrapsNearItsWidthAndAlwaysHoldsAName)
{
    const std::vector<std::string> lines =
        interchange::columnsComments({"AAAA", "BBBB", "CCCC", std::string(30, 'D'), "E"}, 30);
    EXPECT_EQ(lines, (std::vector<std::string>{"ORVANTIS columns AAAA BBBB", "ORVANTIS columns CCCC",
                                               "ORVANTIS columns " + std::string(30, 'D'), "ORVANTIS columns E"}));
    EXPECT_TRUE(interchange::columnsComments({}, 30).empty());
}

}  // namespace
