/*
 * Types scripted keys into the field editor and checks the text it returns and the screen it
 * leaves. When a script ends while the editor still waits for a key, the console throws, and
 * edit() turns that into an empty optional, so a test can look at the field in the middle of an
 * edit. Many tests therefore run two scripts: one that stops early to show cells, cursor and
 * beeps, and one that goes on to Enter to show the accepted text. The final test calls the editor
 * directly, with the option that lets Esc leave it.
 */
#include "core/field_editor.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/field.hpp"
#include "platform/scripted/scripted_console.hpp"

namespace {

using platform::ScriptedConsole;
using platform::ScriptExhausted;

// The retrieve prompt's file name field.
constexpr int kRow = 18;
constexpr int kColumn = 30;
// With this width the field covers columns 30 to 43.
constexpr int kWidth = 14;

// The accepted text, or nothing when the script ran out with the editor still waiting.
std::optional<std::string> edit(ScriptedConsole& console)
{
    try {
        return core::fieldEditor(console, kRow, kColumn, kWidth);
    } catch (const ScriptExhausted&) {
        // The console belongs to the caller, so its screen is still there to inspect after the
        // exception.
        return std::nullopt;
    }
}

std::string fieldOnScreen(const ScriptedConsole& console)
{
    return console.screen().at(kRow, kColumn, kWidth);
}

// The look of every cell: 'T' a typed character in 15 on 0, 'b' a blank in 7 on 0.
std::string fieldLook(const ScriptedConsole& console)
{
    std::string look;
    for (int c = kColumn; c < kColumn + kWidth; ++c) {
        const platform::Cell& cell = console.screen().cell(kRow, c);
        if (cell.bg != 0) return "background " + std::to_string(cell.bg);
        // The colour tells a typed underscore from a blank cell: both hold the same character, but
        // the typed one is in 15 and gives T. Anything else shows as ?, which no expected look
        // contains.
        look.push_back(cell.fg == 15 ? 'T' : cell.fg == 7 && cell.ch == '_' ? 'b' : '?');
    }
    return look;
}

void expectCursorAt(const ScriptedConsole& console, int column)
{
    EXPECT_EQ(console.screen().row(), kRow);
    EXPECT_EQ(console.screen().column(), column);
    EXPECT_TRUE(console.screen().cursorVisible());
    EXPECT_EQ(console.screen().foreground(), 15);
    EXPECT_EQ(console.screen().background(), 0);
}

TEST(UpperCased, FoldsEveryCodeAbove96DownBy32UntilItIs96OrLess)
{
    // 200 goes 168, 136, 104, 72, and 128 stops at 96 after one step, since 96 itself is not
    // folded.
    const struct {
        int code;
        int expected;
    } cases[] = {
        {32, 32},  {65, 65},  {96, 96},  {97, 65},  {122, 90}, {123, 91},
        {124, 92}, {125, 93}, {126, 94}, {127, 95}, {128, 96}, {129, 65},
        {160, 96}, {200, 72}, {224, 96}, {225, 65}, {255, 95},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::upperCasedKey(static_cast<std::uint8_t>(c.code)), c.expected) << c.code;
    }
}

TEST(FieldEditor, DrawsAnEmptyFieldOverWhateverWasThereAndWaitsOnItsFirstCell)
{
    ScriptedConsole console;
    console.locate(kRow, kColumn - 1);
    // One X more than the field on each side, in columns 29 and 44, shows that the drawing stays
    // inside it.
    console.put(std::string(kWidth + 2, 'X'));

    EXPECT_EQ(edit(console), std::nullopt);
    EXPECT_EQ(console.screen().at(kRow, kColumn - 1, kWidth + 2), "X" + std::string(14, '_') + "X");
    EXPECT_EQ(fieldLook(console), std::string(14, 'b'));
    expectCursorAt(console, kColumn);
}

