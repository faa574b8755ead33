/*
 * Runs the row and column editing commands on a scripted console and compares the resulting screen
 * and problem data with what the keys should produce. An EditRun plays its whole key script in its
 * constructor: a name answers the prompt on row 23, the form lists the bounds and coefficients
 * from row 3 down, then INS writes the lines back or ESC drops them. When the keys run out,
 * ScriptExhausted cuts the command off, so a script can stop with the form still up or with the
 * prompt waiting again.
 */
#include "editing/entry_screen.hpp"

#include <gtest/gtest.h>

#include "core/screen_text.hpp"

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/number_text.hpp"
#include "editing/entry_commands.hpp"
#include "platform/scripted/scripted_console.hpp"
#include "support/lp_fixtures.hpp"
#include "support/screen_dump.hpp"

namespace {

using editing::EditedEntry;
using platform::ScriptExhausted;

// Columns X1..X5; rows PROFIT (stored with two trailing blanks), R2 and OBJ.
// PROFIT's maximum and X2's coefficient in OBJ have more digits than a value
// field shows.
core::Problem plan()
{
    // Entries are numbered columns first: X1 to X5 are entries 1 to 5, PROFIT is 6, R2 is 7 and
    // OBJ is 8. The last argument holds one list per row, with a coefficient for each column.
    return support::makeLp(
        {{"X1", 0, 10}, {"X2", 0, 20}, {"X3", 0, 30}, {"X4", 0, 40}, {"X5", -5, 50}},
        {{"PROFIT  ", -3, 123456.78f}, {"R2", 0, 8}, {"OBJ", -1000, 1000}},
        {{0, 2.5f, 0, 0, -1}, {0, 1, 0, 3, 0}, {1, -0.00012345678f, 0, 0, 4}});
}

// Returns a reference into the problem, so the case tables can assign through it. The column comes
// before the row, and both count from 1.
float& coefficient(core::Problem& problem, int column, int row)
{
    return problem.coefficient[problem.coefficientIndex(column, row)];
}

// The console keeps row 23 as it is at every message pause, since the next
// prompt blanks it right after.
class PausingConsole : public platform::ScriptedConsole {
public:
    using ScriptedConsole::ScriptedConsole;
    // The recording comes before the base call, so both lists hold the screen as the command left
    // it, whatever the base pause does next.
    void pause() override
    {
        pausedMessages.push_back(screen().text(23));
        pausedScreens.push_back(support::screenDump(screen()));
        ScriptedConsole::pause();
    }
    // Both lists grow by one at each pause, so the same index in each means the same pause.
    std::vector<std::string> pausedMessages;
    std::vector<std::string> pausedScreens;  // whole, at the same moments
};

// One editing command played from start to end of its keys. All the work is done in the
// constructor; afterwards the tests read the screen, the session's problem and the returned flag,
// which together show where the script left the command.
struct EditRun {
    // `prepare` sees the console before the command starts.
    EditRun(core::Problem start, EditedEntry edited, const std::string& keys,
            const std::function<void(PausingConsole&)>& prepare = nullptr)
        : console(keys), session(console, machine.devices)
    {
        session.problem = std::move(start);
        // An empty std::function tests false, so runs that pass no prepare skip the call, which
        // would otherwise throw.
        if (prepare) prepare(console);
        // The flag is set only if the command comes back by itself. Running out of keys lands in
        // the catch, which leaves the flag false and the screen and data as they stood at that
        // moment.
        try {
            if (edited == EditedEntry::Row) {
                editing::updateRowsCommand(session);
            } else {
                editing::changeColumnsCommand(session);
            }
            returned = true;
        } catch (const ScriptExhausted&) {
        }
    }
    const platform::VirtualScreen& screen() const { return console.screen(); }

