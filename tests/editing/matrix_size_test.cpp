/*
 * Runs the sizing dialogue from key scripts and checks the SizeChange it returns, the problem it
 * fills and the exact screen it leaves. Each test gives a Machine its keys and a numbered problem,
 * then calls askSizes or the whole adjustSizeCommand on it. A script that runs out throws
 * ScriptExhausted, which freezes the screen at the waiting question, while keysLeft() at zero
 * shows that the dialogue took every scripted key. The long-answer test runs title, limit and
 * sizes in that order on one console and compares the result with a run of short answers.
 */
#include "editing/matrix_size.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/problem.hpp"
#include "core/session.hpp"
#include "editing/title_limit.hpp"
#include "platform/scripted/scripted_console.hpp"
#include "support/machine.hpp"
#include "support/numbered_problem.hpp"
#include "support/screen_dump.hpp"

namespace {

using core::SizeChange;
using platform::ScriptedPlatform;

using support::numberedCoefficient;
using support::numberedProblem;

using support::Machine;

TEST(SizeQuestions, ShowTheCountsInDisplayFormOnRowsTwentyTwoAndTwentyThree)
{
    // The sizes are given as columns, then rows, while the dialogue asks for rows first. Two bare
    // ENTER keys add nothing, so 3 and 5 come back unchanged.
    Machine m("{ENTER}{ENTER}", numberedProblem(3, 5));
    // The filler shows which cells a question clears: columns 3 to 72 are blanked, and the '#'
    // signs in columns 1, 2 and 73 to 80 stay.
    for (int row = 22; row <= 23; ++row) {
        m.machine.console.locate(row, 1);
        m.machine.console.put(std::string(80, '#'));
    }
    const SizeChange change = editing::askSizes(m.machine.console, m.session.problem);
    EXPECT_EQ(m.screen().text(22), "##" + std::string(17, ' ') +
                                       "ENTER NUMBER OF ROWS TO ADD (NOW =  5  )? " +
                                       std::string(11, ' ') + "########");
    EXPECT_EQ(m.screen().at(23, 3, 62),
              std::string(17, ' ') + "ENTER NUMBER OF COLUMNS TO ADD (NOW =  3  )? ");
    EXPECT_EQ(change.newColumnCount, 3);
    EXPECT_EQ(change.newRowCount, 5);
}

TEST(SizeQuestions, AddRoundedCountsAndAskAgainForWhatCannotBeHeld)
{
    struct Case {
        int columns, rows;
        const char* keys;  // every refused answer is followed by the next one
        int newColumns, newRows;
    };
    // Halves round up, so 2.5 added to 4 rows gives 7, and 0.4 or a word adds none. The product is
    // checked with the columns there are so far: 100 rows on 0 columns pass, then 101 columns
    // would make 10100 coefficients and are refused. With 100 x 100 already held, one more row or
    // column is refused as well.
    const Case cases[] = {
        {3, 4, "2.5{ENTER}{ENTER}", 3, 7},
        {0, 0, "2{ENTER}3{ENTER}", 3, 2},
        {2, 2, "0.4{ENTER}NONE{ENTER}", 2, 2},
        {2, 2, "-1{ENTER}1{ENTER}-3{ENTER}0{ENTER}", 2, 3},
        {0, 0, "121{ENTER}120{ENTER}0{ENTER}", 0, 120},
        {0, 0, "0{ENTER}121{ENTER}120{ENTER}", 120, 0},
        {0, 0, "40000{ENTER}1E30{ENTER}0{ENTER}70000{ENTER}0{ENTER}", 0, 0},
        {0, 0, "100{ENTER}101{ENTER}100{ENTER}", 100, 100},  // 10100 coefficients
        {0, 0, "120{ENTER}84{ENTER}83{ENTER}", 83, 120},     // 10080 coefficients
        {100, 100, "1{ENTER}0{ENTER}1{ENTER}0{ENTER}", 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Machine m(c.keys, numberedProblem(c.columns, c.rows));
        const SizeChange change = editing::askSizes(m.machine.console, m.session.problem);
        // No keys left means each refusal came where the script expects it; an answer taken too
        // early would leave later keys unread.
        EXPECT_EQ(m.machine.console.keysLeft(), 0u);
        EXPECT_EQ(change.oldColumnCount, c.columns);
        EXPECT_EQ(change.oldRowCount, c.rows);
        EXPECT_EQ(change.newColumnCount, c.newColumns);
        EXPECT_EQ(change.newRowCount, c.newRows);
    }
}

std::string reasonRow(const std::string& reason)
{
    // Row 24 as a full 80 columns: two blanks, the reason and padding. The reason must not be
    // longer than 78 characters, as the subtraction is unsigned.
    return "  " + reason + std::string(78 - reason.size(), ' ');
}

TEST(SizeQuestions, ARefusedAnswerSaysWhyUntilTheNextAnswer)
{
    struct Case {
        int columns, rows;
        const char* keys;  // the script ends at the question asked again
        std::string reason;
    };
    // -0.6 rounds to -1 and is refused as a negative count. With 100 columns, 101 rows are within
    // the limit of 120 but give 10100 coefficients, so the reason names the coefficients.
    const Case cases[] = {
        {2, 2, "-1{ENTER}", "A WHOLE NUMBER FROM 0 IS NEEDED"},
        {2, 2, "0{ENTER}-0.6{ENTER}", "A WHOLE NUMBER FROM 0 IS NEEDED"},
        {0, 0, "121{ENTER}", "AT MOST 120 ROWS"},
        {0, 0, "1E30{ENTER}", "AT MOST 120 ROWS"},
        {0, 0, "0{ENTER}121{ENTER}", "AT MOST 120 COLUMNS"},
        {0, 0, "120{ENTER}84{ENTER}", "AT MOST 10000 COEFFICIENTS"},
        {100, 0, "101{ENTER}", "AT MOST 10000 COEFFICIENTS"},
        // A shorter reason leaves nothing of the longer one before it.
        {0, 0, "120{ENTER}84{ENTER}121{ENTER}", "AT MOST 120 COLUMNS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Machine m(c.keys, numberedProblem(c.columns, c.rows));
        // The exception comes from the question being asked again, so the screen still holds the
        // reason for the refusal.
        EXPECT_THROW(editing::askSizes(m.machine.console, m.session.problem),
                     platform::ScriptExhausted);
        EXPECT_EQ(m.screen().text(24), reasonRow(c.reason));
    }

    // The next answer clears it, whether it is taken or refused for no reason shown.
    Machine taken("121{ENTER}5{ENTER}", numberedProblem(0, 0));
    // 121 is refused, 5 is taken and the script ends at the columns question, so row 24 must be
    // blank before the dialogue is over.
    EXPECT_THROW(editing::askSizes(taken.machine.console, taken.session.problem),
                 platform::ScriptExhausted);
    EXPECT_EQ(taken.screen().text(24), std::string(80, ' '));
    Machine done("-2{ENTER}0{ENTER}0{ENTER}", numberedProblem(1, 1));
    editing::askSizes(done.machine.console, done.session.problem);
    EXPECT_EQ(done.screen().text(24), std::string(80, ' '));
}

// `start` filled out with letters to `length` characters.
std::string longAnswer(const std::string& start, std::size_t length)
{
    std::string answer = start;
    // The letters run from A to Z and start over, so a character lost or moved in a long answer
    // shows up. "1 ROW " filled to 60 gets 54 letters; a start that is long enough already comes
    // back as it is.
    for (std::size_t i = 0; answer.size() < length; ++i) answer += static_cast<char>('A' + i % 26);
    return answer;
}

// What the four questions of the sizing dialogue leave: the screen they were
// asked on, and what they stored. The rows above the questions and the last
// row are first filled each with its own letter, which a scroll would move;
// the rows from 20 on are left blank, as below the menu.
struct DialogueEnd {
    std::string screenWithout(int row) const
    {
        // The row of the question under test is left out because a long answer may change it; the
        // other rows must match the reference.
        return support::screenDump(*screen, 1, row - 1) + support::screenDump(*screen, row + 1);
    }

    std::unique_ptr<Machine> machine;
    // Points into the Machine owned by the member above. The Machine is on the heap, so the
    // pointer stays good when a DialogueEnd is returned, and for as long as that object lives.
    const platform::VirtualScreen* screen;
    SizeChange change;
};

// Takes the answers in the order asked: title, limit, rows, columns. One answer may hold an
// {ENTER} of its own, which scripts a refused answer and its replacement.
DialogueEnd askAll(const std::string answers[4])
{
    DialogueEnd end;
    end.machine = std::make_unique<Machine>(answers[0] + "{ENTER}" + answers[1] + "{ENTER}" +
                                                answers[2] + "{ENTER}" + answers[3] + "{ENTER}",
                                            numberedProblem(2, 2));
    platform::Console& console = end.machine->machine.console;
    for (int row = 1; row <= platform::VirtualScreen::kRows; ++row) {
        if (row >= 20 && row <= platform::VirtualScreen::kScrollRows) continue;
        console.locate(row, 1);
        console.putInRow(std::string(80, static_cast<char>('a' + row - 1)));
    }
    editing::askTitleAndLimit(console, end.machine->session.problem);
    end.change = editing::askSizes(console, end.machine->session.problem);
    EXPECT_EQ(end.machine->machine.console.keysLeft(), 0u);
    end.screen = &end.machine->screen();
    return end;
}

// The title, the limit and the size questions are asked on rows 20 to 23 below
// the menu: a long answer, taken or refused, keeps to its question's row, so
// the rest of the screen is what short answers leave, and it is taken whole.
TEST(SizingDialogue, ALongAnswerKeepsToItsRowAndIsTakenWhole)
{
    const std::string shortAnswers[4] = {"PLAN", "25", "1", "1"};
    const DialogueEnd reference = askAll(shortAnswers);
    // These are ASSERTs because the comparisons below mean nothing if the reference run went
    // wrong. Adding 1 and 1 to the 2 x 2 problem gives 3 x 3.
    ASSERT_EQ(reference.machine->session.problem.textCell(1, 1), "PLAN");
    ASSERT_EQ(reference.change.newRowCount, 3);
    ASSERT_EQ(reference.change.newColumnCount, 3);

    struct Case {
        const char* what;
        int question;  // 0 title, 1 limit, 2 rows to add, 3 columns to add
        std::string start;
        bool refused;  // the short answer follows it
    };
    const Case cases[] = {
        {"title", 0, "PLAN B ", false},
        {"limit", 1, "25 STEPS ", false},
        {"limit refused, no count", 1, "0 STEPS ", true},
        {"limit refused, two items", 1, "25,", true},
        {"rows", 2, "1 ROW ", false},
        {"rows refused, below 0", 2, "-1 ROW ", true},
        {"rows refused, two items", 2, "1,", true},
        {"columns", 3, "1 COLUMN ", false},
        {"columns refused, below 0", 3, "-1 COLUMN ", true},
        {"columns refused, two items", 3, "1,", true},
    };
    for (const Case& c : cases) {
        // Both lengths run past the end of the row: the title answer starts in column 37, which
        // leaves 44 cells, and the other questions leave fewer. 250 characters would cover several
        // rows if they wrapped.
        for (const std::size_t length : {60U, 250U}) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(length) + " characters");
            const int row = 20 + c.question;
            const std::string answer = longAnswer(c.start, length);
            std::string answers[4] = {shortAnswers[0], shortAnswers[1], shortAnswers[2],
                                      shortAnswers[3]};
            answers[c.question] = c.refused ? answer + "{ENTER}" + answers[c.question] : answer;
            const DialogueEnd end = askAll(answers);

            EXPECT_EQ(end.screenWithout(row), reference.screenWithout(row));
            EXPECT_EQ(end.screen->row(), reference.screen->row());
            // Blanking a refusal leaves the cursor beside it, on the same row.
            if (!c.refused) {
                EXPECT_EQ(end.screen->column(), reference.screen->column());
            }
            const core::Problem& problem = end.machine->session.problem;
            EXPECT_EQ(problem.textCell(1, 1), c.question == 0 ? answer : "PLAN");
            // Cell (4, 1) holds the limit's answer as typed, the long text included, while
            // iterationLimit takes only its leading 25.
            EXPECT_EQ(problem.textCell(4, 1), c.question == 1 && !c.refused ? answer : "25");
            EXPECT_EQ(problem.iterationLimit, 25);
            EXPECT_EQ(end.change.newRowCount, 3);
            EXPECT_EQ(end.change.newColumnCount, 3);
            if (c.refused) {
                // Asked again, the row shows the short answer and nothing of the long one.
                EXPECT_EQ(end.screen->at(row, 3, 70), reference.screen->at(row, 3, 70));
                // Columns 73 to 80 lie outside the 70 cells that the question blanks, so the end
                // of a long answer there has to be cleared separately.
                EXPECT_EQ(end.screen->at(row, 73, 8), std::string(8, ' '));
            }
        }
    }
}

TEST(AdjustSizeCommand, RunsTheWholeDialogueAndRemindsToSave)
{
    core::Problem problem = numberedProblem(2, 2);
    Machine m(
        "T{ENTER}10{ENTER}1{ENTER}0{ENTER}"  // title, limit, one row, no column
        "{INS}"                              // column names kept
        "new{INS}",                          // the added row named
        problem);
    editing::adjustSizeCommand(m.session);

    EXPECT_EQ(m.machine.console.keysLeft(), 0u);
    const core::Problem& p = m.session.problem;
    EXPECT_EQ(p.textCell(1, 1), "T");
    EXPECT_EQ(p.iterationLimit, 10);
    EXPECT_EQ(p.columnCount, 2);
    EXPECT_EQ(p.rowCount, 3);
    EXPECT_EQ(p.entryName[1], "C1      ");
    // Added rows go in front of the existing ones: entries 1 and 2 are the columns, 3 is the new
    // row, and R1 and R2 move from 3 and 4 to 4 and 5, with their bounds.
    EXPECT_EQ(p.entryName[3], "NEW     ");
    EXPECT_EQ(p.entryName[4], "R1      ");
    EXPECT_EQ(p.entryName[5], "R2      ");
    EXPECT_EQ(p.entryMaximum[5], 102);
    // Coefficients are stored column by column. With 3 rows, column 2 takes indexes 4 to 6, and
    // the new first row gives the leading 0.
    const float column2[] = {0, numberedCoefficient(2, 1), numberedCoefficient(2, 2)};
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(p.coefficient[3 + row], column2[row - 1]);

    EXPECT_EQ(m.screen().text(21),
              std::string(9, ' ') + " MATRIX IS NOT AUTOMATICALLY SAVED!!!" + std::string(34, ' '));
    EXPECT_EQ(m.screen().at(22, 10, 35), " USE SAVE OPTION (S) TO SAVE MATRIX");
    EXPECT_EQ(m.screen().text(23), std::string(80, ' '));
    EXPECT_EQ(m.machine.console.pauses(), 1);
    EXPECT_FALSE(m.machine.readFile("MATRIX.MAT"));
}

TEST(AdjustSizeCommand, RefusesAProblemTooLargeForTheNameScreensBeforeAsking)
{
    const int sizes[][2] = {{121, 2}, {2, 121}};
    for (const auto& size : sizes) {
        core::Problem problem = numberedProblem(size[0], size[1]);
        problem.textCell(1, 1) = "KEPT";
        // The script is empty, so a question asked before the refusal would throw ScriptExhausted
        // and fail the test.
        Machine m("", problem);
        editing::adjustSizeCommand(m.session);
        EXPECT_EQ(m.screen().at(23, 1, 72),
                  "  MATRIX TOO LARGE TO RESIZE: NAME SCREENS HOLD 120 COLUMNS, 120 ROWS   ");
        EXPECT_EQ(m.session.problem.columnCount, size[0]);
        EXPECT_EQ(m.session.problem.rowCount, size[1]);
        EXPECT_EQ(m.session.problem.textCell(1, 1), "KEPT");
    }

    // 120 columns and 83 rows, 9960 coefficients, still fit the name screens, so the command gets
    // as far as the title question.
    Machine largest("", numberedProblem(120, 83));
    EXPECT_THROW(editing::adjustSizeCommand(largest.session), platform::ScriptExhausted);
    EXPECT_EQ(largest.screen().at(20, 20, 17), "ENTER NEW TITLE? ");
}

}  // namespace
