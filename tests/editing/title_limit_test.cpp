/*
 * Checks the title and iteration limit questions on their own, without a session. Each test
 * scripts the title first and the limit second, then looks at the two screen rows, at text cells
 * (1, 1) and (4, 1), and at iterationLimit. A refused limit brings the question back with a reason
 * on row 24, so a script that ends there throws ScriptExhausted.
 */
#include "editing/title_limit.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/problem.hpp"
#include "platform/scripted/scripted_console.hpp"

namespace {

using platform::ScriptedPlatform;
using platform::ScriptExhausted;

// The menu screen leaves text on the question rows; the questions blank them
// from column 3 for 70 columns.
void fillQuestionRows(platform::Console& console)
{
    for (int row = 20; row <= 21; ++row) {
        console.locate(row, 1);
        console.put(std::string(80, '#'));
    }
}

TEST(TitleAndLimit, AsksOnRowsTwentyAndTwentyOneAndStoresTheAnswers)
{
    ScriptedPlatform machine("Plan B{ENTER}25{ENTER}");
    fillQuestionRows(machine.console);
    core::Problem problem;
    // Cell (4, 2) stands beside the limit's own cell (4, 1), so a write to the wrong column would
    // show here.
    problem.textCell(4, 2) = " 7";
    editing::askTitleAndLimit(machine.console, problem);

    const auto& screen = machine.console.screen();
    EXPECT_EQ(screen.text(20), "##" + std::string(17, ' ') + "ENTER NEW TITLE? Plan B" +
                                   std::string(30, ' ') + "########");
    EXPECT_EQ(screen.at(21, 1, 42), "##" + std::string(17, ' ') + "MAXIMUM ITERATIONS? 25 ");
    EXPECT_EQ(problem.textCell(1, 1), "Plan B");
    EXPECT_EQ(problem.textCell(4, 1), "25");
    EXPECT_EQ(problem.iterationLimit, 25);
    EXPECT_EQ(problem.textCell(4, 2), " 7");  // the solve's own cell is left alone
}

TEST(TitleAndLimit, AnEmptyTitleReplacesTheEarlierOne)
{
    ScriptedPlatform machine("{ENTER}9{ENTER}");
    core::Problem problem;
    problem.textCell(1, 1) = "OLD TITLE";
    editing::askTitleAndLimit(machine.console, problem);
    EXPECT_EQ(problem.textCell(1, 1), "");
}

TEST(TitleAndLimit, TheLimitIsRoundedAndAskedAgainUntilItIsACount)
{
    struct Case {
        const char* answer;
        int limit;  // 0: refused, the question comes again
    };
    // A limit is the leading number, rounded, and must then lie in 1 to 32767. So 2.5 gives 3 and
    // 32767.4 gives 32767, while 0.4 rounds to 0 and is refused, as are text without a number and
    // 32768.
    const Case cases[] = {
        {"25", 25}, {"2.5", 3}, {"40 STEPS", 40}, {"32767", 32767}, {"0.4", 0}, {"0", 0},
        {"-5", 0},  {"", 0},    {"STEPS", 0},     {"32768", 0},     {"1E9", 0}, {"32767.4", 32767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        ScriptedPlatform machine(std::string("T{ENTER}") + c.answer + "{ENTER}");
        core::Problem problem;
        if (c.limit == 0) {
            EXPECT_THROW(editing::askTitleAndLimit(machine.console, problem), ScriptExhausted);
            // The refused answer is blanked before the question waits again, so nothing but blanks
            // follows the prompt.
            EXPECT_EQ(machine.console.screen().at(21, 3, 78),
                      std::string(17, ' ') + "MAXIMUM ITERATIONS? " + std::string(41, ' '));
            EXPECT_EQ(problem.iterationLimit, 0);
            EXPECT_EQ(machine.console.screen().at(24, 1, 45),
                      "  A WHOLE NUMBER FROM 1 TO 32767 IS NEEDED   ");
        } else {
            editing::askTitleAndLimit(machine.console, problem);
            EXPECT_EQ(problem.iterationLimit, c.limit);
        }
        // The answer goes into its cell as typed before it is judged, so a refused one is there
        // too, until the next answer replaces it.
        EXPECT_EQ(problem.textCell(4, 1), c.answer);
    }
}

TEST(TitleAndLimit, ARefusedLimitIsFollowedByTheNextAnswer)
{
    // 0 is refused and "7 TIMES" is taken, so both the number and the text cell must come from the
    // second answer.
    ScriptedPlatform machine("T{ENTER}0{ENTER}7 TIMES{ENTER}");
    core::Problem problem;
    editing::askTitleAndLimit(machine.console, problem);
    EXPECT_EQ(problem.iterationLimit, 7);
    EXPECT_EQ(problem.textCell(4, 1), "7 TIMES");
    EXPECT_EQ(machine.console.screen().at(21, 20, 28), "MAXIMUM ITERATIONS? 7 TIMES ");
    EXPECT_EQ(machine.console.screen().text(24), std::string(80, ' '));  // the reason is gone
}

}  // namespace
