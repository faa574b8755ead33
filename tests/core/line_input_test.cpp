/*
 * Checks the line editor and the prompts built on it by playing scripted keys into a simulated
 * 80-column screen, then comparing the returned text, the echo and the cursor. One group of tests
 * lets the echo wrap and scroll the screen; the other keeps it in a window on a single row. A
 * script without Enter makes the console throw when its keys run out, and several tests use that
 * to look at the screen in the middle of an edit.
 */
#include "core/line_input.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/scripted/scripted_console.hpp"

namespace {

using platform::ScriptedConsole;

// resize also cuts a text longer than the width, so an expected text must fit in it to be compared
// whole.
std::string padded(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    return text;
}

TEST(ReadLine, EditingKeys)
{
    // Typing inserts at the cursor, Esc empties the line, and BS, DEL or an arrow with nothing to
    // act on changes nothing. Keys without a meaning here, such as F1 or Tab, and the control
    // codes 7 and 127 are ignored without a beep, while a byte such as 0xE9 is kept as text.
    const struct {
        const char* script;
        const char* line;
    } cases[] = {
        {"abc{ENTER}", "abc"},
        {"ab{BS}c{ENTER}", "ac"},
        {"abc{LEFT}{BS}{ENTER}", "ac"},
        {"abc{LEFT}{LEFT}{DEL}{ENTER}", "ac"},
        {"abc{DEL}{ENTER}", "abc"},
        {"abc{LEFT}{LEFT}x{ENTER}", "axbc"},
        {"abc{HOME}x{END}y{ENTER}", "xabcy"},
        {"abc{LEFT}{RIGHT}{RIGHT}{RIGHT}d{ENTER}", "abcd"},
        {"abcdef{ESC}gh{ENTER}", "gh"},
        {"{BS}{LEFT}{DEL}a{ENTER}", "a"},
        {"a{F1}{INS}{UP}{PGDN}{C-HOME}{TAB}{#7}{#127}b{ENTER}", "ab"},
        {"{ENTER}", ""},
        {"\xe9t\xe9{ENTER}", "\xe9t\xe9"},
    };
    for (const auto& c : cases) {
        ScriptedConsole console(c.script);
        console.locate(5, 10);
        EXPECT_EQ(core::readLine(console), c.line) << c.script;
        // The echo shows the line as it ended, erased characters blanked.
        EXPECT_EQ(console.screen().at(5, 10, 10), padded(c.line, 10)) << c.script;
        // Enter goes to the first column of the next row, not back to column 10 where the line
        // began.
        EXPECT_EQ(console.row(), 6);
        EXPECT_EQ(console.column(), 1);
        EXPECT_EQ(console.beeps(), 0);
    }
}

TEST(ReadLine, ShowsTheCursorWhileTypingAndRestoresItAfter)
{
    // With no Enter in the script the call ends by an exception while still editing, which leaves
    // the cursor shown and standing after the two characters.
    ScriptedConsole console("ab");
    EXPECT_THROW(core::readLine(console), platform::ScriptExhausted);
    EXPECT_TRUE(console.screen().cursorVisible());
    EXPECT_EQ(console.column(), 3);

    // Hidden beforehand, the cursor must be hidden again afterwards: the state found on entry is
    // what gets restored.
    console.showCursor(false);
    console.addKeys("x{ENTER}");
    core::readLine(console);
    EXPECT_FALSE(console.screen().cursorVisible());
}

TEST(ReadLine, StopsAt255CharactersWithABeep)
{
    // Of the 257 characters 255 are taken and two beep. Home and DEL then make room for one more,
    // so the y goes in front of the remaining 254 without a beep.
    ScriptedConsole console(std::string(257, 'x') + "{HOME}{DEL}y{ENTER}");
    console.locate(1, 1);
    EXPECT_EQ(core::readLine(console), "y" + std::string(254, 'x'));
    EXPECT_EQ(console.beeps(), 2);
    EXPECT_EQ(console.screen().text(1), "y" + std::string(79, 'x'));
    // 255 characters fill three rows of 80 and 15 cells of row 4, so Enter ends on row 5.
    EXPECT_EQ(console.screen().text(4), padded(std::string(15, 'x'), 80));
    EXPECT_EQ(console.row(), 5);
}

TEST(ReadLine, FollowsTheLineWhenItsEchoScrollsTheScreen)
{
    // Six characters fill row 24 from column 75; the sixth scrolls the screen,
    // so the line now starts on row 23.
    ScriptedConsole console("abcdefghij{HOME}X{DEL}{END}{BS}{ENTER}");
    console.locate(1, 1);
    console.print("TOP");
    console.locate(24, 75);
    // Home must go to the shifted start on row 23. There X is inserted before a, DEL removes the
    // a, and End with BS removes the j, which leaves Xbcdefghi: six characters from column 75 and
    // three on the row below.
    EXPECT_EQ(core::readLine(console), "Xbcdefghi");
    // The Enter scrolled once more.
    EXPECT_EQ(console.screen().at(22, 75, 6), "Xbcdef");
    EXPECT_EQ(console.screen().text(23), padded("ghi", 80));
    EXPECT_EQ(console.screen().text(24), std::string(80, ' '));
    EXPECT_EQ(console.row(), 24);
    EXPECT_EQ(console.column(), 1);
    // The text from row 1 is gone, which confirms that the screen really scrolled.
    EXPECT_NE(console.screen().text(1).substr(0, 3), "TOP");
}

TEST(ReadLine, ALineEndingInColumn80IsAlreadyOnTheNextRow)
{
    ScriptedConsole console(std::string(10, 'z') + "{ENTER}");
    // Ten characters fill columns 71 to 80 and the echo has already wrapped to row 4, so Enter
    // must not move down a second time.
    console.locate(3, 71);
    EXPECT_EQ(core::readLine(console), std::string(10, 'z'));
    EXPECT_EQ(console.row(), 4);
    EXPECT_EQ(console.column(), 1);
}

struct PromptCase {
    const char* script;
    std::vector<std::string> rows;  // rows 10, 11, ... as they end up
};

// Compares whole rows of 80 cells, so leftovers to the right of an expected text fail as well.
// Rows below the listed ones are not looked at.
void expectRows(const ScriptedConsole& console, const PromptCase& c)
{
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
        EXPECT_EQ(console.screen().text(10 + static_cast<int>(i)), padded(c.rows[i], 80))
            << c.script;
    }
}

