#include "core/line_input.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/scripted/scripted_console.hpp"

namespace {

using platform::ScriptedConsole;

std::string padded(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    return text;
}

TEST(ReadLine, EditingKeys)
{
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
        EXPECT_EQ(console.row(), 6);
        EXPECT_EQ(console.column(), 1);
        EXPECT_EQ(console.beeps(), 0);
    }
}

TEST(ReadLine, ShowsTheCursorWhileTypingAndRestoresItAfter)
{
    ScriptedConsole console("ab");
    EXPECT_THROW(core::readLine(console), platform::ScriptExhausted);
    EXPECT_TRUE(console.screen().cursorVisible());
    EXPECT_EQ(console.column(), 3);

    console.showCursor(false);
    console.addKeys("x{ENTER}");
    core::readLine(console);
    EXPECT_FALSE(console.screen().cursorVisible());
}

TEST(ReadLine, StopsAt255CharactersWithABeep)
{
    ScriptedConsole console(std::string(257, 'x') + "{HOME}{DEL}y{ENTER}");
    console.locate(1, 1);
    EXPECT_EQ(core::readLine(console), "y" + std::string(254, 'x'));
    EXPECT_EQ(console.beeps(), 2);
    EXPECT_EQ(console.screen().text(1), "y" + std::string(79, 'x'));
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
    EXPECT_EQ(core::readLine(console), "Xbcdefghi");
    // The Enter scrolled once more.
    EXPECT_EQ(console.screen().at(22, 75, 6), "Xbcdef");
    EXPECT_EQ(console.screen().text(23), padded("ghi", 80));
    EXPECT_EQ(console.screen().text(24), std::string(80, ' '));
    EXPECT_EQ(console.row(), 24);
    EXPECT_EQ(console.column(), 1);
    EXPECT_NE(console.screen().text(1).substr(0, 3), "TOP");
}

TEST(ReadLine, ALineEndingInColumn80IsAlreadyOnTheNextRow)
{
    ScriptedConsole console(std::string(10, 'z') + "{ENTER}");
    console.locate(3, 71);
    EXPECT_EQ(core::readLine(console), std::string(10, 'z'));
    EXPECT_EQ(console.row(), 4);
    EXPECT_EQ(console.column(), 1);
}

struct PromptCase {
    const char* script;
    std::vector<std::string> rows;  // rows 10, 11, ... as they end up
};

void expectRows(const ScriptedConsole& console, const PromptCase& c)
{
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
        EXPECT_EQ(console.screen().text(10 + static_cast<int>(i)), padded(c.rows[i], 80))
            << c.script;
    }
}

TEST(InputText, WantsExactlyOneItem)
{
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
        EXPECT_EQ(console.row(), 10 + static_cast<int>(c.prompt.rows.size()));
    }
}

TEST(InputNumber, WantsOneNumber)
{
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
    ScriptedConsole console("x{ENTER}-4{ENTER}");
    console.locate(10, 1);
    EXPECT_EQ(core::inputNumber(console, "NEW MAXIMUM =", false), -4.0f);
    expectRows(console, {"", {"NEW MAXIMUM =x", "?Redo from start", "NEW MAXIMUM =-4"}});
}

}  // namespace