    // Members are built in the order they are declared, and the session is constructed from the
    // console and the machine's devices, so it has to stay below both.
    platform::ScriptedPlatform machine;
    PausingConsole console;
    core::Session session;
    bool returned = false;
};

// A screen row of blanks with texts at their columns.
std::string screenRow(std::initializer_list<std::pair<int, std::string>> pieces = {})
{
    // Columns count from 1, hence the - 1. Each piece replaces as many blanks as it has
    // characters, which keeps the row 80 wide as long as the piece ends by column 80; a longer one
    // would make the row too long to match.
    std::string row(80, ' ');
    for (const auto& [column, text] : pieces) row.replace(column - 1, text.size(), text);
    return row;
}

// An unused line of the form: a name field at column 2 and a value field at column 14, each shown
// as eight underscores. The blank line is built from the underscores, so the two definitions have
// to keep this order.
const std::string kUnderscores(8, '_');
const std::string kBlankLine = screenRow({{2, kUnderscores}, {14, kUnderscores}});

void expectRows(const EditRun& run, int firstRow, const std::vector<std::string>& rows)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = firstRow + static_cast<int>(i);
        EXPECT_EQ(run.screen().text(row), rows[i]) << "screen row " << row;
    }
}

// Compares floats for exact equality on purpose: a value that went out to the screen in eight
// characters and was read back would differ from the stored one and be caught. Names are compared
// with their trailing blanks.
void expectSameData(const core::Problem& actual, const core::Problem& expected,
                    const std::string& label)
{
    for (int k = 1; k <= expected.entryCount(); ++k) {
        EXPECT_EQ(actual.entryMinimum[k], expected.entryMinimum[k]) << label << ", entry " << k;
        EXPECT_EQ(actual.entryMaximum[k], expected.entryMaximum[k]) << label << ", entry " << k;
        EXPECT_EQ(actual.entryName[k], expected.entryName[k]) << label << ", entry " << k;
    }
    for (int i = 1; i <= expected.coefficientCount(); ++i) {
        EXPECT_EQ(actual.coefficient[i], expected.coefficient[i]) << label << ", coefficient " << i;
    }
}

TEST(RowScreen, ListsTheNonZeroCoefficientsThenBlankLines)
{
    // The answer is in lower case and lacks the two stored blanks, yet it finds the row. The
    // script ends there, so the form is still up when the screen is examined.
    const EditRun run(plan(), EditedEntry::Row, "profit{ENTER}");
    // The heading takes the name as stored: its two trailing blanks and the five before the comma
    // give seven after PROFIT.
    EXPECT_EQ(run.screen().text(23),
              screenRow({{5, "CHANGING ROW PROFIT       , -INS- TO ACCEPT CHANGES"}}));
    expectRows(run, 1, {screenRow(), screenRow()});
    // The first column of a value is for its sign and seven are left for the digits and point, so
    // 123456.78 shows as 123456. with its decimals lost.
    expectRows(run, 3,
               {
                   screenRow({{2, "MAXIMUM_"}, {14, " 123456."}}),
                   screenRow({{2, "MINIMUM_"}, {14, "-3      "}}),
                   screenRow({{2, "X2"}, {14, " 2.5"}}),
                   screenRow({{2, "X5"}, {14, "-1"}}),
                   kBlankLine,  // line count: five columns and the two bound lines
                   kBlankLine,
                   kBlankLine,
                   screenRow(),
               });
    // The form opens with the cursor on the name field of the maximum line, which is where the key
    // scripts below start counting their moves.
    EXPECT_EQ(run.screen().row(), 3);
    EXPECT_EQ(run.screen().column(), 2);
    EXPECT_EQ(run.screen().cell(5, 2).fg, 7);
}

TEST(RowScreen, TheNewMatrixFlagListsZerosToo)
{
    core::Problem problem = plan();
    // With the flag set the five columns and two bounds use up all seven lines, so no blank line
    // follows X5.
    problem.newMatrixFlag = true;
    const EditRun run(problem, EditedEntry::Row, "PROFIT{ENTER}");
    expectRows(run, 5,
               {
                   screenRow({{2, "X1"}, {14, " 0"}}),
                   screenRow({{2, "X2"}, {14, " 2.5"}}),
                   screenRow({{2, "X3"}, {14, " 0"}}),
                   screenRow({{2, "X4"}, {14, " 0"}}),
                   screenRow({{2, "X5"}, {14, "-1"}}),
                   screenRow(),
               });
}

