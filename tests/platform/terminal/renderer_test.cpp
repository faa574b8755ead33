/*
 * Draws on a VirtualScreen, passes it to a Renderer and compares the exact terminal text that
 * comes back. The renderer carries state from one call to the next: the frame last sent, the
 * colours in force, and the cursor's place and visibility. The tests of partial updates therefore
 * send one frame through sentFrame first, change the screen, and check that the second output
 * holds just the difference. The first frame and the one after invalidate are drawn whole.
 */
#include "platform/terminal/renderer.hpp"

#include <gtest/gtest.h>

#include <string>

using platform::Renderer;
using platform::VirtualScreen;

namespace {

std::string move(int row, int column)
{
    return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

// A renderer that has sent the screen's current frame.
Renderer sentFrame(const VirtualScreen& screen)
{
    Renderer renderer;
    renderer.render(screen);
    return renderer;
}

}  // namespace

TEST(Renderer, TheFirstFrameIsDrawnWhole)
{
    VirtualScreen screen;
    screen.locate(4, 35);
    screen.put("ORVANTIS");
    Renderer renderer;
    const std::string out = renderer.render(screen);
    // With position 0, rfind can match only at the very start, so this pins the opening: reset,
    // clear, move home, colours, first blank.
    EXPECT_EQ(out.rfind("\x1b[0m\x1b[2J" + move(1, 1) + "\x1b[37;40m ", 0), 0u);
    // The eight letters fill columns 35 to 42, so 34 blanks before and 38 after make up the 80
    // columns.
    EXPECT_NE(out.find(move(4, 1) + std::string(34, ' ') + "ORVANTIS" + std::string(38, ' ')),
              std::string::npos);
    EXPECT_NE(out.find(move(25, 1) + std::string(80, ' ')), std::string::npos);
    // The move to (4, 43) is 7 bytes and the cursor switch 6, so the last 13 bytes show that both
    // come after all the cells.
    EXPECT_EQ(out.substr(out.size() - 13), move(4, 43) + "\x1b[?25l");
}

TEST(Renderer, AnUnchangedFrameSendsNothing)
{
    VirtualScreen screen;
    Renderer renderer = sentFrame(screen);
    EXPECT_EQ(renderer.render(screen), "");
    screen.locate(5, 10);  // the cursor alone
    EXPECT_EQ(renderer.render(screen), move(5, 10));
    screen.showCursor(true);
    EXPECT_EQ(renderer.render(screen), "\x1b[?25h");
    EXPECT_EQ(renderer.render(screen), "");
}

TEST(Renderer, OneChangedCellIsOneMoveAndOneGlyph)
{
    VirtualScreen screen;
    Renderer renderer = sentFrame(screen);
    screen.locate(12, 40);
    screen.put("X");  // leaves the cursor where the terminal's is after the glyph
    EXPECT_EQ(renderer.render(screen), move(12, 40) + "X");

    screen.locate(12, 40);
    screen.put("Y");
    screen.locate(1, 1);
    EXPECT_EQ(renderer.render(screen), move(12, 40) + "Y" + move(1, 1));
}

TEST(Renderer, AShortUnchangedGapIsWrittenAgainInsteadOfAMove)
{
    VirtualScreen screen;
    Renderer renderer = sentFrame(screen);
    screen.locate(3, 5);
    screen.put("AB");
    screen.locate(3, 9);  // two unchanged blanks: cheaper than a move
    screen.put("C");
    screen.locate(3, 20);  // ten: a move is cheaper
    screen.put("D");
    screen.locate(4, 1);
    screen.put("E");
    // Columns 7 and 8 cost two bytes to rewrite against six for move(3, 9); columns 10 to 19 cost
    // ten against seven for move(3, 20).
    EXPECT_EQ(renderer.render(screen), move(3, 5) + "AB  C" + move(3, 20) + "D" + move(4, 1) + "E");
}

TEST(Renderer, AGapInOtherColoursIsNeverWrittenAgain)
{
    VirtualScreen screen;
    screen.color(15, 0);
    screen.locate(6, 2);
    screen.put("*");
    Renderer renderer = sentFrame(screen);
    screen.color(7, 0);
    screen.locate(6, 1);
    screen.put("A");
    screen.locate(6, 3);
    screen.put("B");
    // Rewriting the star in column 2 would take a colour change there and another back, so even a
    // gap of one cell gets a move.
    EXPECT_EQ(renderer.render(screen), move(6, 1) + "A" + move(6, 3) + "B");
}

TEST(Renderer, PcColoursMapToAnsiColours)
{
    // PC order: black blue green cyan red magenta brown grey, then the bright ones.
    const int foreground[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
    const int background[16] = {40,  44,  42,  46,  41,  45,  43,  47,
                                100, 104, 102, 106, 101, 105, 103, 107};
    for (int colour = 0; colour < 16; ++colour) {
        VirtualScreen screen;
        Renderer renderer = sentFrame(screen);
        // Pairing each colour with 15 minus itself covers all 16 foregrounds and backgrounds in
        // one loop. It never gives 7 on 0, the colours already in force, for which no sequence
        // would be sent.
        screen.color(colour, 15 - colour);
        screen.locate(2, 2);
        screen.put("#");
        const std::string sgr = "\x1b[" + std::to_string(foreground[colour]) + ";" +
                                std::to_string(background[15 - colour]) + "m";
        EXPECT_EQ(renderer.render(screen), move(2, 2) + sgr + "#") << colour;
    }
}

TEST(Renderer, AColourIsSentOnlyWhenItChanges)
{
    VirtualScreen screen;
    Renderer renderer = sentFrame(screen);
    screen.color(15, 0);
    screen.locate(2, 1);
    screen.put("AB");
    screen.color(7, 0);
    screen.put("C");
    EXPECT_EQ(renderer.render(screen), move(2, 1) + "\x1b[97;40mAB\x1b[37;40mC");
    screen.locate(2, 20);
    screen.put("D");
    // The colours in force outlast a frame: C left the terminal at 37;40, so D needs no sequence.
    EXPECT_EQ(renderer.render(screen), move(2, 20) + "D");
}

TEST(Renderer, BytesAreDrawnAsCodePage437Glyphs)
{
    VirtualScreen screen;
    Renderer renderer = sentFrame(screen);
    screen.locate(2, 1);
    screen.put("\xc9\xcd\xbb\x01\x82");
    EXPECT_EQ(renderer.render(screen), move(2, 1) + "╔═╗☺é");
}

TEST(Renderer, TheLastColumnIsAlwaysFollowedByAMove)
{
    VirtualScreen screen;
    Renderer renderer = sentFrame(screen);
    screen.locate(25, 79);
    screen.put("YZ");  // the bottom-right cell; the screen's cursor wraps to (25, 1)
    screen.locate(25, 80);
    // After a glyph in column 80 a terminal may hold its cursor there or wrap it, so the next
    // position is always sent outright.
    EXPECT_EQ(renderer.render(screen), move(25, 79) + "YZ" + move(25, 80));

    screen.locate(7, 80);
    screen.put("Q");
    screen.locate(8, 1);
    screen.put("R");
    screen.locate(1, 1);
    // R stands just where a wrap after Q would lead, and still gets its own move.
    EXPECT_EQ(renderer.render(screen), move(7, 80) + "Q" + move(8, 1) + "R" + move(1, 1));
}

TEST(Renderer, AfterInvalidateTheWholeFrameIsDrawnAgain)
{
    VirtualScreen screen;
    screen.showCursor(true);
    Renderer renderer = sentFrame(screen);
    renderer.invalidate();
    const std::string out = renderer.render(screen);
    EXPECT_EQ(out.rfind("\x1b[0m\x1b[2J", 0), 0u);
    EXPECT_EQ(out.substr(out.size() - 12), move(1, 1) + "\x1b[?25h");
    // The 80 by 25 cells take at least 2000 bytes by themselves, before any moves or colours.
    EXPECT_GT(out.size(), 2000u);
}
