/*
 * Checks how a linear program's matrix is laid out as text, then how the print command sends that
 * text to the screen, the printer or a disk file. The layout tests compare the returned lines
 * directly. The command tests give a machine a key script, run the command on its session, then
 * look at the screen, the files and the printer jobs. A script that ends too soon raises
 * ScriptExhausted at the next key wanted, leaving the screen as it stood at that prompt. A longer
 * script lets the command return, and keysLeft() tells whether it took the whole script.
 */
#include "storage/matrix_listing.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/io_error.hpp"
#include "platform/output_sink.hpp"
#include "core/matrix_file.hpp"
#include "platform/scripted/scripted_console.hpp"
#include "support/contents.hpp"
#include "support/lp_fixtures.hpp"
#include "support/machine.hpp"
#include "support/screen_dump.hpp"

namespace {

using platform::ScriptExhausted;

// This label is 34 characters wide and the next two are 30, so names start four characters to the
// right of their numbers. The 30 equal a row's name and its two bounds at ten characters each,
// which lines up the column bounds with the coefficients below them.
const std::string kNameLabel = std::string(10, ' ') + "      COLUMN NAME -     ";
const std::string kMaximumLabel = std::string(10, ' ') + "          MAXIMUM - ";
const std::string kMinimumLabel = std::string(7, ' ') + "             MINIMUM - ";
const std::string kHeading = " ROW NAME      MAXIMUM   MINIMUM";

std::string golden(const char* name)
{
    return support::contentsOf(std::string(ORVANTIS_TEST_DATA) + "/" + name);
}

std::string padded(std::string text, std::size_t width)
{
    // A text longer than the width is cut here, not kept, so callers pass texts that fit.
    text.resize(width, ' ');
    return text;
}

// Columns C1..Cn between 0 and c, rows R1..Rm between -r and r, the
// coefficient of column c in row r being 10c + r.
core::Problem numbered(int columns, int rows)
{
    std::vector<support::Bounded> columnEntries;
    std::vector<support::Bounded> rowEntries;
    std::vector<std::vector<float>> coefficients;
    for (int c = 1; c <= columns; ++c) {
        columnEntries.push_back({"C" + std::to_string(c), 0, static_cast<float>(c)});
    }
    for (int r = 1; r <= rows; ++r) {
        rowEntries.push_back(
            {"R" + std::to_string(r), static_cast<float>(-r), static_cast<float>(r)});
        // With zero columns the row still gets its own empty vector, so there is one coefficient
        // vector per row whatever the column count.
        coefficients.emplace_back();
        // The formula makes a misplaced coefficient visible: column 5 of row 1 is 51, column 1 of
        // row 2 is 12.
        for (int c = 1; c <= columns; ++c) coefficients.back().push_back(10.0f * c + r);
    }
    return support::makeLp(columnEntries, rowEntries, coefficients);
}

// Two blocks on the screen and in a file; a long name, overflowing bounds and
// small fractions.
core::Problem fiveColumns()
{
    // Each entry is name, minimum, maximum, while the listing shows the maximum first. Four
    // columns fill a screen block and V goes alone into the second: two blocks of 8 lines and a
    // closing line make 17.
    return support::makeLp({{"X1", 0, 10},
                            {"LONGCOLUMNNAME", -5, 2.5f},
                            {"Z", 0, 1000000},
                            {"W", -100000, 0},
                            {"V", 0.001f, 99.999f}},
                           {{"CAP", -100, 4}, {"OBJ", -1000, 1000}},
                           {{1, 2.25f, -0.5f, 0, 3}, {-1, 0, 1, 1, -7}});
}

struct Machine : support::Machine {
    explicit Machine(const std::string& keys, core::Problem problem = fiveColumns())
        : support::Machine(keys, std::move(problem))
    {
    }
    // The machine's directory starts without files, so this tells whether a command created one
    // there.
    bool directoryEmpty() const { return std::filesystem::is_empty(machine.directory()); }
};

std::vector<std::string> splitLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Adding 2 steps over both the carriage return and the line feed. "a\r\nb\r\n" gives "a" and
    // "b" and leaves start at 6, the size of the text.
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(bytes.substr(start, end - start));
    }
    // Text without a line end would not reach the result, so it is reported here instead of being
    // lost unnoticed.
    EXPECT_EQ(start, bytes.size()) << "text after the last line end";
    return lines;
}