// Columns C1..C60 with coefficient j in the one row R: 58 fit on the screen.
core::Problem sixtyColumns()
{
    std::vector<support::Bounded> columns;
    std::vector<float> coefficients;
    // Coefficient j for column j makes a value on the screen tell which column it came from.
    for (int j = 1; j <= 60; ++j) {
        columns.push_back({"C" + std::to_string(j), 0, 1});
        coefficients.push_back(static_cast<float>(j));
    }
    return support::makeLp(columns, {{"R", 0, 1}}, {coefficients});
}

TEST(RowScreen, LinesRunOnInTwoMoreBlocks)
{
    core::Problem problem = sixtyColumns();
    problem.newMatrixFlag = true;
    const EditRun run(problem, EditedEntry::Row, "R{ENTER}");
    const struct {
        int column;  // listed on line column + 2
        int row;
        int nameColumn;
    } cases[] = {
        {1, 5, 2}, {18, 22, 2}, {19, 3, 28}, {38, 22, 28}, {39, 3, 54}, {58, 22, 54},
    };
    for (const auto& c : cases) {
        const std::string name = "C" + std::to_string(c.column);
        EXPECT_EQ(run.screen().at(c.row, c.nameColumn, 12), core::textField(name, 12)) << name;
        EXPECT_EQ(run.screen().at(c.row, c.nameColumn + 12, 12),
                  core::textField(" " + std::to_string(c.column), 12))
            << name;
    }
    const std::string screen = support::screenDump(run.screen());
    EXPECT_EQ(screen.find("C59"), std::string::npos) << screen;
}

TEST(RowScreen, AnUntouchedScreenWithHiddenColumnsChangesNothing)
{
    // C59 and C60 have no line on the form, so accepting it must leave their coefficients alone
    // and not take them for erased ones.
    const EditRun run(sixtyColumns(), EditedEntry::Row, "R{ENTER}{INS}");
    expectSameData(run.session.problem, sixtyColumns(), "sixty columns");
    EXPECT_EQ(
        run.screen().text(22),
        screenRow({{2, "C18"}, {14, " 18"}, {28, "C38"}, {40, " 38"}, {54, "C58"}, {66, " 58"}}));
}

// One script for the form together with the data and the message it should leave behind. The cases
// start from a new plan(), so none depends on another.
struct ApplyCase {
    const char* label;
    EditedEntry edited;
    // Up and Down keep the cursor's column. In the unknown name case the 3 leaves it on the second
    // column of the value field, so after two Ups the 4 replaces the 2 of 2.5 and gives 4.5.
    const char* keys;  // from the prompt's answer to the form's last key
    // Turns a fresh plan() into the expected result. Typing X4 over X2 gives X4 the 2.5 while X2
    // keeps its own, and X1 typed over the maximum's label receives the stored 123456.78, not the
    // shortened number on the screen.
    std::function<void(core::Problem&)> change;
    std::string message;  // at (22, 3), or empty
};

