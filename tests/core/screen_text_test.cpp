/*
 * Checks the helpers that fit text onto an 80-column row: withNameCut shortens the name before the
 * words around it, and printInRow and blankToRowEnd fill and clear the rest of a row without
 * moving the rest of the screen.
 */
#include "core/screen_text.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/scripted/scripted_console.hpp"

namespace {

TEST(WithNameCut, CutsTheNameAndKeepsWhatStandsAroundIt)
{
    struct Case {
        const char* name;
        std::size_t width;
        const char* text;
    };
    // The words around the name take 12 + 14 = 26 columns, so width 33 leaves seven for the
    // eight-letter name and width 26 leaves none.
    const Case cases[] = {
        {"PLAN.MAT", 40, "CANNOT READ PLAN.MAT: NO SUCH FILE"},
        {"PLAN.MAT", 34, "CANNOT READ PLAN.MAT: NO SUCH FILE"},
        {"PLAN.MAT", 33, "CANNOT READ PLAN.MA: NO SUCH FILE"},
        {"PLAN.MAT", 26, "CANNOT READ : NO SUCH FILE"},
        {"PLAN.MAT", 20, "CANNOT READ : NO SUC"},  // too narrow even without the name
        {"", 30, "CANNOT READ : NO SUCH FILE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in " + std::to_string(c.width));
        EXPECT_EQ(core::withNameCut("CANNOT READ ", c.name, ": NO SUCH FILE", c.width), c.text);
    }
}

TEST(PrintInRow, AMessageOnTheLastRowIsCutAtColumnEightyAndScrollsNothing)
{
    // Columns 3 to 80 make 78: length 78 just fills the row and 79 is the first to be cut.
    for (const std::size_t length : {10U, 78U, 79U, 300U}) {
        SCOPED_TRACE(length);
        platform::ScriptedConsole console("");
        console.locate(1, 1);
        console.print("TOP");
        const std::string text(length, 'n');
        EXPECT_EQ(core::printInRow(console, 24, 3, text), static_cast<int>(std::min<std::size_t>(length, 78)));
        EXPECT_EQ(console.screen().text(24),
                  "  " + text.substr(0, 78) + std::string(78 - std::min<std::size_t>(length, 78), ' '));
        EXPECT_EQ(console.screen().at(1, 1, 3), "TOP");
        EXPECT_EQ(console.row(), 24);

        core::blankToRowEnd(console, 24, 3);
        EXPECT_EQ(console.screen().text(24), std::string(80, ' '));
        EXPECT_EQ(console.screen().at(1, 1, 3), "TOP");
    }
}

}  // namespace
