/*
 * Exercises an 80x25 text screen held in memory by writing to it and reading back its cells,
 * colours and cursor, with rows and columns counted from 1. Each test builds its own screen,
 * places the cursor with locate, writes through print, put or putInRow, and then compares text,
 * at, cell, row and column with expected values. The three writers differ at column 80: print
 * moves an item that does not fit to the next line, put splits it there, and putInRow cuts it off.
 */
#include "platform/virtual_screen.hpp"

#include <gtest/gtest.h>

#include <string>

using platform::VirtualScreen;

// Eight characters from column 35 fill columns 35 to 42, so the cursor ends on 43. The untouched
// cell at column 34 still has foreground 7, which shows that color affects later writes and not
// cells already on the screen.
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

// From column 70 there are 80 - 70 + 1 = 11 cells left. Twelve characters leave those cells blank
// and go whole to the next row, while eleven stay and take the cursor to column 1 of the row
// below.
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

// No line could hold 85 characters, so the item is split: 80 fill row 5 and the other 5 start row
// 6, followed by a blank.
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
    // Row 24 is written last because lineEnd acts at the cursor, and only a line end on row 24
    // shows the scroll: SECOND rises from row 2 to 1 and LAST from 24 to 23.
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

// Each bad position is just past one edge, so an off-by-one in any of the four limits shows up;
// the negative row also covers a check made only against zero.
TEST(VirtualScreen, RefusesAPositionOffTheScreen)
{
    VirtualScreen screen;
    EXPECT_THROW(screen.locate(26, 1), std::out_of_range);
    EXPECT_THROW(screen.locate(1, 81), std::out_of_range);
    EXPECT_THROW(screen.locate(0, 1), std::out_of_range);
    EXPECT_THROW(screen.locate(1, 0), std::out_of_range);
    EXPECT_THROW(screen.locate(-1, 1), std::out_of_range);
}

// Rows 1..24 labelled, then `scrolls` line ends at row 24: row r shows what
// row r + scrolls held, the rows come in blank in the colours of the moment,
// and row 25 never moves.
TEST(VirtualScreen, RepeatedScrollsKeepTheRowsInOrder)
{
    // The counts sit on both sides of 24 and 48, one and two full passes of the scrolling rows;
    // from 24 on no label is left in rows 1 to 24.
    for (int scrolls : {1, 2, 23, 24, 25, 47, 48, 49, 100}) {
        SCOPED_TRACE("scrolls " + std::to_string(scrolls));
        VirtualScreen screen;
        for (int row = 1; row <= VirtualScreen::kRows; ++row) {
            screen.locate(row, 1);
            screen.print("ROW " + std::to_string(row));
        }
        // Set after the labels are printed, so colours 4 on 2 can only come from rows that
        // scrolled in.
        screen.color(4, 2);
        screen.locate(24, 80);
        for (int i = 0; i < scrolls; ++i) screen.lineEnd();
        for (int row = 1; row <= VirtualScreen::kScrollRows; ++row) {
            // With 2 scrolls, row 22 shows ROW 24, while rows 23 and 24 would need rows 25 and 26
            // and so must be blank.
            const int from = row + scrolls;
            const std::string expected =
                from <= VirtualScreen::kScrollRows ? "ROW " + std::to_string(from) : "";
            EXPECT_EQ(screen.text(row), expected + std::string(80 - expected.size(), ' '))
                << "row " << row;
            if (from > VirtualScreen::kScrollRows) {
                EXPECT_EQ(screen.cell(row, 1).fg, 4);
                EXPECT_EQ(screen.cell(row, 80).bg, 2);
            }
        }
        EXPECT_EQ(screen.at(25, 1, 6), "ROW 25");
        EXPECT_EQ(screen.row(), 24);
        EXPECT_EQ(screen.column(), 1);

        // Clearing after the scrolls leaves row 1 at the top again.
        screen.cls();
        // There is no locate before this print, so it also relies on cls having homed the cursor.
        screen.print("HOME");
        screen.locate(24, 1);
        screen.print("FOOT");
        EXPECT_EQ(screen.at(1, 1, 4), "HOME");
        EXPECT_EQ(screen.at(24, 1, 4), "FOOT");
        EXPECT_EQ(screen.text(2), std::string(80, ' '));
    }
}

TEST(VirtualScreen, TextWrittenOnTheLastRowWrapsOntoTheScrolledRowAbove)
{
    VirtualScreen screen;
    screen.locate(24, 1);
    screen.print("OLD 24");
    screen.locate(25, 75);
    // Six characters fill columns 75 to 80 of row 25. The wrap then scrolls rows 1 to 24 and goes
    // on at row 24, so GH lands there and the cursor stops at column 3.
    screen.put("ABCDEFGH");
    EXPECT_EQ(screen.at(25, 75, 6), "ABCDEF");
    EXPECT_EQ(screen.at(23, 1, 6), "OLD 24");
    EXPECT_EQ(screen.at(24, 1, 3), "GH ");
    EXPECT_EQ(screen.row(), 24);
    EXPECT_EQ(screen.column(), 3);
}