TEST(FieldEditor, AcceptsWithEnterOrTabUpperCasedWithoutTrailingBlanks)
{
    for (const char* accept : {"{ENTER}", "{TAB}"}) {
        ScriptedConsole console(std::string("abc") + accept);
        EXPECT_EQ(edit(console), "ABC") << accept;
        EXPECT_EQ(fieldOnScreen(console), "ABC___________") << accept;
        EXPECT_EQ(fieldLook(console), "TTTbbbbbbbbbbb") << accept;
        EXPECT_EQ(console.beeps(), 0) << accept;
    }
}

TEST(FieldEditor, KeepsInnerBlanks)
{
    ScriptedConsole console("a b.mat  {ENTER}");
    EXPECT_EQ(edit(console), "A B.MAT");
}

TEST(FieldEditor, UpperCasesTheCodesAboveTheLetters)
{
    // 127 folds to "_", which is then a typed character, not a blank cell.
    ScriptedConsole console("{LBRACE}|}~{#127}{#128}{#129}{#200}{#255}{ENTER}");
    // The nine codes give 91 to 96, then 65, 72 and 95; the last is a typed underscore again and
    // survives, as only blanks are trimmed from the end.
    EXPECT_EQ(edit(console), "[\\]^_`AH_");
    EXPECT_EQ(fieldLook(console), "TTTTTTTTTbbbbb");
}

TEST(FieldEditor, TheLastCellBeepsAndReturnsToTheFirstCellKeepingTheText)
{
    // Fourteen letters fill the field exactly, and it is the last of them that beeps, with no
    // Enter pressed.
    ScriptedConsole console("abcdefghijklmn");
    EXPECT_EQ(edit(console), std::nullopt);
    EXPECT_EQ(console.beeps(), 1);
    EXPECT_EQ(fieldOnScreen(console), "ABCDEFGHIJKLMN");
    EXPECT_EQ(fieldLook(console), std::string(14, 'T'));
    expectCursorAt(console, kColumn);
}

TEST(FieldEditor, TypingOnAfterAFullFieldOverwritesFromTheStart)
{
    ScriptedConsole console("abcdefghijklmnxy{ENTER}");
    // x and y land on A and B; the other twelve letters stay and are returned too.
    EXPECT_EQ(edit(console), "XYCDEFGHIJKLMN");
    EXPECT_EQ(console.beeps(), 1);
}

TEST(FieldEditor, RefusesATextThatBeginsWithABlankAndEmptiesTheField)
{
    // Each way to a blank first cell: nothing typed, a typed blank, an overwrite with a
    // blank, a rub out of the first character.
    for (const char* script :
         {"{ENTER}", "{TAB}", " a{ENTER}", "ab{HOME} {ENTER}", "a{BS}{ENTER}"}) {
        ScriptedConsole console(script);
        // Enter or Tab is refused, so the editor keeps waiting and the empty result comes from the
        // end of the script. In the overwrite case the B in the second cell is lost as well.
        EXPECT_EQ(edit(console), std::nullopt) << script;
        EXPECT_EQ(console.beeps(), 1) << script;
        EXPECT_EQ(fieldLook(console), std::string(14, 'b')) << script;
        expectCursorAt(console, kColumn);

        // The field really is empty: what is typed next is all that is returned.
        ScriptedConsole again(std::string(script) + "z{ENTER}");
        EXPECT_EQ(edit(again), "Z") << script;
    }
}

TEST(FieldEditor, RubOutBlanksTheCellLeftOfTheCursorAndStaysThere)
{
    // Left is a rub out here, not a plain cursor movement.
    for (const char* rubOut : {"{BS}", "{DEL}", "{LEFT}"}) {
        ScriptedConsole console(std::string("ab") + rubOut);
        EXPECT_EQ(edit(console), std::nullopt) << rubOut;
        EXPECT_EQ(fieldOnScreen(console), "A_____________") << rubOut;
        EXPECT_EQ(fieldLook(console), "Tbbbbbbbbbbbbb") << rubOut;
        expectCursorAt(console, kColumn + 1);

        ScriptedConsole then(std::string("ab") + rubOut + "c{ENTER}");
        EXPECT_EQ(edit(then), "AC") << rubOut;
    }
}