// Rows: PROFIT 1, R2 2, OBJ 3. Field 1 is the maximum line's name; Down moves one line.
const ApplyCase kApplyCases[] = {
    {"untouched", EditedEntry::Row, "profit{ENTER}{INS}", [](core::Problem&) {}, ""},
    {"name into a blank line", EditedEntry::Row,
     "profit{ENTER}{DOWN}{DOWN}{DOWN}{DOWN}x3{TAB}7.5{INS}",
     [](core::Problem& p) { coefficient(p, 3, 1) = 7.5f; }, ""},
    {"overtyped name moves the value", EditedEntry::Row, "profit{ENTER}{DOWN}{DOWN}X4{INS}",
     [](core::Problem& p) { coefficient(p, 4, 1) = 2.5f; }, ""},
    {"overtyped label moves the value exactly", EditedEntry::Row, "profit{ENTER}X1      {INS}",
     [](core::Problem& p) { coefficient(p, 1, 1) = 123456.78f; }, ""},
    {"erased values read as 0", EditedEntry::Row,
     "profit{ENTER}{DOWN}{TAB}  {LEFT}{LEFT}{DOWN}{DOWN}  {INS}",
     [](core::Problem& p) {
         // Two blanks wipe out the -3, two Lefts return to the start of the field, and two Downs
         // reach the line of X5, where two more blanks wipe out the -1.
         p.entryMinimum[p.entryOfRow(1)] = 0;
         coefficient(p, 5, 1) = 0;
     },
     ""},
    {"unknown name, other lines applied", EditedEntry::Row,
     "profit{ENTER}{DOWN}{DOWN}{DOWN}{DOWN}X9{TAB}3{UP}{UP}4{INS}",
     [](core::Problem& p) { coefficient(p, 2, 1) = 4.5f; },
     "CAN'T LOCATE COLUMN X9 CHANGE IGNORED"},
    {"abandoned", EditedEntry::Row, "profit{ENTER}{DOWN}{DOWN}{TAB}9{DOWN}{DOWN}X3{ESC}",
     [](core::Problem&) {}, ""},
    // Column X1 lists OBJ alone; column X2 lists all three rows.
    {"column untouched", EditedEntry::Column, "x2{ENTER}{INS}", [](core::Problem&) {}, ""},
    {"row name into a blank line", EditedEntry::Column, "x1{ENTER}{DOWN}{DOWN}{DOWN}r2{TAB}6{INS}",
     [](core::Problem& p) { coefficient(p, 1, 2) = 6; }, ""},
    {"column maximum", EditedEntry::Column, "x1{ENTER}{TAB}100{INS}",
     [](core::Problem& p) { p.entryMaximum[1] = 100; }, ""},
    {"overtyped row name", EditedEntry::Column, "x2{ENTER}{DOWN}{DOWN}{DOWN}{DOWN}R2 {INS}",
     [](core::Problem& p) { coefficient(p, 2, 2) = -0.00012345678f; }, ""},
    {"column name on the column screen", EditedEntry::Column,
     "x1{ENTER}{DOWN}{DOWN}{DOWN}X2{TAB}3{INS}", [](core::Problem&) {},
     "CAN'T LOCATE ROW X2 CHANGE IGNORED"},
    {"column abandoned", EditedEntry::Column, "x1{ENTER}{TAB}100{ESC}", [](core::Problem&) {}, ""},
};

TEST(EntryScreen, AcceptingWritesEveryNamedLineBack)
{
    for (const ApplyCase& c : kApplyCases) {
        const EditRun run(plan(), c.edited, c.keys);
        core::Problem expected = plan();
        c.change(expected);
        expectSameData(run.session.problem, expected, c.label);
        // Row 22 is compared whole, so a case without a message also checks that nothing was
        // printed there.
        const std::string message = c.message.empty() ? screenRow() : screenRow({{3, c.message}});
        EXPECT_EQ(run.screen().text(22), message) << c.label;
        EXPECT_FALSE(run.returned) << c.label;  // back at the prompt
        // Leftover keys would mean that the command stopped before the script was through, and the
        // comparisons above would then describe the wrong moment.
        EXPECT_EQ(run.console.keysLeft(), 0u) << c.label;
    }
}

// A long column name typed over on the row screen is not found: its message
// is cut at the end of row 22, the words around the name whole, and nothing
// spills onto the prompt's row or scrolls the screen.
TEST(EntryScreen, AnUnknownLongNameIsCutInItsMessage)
{
    // The words around the name take 20 + 15 = 35 of the 78 columns and leave it 43. Eight letters
    // fit whole, while 70 and 250 are both cut to 43.
    for (const std::size_t length : {8u, 70u, 250u}) {
        SCOPED_TRACE(length);
        core::Problem p = plan();
        // Entry 2 is column X2, which PROFIT lists on the form's third line; two Downs reach it.
        p.entryName[2] = std::string(length, 'A');
        const EditRun run(p, EditedEntry::Row, "profit{ENTER}{DOWN}{DOWN}Z{INS}");
        // Z replaces only the first letter. The rest of the stored name still belongs to the line,
        // even the part that the name field has no room to show.
        const std::string typed = "Z" + std::string(length - 1, 'A');
        const std::string message =
            core::withNameCut("CAN'T LOCATE COLUMN ", typed, " CHANGE IGNORED", 78);
        EXPECT_EQ(run.screen().text(22), "  " + message + std::string(78 - message.size(), ' '));
        EXPECT_EQ(message.substr(message.size() - 15), " CHANGE IGNORED");
        for (int row = 1; row <= 25; ++row) {
            if (row == 22) continue;
            EXPECT_EQ(run.screen().text(row).find("IGNORED"), std::string::npos) << row;
        }
        // The prompt's own words hold no run of four As, so finding one here would mean that the
        // name had run over from row 22.
        EXPECT_EQ(run.screen().text(23).find("AAAA"), std::string::npos);
    }
}

