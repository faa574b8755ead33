/*
 * Checks the reader that turns a DIF spreadsheet file into a problem, and its round trip with the
 * writer. Small builders turn a grid of cells into DIF text in either orientation, and readFrom
 * reads that text over a problem that already holds other values, so leftovers and unwanted
 * changes show. Results are compared through describe, which puts the fields a sheet fills into
 * one text. The tests cover header counts and the size prompt, texts and quotes, numbers, line
 * ends, damaged input and size limits. The last ones exchange files with Gnumeric and LibreOffice.
 */
#include "interchange/dif_reader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/input_items.hpp"
#include "core/limits.hpp"
#include "interchange/dif_writer.hpp"
#include "support/lp_fixtures.hpp"
#include "support/spreadsheet_programs.hpp"

namespace {

using interchange::DifItem;
using interchange::DifOutcome;
using interchange::Orientation;
using interchange::SheetCounts;
using support::csvCells;
using support::Gnumeric;
using support::kEnglishCsv;
using support::LibreOffice;

// A sheet as rows of cells: "=..." is a number cell with that value line
// text, anything else a text cell.
using Grid = std::vector<std::vector<std::string>>;

std::string headerItem(const std::string& topic, const std::string& value)
{
    // A header item is three lines: the topic, a line with type 0 and the value, and a string
    // line, empty here.
    return topic + "\n0," + value + "\n\"\"\n";
}

std::string cellItem(const std::string& cell)
{
    if (!cell.empty() && cell[0] == '=') return "0," + cell.substr(1) + "\nV\n";
    return "1,0\n\"" + cell + "\"\n";
}

int sheetRowsOf(const Grid& sheet)
{
    return static_cast<int>(sheet.size());
}
int sheetColumnsOf(const Grid& sheet)
{
    // The first row sets the width, so the grid must have at least one row.
    return static_cast<int>(sheet.at(0).size());
}

// The tuples of a sheet and the EOD item, as a spreadsheet program writes
// them (LF line ends). A row shorter than the first gives short tuples.
std::string dataOf(const Grid& sheet, Orientation orientation)
{
    // In column order each tuple is a sheet row and the vectors are the sheet columns; row order
    // swaps them. The 9 x 7 diet sheet gives 9 tuples of 7 cells or 7 tuples of 9.
    const bool rowOrder = orientation == Orientation::RowOrder;
    const int tuples = rowOrder ? sheetColumnsOf(sheet) : sheetRowsOf(sheet);
    const int vectors = rowOrder ? sheetRowsOf(sheet) : sheetColumnsOf(sheet);
    std::string out;
    for (int t = 0; t < tuples; ++t) {
        out += "-1,0\nBOT\n";
        for (int k = 0; k < vectors; ++k) {
            const std::vector<std::string>& row = sheet[rowOrder ? k : t];
            const std::size_t column = rowOrder ? t : k;
            // A cell beyond the end of a short row is left out, not written as empty, so the next
            // item in the file moves up into its place.
            if (column < row.size()) out += cellItem(row[column]);
        }
    }
    return out + "-1,0\nEOD\n";
}

std::string headerOnly(long sheetRows, long sheetColumns, Orientation orientation)
{
    // The counts are passed in and not taken from a grid, so a header can announce a size that has
    // no data behind it.
    const bool rowOrder = orientation == Orientation::RowOrder;
    return headerItem("TABLE", "1") +
           headerItem("VECTORS", std::to_string(rowOrder ? sheetRows : sheetColumns)) +
           headerItem("TUPLES", std::to_string(rowOrder ? sheetColumns : sheetRows)) +
           headerItem("DATA", "0");
}

std::string difOf(const Grid& sheet, Orientation orientation)
{
    return headerOnly(sheetRowsOf(sheet), sheetColumnsOf(sheet), orientation) +
           dataOf(sheet, orientation);
}

std::string withCrLf(const std::string& bytes)
{
    std::string out;
    for (char c : bytes) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

Grid blankSheet(long sheetRows, long sheetColumns)
{
    // A count below 1 is raised to 1 before the cast to an unsigned size, where a negative one
    // would become huge.
    return Grid(static_cast<std::size_t>(std::max(sheetRows, 1L)),
                std::vector<std::string>(static_cast<std::size_t>(std::max(sheetColumns, 1L))));
}

// The heading block of a sheet as the reader fills the text block: a number
// cell gives its value indicator.
void takeTextBlock(core::Problem& problem, const Grid& sheet)
{
    // The text block is counted from 1 and the grid from 0. The sheet must have at least 6 rows of
    // 5 cells.
    for (int i = 1; i <= 6; ++i) {
        for (int j = 1; j <= 5; ++j) {
            const std::string& cell = sheet[i - 1][j - 1];
            problem.textCell(i, j) = !cell.empty() && cell[0] == '=' ? "V" : cell;
        }
    }
}

// The sheet of the fixtures' 3-row, 2-column diet problem.
Grid dietSheet()
{
    // Problem columns start at sheet column 6 and problem rows at sheet row 7. A column has its
    // maximum in sheet row 2 above its minimum in row 3, while a row has its minimum in column 3
    // before its maximum in column 4. The iteration limit is in row 4, column 2.
    return {
        {"DIET 3X2", "", "", "", "", "X1", "X2"},
        {"", "", "", "", "MAX", "=100", "=50"},
        {"", "", "", "", "MIN", "=0", "=0"},
        {"ITER", "=50", "", "", "ACT", "", ""},
        {"", "", "", "", "RC", "", ""},
        {"ROW", "ACT", "MIN", "MAX", "DUAL", "", ""},
        {"CAP1", "", "=0", "=10", "", "=1", "=2"},
        {"CAP2", "", "=-5", "=8", "", "=3", "=-1"},
        {"COST", "", "=-1000", "=1000", "", "=-2", "=-3"},
    };
}

core::Problem dietProblem()
{
    // Names are padded to eight characters, as the reader stores them. The bounds are given as
    // minimum, then maximum, and the coefficients row by row.
    core::Problem problem =
        support::makeLp({{"X1      ", 0, 100}, {"X2      ", 0, 50}},
                        {{"CAP1    ", 0, 10}, {"CAP2    ", -5, 8}, {"COST    ", -1000, 1000}},
                        {{1, 2}, {3, -1}, {-2, -3}});
    takeTextBlock(problem, dietSheet());
    problem.iterationLimit = 50;
    return problem;
}

// The fixtures' sheet with empty cells and a text among the coefficients.
core::Problem holesProblem()
{
    core::Problem problem =
        support::makeLp({{"X1      ", 0, 10}, {"X2      ", 0, 10}, {"X3      ", 0, 10}},
                        {{"ROW1    ", 0, 5}, {"ROW2    ", 0, 6}, {"OBJ     ", -100, 100}},
                        {{1, 0, 3}, {0, 5, 0}, {-1, -1, 0}});
    problem.textCell(1, 1) = "HOLES";
    // The iteration limit is a number cell, so its place in the text block holds the indicator V,
    // and the value itself goes to iterationLimit.
    problem.textCell(4, 2) = "V";
    problem.iterationLimit = 50;
    return problem;
}

// The fixtures' sheet of texts with quotes at either end, inside and beside
// a line break, as the cells hold them.
core::Problem quotesProblem()
{
    // LINE TWO" has nine characters and stays whole, because padding only lengthens a name. The
    // break inside the cell has become a blank.
    core::Problem problem =
        support::makeLp({{"SIZE 5\" ", 0, 100}, {"\"TOP\"   ", 0, 50}, {"IN\"OUT  ", 0, 20}},
                        {{"R\"1     ", 0, 10}, {"LINE TWO\"", -5, 8}, {"COST    ", -1000, 1000}},
                        {{1, 2, 1}, {3, -1, 0}, {-2, -3, -1}});
    problem.textCell(1, 1) = "PIPES \"A\"";
    problem.textCell(4, 2) = "V";
    problem.iterationLimit = 50;
    return problem;
}

// The fixture's sheet of fractions, which LibreOffice in a German locale
// writes with decimal commas.
core::Problem decimalCommaProblem()
{
    core::Problem problem = support::makeLp(
        {{"X1      ", -2.5f, 2.5f}, {"X2      ", -0.5f, 0.5f}, {"X3      ", 0, 1.5e25f}},
        {{"R1      ", -0.25f, 0.25f}, {"R2      ", -1000.75f, 1000}},
        {{1.5e-7f, -1.5f, 3}, {0.125f, 1.5e-20f, -3.75f}});
    // Only the 6 x 5 heading block is needed here, as takeTextBlock looks at nothing beyond it.
    takeTextBlock(problem, {
                               {"DECIMALS", "", "", "", ""},
                               {"", "", "", "", "MAX"},
                               {"", "", "", "", "MIN"},
                               {"ITER", "=50", "", "", "ACT"},
                               {"", "", "", "", "RC"},
                               {"ROW", "ACT", "MIN", "MAX", "DUAL"},
                           });
    problem.iterationLimit = 50;
    return problem;
}

// What a reader was holding before: every field the sheet fills has a value.
core::Problem previousProblem()
{
    core::Problem problem = support::makeLp({{"OLD1", 1, 2}, {"OLD2", 3, 4}},
                                            {{"ROWA", 5, 6}, {"ROWB", 7, 8}, {"ROWC", 9, 10}},
                                            {{11, 12}, {13, 14}, {15, 16}});
    // Each text cell gets a value so that a cell the reader failed to replace or clear stands out
    // in the comparison.
    for (int i = 1; i <= 6; ++i) {
        for (int j = 1; j <= 5; ++j) problem.textCell(i, j) = "OLD";
    }
    problem.iterationLimit = 99;
    return problem;
}

// The fields a sheet fills, as one comparable text.
std::string describe(const core::Problem& problem)
{
    std::ostringstream out;
    // Seven digits are about what a float holds, so differences in the last bits of a converted
    // number do not count. Activities and reduced costs are not part of the text and so are not
    // compared.
    out.precision(7);
    out << problem.rowCount << " rows, " << problem.columnCount << " columns\n";
    for (int k = 1; k <= problem.entryCount(); ++k) {
        out << "[" << problem.entryName[k] << "] " << problem.entryMinimum[k] << " "
            << problem.entryMaximum[k] << "\n";
    }
    for (int n = 1; n <= problem.coefficientCount(); ++n) out << problem.coefficient[n] << " ";
    out << "\n";
    for (int i = 1; i <= 6; ++i) {
        for (int j = 1; j <= 5; ++j) out << "[" << problem.textCell(i, j) << "]";
        out << "\n";
    }
    out << "limit " << problem.iterationLimit << "\n";
    return out.str();
}

std::string fileText(const std::filesystem::path& path)
{
    // Binary mode keeps the line ends as they are in the file. A file that cannot be opened gives
    // an empty text, and the comparison that uses it then fails.
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::filesystem::path dataFile(const std::string& name)
{
    return std::filesystem::path(ORVANTIS_TEST_DATA) / "dif" / name;
}

std::string fixture(const std::string& name)
{
    return fileText(dataFile(name));
}

// A size prompt that must not be asked.
SheetCounts noPrompt()
{
    // ADD_FAILURE marks the test as failed but does not stop it, so the reader still needs counts
    // to go on with.
    ADD_FAILURE() << "the size prompt was asked";
    return {};
}

struct Read {
    interchange::DifReading reading;
    core::Problem problem;
    int prompts = 0;
};

// Answers of {-1, -1} mean that the size prompt must not come up; counts from 0 on are what the
// prompt returns.
Read readFrom(const std::string& bytes, Orientation orientation, SheetCounts answers = {-1, -1})
{
    Read read;
    // The problem starts out full of other values, which shows both what a reading replaces and
    // what a refused file must leave alone.
    read.problem = previousProblem();
    const bool promptExpected = answers.vectors >= 0;
    read.reading = interchange::readDif(
        bytes, orientation,
        [&] {
            ++read.prompts;
            return promptExpected ? answers : noPrompt();
        },
        read.problem);
    return read;
}

TEST(DifReader, ReadsTheSheetLayoutInBothOrientations)
{
    struct Case {
        const char* label;
        std::string bytes;
        Orientation orientation;
    };
    // The same nine by seven sheet in each form, so a single expected problem serves all the
    // cases.
    const Case cases[] = {
        {"column order", difOf(dietSheet(), Orientation::ColumnOrder), Orientation::ColumnOrder},
        {"row order", difOf(dietSheet(), Orientation::RowOrder), Orientation::RowOrder},
        {"CR LF line ends", withCrLf(difOf(dietSheet(), Orientation::RowOrder)),
         Orientation::RowOrder},
        {"gnumeric", fixture("gnumeric-p3x2.DIF"), Orientation::ColumnOrder},
        {"libreoffice", fixture("libreoffice-p3x2.DIF"), Orientation::ColumnOrder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Read read = readFrom(c.bytes, c.orientation);
        EXPECT_EQ(read.reading.outcome, DifOutcome::Complete);
        EXPECT_EQ(describe(read.problem), describe(dietProblem()));
    }
}

TEST(DifReader, EmptyCellsAndTextsInNumberPositionsGiveZero)
{
    const core::Problem holes = holesProblem();
    // Both programs' files must give the same problem, with 0 wherever a cell is empty or holds a
    // text in a number's place.
    for (const char* file : {"gnumeric-holes.DIF", "libreoffice-holes.DIF"}) {
        SCOPED_TRACE(file);
        const Read read = readFrom(fixture(file), Orientation::ColumnOrder);
        EXPECT_EQ(read.reading.outcome, DifOutcome::Complete);
        EXPECT_EQ(describe(read.problem), describe(holes));
    }
}

TEST(DifReader, SkipsOtherTopicsAndAsksForBothCountsWhenOneIsMissing)
{
    const std::string data = dataOf(dietSheet(), Orientation::ColumnOrder);
    const std::string table = headerItem("TABLE", "1");
    const std::string dataTopic = headerItem("DATA", "0");
    struct Case {
        const char* label;
        std::string header;
        Orientation orientation;
        SheetCounts answers;  // {-1, -1}: no prompt
        std::string data;
    };
    // Topics match in capitals only, so the item "vectors" with 99 does not replace 7. When
    // VECTORS is absent or 0, the TUPLES count of 12 is dropped too and both counts come from the
    // prompt, vectors first: {7, 9} in column order, {9, 7} in row order. Counts are rounded, so
    // 6.5 and 8.7 give 7 and 9.
    const Case cases[] = {
        {"other topics anywhere",
         headerItem("LABEL", "1") + table + headerItem("VECTORS", "7") + headerItem("SIZE", "3") +
             headerItem("TUPLES", "9") + headerItem("vectors", "99") + dataTopic,
         Orientation::ColumnOrder,
         {-1, -1},
         data},
        {"no VECTORS",
         table + headerItem("TUPLES", "12") + dataTopic,
         Orientation::ColumnOrder,
         {7, 9},
         data},
        {"VECTORS 0",
         table + headerItem("VECTORS", "0") + headerItem("TUPLES", "12") + dataTopic,
         Orientation::ColumnOrder,
         {7, 9},
         data},
        {"no counts, row order",
         table + dataTopic,
         Orientation::RowOrder,
         {9, 7},
         dataOf(dietSheet(), Orientation::RowOrder)},
        {"counts rounded",
         table + headerItem("VECTORS", "6.5") + headerItem("TUPLES", "8.7") + dataTopic,
         Orientation::ColumnOrder,
         {-1, -1},
         data},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Read read = readFrom(c.header + c.data, c.orientation, c.answers);
        // One call of the prompt returns both counts, so it must come up once or not at all.
        EXPECT_EQ(read.prompts, c.answers.vectors >= 0 ? 1 : 0);
        EXPECT_EQ(read.reading.outcome, DifOutcome::Complete);
        EXPECT_EQ(describe(read.problem), describe(dietProblem()));
    }
}

TEST(DifReader, NameAndNumberPositionsTakeWhatTheirCellGives)
{
    // Grid indexes start at 0: sheet[0][5] is the first column's name, sheet[6][0] the first
    // row's, and sheet[3][1] the iteration limit.
    Grid sheet = dietSheet();
    sheet[0][5] = "=12";   // a number as a column name
    sheet[6][0] = "  AB";  // leading blanks
    sheet[7][0] = "";      // an empty name
    sheet[8][0] = "A LONG ROW NAME";
    sheet[6][5] = "n/a";    // a text as a coefficient
    sheet[1][6] = "lots";   // a text as a maximum
    sheet[3][1] = "FIFTY";  // a text where the iteration limit stands
    core::Problem expected = dietProblem();
    // A number cell gives a name position its indicator V, padded like other names, because names
    // take the cell's string line.
    expected.entryName[1] = "V       ";
    expected.entryName[3] = "AB      ";
    expected.entryName[4] = "        ";
    // A name longer than eight characters is kept in full.
    expected.entryName[5] = "A LONG ROW NAME";
    expected.coefficient[1] = 0;
    expected.entryMaximum[2] = 0;
    expected.textCell(4, 2) = "FIFTY";
    // The text stays in cell (4, 2), but a text has no value, so the limit is 0.
    expected.iterationLimit = 0;

    const Read read = readFrom(difOf(sheet, Orientation::ColumnOrder), Orientation::ColumnOrder);
    EXPECT_EQ(read.reading.outcome, DifOutcome::Complete);
    EXPECT_EQ(describe(read.problem), describe(expected));
}

TEST(DifReader, ReadsTheFormsRealSpreadsheetProgramsWrite)
{
    // LF line ends throughout, a quoted name across a line end, doubled quotes,
    // lower-case and three-digit exponents, leading zeros, and the values of
    // formatted and logical cells.
    const std::string bytes =
        "TABLE\n0,1\n\"GNUMERIC\"\nVECTORS\n0,7\n\"\"\nTUPLES\n0,7\n\"\"\nDATA\n0,0\n\"\"\n"
        "-1,0\nBOT\n1,0\n\"T\"\n1,0\n\"\"\n1,0\n\"\"\n1,0\n\"\"\n1,0\n\"\"\n"
        "1,0\n\"X\nONE\"\n1,0\n\"Q\"\"X\"\n"
        "-1,0\nBOT\n1,0\n\"\"\n1,0\n\"\"\n1,0\n\"\"\n1,0\n\"\"\n1,0\n\"\"\n0,1e+07\nV\n0,1E+"
        "030\nV\n"
        "-1,0\nBOT\n1,0\n\"\"\n1,0\n\"\"\n1,0\n\"\"\n1,0\n\"\"\n1,0\n\"\"\n0,0.5\nV\n0,-2.5D-1\nV\n"
        "-1,0\nBOT\n1,0\n\"\"\n0,12.6\nV\n1,0\n\"\"\n1,0\n\"\"\n1,0\n\"\"\n1,0\n\"\"\n1,0\n\"\"\n"
        "-1,0\nBOT\n1,0\n\"\"\n1,0\n\"\"\n1,0\n\"\"\n1,0\n\"\"\n1,0\n\"\"\n1,0\n\"\"\n1,0\n\"\"\n"
        "-1,0\nBOT\n1,0\n\"\"\n1,0\n\"\"\n1,0\n\"\"\n1,0\n\"\"\n1,0\n\"\"\n1,0\n\"\"\n1,0\n\"\"\n"
        "-1,0\nBOT\n1,0\n\"OBJ\"\n1,0\n\"\"\n0,50%\nV\n0,2024-01-05\nV\n1,0\n\"\"\n0,TRUE\nV\n"
        "0,007\nV\n-1,0\nEOD\n";
    // 7 vectors and 7 tuples leave 2 columns and 1 row. A number is taken from the start of its
    // value: 50% gives 50, 2024-01-05 gives 2024, TRUE gives 0 and 007 gives 7. The D in -2.5D-1
    // counts as an exponent and gives -0.25.
    core::Problem expected =
        support::makeLp({{"X ONE   ", 0.5f, 1e7f}, {"Q\"X     ", -0.25f, 1e30f}},
                        {{"OBJ     ", 50, 2024}}, {{0, 7}});
    expected.textCell(1, 1) = "T";
    expected.textCell(4, 2) = "V";
    // The limit cell holds 12.6, which is rounded to 13.
    expected.iterationLimit = 13;

    const Read read = readFrom(bytes, Orientation::ColumnOrder);
    EXPECT_EQ(read.reading.outcome, DifOutcome::Complete);
    EXPECT_EQ(describe(read.problem), describe(expected));
}

TEST(DifReader, FilesOfBothProgramsReadAsTheirCellsHoldThem)
{
    struct Case {
        const char* file;
        core::Problem problem;
    };
    const Case cases[] = {
        {"gnumeric-quotes.DIF", quotesProblem()},
        {"libreoffice-quotes.DIF", quotesProblem()},
        {"libreoffice-decimal-comma.DIF", decimalCommaProblem()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Read read = readFrom(fixture(c.file), Orientation::ColumnOrder);
        EXPECT_EQ(read.reading.outcome, DifOutcome::Complete);
        // A complete reading reports no bad item, so the field keeps its default value.
        EXPECT_EQ(read.reading.badItem, DifItem{});
        EXPECT_EQ(describe(read.problem), describe(c.problem));
    }
}

// The diet sheet with the string line of its title replaced.
std::string withTitle(const std::string& stringLine)
{
    std::string bytes = difOf(dietSheet(), Orientation::ColumnOrder);
    // 10 is the length of the title with both of its quotes. The new line must bring its own
    // quotes, which lets a case leave them out.
    return bytes.replace(bytes.find("\"DIET 3X2\""), 10, stringLine);
}

TEST(DifReader, AStringLineHoldsOneTextUpToItsLastQuote)
{
    struct Case {
        const char* line;
        const char* text;
    };
    // The outer quotes come off first, then each pair of quotes inside becomes one, and a single
    // quote stays. So three quotes in a row and four both give one quote. Blanks outside the
    // quotes are dropped and those inside are kept; a line without quotes is trimmed at both ends.
    const Case cases[] = {
        {R"("SIZE 5""")", "SIZE 5\""},  // LibreOffice doubles a quote inside
        {R"("SIZE 5"")", "SIZE 5\""},   // Gnumeric writes it as it is
        {R"("""TOP""")", "\"TOP\""},
        {R"(""TOP"")", "\"TOP\""},
        {R"("IN""OUT")", "IN\"OUT"},
        {R"("IN"OUT")", "IN\"OUT"},
        {R"("PIPES "A"")", "PIPES \"A\""},
        {R"("""")", "\""},
        {R"(""")", "\""},
        {R"("")", ""},
        {R"(  " A,B "  )", " A,B "},
        {"  PLAIN TEXT  ", "PLAIN TEXT"},
        {"", ""},
        // A line break inside a text: up to the last quote of the next line
        // that holds one.
        {"\"LINE\nTWO\"\"\"", "LINE TWO\""},
        {"\"LINE\nTWO\"\"", "LINE TWO\""},
        {"\"ONE\nTWO\nTHREE\"", "ONE TWO THREE"},
        {"\"\nX\"", " X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        core::Problem expected = dietProblem();
        expected.textCell(1, 1) = c.text;
        // A line break inside a text must turn into one blank with either line end, never into
        // two.
        for (bool crLf : {false, true}) {
            SCOPED_TRACE(crLf ? "CR LF" : "LF");
            const std::string bytes = withTitle(c.line);
            const Read read = readFrom(crLf ? withCrLf(bytes) : bytes, Orientation::ColumnOrder);
            EXPECT_EQ(read.reading.outcome, DifOutcome::Complete);
            EXPECT_EQ(describe(read.problem), describe(expected));
        }
    }
}

TEST(DifReader, AQuoteThatIsNeverClosedEndsTheReadingAtTheEndOfTheFile)
{
    const std::string whole = difOf(dietSheet(), Orientation::ColumnOrder);
    // The file is cut at the first row's name, which opens a quote that no later line closes.
    const std::string cut = whole.substr(0, whole.find("\"CAP1\"")) + "\"CAP1\n-1,0\n";
    const Read read = readFrom(cut, Orientation::ColumnOrder);
    EXPECT_EQ(read.reading.outcome, DifOutcome::StoppedAtBadItem);
    // Type 1 shows that the text itself is the bad item. Its name field is then blank, not the
    // ROWA that the earlier problem had there.
    EXPECT_EQ(read.reading.badItem.type, 1);
    EXPECT_EQ(read.problem.entryName[3], "        ");
}

// The bytes with every LF replaced by another line end, and a byte-order mark
// in front where asked.
std::string withLineEnds(const std::string& bytes, const std::string& lineEnd, bool byteOrderMark)
{
    // The three bytes are the UTF-8 byte-order mark, which stands before the first topic.
    std::string out = byteOrderMark ? "\xEF\xBB\xBF" : "";
    for (char c : bytes) out += c == '\n' ? lineEnd : std::string(1, c);
    return out;
}

TEST(DifReader, ReadsTheSameSheetWhateverItsLineEndsAndByteOrderMark)
{
    // The files of both programs, and a sheet whose title is an empty string
    // line, where an extra line end would read as an extra item.
    const std::string files[] = {
        fixture("gnumeric-p3x2.DIF"),   fixture("libreoffice-p3x2.DIF"),
        fixture("gnumeric-holes.DIF"),  fixture("libreoffice-holes.DIF"),
        fixture("gnumeric-quotes.DIF"), fixture("libreoffice-quotes.DIF"),
        fixture("libreoffice-decimal-comma.DIF"), withTitle(""),
    };
    // Each file is first read as it stands, and that result is the measure for the eight variants,
    // two for each line end.
    for (const std::string& file : files) {
        const Read asWritten = readFrom(file, Orientation::ColumnOrder);
        ASSERT_EQ(asWritten.reading.outcome, DifOutcome::Complete);
        // CR CR LF has to count as one line end; read as two, it would add an empty line and put
        // the items after it out of step.
        for (const char* lineEnd : {"\n", "\r\n", "\r", "\r\r\n"}) {
            for (bool byteOrderMark : {false, true}) {
                SCOPED_TRACE(testing::PrintToString(std::string(lineEnd)) +
                             (byteOrderMark ? " with a byte-order mark" : ""));
                const Read read = readFrom(withLineEnds(file, lineEnd, byteOrderMark),
                                           Orientation::ColumnOrder);
                EXPECT_EQ(read.reading.outcome, DifOutcome::Complete);
                EXPECT_EQ(describe(read.problem), describe(asWritten.problem));
            }
        }
    }
}

TEST(DifReader, ANulByteMakesItsItemBadAndTheFileDamagedSoNothingIsStored)
{
    using namespace std::string_literals;
    const std::string whole = difOf(dietSheet(), Orientation::ColumnOrder);
    // Replaces the last match, so "BOT\n" hits the tuple of the final sheet row, when nearly all
    // cells have been read. That makes the check for an untouched problem a strict one.
    const auto with = [&whole](const std::string& from, const std::string& to) {
        std::string bytes = whole;
        return bytes.replace(bytes.rfind(from), from.size(), to);
    };
    struct Case {
        const char* label;
        std::string bytes;
        DifItem badItem;  // its text up to the NUL
    };
    // The s suffix makes std::string literals, which keep the NUL and what follows it; a plain
    // literal would end at the NUL. The reported item holds the text before the NUL, and a line
    // break read by then shows as a blank, as in "CAP ".
    const Case cases[] = {
        {"in a text", with("\"DIET 3X2\"", "\"DIET\0 3X2\""s), {1, 0, "DIET"}},
        {"in a text's second line", with("\"CAP1\"", "\"CAP\n\0\"1"s), {1, 0, "CAP "}},
        {"after a number", with("0,100\nV", "0,100\0\nV"s), {0, 100, "V"}},
        {"in a value indicator", with("0,100\nV", "0,100\nV\0"s), {0, 100, "V"}},
        {"in the last cell", with("0,-3\nV", "0,-3\nV\0"s), {0, -3, "V"}},
        {"in a BOT item", with("BOT\n", "B\0OT\n"s), {-1, 0, "B"}},
        {"in a header topic", with("VECTORS", "VECTORS\0"s), {0, 0, "VECTORS"}},
        {"in a header value line", with("0,7\n", "0,7\0\n"s), {0, 7, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Makes sure that the replacement really put a NUL into the bytes.
        ASSERT_NE(c.bytes, whole);
        const Read read = readFrom(c.bytes, Orientation::ColumnOrder);
        EXPECT_EQ(read.reading.outcome, DifOutcome::Damaged);
        EXPECT_EQ(read.reading.badItem, c.badItem);
        // Not even the cells before the bad item are kept.
        EXPECT_EQ(describe(read.problem), describe(previousProblem()));
    }
    // The reader stops after the last tuple: what follows is not read.
    EXPECT_EQ(readFrom(with("-1,0\nEOD\n", "-1,0\nEOD\0\n"s), Orientation::ColumnOrder)
                  .reading.outcome,
              DifOutcome::Complete);
}

TEST(DifReader, EveryTextIsCutToTheLimit)
{
    const std::size_t limit = core::kFileTextLimit;
    const std::string huge(1 << 20, 'T');
    struct Case {
        const char* label;
        std::string line;  // the string line of the title
        std::string text;
    };
    // The cut is made after doubled quotes are joined: 4 x limit quotes inside make 2 x limit, of
    // which limit remain. After the letter A, 2 x limit quotes make limit, so one is lost. The
    // case with 1000 line ends expects only blanks, which holds while the limit is at most 1000.
    const Case cases[] = {
        {"quoted", "\"" + huge + "\"", huge.substr(0, limit)},
        {"plain", huge, huge.substr(0, limit)},
        {"at the limit", "\"" + huge.substr(0, limit) + "\"", huge.substr(0, limit)},
        {"doubled quotes", "\"" + std::string(4 * limit, '"') + "\"", std::string(limit, '"')},
        {"doubled quotes after one letter", "\"A" + std::string(2 * limit, '"') + "\"",
         "A" + std::string(limit - 1, '"')},
        {"over many lines", "\"" + std::string(1000, '\n') + "X\"", std::string(limit, ' ')},
        {"over a long run of bare CRs", "\"" + std::string(1 << 20, '\r') + "X\"",
         std::string(limit, ' ')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Read read = readFrom(withTitle(c.line), Orientation::ColumnOrder);
        EXPECT_EQ(read.reading.outcome, DifOutcome::Complete);
        EXPECT_EQ(read.problem.textCell(1, 1), c.text);
        EXPECT_EQ(read.problem.entryName[1], "X1      ");  // the items after it are in step
    }

    // A name, and a text whose quote never closes, cut the same way.
    std::string longName = difOf(dietSheet(), Orientation::ColumnOrder);
    // 4 is the length of X1 with its two quotes.
    longName.replace(longName.find("\"X1\""), 4, "\"" + huge + "\"");
    EXPECT_EQ(readFrom(longName, Orientation::ColumnOrder).problem.entryName[1],
              huge.substr(0, limit));
    const std::string sheet = withTitle("");
    // The 8 characters of "BOT\n1,0\n" are kept, so the cut comes just where the string line of
    // the first cell begins. The long text that follows opens a quote and never closes it.
    const std::string cutInTitle = sheet.substr(0, sheet.find("BOT\n1,0\n") + 8) + "\"" + huge +
                                   "\nON\nAND ON\n";
    const Read unclosed = readFrom(cutInTitle, Orientation::ColumnOrder);
    EXPECT_EQ(unclosed.reading.outcome, DifOutcome::StoppedAtBadItem);
    // The bad item's text is cut to the limit too, though the reader had to go on to the end of
    // the file to look for the closing quote.
    EXPECT_EQ(unclosed.reading.badItem.text.size(), limit);
}

// The diet sheet with the value line of column X1's maximum replaced.
std::string withFirstMaximum(const std::string& valueLine)
{
    std::string bytes = difOf(dietSheet(), Orientation::ColumnOrder);
    // The search includes the line end and the V, so only a whole value line of 100 matches, not
    // the start of 1000. The 5 characters replaced are the value line alone.
    return bytes.replace(bytes.find("0,100\nV"), 5, valueLine);
}

TEST(DifReader, AValueLineWithADecimalCommaReadsAsOneNumber)
{
    struct Case {
        const char* line;
        float value;
    };
    // The first comma parts the type from the value, and a second one is the decimal mark: 0,-2,5
    // is type 0 with -2.5. An exponent may follow the decimals, so 1,5E-07 gives 1.5e-7 and 2,5D1
    // gives 25.
    const Case cases[] = {
        {"0,-2,5", -2.5f},
        {"0,2,5", 2.5f},
        {"0,0,5", 0.5f},
        {"0,-0,5", -0.5f},  // the sign of the whole part is the number's
        {"0,-0,25", -0.25f},
        {"0,+3,5", 3.5f},
        {"0,1000,75", 1000.75f},
        {"0,0,00000015", 1.5e-7f},
        {"0,1,5E-07", 1.5e-7f},
        {"0,1,5E-020", 1.5e-20f},
        {"0,-1,25e+25", -1.25e25f},
        {"0,2,5D1", 25},
        // Without a second comma, as before.
        {"0,3", 3},
        {"0,-3", -3},
        {"0,1.5", 1.5f},
        {"0,-.5", -0.5f},
        {"0,50%", 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        core::Problem expected = dietProblem();
        expected.entryMaximum[1] = c.value;
        const Read read = readFrom(withFirstMaximum(c.line), Orientation::ColumnOrder);
        EXPECT_EQ(read.reading.outcome, DifOutcome::Complete);
        EXPECT_EQ(read.problem.entryMaximum[1], c.value);
        EXPECT_EQ(describe(read.problem), describe(expected));
    }
}

TEST(DifReader, AValueLineThatIsNotOneNumberIsABadItem)
{
    struct Case {
        const char* line;
        float reported;  // the number the report shows: what leads the line
    };
    // A decimal comma needs digits before and after it and nothing else behind them but a full
    // exponent. So "5,", "1,5x" and "1,5E" are bad, and so is a number that already has a point or
    // an exponent before the comma. The report shows what comes before the second comma: 1E3,5
    // gives 1000.
    const Case cases[] = {
        {"0,5,", 5},       {"0,,5", 0},       {"0,1,x", 1},   {"0,1,5x", 1},
        {"0,1,5E", 1},     {"0,1,-5", 1},     {"0,1,5,0", 1}, {"0,1,5E-07,1", 1},
        {"0,1.5,5", 1.5f}, {"0,1E3,5", 1000}, {"0,-,5", 0},   {"0,x,5", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Read cell = readFrom(withFirstMaximum(c.line), Orientation::ColumnOrder);
        EXPECT_EQ(cell.reading.outcome, DifOutcome::StoppedAtBadItem);
        // The string line is read along with the bad value line, so the reported item still has
        // its V.
        EXPECT_EQ(cell.reading.badItem, (DifItem{0, c.reported, "V"}));
        EXPECT_EQ(cell.problem.rowCount, 3);
        EXPECT_EQ(cell.problem.entryName[1], "X1      ");  // placed before the bad item
        EXPECT_EQ(cell.problem.entryMaximum[1], 0);        // the bad item is not placed
        EXPECT_EQ(cell.problem.entryMaximum[2], 0);        // nor anything after it

        std::string header = difOf(dietSheet(), Orientation::ColumnOrder);
        // The same line is now put in the header, where 12 characters cover the topic and its
        // value line. A bad count leaves the problem untouched, while a bad cell leaves it partly
        // filled.
        header.replace(header.find("VECTORS\n0,7\n"), 12, std::string("VECTORS\n") + c.line + "\n");
        const Read counts = readFrom(header, Orientation::ColumnOrder);
        EXPECT_EQ(counts.reading.outcome, DifOutcome::BadHeader);
        EXPECT_EQ(counts.reading.badItem, (DifItem{0, c.reported, ""}));
        EXPECT_EQ(describe(counts.problem), describe(previousProblem()));
    }
}

TEST(DifReader, ABadItemStopsTheReadingAndLeavesNothingOfThePreviousProblem)
{
    // The first problem row (sheet row 7) lacks its last cell.
    Grid shortTuple = dietSheet();
    // Without its last cell the tuple ends early, and the reader meets the next BOT item where it
    // wants a cell.
    shortTuple[6].pop_back();
    core::Problem reached = dietProblem();
    // With 3 rows, column 2 starts at index 4, so this is the coefficient that the missing cell
    // would have given.
    reached.coefficient[4] = 0;  // column 2 of row 1, never read
    for (int k : {4, 5}) {
        reached.entryName[k] = "        ";
        reached.entryMinimum[k] = 0;
        reached.entryMaximum[k] = 0;
    }
    // The coefficients of rows 2 and 3 in both columns. Only index 1, read before the stop, keeps
    // its value.
    for (int n : {2, 3, 5, 6}) reached.coefficient[n] = 0;

    const std::string whole = difOf(dietSheet(), Orientation::ColumnOrder);
    const std::string cutAfterRow7 = whole.substr(0, whole.find("-1,0\nBOT\n1,0\n\"CAP2\""));
    std::string typeTwo = difOf(dietSheet(), Orientation::ColumnOrder);
    typeTwo.replace(typeTwo.find("0,-5\nV"), 6, "2,-5\nV");
    std::string valueWithoutNumbers = whole;
    // With its two lines swapped, V is taken as the value line and gives type 0 and value 0, and
    // "0,-5" becomes the string line. The report shows just that.
    valueWithoutNumbers.replace(valueWithoutNumbers.find("0,-5\nV"), 6, "V\n0,-5");

    struct Case {
        const char* label;
        std::string bytes;
        DifItem badItem;
        const core::Problem* reached = nullptr;  // the whole problem, where the case checks it
    };
    // Where the file simply ends there is no item to report, so the bad item keeps its default.
    const Case cases[] = {
        {"short tuple", difOf(shortTuple, Orientation::ColumnOrder), {-1, 0, "BOT"}, &reached},
        {"file ends early", cutAfterRow7, {}},
        {"cell of type 2", typeTwo, {2, -5, "V"}},
        {"value line without numbers", valueWithoutNumbers, {0, 0, "0,-5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Read read = readFrom(c.bytes, Orientation::ColumnOrder);
        EXPECT_EQ(read.reading.outcome, DifOutcome::StoppedAtBadItem);
        EXPECT_EQ(read.reading.badItem, c.badItem);
        if (c.reached) {
            EXPECT_EQ(describe(read.problem), describe(*c.reached));
        }
        EXPECT_EQ(read.problem.rowCount, 3);
        // Sheet row 2 comes before each of these stops, so its bounds are stored. Entry 5 is never
        // reached and must be blank, not left as ROWC.
        EXPECT_EQ(read.problem.entryMaximum[2], 50);
        EXPECT_EQ(read.problem.entryName[5], "        ");
    }
}

TEST(DifReader, AHeaderThatEndsOrBreaksLeavesTheProblemUntouched)
{
    // The second header ends before its last string line. In the third, the open quote runs on to
    // the quotes of the DATA item and swallows it, so no DATA topic is found. In the fourth, TABLE
    // has no value line and the next topic is taken for one.
    const std::string cases[] = {
        "",
        "TABLE\n0,1\n\"\"\nVECTORS\n0,7\n",
        "TABLE\n0,1\n\"\"\nVECTORS\n0,7\n\"\"\nTUPLES\n0,9\n\"unclosed\nDATA\n0,0\n\"\"\n",
        "TABLE\nVECTORS\n0,7\n\"\"\nDATA\n0,0\n\"\"\n",
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes);
        const Read read = readFrom(bytes, Orientation::ColumnOrder);
        EXPECT_EQ(read.reading.outcome, DifOutcome::BadHeader);
        EXPECT_EQ(describe(read.problem), describe(previousProblem()));
    }
}

TEST(DifReader, RefusesSheetsThatDoNotFitBeforeStoringAnything)
{
    struct Case {
        long rows;
        long columns;
        DifOutcome outcome;
    };
    // The sizes are those of the problem, and the headings add 6 sheet rows and 5 sheet columns.
    // -1 rows therefore means 5 sheet rows, one too few for the headings. 1 x 239 makes 240
    // entries and is the widest single row that fits.
    const Case cases[] = {
        {0, 0, DifOutcome::Complete},
        {1, 250, DifOutcome::TooManyEntries},         // 251: over the solve's limit
        {100, 121, DifOutcome::TooManyCoefficients},  // 12,100 with 221 entries
        {1, 240, DifOutcome::TooManyEntries},         // 241: over the record's capacity
        {1, 239, DifOutcome::Complete},
        {101, 100, DifOutcome::TooManyCoefficients},  // 10,100 with 201 entries
        {100, 100, DifOutcome::Complete},
        {-1, 3, DifOutcome::TooFewHeadings},
        {2, -2, DifOutcome::TooFewHeadings},
    };
    for (Orientation orientation : {Orientation::ColumnOrder, Orientation::RowOrder}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.rows << " x " << c.columns);
            const Grid sheet = blankSheet(c.rows + 6, c.columns + 5);
            // A refused size comes with a header and no cells, so the refusal has to follow from
            // the counts alone; a reader that went on to the data would report a bad item.
            const std::string bytes = c.outcome == DifOutcome::Complete
                                          ? difOf(sheet, orientation)
                                          : headerOnly(c.rows + 6, c.columns + 5, orientation);
            const Read read = readFrom(bytes, orientation);
            EXPECT_EQ(read.reading.outcome, c.outcome);
            if (c.outcome == DifOutcome::Complete) {
                EXPECT_EQ(read.problem.rowCount, c.rows);
                EXPECT_EQ(read.problem.columnCount, c.columns);
            } else {
                EXPECT_EQ(describe(read.problem), describe(previousProblem()));
            }
        }
    }
}

TEST(DifReader, TheSizePromptsAnswersAreCheckedLikeTheHeadersCounts)
{
    // In column order 300 vectors are sheet columns and 10 tuples are sheet rows, which makes 295
    // columns and 4 rows, 299 entries in all.
    const Read tooBig = readFrom("DATA\n0,0\n\"\"\n", Orientation::ColumnOrder, {300, 10});
    EXPECT_EQ(tooBig.reading.outcome, DifOutcome::TooManyEntries);
    // Zero from the prompt is not asked for again as a missing count; it is refused as too few
    // sheet rows and columns for the headings.
    const Read zero = readFrom("DATA\n0,0\n\"\"\n", Orientation::ColumnOrder, {0, 0});
    EXPECT_EQ(zero.reading.outcome, DifOutcome::TooFewHeadings);
    EXPECT_EQ(describe(zero.problem), describe(previousProblem()));
}

TEST(DifReader, ASheetOfHeadingsAloneGivesAnEmptyProblem)
{
    // Six sheet rows and five sheet columns are used up by the headings, so 0 rows and 0 columns
    // remain.
    Grid sheet = blankSheet(6, 5);
    sheet[0][0] = "TITLE";
    sheet[3][1] = "=40";
    const Read read = readFrom(difOf(sheet, Orientation::RowOrder), Orientation::RowOrder);
    EXPECT_EQ(read.reading.outcome, DifOutcome::Complete);
    core::Problem expected;
    expected.textCell(1, 1) = "TITLE";
    expected.textCell(4, 2) = "V";
    expected.iterationLimit = 40;
    EXPECT_EQ(describe(read.problem), describe(expected));
}

TEST(DifReader, TidiesNames)
{
    struct Case {
        const char* name;
        const char* tidied;
    };
    // Leading blanks are removed and the name is filled up again at the end, to eight characters
    // or to the length it had: " NINE CHAR" keeps its ten. A name of blanks alone gives eight
    // blanks, whatever its length.
    const Case cases[] = {
        {"  AB", "AB      "},         {"", "        "},    {"    ", "        "},
        {"          ", "        "},   {"X1", "X1      "},  {"EIGHTCHR", "EIGHTCHR"},
        {" NINE CHAR", "NINE CHAR "}, {"A B", "A B     "},
    };
    for (const Case& c : cases) EXPECT_EQ(interchange::tidiedName(c.name), c.tidied) << c.name;
}

TEST(DifReader, CountsFromOutsideStayWithinSixteenBits)
{
    // Halves are rounded away from zero, and values beyond the 16-bit range stop at its ends.
    EXPECT_EQ(interchange::wholeNumber(6.5f), 7);
    EXPECT_EQ(interchange::wholeNumber(-6.5f), -7);
    EXPECT_EQ(interchange::wholeNumber(8.4f), 8);
    EXPECT_EQ(interchange::wholeNumber(1e30f), 32767);
    EXPECT_EQ(interchange::wholeNumber(-1e30f), -32768);
}

TEST(DifRoundTrip, TheWritersFileReadsBackInTheOrientationItWasWrittenIn)
{
    for (Orientation orientation : {Orientation::ColumnOrder, Orientation::RowOrder}) {
        SCOPED_TRACE(orientation == Orientation::RowOrder ? "row order" : "column order");
        core::Problem written = dietProblem();
        // The writer takes the orientation from the problem, and the reader has to be told the
        // same one.
        written.setOrientation(orientation);
        // A name of exactly eight characters, one above that length, a very small and a very large
        // number and a text with a comma are the values that a careless round trip would change.
        written.entryName[2] = "TWO WORD";
        written.entryName[3] = "A LONGER NAME";
        written.entryMinimum[1] = 1234.567f;
        written.entryMaximum[4] = 1e-8f;
        written.coefficient[5] = -3.5e12f;
        written.textCell(4, 1) = " 7";
        written.textCell(5, 3) = "NOTE, WITH A COMMA";
        for (int k = 1; k <= written.entryCount(); ++k) {
            // The results are written to the file as well, but describe leaves them out; they only
            // make sure that filled result cells do not disturb the reading.
            written.activity[k] = static_cast<float>(k) / 3;
            written.reducedCost[k] = -static_cast<float>(k);
        }
        core::Problem expected = written;
        expected.iterationLimit = 0;  // cell (4, 2) goes out as a text

        const Read read = readFrom(interchange::writeDif(written), orientation);
        EXPECT_EQ(read.reading.outcome, DifOutcome::Complete);
        EXPECT_EQ(describe(read.problem), describe(expected));
    }
}

TEST(DifRoundTrip, TheOtherOrientationAnswerReadsTheSheetTransposed)
{
    const std::string bytes = interchange::writeDif(dietProblem());  // column order, 3 x 2
    // The 9 x 7 sheet is taken as 7 sheet rows by 9 sheet columns, so 7 - 6 gives 1 row and 9 - 5
    // gives 4 columns.
    const Read read = readFrom(bytes, Orientation::RowOrder);
    EXPECT_EQ(read.reading.outcome, DifOutcome::Complete);
    EXPECT_EQ(read.problem.rowCount, 1);     // 2 columns - 1
    EXPECT_EQ(read.problem.columnCount, 4);  // 3 rows + 1
    // The cell saved at sheet row i, column j is taken as sheet row j, column i.
    EXPECT_EQ(read.problem.textCell(1, 1), "DIET 3X2");
    EXPECT_EQ(read.problem.textCell(6, 1), "X1      ");
    // The column names now come from the old first column, from its heading ROW downwards, and the
    // single row is named after X2, the old seventh column.
    const char* names[] = {"ROW     ", "CAP1    ", "CAP2    ", "COST    ", "X2      "};
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(read.problem.entryName[k], names[k - 1]);
    // These are the old seventh column from sheet row 6 down: an empty heading cell, read as 0,
    // and then the coefficients of X2.
    const float coefficients[] = {0, 2, -1, -3};
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(read.problem.coefficient[c], coefficients[c - 1]);
}

// What the sheet layout puts at sheet row i, column j, as a CSV cell: a text
// as it stands, a number as a value compared to seven digits.
struct Expected {
    std::string text;
    // Without a value the cell is compared as text; with one, the text is not looked at.
    std::optional<float> number;
};

Expected expectedCell(const core::Problem& p, int i, int j)
{
    const int columns = p.columnCount;
    // The heading block is tested first, so the code below deals only with the columns' part, from
    // sheet column 6 on, and the rows' part, from sheet row 7 on.
    if (i <= 6 && j <= 5) return {p.textCell(i, j), {}};
    if (j > 5) {
        const int c = j - 5;
        switch (i) {
            case 1:
                return {p.entryName[c], {}};
            case 2:
                return {"", p.entryMaximum[c]};
            case 3:
                return {"", p.entryMinimum[c]};
            case 4:
                return {"", p.activity[c]};
            case 5:
                return {"", p.reducedCost[c]};
            case 6:
                return {"", {}};
            default:
                // Coefficients are stored column by column: with 2 rows, sheet cell (8, 7) is row
                // 2 of column 2 and has index 1 x 2 + 2 = 4.
                return {"", p.coefficient[(c - 1) * p.rowCount + i - 6]};
        }
    }
    // Row entries follow the columns, so with 3 columns sheet row 7 is entry 4.
    const int entry = columns + i - 6;
    switch (j) {
        case 1:
            return {p.entryName[entry], {}};
        case 2:
            return {"", p.activity[entry]};
        case 3:
            return {"", p.entryMinimum[entry]};
        case 4:
            return {"", p.entryMaximum[entry]};
        default:
            return {"", p.reducedCost[entry]};
    }
}

void expectCell(const std::string& cell, const Expected& expected)
{
    // Gnumeric takes a text that reads as a number, such as the iteration
    // count " 3", for that number.
    if (!expected.number && core::isNumber(expected.text)) {
        // Comparing the two as numbers lets " 3" and 3 pass as equal, which a comparison of texts
        // would not.
        EXPECT_EQ(core::readNumber(cell), core::readNumber(expected.text)) << cell;
        return;
    }
    if (!expected.number) {
        EXPECT_EQ(cell, expected.text);
        return;
    }
    char* end = nullptr;
    const double value = std::strtod(cell.c_str(), &end);
    // strtod sets end to the first character it could not use, so the whole cell must have been a
    // number.
    EXPECT_TRUE(!cell.empty() && *end == '\0') << "not a number: [" << cell << "]";
    // The tolerance goes with the size of the value, so 1e-8 is checked as closely as 1e7, and an
    // expected 0 must be exactly 0.
    EXPECT_NEAR(value, *expected.number, std::abs(*expected.number) * 1e-6) << cell;
}

// A problem whose dump holds every kind of cell the writer makes: names with
// a blank and a quote, a title with a comma, numbers as texts, small and large
// values, and the results.
core::Problem dumpedProblem()
{
    core::Problem problem = support::makeLp(
        {{"X1      ", 0, 1e7f}, {"TWO WORD", -2.5f, 0.5f}, {"Q\"UOTE", 0, 1}},
        {{"CAP     ", 0, 10}, {"COST    ", -1000, 1000}}, {{1, 0.125f, -3}, {-2, 1e-8f, 7}});
    problem.textCell(1, 1) = "DIET";
    problem.textCell(1, 2) = "WITH, COMMA";
    problem.textCell(4, 1) = " 3";
    problem.textCell(4, 2) = " 50";
    problem.textCell(6, 5) = "DUAL";
    // Each entry gets its own activity and reduced cost, so two cells that changed places are
    // noticed.
    for (int k = 1; k <= problem.entryCount(); ++k) {
        problem.activity[k] = 1.5f * static_cast<float>(k);
        problem.reducedCost[k] = -0.25f * static_cast<float>(k);
    }
    return problem;
}

// The cells a spreadsheet program opened the dump of `problem` with: each one
// where the sheet layout puts it. Both programs take every tuple as a sheet
// row, so a sheet in row order comes out transposed.
void expectTheLayout(const Grid& cells, const core::Problem& problem, Orientation orientation)
{
    const bool rowOrder = orientation == Orientation::RowOrder;
    const int sheetRows = problem.rowCount + 6;
    const int sheetColumns = problem.columnCount + 5;
    // The cells are indexed by these counts below, so a wrong number of rows has to end the check
    // here.
    ASSERT_EQ(cells.size(), static_cast<std::size_t>(rowOrder ? sheetColumns : sheetRows));
    for (int i = 1; i <= sheetRows; ++i) {
        for (int j = 1; j <= sheetColumns; ++j) {
            SCOPED_TRACE(testing::Message() << "sheet row " << i << ", column " << j);
            // In row order the program's rows are the sheet's columns, so i and j change places.
            const std::vector<std::string>& row = cells[rowOrder ? j - 1 : i - 1];
            const std::size_t at = rowOrder ? i - 1 : j - 1;
            Expected expected = expectedCell(problem, i, j);
            // The dump is expected to hold an apostrophe where the name has a double quote.
            if (expected.text == "Q\"UOTE") expected.text = "Q'UOTE";
            // A program may leave out empty cells at the end of a CSV row, so a cell beyond the
            // end counts as empty.
            expectCell(at < row.size() ? row[at] : std::string{}, expected);
        }
    }
}

std::string orientationName(Orientation orientation)
{
    return orientation == Orientation::RowOrder ? "row order" : "column order";
}

TEST_F(Gnumeric, OpensTheDumpWithEveryCellWhereTheLayoutPutsIt)
{
    core::Problem problem = dumpedProblem();
    for (Orientation orientation : {Orientation::ColumnOrder, Orientation::RowOrder}) {
        SCOPED_TRACE(orientationName(orientation));
        problem.setOrientation(orientation);
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the converter opens it.
        std::ofstream(file("PLAN.SSI"), std::ios::binary) << interchange::writeDif(problem);
        convert(file("PLAN.SSI"), "Gnumeric_dif:dif", file("plan.csv"), "Gnumeric_stf:stf_csv");
        expectTheLayout(csvCells(fileText(file("plan.csv"))), problem, orientation);
    }
}

TEST_F(Gnumeric, ItsExportOfTheSheetLayoutReadsAsTheProblem)
{
    struct Case {
        const char* csv;
        core::Problem problem;
    };
    const Case cases[] = {{"p3x2.csv", dietProblem()},
                          {"holes.csv", holesProblem()},
                          {"quotes.csv", quotesProblem()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.csv);
        // Gnumeric reads the CSV sheet and writes it as DIF, so the reader is given the program's
        // own output and not a stored copy.
        convert(dataFile(c.csv), "Gnumeric_stf:stf_csvtab", file("sheet.dif"), "Gnumeric_dif:dif");
        const Read read = readFrom(fileText(file("sheet.dif")), Orientation::ColumnOrder);
        EXPECT_EQ(read.reading.outcome, DifOutcome::Complete);
        EXPECT_EQ(describe(read.problem), describe(c.problem));
    }
}

TEST_F(LibreOffice, OpensTheDumpWithEveryCellWhereTheLayoutPutsIt)
{
    core::Problem problem = dumpedProblem();
    for (Orientation orientation : {Orientation::ColumnOrder, Orientation::RowOrder}) {
        SCOPED_TRACE(orientationName(orientation));
        problem.setOrientation(orientation);
        std::ofstream(file("PLAN.SSI"), std::ios::binary) << interchange::writeDif(problem);
        // The converter returns the path of the file it made, and the cells are read from there.
        const std::filesystem::path csv = convert(file("PLAN.SSI"), "DIF", "csv", ".csv");
        expectTheLayout(csvCells(fileText(csv)), problem, orientation);
    }
}

TEST_F(LibreOffice, ItsExportOfTheSheetLayoutReadsAsTheProblemInEitherLocale)
{
    struct Case {
        const char* csv;
        core::Problem problem;
        // Set only for the sheet that holds -2.5, the value that shows which decimal mark was
        // used.
        bool holdsMinusTwoAndAHalf;
    };
    struct Locale {
        const char* name;
        const char* minusTwoAndAHalf;  // the value line LibreOffice writes for it
    };
    const Case cases[] = {
        {"p3x2.csv", dietProblem(), false},
        {"holes.csv", holesProblem(), false},
        {"quotes.csv", quotesProblem(), false},
        {"decimal-comma.csv", decimalCommaProblem(), true},
    };
    // The German locale writes a comma, so the value line gets a second one: 0,-2,5 in place of
    // 0,-2.5.
    const Locale locales[] = {{"C.UTF-8", "\n0,-2.5\n"}, {"de_DE.UTF-8", "\n0,-2,5\n"}};
    for (const Locale& locale : locales) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.csv << " in " << locale.name);
            const std::string bytes =
                fileText(convert(dataFile(c.csv), kEnglishCsv, "DIF:DIF", ".DIF", locale.name));
            // Shows that the locale took effect. If LibreOffice fell back to decimal points, the
            // German run would pass without having read a single decimal comma.
            if (c.holdsMinusTwoAndAHalf) {
                EXPECT_NE(bytes.find(locale.minusTwoAndAHalf), std::string::npos)
                    << "the locale's decimal mark";
            }
            const Read read = readFrom(bytes, Orientation::ColumnOrder);
            EXPECT_EQ(read.reading.outcome, DifOutcome::Complete);
            EXPECT_EQ(describe(read.problem), describe(c.problem));
        }
    }
}

}  // namespace