TEST(FieldEditor, RubOutNeverShiftsTheCharactersRightOfTheCursor)
{
    // x replaces A and moves the cursor to the second cell; the rub out then blanks the first, and
    // B and C keep their columns.
    ScriptedConsole console("abc{HOME}x{BS}");
    EXPECT_EQ(edit(console), std::nullopt);
    EXPECT_EQ(fieldOnScreen(console), "_BC___________");
    expectCursorAt(console, kColumn);
}

TEST(FieldEditor, RubOutAtTheFirstCellDoesNothing)
{
    for (const char* script : {"{BS}", "{DEL}", "{LEFT}", "ab{HOME}{BS}"}) {
        ScriptedConsole console(script);
        const std::string typed = std::string(script).starts_with("ab") ? "AB" : "";
        EXPECT_EQ(edit(console), std::nullopt) << script;
        EXPECT_EQ(fieldOnScreen(console), typed + std::string(14 - typed.size(), '_')) << script;
        expectCursorAt(console, kColumn);
        EXPECT_EQ(console.beeps(), 0) << script;
    }
}

TEST(FieldEditor, HomeReturnsToTheFirstCellKeepingTheText)
{
    ScriptedConsole console("abc{HOME}");
    EXPECT_EQ(edit(console), std::nullopt);
    EXPECT_EQ(fieldOnScreen(console), "ABC___________");
    expectCursorAt(console, kColumn);

    ScriptedConsole then("abc{HOME}x{ENTER}");
    EXPECT_EQ(edit(then), "XBC");
}

TEST(FieldEditor, EscAndCtrlHomeEmptyTheFieldAndStartOver)
{
    for (const char* clear : {"{ESC}", "{C-HOME}"}) {
        ScriptedConsole console(std::string("abc") + clear);
        EXPECT_EQ(edit(console), std::nullopt) << clear;
        EXPECT_EQ(fieldLook(console), std::string(14, 'b')) << clear;
        expectCursorAt(console, kColumn);

        // Getting D rather than DBC shows that the old text is gone, not just that the cursor
        // moved.
        ScriptedConsole then(std::string("abc") + clear + "d{ENTER}");
        EXPECT_EQ(edit(then), "D") << clear;
        EXPECT_EQ(then.beeps(), 0) << clear;
    }
}

TEST(FieldEditor, IgnoresRightInsAndEveryExtendedKeyItDoesNotKnow)
{
    for (const char* key : {"{RIGHT}", "{INS}", "{F1}", "{F10}", "{PGUP}", "{PGDN}", "{S-TAB}",
                            "{UP}", "{DOWN}", "{END}"}) {
        ScriptedConsole console(std::string("ab") + key);
        EXPECT_EQ(edit(console), std::nullopt) << key;
        EXPECT_EQ(fieldOnScreen(console), "AB____________") << key;
        EXPECT_EQ(fieldLook(console), "TTbbbbbbbbbbbb") << key;
        expectCursorAt(console, kColumn + 2);

        // c lands in the third cell, so the ignored key neither moved the cursor nor left a
        // character.
        ScriptedConsole then(std::string("ab") + key + "c{ENTER}");
        EXPECT_EQ(edit(then), "ABC") << key;
        EXPECT_EQ(then.beeps(), 0) << key;
    }
}

}  // namespace

TEST(FieldEditor, WithAWayOutEscAndCtrlHomeLeaveWithNothing)
{
    for (const char* keys : {"AB{ESC}", "AB{C-HOME}", "{ESC}"}) {
        platform::ScriptedConsole console(keys);
        // Called without edit(), so that a script running out would fail the test instead of
        // passing for the empty result the editor itself must return here.
        EXPECT_EQ(core::fieldEditor(console, 18, 30, 14, core::EscapeKey::LeavesEditor),
                  std::nullopt)
            << keys;
        EXPECT_EQ(console.keysLeft(), 0u);
    }
    platform::ScriptedConsole accepted("ab{ENTER}");
    EXPECT_EQ(core::fieldEditor(accepted, 18, 30, 14, core::EscapeKey::LeavesEditor), "AB");
}
