#include "editing/matrix_size.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/problem.hpp"
#include "core/session.hpp"
#include "platform/scripted/scripted_console.hpp"
#include "support/machine.hpp"
#include "support/numbered_problem.hpp"

namespace {

using editing::SizeChange;

using support::numberedCoefficient;

// A numbered problem with stale values beyond its entries and coefficients,
// as an earlier, larger problem would have left them.
core::Problem numberedProblem(int columns, int rows)
{
    core::Problem problem;
    for (int entry = 1; entry <= core::kEntryCapacity; ++entry) {
        problem.entryName[entry] = "STALE";
        problem.entryMinimum[entry] = 7;
        problem.entryMaximum[entry] = 8;
    }
    problem.coefficient.fill(99);
    support::numberEntries(problem, columns, rows);
    return problem;
}

TEST(ReLayout, MovesEveryEntryAndCoefficientToItsPlaceForTheNewCounts)
{
    struct Case {
        int columns, rows, columnsAdded, rowsAdded;
    };
    const Case cases[] = {
        {3, 2, 1, 1}, {2, 3, 0, 2}, {2, 3, 2, 0}, {0, 0, 2, 3},
        {3, 2, 0, 0}, {0, 2, 2, 1}, {4, 0, 0, 3}, {50, 50, 50, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.columns << "x" << c.rows << " + " << c.columnsAdded
                                        << "x" << c.rowsAdded);
        core::Problem problem = numberedProblem(c.columns, c.rows);
        const SizeChange change{c.columns, c.rows, c.columns + c.columnsAdded,
                                c.rows + c.rowsAdded};
        editing::layOutForAddedEntries(problem, change);

        EXPECT_EQ(problem.columnCount, c.columns);  // the names screens set the counts
        EXPECT_EQ(problem.rowCount, c.rows);
        for (int column = 1; column <= c.columns; ++column) {
            EXPECT_EQ(problem.entryName[column], "C" + std::to_string(column));
            EXPECT_EQ(problem.entryMaximum[column], 10 * column);
        }
        const int firstMovedRow = change.newColumnCount + c.rowsAdded + 1;
        for (int entry = c.columns + 1; entry < firstMovedRow; ++entry) {
            EXPECT_EQ(problem.entryName[entry], "") << "added entry " << entry;
            EXPECT_EQ(problem.entryMinimum[entry], 0) << "added entry " << entry;
            EXPECT_EQ(problem.entryMaximum[entry], 0) << "added entry " << entry;
        }
        for (int row = 1; row <= c.rows; ++row) {
            const int entry = firstMovedRow + row - 1;
            EXPECT_EQ(problem.entryName[entry], "R" + std::to_string(row));
            EXPECT_EQ(problem.entryMinimum[entry], -100 - row);
            EXPECT_EQ(problem.entryMaximum[entry], 100 + row);
        }
        for (int column = 1; column <= change.newColumnCount; ++column) {
            for (int row = 1; row <= change.newRowCount; ++row) {
                const bool moved = column <= c.columns && row > c.rowsAdded;
                EXPECT_EQ(problem.coefficient[(column - 1) * change.newRowCount + row],
                          moved ? numberedCoefficient(column, row - c.rowsAdded) : 0)
                    << "column " << column << ", row " << row;
            }
        }
    }
}

TEST(ReLayout, AddingARowAndAColumnToThreeColumnsAndTwoRows)
{
    core::Problem problem = numberedProblem(3, 2);
    editing::layOutForAddedEntries(problem, SizeChange{3, 2, 4, 3});
    EXPECT_EQ(problem.coefficient[3], numberedCoefficient(1, 2));  // was index 2
    EXPECT_EQ(problem.coefficient[1], 0);                          // column 1 in the new row 1
    for (int index = 10; index <= 12; ++index) EXPECT_EQ(problem.coefficient[index], 0);
    EXPECT_EQ(problem.entryName[6], "R1");  // former rows 1 and 2 are rows 2 and 3
    EXPECT_EQ(problem.entryName[7], "R2");
}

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