TEST(RowScreen, AnUntouchedLineWritesOnlyWhatItShowed)
{
    // Columns 1 and 3 share a name and are listed on lines 3 and 4; line 5 is blank.
    const core::Problem alike =
        support::makeLp({{"X1", 0, 1}, {"X2", 0, 1}, {"X1", 0, 1}}, {{"R", 0, 10}}, {{5, 0, 7}});
    const core::Problem maximum = support::makeLp({{"MAXIMUM", 0, 1}}, {{"R", 0, 10}}, {{3}});
    const struct {
        const char* label;
        core::Problem start;
        const char* keys;
        // Typing X1 into the blank line names both columns called X1, so 5, 0, 7 becomes 2, 0, 2.
        // Changing the value on the first listed line touches that column alone and gives 9, 0, 7.
        std::vector<float> coefficients;
        // The row's own maximum stays 10 even when a column is called MAXIMUM: the column's line
        // must not be taken for the bound line.
        float maximum;
    } cases[] = {
        {"alike names untouched", alike, "R{ENTER}{INS}", {5, 0, 7}, 10},
        {"alike names typed",
         alike,
         "R{ENTER}{DOWN}{DOWN}{DOWN}{DOWN}X1{TAB} 2{INS}",
         {2, 0, 2},
         10},
        {"first of alike names edited", alike, "R{ENTER}{DOWN}{DOWN}{TAB} 9{INS}", {9, 0, 7}, 10},
        {"column called MAXIMUM untouched", maximum, "R{ENTER}{INS}", {3}, 10},
    };
    for (const auto& c : cases) {
        const EditRun run(c.start, EditedEntry::Row, c.keys);
        const core::Problem& p = run.session.problem;
        for (int j = 1; j <= p.columnCount; ++j) {
            // These problems have a single row, so coefficient j belongs to column j and no index
            // has to be worked out.
            EXPECT_EQ(p.coefficient[j], c.coefficients[static_cast<std::size_t>(j - 1)])
                << c.label << ", column " << j;
        }
        EXPECT_EQ(p.entryMaximum[p.entryOfRow(1)], c.maximum) << c.label;
    }
}

TEST(EntryScreen, AfterTheFormThePromptReturnsInTheEditorsLastColour)
{
    // The prompt takes over the colour in use when the form ends: 7 after accepting, 15 after
    // either way of leaving it.
    const struct {
        const char* keys;
        int colour;
    } cases[] = {{"{INS}", 7}, {"{ESC}", 15}, {"{C-HOME}", 15}};
    for (const auto& c : cases) {
        const EditRun run(plan(), EditedEntry::Row, std::string("profit{ENTER}") + c.keys);
        EXPECT_EQ(run.screen().text(23), screenRow({{15, "ENTER ROW NAME TO MODIFY ? "}}))
            << c.keys;
        EXPECT_EQ(run.screen().cell(23, 15).fg, c.colour) << c.keys;
        // The form stays on the screen under the prompt.
        EXPECT_EQ(run.screen().text(5), screenRow({{2, "X2"}, {14, " 2.5"}})) << c.keys;
    }
}

