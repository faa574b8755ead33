#include "core/form_editor.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/field.hpp"
#include "platform/scripted/scripted_console.hpp"

namespace {

using core::Field;
using core::FormResult;
using platform::ScriptedConsole;
using platform::ScriptExhausted;

// Three screen lines of a name field and a value field, as on the row editing screen.
// Fields 1..6: (5,5) (5,20) / (6,5) (6,20) / (7,5) (7,20).
std::vector<Field> lineScreen()
{
    return {
        {5, 5, 8, "ALPHA   "}, {5, 20, 6, "1.5   "},  {6, 5, 8, "BETA    "},
        {6, 20, 6, "2     "},  {7, 5, 8, "GAMMA   "}, {7, 20, 6, "      "},
    };
}

const std::vector<std::string> kLineScreenRows = {
    "    ALPHA___       1.5___",
    "    BETA____       2_____",
    "    GAMMA___       ______",
};

// Draws a field as the editing screens do: blank cells as "_" in colour 7,
// others in colour 15.
void drawField(ScriptedConsole& console, const Field& field)
{
    console.locate(field.row, field.column);
    for (const char c : field.text) {
        console.color(c == ' ' ? 7 : 15, 0);
        console.put(c == ' ' ? std::string_view("_") : std::string_view(&c, 1));
    }
    console.color(7, 0);
}

// The screen as the caller leaves it, then the form editor run on the script.
struct FormRun {
    explicit FormRun(const std::string& script, std::vector<Field> start = lineScreen(),
                     int step = 2)
        : console(script), fields(std::move(start))
    {
        for (const Field& field : fields) drawField(console, field);
        try {
            result = core::formEditor(console, fields, step);
        } catch (const ScriptExhausted&) {
        }
    }

    std::string row(int r) const { return console.screen().at(r, 1, 25); }

