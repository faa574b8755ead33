/*
 * Runs the command that defines a new problem, from the file name through title, limit, sizes and
 * names, on a scripted console. The tests stop it at chosen questions by ending the script there,
 * or let it finish and look at the problem in the session. The file name and the new-matrix flag
 * are set before the sizing dialogue begins, and a problem too large for the name screens is
 * turned away before either changes.
 */
#include "editing/new_matrix.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/problem.hpp"
#include "core/session.hpp"
#include "platform/scripted/scripted_console.hpp"
#include "support/machine.hpp"

namespace {

using platform::ScriptExhausted;
using support::Machine;

TEST(NewMatrixCommand, AsksForTheFileNameBelowTheMenu)
{
    Machine m("");
    EXPECT_THROW(editing::newMatrixCommand(m.session), ScriptExhausted);
    EXPECT_EQ(m.screen().at(15, 15, 34), "ENTER FILENAME FOR SAVE, INCLUDE  ");
    EXPECT_EQ(m.screen().at(16, 20, 17), "DISK IDENTIFIER  ");
    EXPECT_EQ(m.screen().at(17, 15, 40), "TOUCH ENTER TO USE DEFAULT = MATRIX.MAT ");
    EXPECT_EQ(m.screen().at(18, 22, 14), " ? __________ ");
    EXPECT_EQ(m.screen().row(), 18);
    // The field " ? __________ " starts in column 22, so its first underscore is in column 25. The
    // flag below is already set while the file name is still being asked for.
    EXPECT_EQ(m.screen().column(), 25);
    EXPECT_TRUE(m.session.problem.newMatrixFlag);
}

TEST(NewMatrixCommand, NamesTheProblemFileAfterTheAnswer)
{
    struct Case {
        const char* answer;
        const char* fileName;
    };
    // The answer is upper-cased and gets .MAT unless it ends in it already, so prob.dat becomes
    // PROB.DAT.MAT. Quotes around an answer are taken off.
    const Case cases[] = {
        {"", "MATRIX.MAT"},
        {"prob", "PROB.MAT"},
        {"b:prob.mat", "B:PROB.MAT"},
        {"prob.dat", "PROB.DAT.MAT"},
        {"PLAN.MAT", "PLAN.MAT"},
        {"\" lead\"", "MATRIX.MAT"},  // an answer that begins with a blank counts as none
        {"\"a b\"", "A B.MAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Machine m(std::string(c.answer) + "{ENTER}");
        // The earlier name shows that an empty answer brings back the default and does not keep
        // the name in use.
        m.session.problem.problemFileName = "OLD.MAT";
        EXPECT_THROW(editing::newMatrixCommand(m.session), ScriptExhausted);
        EXPECT_EQ(m.session.problem.problemFileName, c.fileName);
        // The dialogue goes on at the title question on the same screen.
        EXPECT_EQ(m.screen().at(20, 20, 17), "ENTER NEW TITLE? ");
        EXPECT_EQ(m.screen().at(17, 15, 39), "TOUCH ENTER TO USE DEFAULT = MATRIX.MAT");
    }
}

TEST(NewMatrixCommand, DefinesAProblemFromNothing)
{
    // One line of keys for each step: file name, title and limit, rows and columns to add, column
    // names, row names. {INS} ends a name screen.
    Machine m(
        "lp{ENTER}"
        "Two by two{ENTER}50{ENTER}"
        "2{ENTER}2{ENTER}"
        "x1{ENTER}x2{INS}"
        "limit{ENTER}cost{INS}");
    editing::newMatrixCommand(m.session);

    EXPECT_EQ(m.machine.console.keysLeft(), 0u);
    const core::Problem& p = m.session.problem;
    EXPECT_TRUE(p.newMatrixFlag);
    EXPECT_EQ(p.problemFileName, "LP.MAT");
    EXPECT_EQ(p.textCell(1, 1), "Two by two");
    EXPECT_EQ(p.textCell(4, 1), "50");
    EXPECT_EQ(p.iterationLimit, 50);
    EXPECT_EQ(p.columnCount, 2);
    EXPECT_EQ(p.rowCount, 2);
    const char* names[] = {"X1      ", "X2      ", "LIMIT   ", "COST    "};
    // 2 columns and 2 rows make 4 entries and also 4 coefficients, so one loop covers both; all of
    // them start at 0.
    for (int entry = 1; entry <= 4; ++entry) {
        EXPECT_EQ(p.entryName[entry], names[entry - 1]);
        EXPECT_EQ(p.entryMinimum[entry], 0);
        EXPECT_EQ(p.entryMaximum[entry], 0);
        EXPECT_EQ(p.coefficient[entry], 0);
    }
    EXPECT_EQ(m.screen().at(21, 10, 37), " MATRIX IS NOT AUTOMATICALLY SAVED!!!");
    EXPECT_EQ(m.screen().at(22, 10, 35), " USE SAVE OPTION (S) TO SAVE MATRIX");
    EXPECT_FALSE(m.machine.readFile("LP.MAT"));
}

TEST(NewMatrixCommand, LeavesAProblemTooLargeForTheNameScreensAlone)
{
    Machine m("");
    m.session.problem.columnCount = 2;
    m.session.problem.rowCount = 121;
    m.session.problem.problemFileName = "BIG.MAT";
    editing::newMatrixCommand(m.session);
    EXPECT_FALSE(m.session.problem.newMatrixFlag);
    EXPECT_EQ(m.session.problem.problemFileName, "BIG.MAT");
    EXPECT_EQ(m.screen().at(23, 3, 67),
              "MATRIX TOO LARGE TO RESIZE: NAME SCREENS HOLD 120 COLUMNS, 120 ROWS");
}

}  // namespace