TEST(MatrixListingLines, SplitsTheColumnsIntoBlocks)
{
    struct Block {
        int first;
        int last;
        const char* firstCoefficient;  // of row 1, nullptr for a block without columns
    };
    struct Case {
        int columns;
        int blockColumns;
        std::vector<Block> blocks;
    };
    const int rows = 2;
    // The cases lie on both sides of a full block: 4 columns fit one screen block and 5 need two,
    // 10 fit one printer block and 11 need two. Without columns there is still one block, written
    // as 1 to 0 so that the loop over its names does not run.
    const Case cases[] = {
        {5, storage::kScreenBlockColumns, {{1, 4, "    11.000"}, {5, 5, "    51.000"}}},
        {4, storage::kScreenBlockColumns, {{1, 4, "    11.000"}}},
        {10, storage::kPrinterBlockColumns, {{1, 10, "    11.000"}}},
        {11, storage::kPrinterBlockColumns, {{1, 10, "    11.000"}, {11, 11, "   111.000"}}},
        {0, storage::kScreenBlockColumns, {{1, 0, nullptr}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.columns << " columns by " << c.blockColumns);
        const std::vector<std::string> lines =
            storage::matrixListingLines(numbered(c.columns, rows), c.blockColumns);
        // Names, maxima, minima and heading make 4 lines, then come the rows and two blank lines.
        // With 2 rows a block has 8 lines, so 5 columns on the screen give 2 * 8 + 1 = 17, the
        // last being the line that closes the listing.
        const std::size_t blockLines = 4 + rows + 2;
        // A wrong count must stop the test here, since the lines below are read by index.
        ASSERT_EQ(lines.size(), c.blocks.size() * blockLines + 1);
        EXPECT_EQ(lines.back(), " ");
        for (std::size_t b = 0; b < c.blocks.size(); ++b) {
            const Block& block = c.blocks[b];
            const std::size_t start = b * blockLines;
            std::string names;
            for (int col = block.first; col <= block.last; ++col) {
                names += padded("C" + std::to_string(col), 10);
            }
            EXPECT_EQ(lines[start], kNameLabel + names + " ");
            // The 30 characters of label or row name and bounds, ten per column, and one trailing
            // space: 71 for four columns, 31 for none. The names line has a longer label and is
            // compared whole above.
            const std::size_t width = 30 + 10 * (block.last - block.first + 1) + 1;
            for (std::size_t line = start + 1; line < start + 4 + rows; ++line) {
                if (line == start + 3) continue;  // the heading
                EXPECT_EQ(lines[line].size(), width) << lines[line];
            }
            if (block.firstCoefficient) {
                // Position 30 is where the first coefficient field starts, after the name, maximum
                // and minimum of the row.
                EXPECT_EQ(lines[start + 4].substr(30, 10), block.firstCoefficient);
            }
            EXPECT_EQ(lines[start + 4 + rows], " ");
            EXPECT_EQ(lines[start + 5 + rows], " ");
        }
    }
}

TEST(MatrixListingLines, WithoutColumnsEachRowHasItsNameAndBounds)
{
    // One block of 4 + 2 + 2 lines and the closing line give the nine lines expected.
    const std::vector<std::string> lines = storage::matrixListingLines(numbered(0, 2), 4);
    const std::vector<std::string> expected = {
        kNameLabel + " ",
        kMaximumLabel + " ",
        kMinimumLabel + " ",
        kHeading,
        "R1             1.000    -1.000 ",
        "R2             2.000    -2.000 ",
        " ",
        " ",
        " ",
    };
    EXPECT_EQ(lines, expected);
}

TEST(MatrixListingLines, FieldsCutNamesAndShowOverflowingValues)
{
    // The values sit at the edge of a ten-character field. 999999.900 and -99999.990 just fill it,
    // while 1000000.000 and -100000.000 need eleven characters, so they get a % in front and push
    // the rest of the line to the right instead of being cut.
    const core::Problem problem = support::makeLp(
        {{"ABCDEFGHIJKL", 0, 1000000}, {"X", -100000, 999999.9f}, {"ABCDEFGHIJ", -99999.99f, 0.5f}},
        {{"ROWNAMETOOLONG", -0.5f, 7}}, {{1.0005f, -2, 0}});
    const std::vector<std::string> lines = storage::matrixListingLines(problem, 4);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], kNameLabel + "ABCDEFGHIJX         ABCDEFGHIJ ");
    // The digits follow a short decimal form, not the exact float: 999999.9f is stored as
    // 999999.875 but is listed as 999999.900. In the same way 1.0005f, stored slightly below that
    // value, is listed as 1.001.
    EXPECT_EQ(lines[1], kMaximumLabel + "%1000000.000999999.900     0.500 ");
    EXPECT_EQ(lines[2], kMinimumLabel + "     0.000%-100000.000-99999.990 ");
    EXPECT_EQ(lines[4], "ROWNAMETOO     7.000    -0.500     1.001    -2.000     0.000 ");
}

