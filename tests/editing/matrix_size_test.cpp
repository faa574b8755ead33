#include "editing/matrix_size.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/problem.hpp"
#include "core/session.hpp"
#include "platform/scripted/scripted_console.hpp"
#include "support/machine.hpp"
#include "support/numbered_problem.hpp"

namespace {

using core::SizeChange;
using platform::ScriptedPlatform;

using support::numberedCoefficient;
using support::numberedProblem;

using support::Machine;

TEST(SizeQuestions, ShowTheCountsInDisplayFormOnRowsTwentyTwoAndTwentyThree)
{
    Machine m("{ENTER}{ENTER}", numberedProblem(3, 5));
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
        EXPECT_EQ(m.machine.console.keysLeft(), 0u);
        EXPECT_EQ(change.oldColumnCount, c.columns);
        EXPECT_EQ(change.oldRowCount, c.rows);
        EXPECT_EQ(change.newColumnCount, c.newColumns);
        EXPECT_EQ(change.newRowCount, c.newRows);
    }
}

std::string reasonRow(const std::string& reason)
{
    return "  " + reason + std::string(78 - reason.size(), ' ');
}

TEST(SizeQuestions, ARefusedAnswerSaysWhyUntilTheNextAnswer)
{
    struct Case {
        int columns, rows;
        const char* keys;  // the script ends at the question asked again
        std::string reason;
    };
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
        EXPECT_THROW(editing::askSizes(m.machine.console, m.session.problem),
                     platform::ScriptExhausted);
        EXPECT_EQ(m.screen().text(24), reasonRow(c.reason));
    }

    // The next answer clears it, whether it is taken or refused for no reason shown.
    Machine taken("121{ENTER}5{ENTER}", numberedProblem(0, 0));
    EXPECT_THROW(editing::askSizes(taken.machine.console, taken.session.problem),
                 platform::ScriptExhausted);
    EXPECT_EQ(taken.screen().text(24), std::string(80, ' '));
    Machine done("-2{ENTER}0{ENTER}0{ENTER}", numberedProblem(1, 1));
    editing::askSizes(done.machine.console, done.session.problem);
    EXPECT_EQ(done.screen().text(24), std::string(80, ' '));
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
    EXPECT_EQ(p.entryName[3], "NEW     ");
    EXPECT_EQ(p.entryName[4], "R1      ");
    EXPECT_EQ(p.entryName[5], "R2      ");
    EXPECT_EQ(p.entryMaximum[5], 102);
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
        Machine m("", problem);
        editing::adjustSizeCommand(m.session);
        EXPECT_EQ(m.screen().at(23, 1, 72),
                  "  MATRIX TOO LARGE TO RESIZE: NAME SCREENS HOLD 120 COLUMNS, 120 ROWS   ");
        EXPECT_EQ(m.session.problem.columnCount, size[0]);
        EXPECT_EQ(m.session.problem.rowCount, size[1]);
        EXPECT_EQ(m.session.problem.textCell(1, 1), "KEPT");
    }

    Machine largest("", numberedProblem(120, 83));
    EXPECT_THROW(editing::adjustSizeCommand(largest.session), platform::ScriptExhausted);
    EXPECT_EQ(largest.screen().at(20, 20, 17), "ENTER NEW TITLE? ");
}

}  // namespace
