/*
 * Checks the two screens on which column and row names are edited: where each field is drawn, what
 * the keys do to it, and how the problem closes up when a name is left blank. Resized builds a
 * numbered problem, lays it out for the added entries and hands the same problem and size change
 * to either screen. The column screen comes first where both run, since it settles the column
 * count that the row entries stand behind. Without an {INS} in the script a screen ends in
 * ScriptExhausted, which leaves it as drawn.
 */
#include "editing/name_screens.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/number_text.hpp"
#include "core/problem_layout.hpp"
#include "support/numbered_problem.hpp"
#include "platform/scripted/scripted_console.hpp"
#include "support/numbered_problem.hpp"

namespace {

using core::SizeChange;
using platform::ScriptedPlatform;
using platform::ScriptExhausted;

using support::numberedCoefficient;

// A problem named C1.., R1.. with coefficients 100 x column + row and bounds
// that tell the entries apart, already laid out for the added entries.
struct Resized {
    // The change holds the old columns and rows, then the new ones. Keys default to none, which is
    // enough for tests that only look at the drawn screen.
    Resized(int columns, int rows, int columnsAdded, int rowsAdded, const std::string& keys = "")
        : machine(keys), change{columns, rows, columns + columnsAdded, rows + rowsAdded}
    {
        // The entries must be numbered before the layout call, which moves them to make room for
        // the added ones.
        support::numberEntries(problem, columns, rows);
        core::layOutForAddedEntries(problem, change);
    }

    void columnScreen() { editing::columnNamesScreen(machine.console, problem, change); }
    void rowScreen() { editing::rowNamesScreen(machine.console, problem, change); }
    const platform::VirtualScreen& screen() const { return machine.console.screen(); }