TEST(ColumnScreen, ListsTheRowsOfTheColumn)
{
    core::Problem flagged = plan();
    flagged.newMatrixFlag = true;
    const struct {
        const char* label;
        core::Problem problem;
        // Three rows and two bounds make five lines, on screen rows 3 to 7, so row 8 is empty with
        // or without the flag. Without it, OBJ is the only row listed and two blank lines fill the
        // rest.
        std::vector<std::string> listed;  // screen rows 5 to 8
    } cases[] = {
        {"flag not set",
         plan(),
         {screenRow({{2, "OBJ"}, {14, " 1"}}), kBlankLine, kBlankLine, screenRow()}},
        {"flag set",
         flagged,
         {screenRow({{2, "PROFIT"}, {14, " 0"}}), screenRow({{2, "R2"}, {14, " 0"}}),
          screenRow({{2, "OBJ"}, {14, " 1"}}), screenRow()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const EditRun run(c.problem, EditedEntry::Column, "x1{ENTER}");
        EXPECT_EQ(run.screen().text(23),
                  screenRow({{5, "CHANGING COLUMN X1     , -INS- TO ACCEPT CHANGES"}}));
        expectRows(run, 3,
                   {screenRow({{2, "MAXIMUM_"}, {14, " 10     "}}),
                    screenRow({{2, "MINIMUM_"}, {14, " 0      "}})});
        expectRows(run, 5, c.listed);
    }
}

TEST(EntryScreen, PromptAnswers)
{
    // A quoted answer that starts with a blank ends the command just as an empty one does. PROFITS
    // shows that a longer name does not match PROFIT, and X1 and PROFIT show that each command
    // looks only among its own kind of entry.
    const struct {
        EditedEntry edited;
        const char* keys;
        bool returned;
        std::string pausedMessage;  // row 23 during the pause after an unknown name
    } cases[] = {
        {EditedEntry::Row, "{ENTER}", true, ""},
        {EditedEntry::Column, "{ENTER}", true, ""},
        {EditedEntry::Row, "\" PROFIT\"{ENTER}", true, ""},
        {EditedEntry::Row, "profits{ENTER}", false, "NAME PROFITS NOT KNOWN"},
        {EditedEntry::Row, "x1{ENTER}", false, "NAME X1 NOT KNOWN"},
        {EditedEntry::Column, "profit{ENTER}", false, "NAME PROFIT NOT KNOWN"},
    };
    for (const auto& c : cases) {
        const EditRun run(plan(), c.edited, c.keys);
        EXPECT_EQ(run.returned, c.returned) << c.keys;
        // A command that returns leaves a blank screen and never paused. After an unknown name
        // there is one pause, then the prompt is back and the script runs out there.
        if (c.returned) {
            EXPECT_EQ(support::screenDump(run.screen()), support::blankScreenDump()) << c.keys;
            EXPECT_TRUE(run.console.pausedMessages.empty()) << c.keys;
        } else {
            EXPECT_EQ(run.console.pausedMessages,
                      std::vector<std::string>{screenRow({{15, c.pausedMessage}})})
                << c.keys;
        }
        expectSameData(run.session.problem, plan(), c.keys);
    }
}

// The screen but for row 23.
std::string withoutRow23(const std::string& dump)
{
    // Rows start at multiples of 81 in the dump, so row 23 covers offsets 1782 to 1862 and the
    // second piece starts at 1863, with row 24.
    constexpr std::size_t kRowText = 81;  // 80 cells and the line end
    return dump.substr(0, 22 * kRowText) + dump.substr(23 * kRowText);
}

// The name prompt and the message after an unknown name are on row 23: a long
// name, taken or first refused for holding two items, keeps to that row, and
// the whole name is looked up.
TEST(EntryScreen, ALongNameKeepsToRowTwentyThreeAndIsLookedUpWhole)
{
    // Marks on rows 1 and 24 that a scroll or a wrap would move.
    const auto marked = [](PausingConsole& console) {
        console.locate(1, 1);
        console.print("TOP");
        console.locate(24, 1);
        console.print("MARK");
    };
    for (const EditedEntry edited : {EditedEntry::Row, EditedEntry::Column}) {
        // A short unknown name sets the standard: the long ones must give the same screen during
        // the pause, apart from row 23, and the same whole screen at the end.
        const EditRun reference(plan(), edited, "NOSUCH{ENTER}", marked);
        // An ASSERT, because the first element is read further down and would not exist without a
        // pause.
        ASSERT_EQ(reference.console.pausedScreens.size(), 1u);
        const std::string endScreen = support::screenDump(reference.screen());

        for (const std::size_t length : {60U, 250U}) {
            std::string name;
            // Running through the alphabet makes neighbouring letters differ, so a piece cut off
            // or dropped at the wrong place shows up in the comparison.
            for (std::size_t i = 0; name.size() < length; ++i) {
                name += static_cast<char>('A' + i % 26);
            }
            // A comma after the thirtieth letter splits the answer into two items, so it is
            // refused and the prompt asks again.
            const std::string refused = name.substr(0, 30) + "," + name.substr(30) + "{ENTER}";
            for (const std::string& before : {std::string(), refused}) {
                SCOPED_TRACE(std::string(edited == EditedEntry::Row ? "row" : "column") + ", " +
                             std::to_string(length) + " characters" +
                             (before.empty() ? "" : ", after a refused answer"));
                // While the first answer is typed, up to its Enter, only row 23 changes.
                const std::size_t firstAnswerKeys = name.size() + (before.empty() ? 1 : 2);
                // The hook below keeps references to this counter and to the starting screen, so
                // both are declared before the run whose console holds the hook.
                std::size_t keysHanded = 0;
                std::string start;
                const auto watched = [&](PausingConsole& console) {
                    marked(console);
                    start = withoutRow23(support::screenDump(console.screen()));
                    console.beforeEachKey([&] {
                        // The hook runs before a key is handed over, so the last check comes just
                        // before Enter. The limit is one above the name's length for Enter, and
                        // one more when a comma was typed too.
                        if (keysHanded++ < firstAnswerKeys) {
                            EXPECT_EQ(withoutRow23(support::screenDump(console.screen())), start);
                        }
                    });
                };

                const EditRun unknown(plan(), edited, before + name + "{ENTER}", watched);
                // Columns 15 to 80 hold 66 characters. The words around the name take 5 + 10 of
                // them, which leaves 51 for the name.
                EXPECT_EQ(unknown.console.pausedMessages,
                          std::vector<std::string>{
                              screenRow({{15, "NAME " + name.substr(0, 51) + " NOT KNOWN"}})});
                ASSERT_EQ(unknown.console.pausedScreens.size(), 1u);
                EXPECT_EQ(withoutRow23(unknown.console.pausedScreens[0]),
                          withoutRow23(reference.console.pausedScreens[0]));
                // After the pause the whole screen must match, row 23 included, so nothing of the
                // long name or its message may be left beside the new prompt.
                EXPECT_EQ(support::screenDump(unknown.screen()), endScreen);

                // Named so, the entry is found and edited.
                core::Problem named = plan();
                // Entry 7 is the row R2 and entry 2 the column X2.
                const int entry = edited == EditedEntry::Row ? 7 : 2;
                named.entryName[entry] = name;
                // Keys overtype and do not clear the field: a blank and a 9 over X2's own maximum
                // of 20 would leave 90.
                named.entryMaximum[entry] = 1;  // one digit, typed over
                const EditRun known(named, edited, before + name + "{ENTER}{TAB} 9{INS}", marked);
                EXPECT_EQ(known.session.problem.entryMaximum[entry], 9.0f);
            }
        }
    }
}

// A name from a file can be far longer than the heading's row: it is cut so
// that the heading ends whole on row 23, and the screen, while the form is up
// and after it is accepted or dropped, is what an eight-character name leaves.
TEST(EntryScreen, ALongEntryNameIsCutInTheHeadingAndTheScreenStaysPut)
{
    const struct {
        EditedEntry edited;
        int entry;
        const char* heading;
        // The words after the name take 30 columns. With 13 before it the row heading leaves 76 -
        // 13 - 30 = 33, and with 16 the column heading leaves 30.
        std::size_t nameRoom;  // what the heading's 76 columns leave the name
    } screens[] = {
        {EditedEntry::Row, 7, "CHANGING ROW ", 33},
        {EditedEntry::Column, 2, "CHANGING COLUMN ", 30},
    };
    const std::string trailer = "     , -INS- TO ACCEPT CHANGES";
    for (const auto& s : screens) {
        const auto named = [&](const std::string& name) {
            core::Problem problem = plan();
            problem.entryName[s.entry] = name;
            return problem;
        };
        // With an empty ending the keys run out inside the form, which stays up; the other two go
        // on to the next prompt.
        for (const std::string ending : {"", "{INS}", "{ESC}"}) {
            const EditRun reference(named("ABCDEFGH"), s.edited, "ABCDEFGH{ENTER}" + ending);
            const std::string expected = support::screenDump(reference.screen());
            // Thirty letters fit both headings, exactly so on the column screen, while 60 and 250
            // are cut on both.
            for (const std::size_t length : {30U, 60U, 250U}) {
                std::string name;
                for (std::size_t i = 0; name.size() < length; ++i) {
                    name += static_cast<char>('A' + i % 26);
                }
                SCOPED_TRACE(std::string(s.heading) + std::to_string(length) + " characters" +
                             (ending.empty() ? ", form up" : ", then " + ending));
                const EditRun run(named(name), s.edited, name + "{ENTER}" + ending);
                EXPECT_EQ(run.console.keysLeft(), 0u);
                // While the form is up the two headings differ by their names, so row 23 is
                // checked by itself and left out of the comparison with the reference.
                if (ending.empty()) {
                    EXPECT_EQ(run.screen().text(23),
                              screenRow({{5, s.heading + name.substr(0, s.nameRoom) + trailer}}));
                    EXPECT_EQ(withoutRow23(support::screenDump(run.screen())),
                              withoutRow23(expected));
                } else {
                    // Back at the prompt, nothing of the heading is left.
                    EXPECT_EQ(support::screenDump(run.screen()), expected);
                }
            }
        }
    }
}

// Names from files and sheets can be in lower case, which a typed (upper-cased)
// name never equals: an exact match still comes first.
TEST(EntryScreen, LowerCaseStoredNamesAreFoundWhenNothingMatchesExactly)
{
    // The two columns are entries 1 and 2, so cap1 is entry 3, Cap2 is 4, CAP2 is 5 and obj is 6.
    const core::Problem sheet =
        support::makeLp({{"x1", 0, 1}, {"X2", 0, 1}},
                        {{"cap1", 0, 1}, {"Cap2", 0, 2}, {"CAP2", 0, 3}, {"obj", 0, 4}},
                        {{1, 0}, {1, 1}, {1, 1}, {1, 5}});
    const struct {
        const char* label;
        EditedEntry edited;
        const char* keys;
        // The typed cap2 becomes CAP2 and must reach entry 5, although Cap2 comes first and
        // differs only in case. In the last case x1 is typed over X2 on the line showing 5, so x1
        // takes that 5 in place of its 1.
        std::function<void(core::Problem&)> change;
    } cases[] = {
        {"row cap1", EditedEntry::Row, "cap1{ENTER}{TAB} 9{INS}",
         [](core::Problem& p) { p.entryMaximum[3] = 9; }},
        {"exact CAP2 before Cap2", EditedEntry::Row, "cap2{ENTER}{TAB} 9{INS}",
         [](core::Problem& p) { p.entryMaximum[5] = 9; }},
        {"column x1", EditedEntry::Column, "X1{ENTER}{TAB} 9{INS}",
         [](core::Problem& p) { p.entryMaximum[1] = 9; }},
        {"a retyped line names x1", EditedEntry::Row, "obj{ENTER}{DOWN}{DOWN}{DOWN}x1{INS}",
         [](core::Problem& p) { coefficient(p, 1, 4) = 5; }},
    };
    for (const auto& c : cases) {
        const EditRun run(sheet, c.edited, c.keys);
        core::Problem expected = sheet;
        c.change(expected);
        expectSameData(run.session.problem, expected, c.label);
        // No pause and an empty row 22 show that neither the prompt nor the form failed to find a
        // name.
        EXPECT_TRUE(run.console.pausedMessages.empty()) << c.label;
        EXPECT_EQ(run.screen().text(22), screenRow()) << c.label;
    }
}

TEST(RowScreen, TheFirstOfTwoAlikeRowsIsEdited)
{
    // DUP and DUP with a trailing blank count as the same name, since trailing blanks are ignored
    // in the search. They are entries 2 and 3, after the one column.
    core::Problem twice = support::makeLp(
        {{"X", 0, 1}}, {{"DUP", 0, 1}, {"DUP ", 0, 2}, {"OBJ", 0, 3}}, {{1}, {1}, {1}});
    const EditRun run(twice, EditedEntry::Row, "dup{ENTER}{TAB} 5{INS}");
    // The first of the two takes the new maximum, and the second keeps its 2.
    EXPECT_EQ(run.session.problem.entryMaximum[2], 5.0f);
    EXPECT_EQ(run.session.problem.entryMaximum[3], 2.0f);
}

}  // namespace