TEST(MatrixListingLines, LinesAreAsWideAsTheirBlock)
{
    struct Case {
        int blockColumns;
        std::vector<std::size_t> widths;  // names, maxima, minima, heading, one row
    };
    // For four columns the names line is 34 + 40 + 1 = 75 and the number lines are 30 + 40 + 1 =
    // 71. The heading stays at 32 because it has no text above the coefficients.
    const Case cases[] = {
        {storage::kScreenBlockColumns, {75, 71, 71, 32, 71}},
        {storage::kPrinterBlockColumns, {135, 131, 131, 32, 131}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blockColumns);
        const std::vector<std::string> lines =
            storage::matrixListingLines(numbered(c.blockColumns, 1), c.blockColumns);
        ASSERT_EQ(lines.size(), 8u);
        for (std::size_t i = 0; i < c.widths.size(); ++i) EXPECT_EQ(lines[i].size(), c.widths[i]);
    }
    // A block of zero columns could not hold any column, so the call is refused with an exception.
    EXPECT_THROW(storage::matrixListingLines(numbered(1, 1), 0), std::invalid_argument);
}

TEST(PrintMatrixCommand, AsksForTheDestination)
{
    // With no keys at all the command stops at its first question, so the screen holds the menu
    // alone.
    Machine m("");
    EXPECT_THROW(storage::printMatrixCommand(m.session), ScriptExhausted);
    EXPECT_EQ(m.screen().at(20, 27, 32), "PRINT MATRIX TO PRINTER   ?  (P)");
    EXPECT_EQ(m.screen().at(21, 27, 32), "             TO SCREEN    ?  (S)");
    EXPECT_EQ(m.screen().at(22, 27, 33), "             TO DISK FILE ?  (D) ");
    EXPECT_EQ(m.screen().at(23, 32, 18), "    ENTER P,S OR D");
    EXPECT_EQ(m.screen().row(), 24);
    EXPECT_EQ(m.screen().column(), 1);
}

TEST(PrintMatrixCommand, AnyOtherKeyOrNoFileNameReturnsWithoutOutput)
{
    // The last script chooses the disk and then answers the file name with nothing, which counts
    // as leaving, not as an error. The others are not choices of the menu.
    for (const char* keys : {"X", "{ESC}", "{F1}", "{ENTER}", "D{ENTER}"}) {
        SCOPED_TRACE(keys);
        Machine m(keys);
        // The problem is compared through its file text, which shows a change in whatever the
        // matrix file holds.
        const std::string before = core::writeMatrixFile(m.session.problem);
        storage::printMatrixCommand(m.session);
        EXPECT_EQ(m.machine.console.keysLeft(), 0u);
        EXPECT_EQ(m.screen().at(23, 3, 70), std::string(70, ' '));
        EXPECT_TRUE(m.machine.printer.jobs.empty());
        EXPECT_TRUE(m.directoryEmpty());
        EXPECT_FALSE(m.session.listingChannel);
        EXPECT_EQ(core::writeMatrixFile(m.session.problem), before);
    }
}