// However a text is cut into writes, the screen ends the same: every cell,
// its colours and the cursor, from positions at a row's end and at the
// scrolling rows, for texts up to several rows long.
TEST(VirtualScreen, AWholeTextLandsWhereItsBytesWrittenOneByOneDo)
{
    struct Start {
        int row;
        int column;
    };
    for (const Start start : {Start{1, 1}, Start{5, 75}, Start{23, 80}, Start{24, 1},
                              Start{24, 70}, Start{25, 1}, Start{25, 75}}) {
        // The lengths straddle one full row, and 2100 exceeds the 2000 cells of the whole screen,
        // so the text scrolls over its own beginning.
        for (std::size_t length : {1U, 6U, 79U, 80U, 81U, 160U, 200U, 2100U}) {
            SCOPED_TRACE("from (" + std::to_string(start.row) + ", " +
                         std::to_string(start.column) + "), " + std::to_string(length) + " bytes");
            std::string text;
            // The pattern repeats every 90 characters, not every 80, so neighbouring rows of text
            // differ and a row put one line off is noticed.
            for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('!' + i % 90);
            VirtualScreen whole;
            VirtualScreen byByte;
            for (VirtualScreen* screen : {&whole, &byByte}) {
                for (int row = 1; row <= VirtualScreen::kRows; ++row) {
                    screen->locate(row, 1);
                    screen->print("ROW " + std::to_string(row));
                }
                screen->color(14, 1);
                screen->locate(start.row, start.column);
            }
            whole.put(text);
            for (char c : text) byByte.put(std::string_view(&c, 1));
            for (int row = 1; row <= VirtualScreen::kRows; ++row) {
                for (int column = 1; column <= VirtualScreen::kColumns; ++column) {
                    ASSERT_EQ(whole.cell(row, column), byByte.cell(row, column))
                        << "at (" << row << ", " << column << ")";
                }
            }
            EXPECT_EQ(whole.row(), byByte.row());
            EXPECT_EQ(whole.column(), byByte.column());
        }
    }
}

// A write kept to its row: what would pass column 80 is dropped, the cursor
// stops on column 80 and nothing wraps or scrolls, on every row.
TEST(VirtualScreen, AWriteKeptToItsRowIsCutAtColumnEighty)
{
    struct Case {
        int row;
        int column;
        std::size_t length;
        int written;
        int cursorColumn;
    };
    // Written is the smaller of the length and 81 - column, and the cursor ends at column +
    // written but no further than 80: 12 bytes from column 70 write 11 and stop at 80.
    const Case cases[] = {
        {10, 1, 5, 5, 6},    {10, 70, 10, 10, 80}, {10, 70, 11, 11, 80}, {10, 70, 12, 11, 80},
        {24, 3, 78, 78, 80}, {24, 3, 300, 78, 80}, {25, 80, 2, 1, 80},   {23, 80, 0, 0, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("(" + std::to_string(c.row) + ", " + std::to_string(c.column) + "), " +
                     std::to_string(c.length) + " bytes");
        VirtualScreen screen;
        for (int row = 1; row <= VirtualScreen::kRows; ++row) {
            screen.locate(row, 1);
            screen.put("ROW " + std::to_string(row));
        }
        std::string text;
        for (std::size_t i = 0; i < c.length; ++i) text += static_cast<char>('A' + i % 26);
        screen.locate(c.row, c.column);
        EXPECT_EQ(screen.putInRow(text), c.written);
        EXPECT_EQ(screen.at(c.row, c.column, c.written), text.substr(0, c.written));
        EXPECT_EQ(screen.row(), c.row);
        EXPECT_EQ(screen.column(), c.cursorColumn);
        for (int row = 1; row <= VirtualScreen::kRows; ++row) {
            // A write starting in columns 1 to 4 overwrites its own row's label; writes from
            // column 70 or 80 leave it, so that row is checked too.
            if (row == c.row && c.column <= 4) continue;
            EXPECT_EQ(screen.at(row, 1, 6).substr(0, 4), "ROW ") << "row " << row;
            EXPECT_EQ(screen.at(row, 5, 2).find_first_not_of("0123456789 "), std::string::npos);
            // Labels run to 25, so two cells hold the number, and stoi stops at the blank after a
            // single digit. A scroll would leave a row with another row's number.
            EXPECT_EQ(std::stoi(screen.at(row, 5, 2)), row) << "row " << row;
        }
    }
}