    ScriptedPlatform machine;
    core::Problem problem;
    SizeChange change;
};

TEST(NameScreens, DrawEveryEntryAtItsPlace)
{
    enum Screen { Columns, Rows };
    struct Case {
        Screen screen;
        int columns, rows, columnsAdded, rowsAdded;
        int row, column;
        const char* shown;  // number and name field
    };
    // A block of fields ends at row 22 and the next one starts 12 columns to the right. Existing
    // columns and all rows go on at row 3, but an added column that crosses over goes on at row 2.
    // So with 120 added columns the first block holds 20 and the later ones 21: number 42 opens
    // the third block at row 2, and number 120 is the sixteenth from 105, at row 17.
    const Case cases[] = {
        {Columns, 0, 0, 3, 0, 3, 2, "  1 ________"},
        {Columns, 0, 0, 3, 0, 5, 2, "  3 ________"},
        {Columns, 20, 1, 2, 0, 22, 2, " 20 C20     "},
        {Columns, 20, 1, 2, 0, 2, 14, " 21 ________"},
        {Columns, 20, 1, 2, 0, 3, 14, " 22 ________"},
        {Columns, 25, 1, 0, 0, 3, 14, " 21 C21     "},
        {Columns, 25, 1, 2, 0, 8, 14, " 26 ________"},
        {Columns, 0, 0, 120, 0, 2, 26, " 42 ________"},
        {Columns, 0, 0, 120, 0, 17, 62, "120 ________"},
        {Rows, 2, 3, 0, 2, 3, 2, "  1 ________"},
        {Rows, 2, 3, 0, 2, 4, 2, "  2 ________"},
        {Rows, 2, 3, 0, 2, 5, 2, "  3 R1      "},
        {Rows, 2, 3, 0, 2, 7, 2, "  5 R3      "},
        {Rows, 0, 1, 0, 25, 22, 2, " 20 ________"},
        {Rows, 0, 1, 0, 25, 7, 14, " 25 ________"},
        {Rows, 0, 1, 0, 25, 8, 14, " 26 R1      "},
        {Rows, 0, 0, 0, 120, 22, 62, "120 ________"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Resized resized(c.columns, c.rows, c.columnsAdded, c.rowsAdded);
        if (c.screen == Columns) {
            // With no keys the screen is drawn in full and then throws at its first wait for a
            // key.
            EXPECT_THROW(resized.columnScreen(), ScriptExhausted);
        } else {
            EXPECT_THROW(resized.rowScreen(), ScriptExhausted);
        }
        EXPECT_EQ(resized.screen().at(c.row, c.column, 12), c.shown);
        EXPECT_EQ(resized.screen().at(c.row, c.column + 12, 1), " ");
        // The editor waits in the first field.
        EXPECT_EQ(resized.screen().row(), 3);
        // The number takes columns 2 to 4 and a blank column 5, so the first name field starts in
        // column 6.
        EXPECT_EQ(resized.screen().column(), 6);
        EXPECT_EQ(resized.screen().at(23, 1, 56),
                  c.screen == Columns ? "  COLUMN NAMES - ADD OR MODIFY     TOUCH -INS- TO ACCEPT"
                                      : "  ROW NAMES - ADD OR MODIFY     TOUCH -INS- TO ACCEPT   ");
    }
}

TEST(NameScreens, ALongNameShowsItsFirstEightCharactersAndKeepsTheRestOnlyUntouched)
{
    Resized untouched(1, 1, 0, 0, "{INS}");
    untouched.problem.entryName[1] = "LONGNAME12";
    untouched.columnScreen();
    EXPECT_EQ(untouched.screen().at(3, 2, 13), "  1 LONGNAME ");
    EXPECT_EQ(untouched.problem.entryName[1], "LONGNAME12");

    // A retyped name is the field as it stands: the hidden tail goes with the edit.
    const std::pair<const char*, const char*> edits[] = {
        {"z{INS}", "ZONGNAME"},
        {"x       {INS}", "X       "},
        // Typed back to what was drawn, the field counts as untouched.
        {"x{LEFT}l{INS}", "LONGNAME12"},
    };
    for (const auto& [keys, name] : edits) {
        SCOPED_TRACE(keys);
        Resized overtyped(1, 1, 0, 0, keys);
        overtyped.problem.entryName[1] = "LONGNAME12";
        overtyped.columnScreen();
        EXPECT_EQ(overtyped.problem.entryName[1], name);
    }
}

// Files and sheets can hold entries with an empty name or one that begins with
// a blank: only blanking the field on the screen removes such an entry.
TEST(NameScreens, ABlankNamedEntryStaysUnlessItsFieldIsEdited)
{
    for (const std::string stored : {"", " LEAD"}) {
        SCOPED_TRACE("'" + stored + "'");
        // One {INS} for each screen: the entry must survive both the column screen and the row
        // screen that follows.
        Resized columns(3, 2, 0, 0, "{INS}{INS}");
        columns.problem.entryName[2] = stored;
        columns.columnScreen();
        columns.rowScreen();
        EXPECT_EQ(columns.problem.columnCount, 3);
        EXPECT_EQ(columns.problem.entryName[2], core::textField(stored, 8));
        // With 2 rows, column 2 starts at index 3, so finding its first coefficient there shows
        // that no column closed up.
        EXPECT_EQ(columns.problem.coefficient[3], numberedCoefficient(2, 1));

        Resized rows(2, 3, 0, 0, "{INS}");
        // Rows stand behind the columns in entryName, so row 1 of this problem is entry 3.
        rows.problem.entryName[2 + 1] = stored;
        rows.rowScreen();
        EXPECT_EQ(rows.problem.rowCount, 3);
        EXPECT_EQ(rows.problem.entryName[3], core::textField(stored, 8));
    }

    // Edited and still blank at the start: removed, as any blanked name.
    Resized edited(3, 2, 0, 0, "{TAB}{RIGHT}x{INS}");
    // {TAB} goes to the second field and {RIGHT} steps over its leading blank, so x replaces the
    // L. The field is now edited and still begins with a blank, which removes the column and moves
    // C3 into its place.
    edited.problem.entryName[2] = " LEAD";
    edited.columnScreen();
    EXPECT_EQ(edited.problem.columnCount, 2);
    EXPECT_EQ(edited.problem.entryName[2], "C3      ");
}

TEST(ColumnNamesScreen, KeepsTheNamedColumnsInOrder)
{
    // {ENTER} goes to the next field. The second one is passed without a name, so of three added
    // columns only two are kept, without a gap.
    Resized resized(0, 0, 3, 0, "alpha{ENTER}{ENTER}gamma{INS}");
    resized.columnScreen();
    EXPECT_EQ(resized.problem.columnCount, 2);
    // The size change is corrected along with the problem, so a later row screen works with the
    // two columns that were kept.
    EXPECT_EQ(resized.change.newColumnCount, 2);
    EXPECT_EQ(resized.problem.entryName[1], "ALPHA   ");
    EXPECT_EQ(resized.problem.entryName[2], "GAMMA   ");
    EXPECT_EQ(resized.screen().at(23, 15, 29), " RESETTING COLUMNS AND MATRIX");
}

TEST(ColumnNamesScreen, ABlankedColumnGoesWithItsBoundsAndCoefficients)
{
    // One blank typed over the first letter of C2 is enough, since an edited name that begins with
    // a blank counts as removed.
    Resized resized(3, 2, 0, 0, "{TAB} {INS}");
    resized.columnScreen();
    const core::Problem& p = resized.problem;
    EXPECT_EQ(p.columnCount, 2);
    EXPECT_EQ(p.rowCount, 2);  // set by the row names screen
    EXPECT_EQ(p.entryName[2], "C3      ");
    EXPECT_EQ(p.entryMinimum[2], -3);
    EXPECT_EQ(p.entryMaximum[2], 30);
    // Two coefficients for each kept column: those of column 3 move from indexes 5 and 6 to 3 and
    // 4.
    const float coefficients[] = {numberedCoefficient(1, 1), numberedCoefficient(1, 2),
                                  numberedCoefficient(3, 1), numberedCoefficient(3, 2)};
    for (int index = 1; index <= 4; ++index) {
        EXPECT_EQ(p.coefficient[index], coefficients[index - 1]) << "index " << index;
    }
    // The rows close up behind the kept columns.
    EXPECT_EQ(p.entryName[3], "R1");
    EXPECT_EQ(p.entryMaximum[3], 101);
    // The row names are moved but not padded here; the row screen is what brings them to eight
    // characters.
    EXPECT_EQ(p.entryName[4], "R2");
    EXPECT_EQ(p.entryMinimum[4], -102);
}

TEST(ColumnNamesScreen, EscDrawsTheStoredNamesAgainAndDropsWhatWasTyped)
{
    Resized shown(1, 1, 1, 0, "xyz{TAB}abc{ESC}");
    EXPECT_THROW(shown.columnScreen(), ScriptExhausted);
    EXPECT_EQ(shown.screen().at(3, 2, 12), "  1 C1      ");
    EXPECT_EQ(shown.screen().at(4, 2, 12), "  2 ________");

    // After {ESC} the typed text is gone, so {INS} accepts C1 as stored and drops the added
    // column, which has no name.
    Resized accepted(1, 1, 1, 0, "xyz{TAB}abc{ESC}{INS}");
    accepted.columnScreen();
    EXPECT_EQ(accepted.problem.columnCount, 1);
    EXPECT_EQ(accepted.problem.entryName[1], "C1      ");
}

TEST(RowNamesScreen, ARemovedRowClosesUpEveryColumn)
{
    struct Case {
        int rowsAdded;
        const char* keys;
        std::vector<std::string> names;
        std::vector<float> coefficients;  // column-major, by the kept rows
        std::vector<float> maxima;
    };
    // In the second case the screen lists two added rows, then R1, R2 and R3. The keys name the
    // first, pass the second, blank R1, pass R2 and blank R3, which leaves N1 and R2. N1 has a 0
    // in every column and R2 keeps its own coefficients.
    const std::vector<Case> cases = {
        {0,
         " {INS}",
         {"R2      ", "R3      "},
         {numberedCoefficient(1, 2), numberedCoefficient(1, 3), numberedCoefficient(2, 2),
          numberedCoefficient(2, 3)},
         {102, 103}},
        {2,
         "n1{ENTER}{ENTER} {ENTER}{ENTER} {INS}",
         {"N1      ", "R2      "},
         {0, numberedCoefficient(1, 2), 0, numberedCoefficient(2, 2)},
         {0, 102}},
        {0,
         "{INS}",
         {"R1      ", "R2      ", "R3      "},
         {numberedCoefficient(1, 1), numberedCoefficient(1, 2), numberedCoefficient(1, 3),
          numberedCoefficient(2, 1), numberedCoefficient(2, 2), numberedCoefficient(2, 3)},
         {101, 102, 103}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Resized resized(2, 3, 0, c.rowsAdded, c.keys);
        resized.rowScreen();
        const core::Problem& p = resized.problem;
        // The loops below index the expected lists by rowCount, so a wrong count has to stop the
        // test here.
        ASSERT_EQ(p.rowCount, static_cast<int>(c.names.size()));
        EXPECT_EQ(p.columnCount, 2);
        for (int row = 1; row <= p.rowCount; ++row) {
            EXPECT_EQ(p.entryName[2 + row], c.names[row - 1]);
            EXPECT_EQ(p.entryMaximum[2 + row], c.maxima[row - 1]);
        }
        for (int index = 1; index <= 2 * p.rowCount; ++index) {
            EXPECT_EQ(p.coefficient[index], c.coefficients[index - 1]) << "index " << index;
        }
    }
}

TEST(NameScreens, AScreenWithNothingOnItIsPassedWithoutAKey)
{
    // The script has no keys, so a screen that waited for one would throw. The heading checked
    // below shows that the row screen was still drawn.
    Resized resized(0, 0, 0, 0);
    resized.columnScreen();
    resized.rowScreen();
    EXPECT_EQ(resized.problem.columnCount, 0);
    EXPECT_EQ(resized.problem.rowCount, 0);
    EXPECT_EQ(resized.screen().at(23, 3, 25), "ROW NAMES - ADD OR MODIFY");
}

}  // namespace