TEST(PrintMatrixCommand, ADiskFileHoldsTheListingBeforeTheClosingPrompt)
{
    // Without {ENTER} the script ends inside the file name, so the question and the typed letters
    // are still on row 23.
    Machine asked("Dlist");
    EXPECT_THROW(storage::printMatrixCommand(asked.session), ScriptExhausted);
    EXPECT_EQ(asked.screen().at(23, 27, 38), "DISK FILE NAME TO USE           ? list");

    // A small d chooses the disk as well as a capital one.
    Machine m("dlist.txt{ENTER}");
    EXPECT_THROW(storage::printMatrixCommand(m.session), ScriptExhausted);
    EXPECT_EQ(m.screen().at(23, 3, 24), "TOUCH ANY KEY WHEN READY");
    EXPECT_TRUE(std::filesystem::exists(m.machine.directory() / "list.txt"));  // as typed
    EXPECT_EQ(m.machine.readFile("list.txt"), golden("five_column_listing.txt"));
    // The channel is already released while the prompt waits, so the file is complete even if no
    // key follows.
    EXPECT_FALSE(m.session.listingChannel);

    Machine done("Dlist.txt{ENTER} ");
    storage::printMatrixCommand(done.session);
    EXPECT_EQ(done.machine.console.keysLeft(), 0u);
    EXPECT_EQ(done.screen().text(23), std::string(80, ' '));  // cleared for the menu
}

// The file name is asked on row 23: a long name, or one refused for holding
// two items, keeps to the row, and the listing stops at its closing prompt on
// the very screen a short name leaves, written under the whole name.
TEST(PrintMatrixCommand, ALongFileNameKeepsToItsRowAndIsUsedWhole)
{
    const auto closingScreen = [](const std::string& keys, const std::string& name) {
        Machine m("D" + keys + name + "{ENTER}");
        EXPECT_THROW(storage::printMatrixCommand(m.session), ScriptExhausted);
        EXPECT_EQ(m.machine.readFile(name), golden("five_column_listing.txt"));
        return support::screenDump(m.screen());
    };
    const std::string reference = closingScreen("", "LIST.TXT");
    // A dump row takes 80 characters and a line end, so row 23 starts at 22 * 81. This makes sure
    // the reference really shows the closing prompt before other screens are compared with it.
    ASSERT_EQ(reference.substr(22 * 81, 27), "  TOUCH ANY KEY WHEN READY ");
    for (const std::size_t length : {60U, 250U}) {
        std::string name;
        // Letters are added until only the four of the extension are missing: 56 and ".TXT" make
        // 60, 246 and ".TXT" make 250.
        for (std::size_t i = 0; name.size() + 4 < length; ++i) {
            name += static_cast<char>('A' + i % 26);
        }
        name += ".TXT";
        // The comma splits the answer into two items. The command then asks again, and the name
        // that closingScreen types next is the one used.
        const std::string refused = name.substr(0, 30) + "," + name.substr(30) + "{ENTER}";
        for (const std::string& before : {std::string(), refused}) {
            SCOPED_TRACE(std::to_string(length) + " characters" +
                         (before.empty() ? "" : ", after a refused answer"));
            EXPECT_EQ(closingScreen(before, name), reference);
        }
    }
}

TEST(PrintMatrixCommand, ADiskFailureIsRetriedOrLeftWithEsc)
{
    // The directory NODIR does not exist, so opening the file fails and the command shows its disk
    // message.
    Machine shown("DNODIR/L.TXT{ENTER}");
    EXPECT_THROW(storage::printMatrixCommand(shown.session), ScriptExhausted);
    EXPECT_EQ(shown.screen().at(23, 3, 62),
              "DISK IS WRITE PROTECTED, CHANGE DISKS AND TOUCH ANY KEY       ");

    // The space asks for a retry, which fails again and brings the message back; {ESC} then gives
    // up.
    Machine left("DNODIR/L.TXT{ENTER} {ESC}");
    const std::string before = core::writeMatrixFile(left.session.problem);
    storage::printMatrixCommand(left.session);
    EXPECT_EQ(left.machine.console.keysLeft(), 0u);
    EXPECT_EQ(core::writeMatrixFile(left.session.problem), before);
    EXPECT_FALSE(left.session.listingChannel);
    EXPECT_TRUE(left.directoryEmpty());
    EXPECT_EQ(left.screen().text(23), std::string(80, ' '));

    // The cause is removed while the message shows (before key 11): the retry writes it all.
    Machine retried("DSUB/L.TXT{ENTER}  ");
    // Keys count from 0: D is 0, the nine characters of the name are 1 to 9, {ENTER} is 10 and the
    // first space is 11. That space starts the retry, and the second answers the closing prompt.
    retried.machine.console.onKey(
        11, [&] { std::filesystem::create_directory(retried.machine.directory() / "SUB"); });
    storage::printMatrixCommand(retried.session);
    EXPECT_EQ(retried.machine.console.keysLeft(), 0u);
    EXPECT_EQ(retried.machine.readFile("SUB/L.TXT"), golden("five_column_listing.txt"));
}