TEST(InputText, WantsExactlyOneItem)
{
    // The prompt gets "? " added, and the answer is split as items: outer blanks and quotes go,
    // and an empty line is a valid empty answer. Two items are refused and the question is asked
    // again below.
    const struct {
        PromptCase prompt;
        const char* answer;
    } cases[] = {
        {{"My plan{ENTER}", {"TITLE? My plan"}}, "My plan"},
        {{"  padded  {ENTER}", {"TITLE?   padded"}}, "padded"},
        {{"{ENTER}", {"TITLE? "}}, ""},
        {{"\"a, b\"{ENTER}", {"TITLE? \"a, b\""}}, "a, b"},
        {{"a,b{ENTER}x{ENTER}", {"TITLE? a,b", "?Redo from start", "TITLE? x"}}, "x"},
    };
    for (const auto& c : cases) {
        ScriptedConsole console(c.prompt.script);
        console.locate(10, 1);
        EXPECT_EQ(core::inputText(console, "TITLE"), c.answer) << c.prompt.script;
        expectRows(console, c.prompt);
        // Every question and every refusal takes one row, so the case with three rows starts at 10
        // and ends on row 13.
        EXPECT_EQ(console.row(), 10 + static_cast<int>(c.prompt.rows.size()));
    }
}

TEST(InputNumber, WantsOneNumber)
{
    // An empty answer counts as 0. A quoted "5" is refused although it holds a number, and so is
    // 5x, since the whole item has to be a plain number.
    const struct {
        PromptCase prompt;
        float answer;
    } cases[] = {
        {{"12.5{ENTER}", {"LIMIT? 12.5"}}, 12.5f},
        {{"-1E+07{ENTER}", {"LIMIT? -1E+07"}}, -1e7f},
        {{"{ENTER}", {"LIMIT? "}}, 0.0f},
        {{"abc{ENTER}7{ENTER}", {"LIMIT? abc", "?Redo from start", "LIMIT? 7"}}, 7.0f},
        {{"1,2{ENTER}3{ENTER}", {"LIMIT? 1,2", "?Redo from start", "LIMIT? 3"}}, 3.0f},
        {{"\"5\"{ENTER}5x{ENTER}5{ENTER}",
          {"LIMIT? \"5\"", "?Redo from start", "LIMIT? 5x", "?Redo from start", "LIMIT? 5"}},
         5.0f},
    };
    for (const auto& c : cases) {
        ScriptedConsole console(c.prompt.script);
        console.locate(10, 1);
        EXPECT_EQ(core::inputNumber(console, "LIMIT"), c.answer) << c.prompt.script;
        expectRows(console, c.prompt);
    }
}

