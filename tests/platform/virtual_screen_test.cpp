#include "platform/virtual_screen.hpp"

#include <gtest/gtest.h>

#include <string>

using platform::VirtualScreen;

TEST(VirtualScreen, WritesAtTheCursorInTheCurrentColours)
{
    VirtualScreen screen;
    screen.locate(4, 35);
    screen.color(15, 0);
    screen.print("ORVANTIS");
    EXPECT_EQ(screen.at(4, 35, 8), "ORVANTIS");
    EXPECT_EQ(screen.cell(4, 35).fg, 15);
    EXPECT_EQ(screen.cell(4, 34).fg, 7);
    EXPECT_EQ(screen.row(), 4);
    EXPECT_EQ(screen.column(), 43);
}

TEST(VirtualScreen, AnItemThatDoesNotFitStartsOnTheNextLine)
{
    VirtualScreen screen;
    screen.locate(23, 70);
    screen.print("TWELVE CHARS");  // 11 cells left: does not fit
    EXPECT_EQ(screen.at(23, 70, 11), std::string(11, ' '));
    EXPECT_EQ(screen.at(24, 1, 12), "TWELVE CHARS");

    screen.locate(10, 70);
    screen.print("ELEVEN CHRS");  // exactly fits the 11 cells
    EXPECT_EQ(screen.at(10, 70, 11), "ELEVEN CHRS");
    EXPECT_EQ(screen.row(), 11);
    EXPECT_EQ(screen.column(), 1);
}

TEST(VirtualScreen, AnItemLongerThanALineWrapsFromTheLineStart)
{
    VirtualScreen screen;
    screen.locate(5, 1);
    screen.print(std::string(85, 'x'));
    EXPECT_EQ(screen.text(5), std::string(80, 'x'));
    EXPECT_EQ(screen.at(6, 1, 6), "xxxxx ");
}

TEST(VirtualScreen, LineEndsScrollRowsOneToTwentyFourAndKeepRowTwentyFive)
{
    VirtualScreen screen;
    screen.locate(1, 1);
    screen.print("TOP");
    screen.locate(2, 1);
    screen.print("SECOND");
    screen.locate(25, 1);
    screen.print("BOTTOM");
    screen.locate(24, 1);
    screen.print("LAST");
    screen.lineEnd();
    EXPECT_EQ(screen.at(1, 1, 6), "SECOND");
    EXPECT_EQ(screen.at(23, 1, 4), "LAST");
    EXPECT_EQ(screen.text(24), std::string(80, ' '));
    EXPECT_EQ(screen.at(25, 1, 6), "BOTTOM");
    EXPECT_EQ(screen.row(), 24);
    EXPECT_EQ(screen.column(), 1);
}

TEST(VirtualScreen, ClearBlanksEveryCellAndHomesTheCursor)
{
    VirtualScreen screen;
    screen.locate(12, 40);
    screen.print("X");
    screen.cls();
    EXPECT_EQ(screen.text(12), std::string(80, ' '));
    EXPECT_EQ(screen.row(), 1);
    EXPECT_EQ(screen.column(), 1);
}

TEST(VirtualScreen, RefusesAPositionOffTheScreen)
{
    VirtualScreen screen;
    EXPECT_THROW(screen.locate(26, 1), std::out_of_range);
    EXPECT_THROW(screen.locate(1, 81), std::out_of_range);
    EXPECT_THROW(screen.locate(0, 1), std::out_of_range);
}