TEST(PrintMatrixCommand, TheScreenScrollsTheBlocksUp)
{
    Machine m("S");
    EXPECT_THROW(storage::printMatrixCommand(m.session), ScriptExhausted);
    // 17 lines written from row 24 leave the first at row 7; row 23 holds the prompt.
    EXPECT_EQ(m.screen().text(7),
              padded(kNameLabel + "X1        LONGCOLUMNZ         W          ", 80));
    // The first row follows four lines after the names, so CAP is on row 7 + 4 = 11. The second
    // block starts 8 lines after the first, on row 15, with its CAP on row 19.
    EXPECT_EQ(
        m.screen().text(11),
        padded("CAP            4.000  -100.000     1.000     2.250    -0.500     0.000 ", 80));
    EXPECT_EQ(m.screen().text(15), padded(kNameLabel + "V          ", 80));
    EXPECT_EQ(m.screen().text(19), padded("CAP            4.000  -100.000     3.000 ", 80));
    EXPECT_EQ(m.screen().text(22), std::string(80, ' '));
    EXPECT_EQ(m.screen().at(23, 1, 27), "  TOUCH ANY KEY WHEN READY ");
    EXPECT_FALSE(m.session.listingChannel);
}

TEST(PrintMatrixCommand, ThePrinterGetsOneCondensedJobBrokenAt132)
{
    core::Problem problem = numbered(11, 1);
    // Index 10 is the tenth column, the last of the first block, so C11 keeps its name. A name of
    // ten characters shows exactly where the line breaks.
    problem.entryName[10] = "ABCDEFGHIJ";
    Machine m("P", problem);
    EXPECT_THROW(storage::printMatrixCommand(m.session), ScriptExhausted);
    EXPECT_EQ(m.screen().at(24, 1, 26), "MAKE SURE PRINTER IS READY");
    EXPECT_EQ(m.screen().at(23, 3, 24), "TOUCH ANY KEY WHEN READY");
    ASSERT_EQ(m.machine.printer.jobs.size(), 1u);  // spooled before the prompt

    const std::vector<std::string> lines = splitLines(m.machine.printer.jobs[0]);
    // The names line of ten columns is 34 + 100 + 1 = 135 characters and breaks into 132 and 3;
    // the tenth name starts at 124, so eight of its letters fit. The listing has 2 * 7 + 1 = 15
    // lines, and the break and the control line in front make 17.
    const std::vector<std::size_t> widths = {1,  132, 3,  131, 131, 32, 131, 1, 1,
                                             45, 41,  41, 32,  41,  1,  1,   1};
    ASSERT_EQ(lines.size(), widths.size());
    for (std::size_t i = 0; i < widths.size(); ++i) EXPECT_EQ(lines[i].size(), widths[i]) << i;
    EXPECT_EQ(lines[0], "\x0F");
    EXPECT_EQ(lines[1].substr(124), "ABCDEFGH");
    EXPECT_EQ(lines[2], "IJ ");
    EXPECT_EQ(lines[9], kNameLabel + "C11        ");
}