    ScriptedConsole console;
    std::vector<Field> fields;
    std::optional<FormResult> result;
};

std::vector<std::string> texts(const std::vector<Field>& fields)
{
    std::vector<std::string> out;
    for (const Field& field : fields) out.push_back(field.text);
    return out;
}

void expectCursor(const FormRun& run, int row, int column, const std::string& script)
{
    EXPECT_EQ(run.console.screen().row(), row) << script;
    EXPECT_EQ(run.console.screen().column(), column) << script;
    EXPECT_TRUE(run.console.screen().cursorVisible()) << script;
    EXPECT_EQ(run.console.screen().foreground(), 15) << script;
    EXPECT_EQ(run.console.screen().background(), 0) << script;
}

TEST(FormEditor, MovesAmongTheFieldsWithoutChangingThem)
{
    const struct {
        const char* script;
        int row;
        int column;
    } cases[] = {
        {"", 5, 5},
        {"{TAB}", 5, 20},
        {"{ENTER}{ENTER}", 6, 5},
        {"{END}", 7, 20},
        {"{END}{TAB}", 5, 5},  // Tab on the last field wraps to field 1
        {"{END}{ENTER}", 5, 5},
        {"{S-TAB}", 7, 20},  // Shift-Tab on field 1 goes to the last field
        {"{TAB}{TAB}{S-TAB}", 5, 20},
        {"{END}{RIGHT}{HOME}", 5, 5},
        {"{RIGHT}{RIGHT}", 5, 7},
        {"{TAB}{RIGHT}{RIGHT}{RIGHT}{RIGHT}{RIGHT}", 5, 25},
        {"{TAB}{RIGHT}{RIGHT}{RIGHT}{RIGHT}{RIGHT}{RIGHT}", 6, 5},  // past the last cell
        {"{END}{RIGHT}{RIGHT}{RIGHT}{RIGHT}{RIGHT}{RIGHT}", 5, 5},
        {"{RIGHT}{RIGHT}{LEFT}", 5, 6},  // Left moves without erasing
        {"{TAB}{TAB}{LEFT}", 5, 25},     // first cell of field 3 to the last cell of field 2
        {"{TAB}{LEFT}{LEFT}", 5, 11},
        {"{LEFT}", 5, 5},  // nothing before field 1
        {"{DOWN}", 6, 5},
        {"{RIGHT}{RIGHT}{DOWN}{DOWN}", 7, 7},  // the screen column is kept
        {"{TAB}{RIGHT}{DOWN}", 6, 21},
        {"{END}{RIGHT}{DOWN}", 5, 21},  // Down on the last line wraps to the top
        {"{END}{S-TAB}{RIGHT}{DOWN}", 5, 6},
        {"{RIGHT}{UP}", 7, 6},  // and Up on the top line to the last line
        {"{TAB}{UP}", 7, 20},
        {"{RIGHT}{PGUP}{PGDN}{F1}{F10}", 5, 6},  // keys the form does not know
    };
    for (const auto& c : cases) {
        const FormRun run(c.script);
        EXPECT_EQ(run.result, std::nullopt) << c.script;
        expectCursor(run, c.row, c.column, c.script);
        EXPECT_EQ(texts(run.fields), texts(lineScreen())) << c.script;
        for (int r = 0; r < 3; ++r) EXPECT_EQ(run.row(5 + r), kLineScreenRows[r]) << c.script;
        EXPECT_EQ(run.console.beeps(), 0) << c.script;
    }
}

TEST(FormEditor, UpAndDownIntoAnotherBlockKeepTheCharacterPositionInsideTheField)
{
    // Two blocks side by side, one field per line: 1 (5,5) 2 (6,5) in the first block,
    // 3 (5,40) 4 (6,40) four cells wide in the second.
    const std::vector<Field> blocks = {
        {5, 5, 8, "        "}, {6, 5, 8, "        "}, {5, 40, 4, "    "}, {6, 40, 4, "    "}};
    const struct {
        const char* script;
        int row;
        int column;
    } cases[] = {
        {"{RIGHT}{RIGHT}{DOWN}", 6, 7},
        {"{RIGHT}{RIGHT}{DOWN}{DOWN}", 5, 42},
        {"{TAB}{RIGHT}{RIGHT}{RIGHT}{RIGHT}{RIGHT}{DOWN}", 5, 43},  // clamped to the width
        {"{END}{RIGHT}{RIGHT}{DOWN}", 5, 7},
        {"{END}{RIGHT}{UP}", 5, 41},
        {"{RIGHT}{RIGHT}{UP}", 6, 42},
    };
    for (const auto& c : cases) {
        const FormRun run(c.script, blocks, 1);
        EXPECT_EQ(run.result, std::nullopt) << c.script;
        expectCursor(run, c.row, c.column, c.script);
    }
}

TEST(FormEditor, TypedCharactersAreUpperCasedShownInColour15AndStored)
{
    const FormRun run("{TAB}{TAB}z{LBRACE}{#127}{#129}{#255}");
    EXPECT_EQ(run.row(6), "    Z[_A____       2_____");
    for (int c = 5; c <= 9; ++c) EXPECT_EQ(run.console.screen().cell(6, c).fg, 15) << c;
    EXPECT_EQ(run.console.screen().cell(6, 10).fg, 7);
    EXPECT_EQ(run.fields[2].text, "Z[_A_   ");
    expectCursor(run, 6, 10, "");
}

TEST(FormEditor, TypingIntoTheLastCellBeepsAndGoesToTheNextField)
{
    const struct {
        const char* script;
        int field;
        const char* text;
        int row;
        int column;
    } cases[] = {
        {"abcdefgh", 1, "ABCDEFGH", 5, 20},
        {"{TAB}123456", 2, "123456", 6, 5},
        {"{END}-7.250", 6, "-7.250", 5, 5},  // from the last field back to field 1
    };
    for (const auto& c : cases) {
        const FormRun run(c.script);
        EXPECT_EQ(run.console.beeps(), 1) << c.script;
        EXPECT_EQ(run.fields[static_cast<std::size_t>(c.field - 1)].text, c.text) << c.script;
        expectCursor(run, c.row, c.column, c.script);
    }
    const FormRun oneShort("abcdefg");
    EXPECT_EQ(oneShort.console.beeps(), 0);
    expectCursor(oneShort, 5, 12, "abcdefg");
}

TEST(FormEditor, RubOutBlanksTheCellLeftOfTheCursorAndStaysThere)
{
    for (const char* rubOut : {"{BS}", "{DEL}"}) {
        const std::string script = std::string("{TAB}{TAB}{RIGHT}{RIGHT}") + rubOut;
        const FormRun run(script);
        EXPECT_EQ(run.row(6), "    B_TA____       2_____") << rubOut;
        EXPECT_EQ(run.console.screen().cell(6, 6).fg, 7) << rubOut;
        EXPECT_EQ(run.console.screen().cell(6, 7).fg, 15) << rubOut;
        EXPECT_EQ(run.fields[2].text, "B TA    ") << rubOut;
        expectCursor(run, 6, 6, script);
    }
}

TEST(FormEditor, RubOutAtAFieldsFirstCellDoesNothing)
{
    const struct {
        const char* script;
        int row;
    } cases[] = {{"{BS}", 5}, {"{TAB}{TAB}{DEL}", 6}};
    for (const auto& c : cases) {
        const FormRun run(c.script);
        EXPECT_EQ(texts(run.fields), texts(lineScreen())) << c.script;
        for (int r = 0; r < 3; ++r) EXPECT_EQ(run.row(5 + r), kLineScreenRows[r]) << c.script;
        expectCursor(run, c.row, 5, c.script);
    }
}

TEST(FormEditor, InsAcceptsTheEditsAndLeavesColour7)
{
    const FormRun run("{TAB}9{TAB}{TAB}x{INS}");
    EXPECT_EQ(run.result, FormResult::Accept);
    std::vector<std::string> expected = texts(lineScreen());
    expected[1] = "9.5   ";
    expected[3] = "X     ";
    EXPECT_EQ(texts(run.fields), expected);
    EXPECT_EQ(run.console.screen().foreground(), 7);
    EXPECT_EQ(run.console.screen().background(), 0);
}

TEST(FormEditor, EscAndCtrlHomeAbandon)
{
    for (const char* script : {"{ESC}", "{C-HOME}", "{TAB}abc{ESC}", "{END}{C-HOME}"}) {
        const FormRun run(script);
        EXPECT_EQ(run.result, FormResult::Abandon) << script;
        EXPECT_EQ(run.console.keysLeft(), 0u) << script;
    }
}

}  // namespace