TEST(InputNumber, APromptWithoutQuestionMark)
{
    // With false nothing is added after the prompt, and the repeated question keeps that form.
    ScriptedConsole console("x{ENTER}-4{ENTER}");
    console.locate(10, 1);
    EXPECT_EQ(core::inputNumber(console, "NEW MAXIMUM =", false), -4.0f);
    expectRows(console, {"", {"NEW MAXIMUM =x", "?Redo from start", "NEW MAXIMUM =-4"}});
}

}  // namespace

namespace {

// The echo kept to its row: a window from the line's start to column 80 that
// follows the cursor. Each case starts at (23, 61), a window of 20 cells, with
// "TOP" on row 1 and a mark on row 24 that a scroll or a wrap would move.
TEST(ReadLineInRow, TheEchoScrollsAlongItsRowAndTheWholeLineIsReturned)
{
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyz";
    struct Case {
        std::string script;
        std::string line;    // returned
        std::string window;  // columns 61 to 80 as they end up
        int cursorColumn;    // before Enter
    };
    // The last of the 20 cells stays free for a cursor at the end of the line, so 26 letters show
    // as the last 19, h to z. Going left 22 times from the end puts the cursor on the e, and the
    // window then starts there and shows 20 letters, e to x. After eight BS the 18 letters left
    // fit again from column 61, with the cursor at 79.
    const Case cases[] = {
        {"abc", "abc", "abc", 64},
        {std::string(19, 'x'), std::string(19, 'x'), std::string(19, 'x'), 80},
        // The 20th character pushes the window on: the end and the cursor stay in view.
        {std::string(20, 'x'), std::string(20, 'x'), std::string(19, 'x'), 80},
        {alphabet, alphabet, "hijklmnopqrstuvwxyz", 80},
        {std::string(60, 'a') + "tail", std::string(60, 'a') + "tail",
         std::string(15, 'a') + "tail", 80},
        // Home brings the start back; End its end again.
        {alphabet + "{HOME}", alphabet, alphabet.substr(0, 20), 61},
        {alphabet + "{HOME}{END}", alphabet, "hijklmnopqrstuvwxyz", 80},
        // The cursor walks left out of the window: it moves back with it.
        {alphabet + std::string(22, '\0'), alphabet, "efghijklmnopqrstuvwx", 61},
        // A shortened line slides back into the window, erased cells blanked.
        {alphabet + "{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}", alphabet.substr(0, 18),
         alphabet.substr(0, 18), 79},
        {alphabet + "{ESC}ok", "ok", "ok", 63},
        {alphabet + "{HOME}{DEL}{DEL}", alphabet.substr(2), alphabet.substr(2, 20), 61},
        {std::string(257, 'y'), std::string(255, 'y'), std::string(19, 'y'), 80},
    };
    for (const Case& c : cases) {
        // A NUL in a case's script stands for one Left key, which lets a case write many of them
        // as a repeated character; the rest is copied as it is.
        std::string script;
        for (std::size_t i = 0; i < c.script.size(); ++i) {
            script += c.script[i] == '\0' ? std::string("{LEFT}") : std::string(1, c.script[i]);
        }
        SCOPED_TRACE(script);
        ScriptedConsole console(script);
        console.locate(1, 1);
        console.print("TOP");
        console.locate(24, 1);
        console.print("MARK");
        console.locate(23, 61);
        // This first run has no Enter, so it stops in mid-edit and the cursor column can be
        // checked.
        EXPECT_THROW(core::readLineInRow(console), platform::ScriptExhausted);
        EXPECT_EQ(console.row(), 23);
        EXPECT_EQ(console.column(), c.cursorColumn);
        EXPECT_EQ(console.screen().at(23, 61, 20), padded(c.window, 20));

        // A second console plays the same keys with Enter, which must leave the window as it stood
        // and go to the start of the next row.
        ScriptedConsole again(script + "{ENTER}");
        again.locate(23, 61);
        EXPECT_EQ(core::readLineInRow(again), c.line);
        EXPECT_EQ(again.screen().at(23, 61, 20), padded(c.window, 20));
        EXPECT_EQ(again.row(), 24);
        EXPECT_EQ(again.column(), 1);
        EXPECT_EQ(console.screen().at(1, 1, 3), "TOP");
        EXPECT_EQ(console.screen().at(24, 1, 4), "MARK");
    }
}

TEST(ReadLineInRow, EnterOnRowTwentyFourStaysOnItsRow)
{
    ScriptedConsole console(std::string(100, 'z') + "{ENTER}");
    console.locate(1, 1);
    console.print("TOP");
    console.locate(24, 3);
    // From column 3 the window has 78 cells, so 77 characters show and column 80 is kept for the
    // cursor. Unlike readLine, Enter on row 24 does not scroll; it just returns to column 1.
    EXPECT_EQ(core::readLineInRow(console), std::string(100, 'z'));
    EXPECT_EQ(console.screen().text(24), "  " + std::string(77, 'z') + " ");
    EXPECT_EQ(console.screen().at(1, 1, 3), "TOP");
    EXPECT_EQ(console.row(), 24);
    EXPECT_EQ(console.column(), 1);
}

// A prompt on a message row: the rows 22 to 24 as they end up, the answer.
TEST(InputTextInRow, ThePromptAndItsAnswerKeepToTheirRow)
{
    const std::string longName(60, 'N');
    struct Case {
        std::string prompt;
        std::string script;
        std::string answer;
        std::string row23;
        std::string row24;
        core::PromptCut cut = core::PromptCut::KeepAnswerRoom;
    };
    const std::string longWording(90, 'W');
    // Prompt and answer share columns 3 to 80. KeepWording may shrink the answer to a single cell:
    // 77 W reach column 79, and the window at column 80 ends up blank although "xy" is returned.
    // The default cut limits the prompt to 58 cells, here "NAME (" and 52 N, with the "? " cut off
    // too. After "NAME ? " the answer has 71 cells and shows 70 letters.
    const Case cases[] = {
        {"NAME ", "x{ENTER}", "x", "  NAME ? x", "MARK"},
        // A question of fixed wording shows whole while its answer keeps a column.
        {"NAME (" + longName + ") ", "plan{ENTER}", "plan", "  NAME (" + longName + ") ? plan",
         "MARK", core::PromptCut::KeepWording},
        {longWording, "xy{ENTER}", "xy", "  " + longWording.substr(0, 77), "MARK",
         core::PromptCut::KeepWording},
        // Cut where the answer keeps 20 columns: columns 3 to 60 for the prompt.
        {"NAME (" + longName + ") ", "plan{ENTER}", "plan",
         "  NAME (" + longName.substr(0, 52) + "plan", "MARK"},
        {"NAME ", std::string(90, 'a') + "{ENTER}", std::string(90, 'a'),
         "  NAME ? " + std::string(70, 'a'), "MARK"},
        // A refusal below, the question again in its place, the refusal gone with the answer.
        {"NAME ", "a,b{ENTER}", "", "  NAME ? ", "?Redo from start"},
        {"NAME ", "a,b{ENTER}ok{ENTER}", "ok", "  NAME ? ok", "                "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptedConsole console(c.script);
        console.locate(1, 1);
        console.print("TOP");
        console.locate(24, 1);
        console.print("MARK");
        console.locate(23, 3);
        std::string answer;
        // One case ends its script at the repeated question, so the exception is expected there;
        // the screen is then checked with the refusal still showing.
        try {
            answer = core::inputTextInRow(console, c.prompt, true, c.cut);
        } catch (const platform::ScriptExhausted&) {
            answer = "";
        }
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(console.screen().text(23), padded(c.row23, 80));
        // Compares as many columns as the expected text has; the 16 blanks in the last case cover
        // the width of the refusal that has to be gone.
        EXPECT_EQ(console.screen().at(24, 1, static_cast<int>(c.row24.size())), c.row24);
        EXPECT_EQ(console.screen().at(1, 1, 3), "TOP");
    }
}

}  // namespace