TEST(PrintMatrixCommand, ARefusedJobSaysWhyAndAsksAgain)
{
    // The failure brings the menu back instead of ending the command, so the script runs out at
    // the second question with the reason still on row 24.
    Machine m("P");
    m.machine.printer.failing = true;
    EXPECT_THROW(storage::printMatrixCommand(m.session), ScriptExhausted);
    EXPECT_EQ(m.screen().at(24, 1, 60),
              "MAKE SURE PRINTER IS READY LISTING FAILED: printer not ready");
    EXPECT_EQ(m.screen().at(20, 27, 32), "PRINT MATRIX TO PRINTER   ?  (P)");
    EXPECT_EQ(m.screen().at(23, 32, 18), "    ENTER P,S OR D");
    EXPECT_TRUE(m.machine.printer.jobs.empty());
    EXPECT_FALSE(m.session.listingChannel);

    Machine left("PX");
    left.machine.printer.failing = true;
    storage::printMatrixCommand(left.session);
    EXPECT_EQ(left.machine.console.keysLeft(), 0u);
    EXPECT_EQ(left.screen().text(24), std::string(80, ' '));
    EXPECT_TRUE(left.machine.printer.jobs.empty());

    Machine fixed("PP ");
    fixed.machine.printer.failing = true;
    // Key 1 is the second P, so the printer recovers between the two attempts. The single job
    // shows that the refused attempt left nothing behind.
    fixed.machine.console.onKey(1, [&] { fixed.machine.printer.failing = false; });
    storage::printMatrixCommand(fixed.session);
    EXPECT_EQ(fixed.machine.console.keysLeft(), 0u);
    EXPECT_EQ(fixed.machine.printer.jobs.size(), 1u);
}

// A sink standing for a listing that an earlier command left open.
// Its close fails with `failure` unless that is empty.
class LeftOpen : public platform::OutputSink {
public:
    // The counter is held by reference because the session owns the sink and may destroy it; the
    // test can still read the count afterwards.
    LeftOpen(int& closes, std::string failure) : closes_(closes), failure_(std::move(failure)) {}
    void write(std::string_view) override {}
    void writeItem(std::string_view) override {}
    void lineEnd() override {}
    void close() override
    {
        // Counting comes before the throw, so a close that fails is counted too.
        ++closes_;
        if (!failure_.empty()) throw platform::IoError(failure_);
    }

private:
    int& closes_;
    std::string failure_;
};

TEST(PrintMatrixCommand, ClosesAListingLeftOpenBeforeAsking)
{
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        Machine m("");
        int closes = 0;
        m.session.listingChannel =
            std::make_unique<LeftOpen>(closes, fails ? "disk full" : std::string());
        EXPECT_THROW(storage::printMatrixCommand(m.session), ScriptExhausted);
        EXPECT_EQ(closes, 1);
        // The channel is emptied even when its close throws, so a failed listing is not closed a
        // second time.
        EXPECT_FALSE(m.session.listingChannel);
        EXPECT_EQ(m.screen().at(24, 28, 25),
                  fails ? "LISTING FAILED: disk full" : std::string(25, ' '));
        EXPECT_EQ(m.screen().at(20, 27, 32), "PRINT MATRIX TO PRINTER   ?  (P)");
    }
}

// The failure message keeps to row 24, cut at its last column, and goes
// whole with the next key.
TEST(PrintMatrixCommand, ALongFailureReasonIsCutAtTheRowsEnd)
{
    // The message starts at column 28 and "LISTING FAILED: " takes 16 characters, so 80 - 27 - 16
    // = 37 characters of the reason fit.
    const std::string reason(60, 'r');
    Machine m("X");
    int closes = 0;
    m.session.listingChannel = std::make_unique<LeftOpen>(closes, reason);
    bool shown = false;
    // The message is gone once the command returns, so it is checked just before key 0 is
    // delivered. The flag proves that these checks ran.
    m.machine.console.onKey(0, [&] {
        shown = true;
        EXPECT_EQ(m.screen().text(24),
                  std::string(27, ' ') + "LISTING FAILED: " + reason.substr(0, 37));
        EXPECT_EQ(m.screen().at(20, 27, 32), "PRINT MATRIX TO PRINTER   ?  (P)");
    });
    storage::printMatrixCommand(m.session);
    EXPECT_TRUE(shown);
    EXPECT_EQ(m.machine.console.keysLeft(), 0u);
    EXPECT_EQ(m.screen().text(24), std::string(80, ' '));
}

}  // namespace
