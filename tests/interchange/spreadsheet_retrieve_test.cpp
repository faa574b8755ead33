/*
 * Runs the spreadsheet retrieve through typed keys and reads back the screen and the problem. A
 * machine gets a script of keys, a sheet is written into its directory, and retrieve() runs the
 * storage command with the spreadsheet reader. When the script runs dry the console throws
 * ScriptExhausted, which leaves the screen as it stood while waiting for the next key. So the same
 * sheet is often run twice: without a last key to look at the closing screen, and with a final
 * space to let the command return and look at the problem it leaves.
 */
#include "interchange/spreadsheet_retrieve.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/matrix_file.hpp"
#include "platform/scripted/scripted_console.hpp"
#include "storage/retrieve_command.hpp"
#include "support/lp_fixtures.hpp"
#include "support/machine.hpp"
#include "support/no_hang.hpp"
#include "support/screen_dump.hpp"

namespace {

using platform::ScriptExhausted;

// Opened in binary so that line ends and NULs arrive as stored. A file that can't be opened gives
// an empty string, not an error.
std::string fixture(const std::string& name)
{
    std::ifstream in(std::string(ORVANTIS_TEST_DATA) + "/dif/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string dietSheet()
{
    return fixture("gnumeric-p3x2.DIF");
}

// Takes out the first occurrence. If the part is absent, find() gives npos and erase() throws
// std::out_of_range, so a changed fixture fails the test instead of passing an uncut sheet to it.
std::string without(std::string text, const std::string& part)
{
    text.erase(text.find(part), part.size());
    return text;
}

// A header with no cells after it, enough for tests where the counts alone decide. Typed as R,
// vectors are sheet rows and tuples sheet columns; typed as C, the other way round.
std::string headerFor(int vectors, int tuples)
{
    return "TABLE\n0,1\n\"\"\nVECTORS\n0," + std::to_string(vectors) + "\n\"\"\nTUPLES\n0," +
           std::to_string(tuples) + "\n\"\"\nDATA\n0,0\n\"\"\n";
}

// A machine with an earlier problem on it and the spreadsheet reader at hand.
struct Machine : support::Machine {
    // The earlier problem has one column, OLD, one row, OLDROW, and the coefficient 5. Tests look
    // for these values to tell a problem left alone from one that was replaced.
    explicit Machine(const std::string& keys)
        : support::Machine(keys, support::makeLp({{"OLD", 1, 2}}, {{"OLDROW", 3, 4}}, {{5}}))
    {
        // A successful retrieve puts the sheet's name here, so finding OLD.MAT afterwards shows
        // that the old problem is still in place.
        session.problem.problemFileName = "OLD.MAT";
    }
    void retrieve() { storage::retrieveCommand(session, &spreadsheets); }

    interchange::DifRetrieve spreadsheets;
};

TEST(DifRetrieve, AsksForTheOrientationUntilRorCIsTyped)
{
    // With no keys at all, the question stops at its first wait, with the prompt and its cursor
    // mark on the screen.
    Machine waiting("");
    EXPECT_THROW(waiting.spreadsheets.askOrientation(waiting.session), ScriptExhausted);
    EXPECT_EQ(waiting.screen().at(18, 18, 28), "ORIGINAL .DIF FILE SAVED BY ");
    EXPECT_EQ(waiting.screen().at(19, 18, 26), "ROW OR COLUMN (R OR C) ? _");

    struct Case {
        const char* keys;
        float orientation;
        char shown;
    };
    // The last case types three keys that are no answer before the r; they must be used up without
    // ending the question.
    const Case cases[] = {
        {"r", -1, 'r'}, {"R", -1, 'R'}, {"c", 0, 'c'}, {"C", 0, 'C'}, {"x{F1}{ENTER}r", -1, 'r'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Machine m(c.keys);
        // Starts from the opposite value, so that the check below can't pass on an orientation
        // that was never stored.
        m.session.problem.spreadsheetOrientation = c.orientation == 0 ? -1 : 0;
        m.spreadsheets.askOrientation(m.session);
        EXPECT_EQ(m.session.problem.spreadsheetOrientation, c.orientation);
        // The prompt's 26 characters start at column 18, so its last one, the underscore, stands
        // at 18 + 25 = 43. The typed letter replaces it in the case it was typed.
        EXPECT_EQ(m.screen().at(19, 43, 1), std::string(1, c.shown));
        EXPECT_EQ(m.screen().row(), 20);
        EXPECT_EQ(m.screen().column(), 5);
        // No key may be left over: the answer is taken at once, without an ENTER.
        EXPECT_EQ(m.machine.console.keysLeft(), 0u);
    }

    // A refused key isn't echoed: the underscore is still there when the script runs out.
    Machine another("x");
    EXPECT_THROW(another.spreadsheets.askOrientation(another.session), ScriptExhausted);
    EXPECT_EQ(another.screen().at(19, 43, 1), "_");
}

TEST(DifRetrieve, ReadsTheSheetAndShowsItsSizeBeforeTheMenu)
{
    // The name is typed in small letters while the file has capitals; the problem ends up with the
    // capital form. No key follows the c, so the run stops at the closing pause.
    Machine shown("p3x2.dif{ENTER}c");
    shown.machine.writeFile("P3X2.DIF", dietSheet());
    EXPECT_THROW(shown.retrieve(), ScriptExhausted);
    EXPECT_EQ(shown.screen().at(22, 3, 26), " ROWS =  3   COLUMNS =  2 ");
    EXPECT_EQ(shown.screen().at(23, 20, 25), "TOUCH ANY KEY TO CONTINUE");
    EXPECT_EQ(shown.machine.console.beeps(), 0);

    Machine m("p3x2.dif{ENTER}c ");
    m.machine.writeFile("P3X2.DIF", dietSheet());
    // Set to the row value first, so that the 0 expected below must come from the typed c.
    m.session.problem.spreadsheetOrientation = -1;
    m.retrieve();
    const core::Problem& problem = m.session.problem;
    EXPECT_EQ(m.machine.console.keysLeft(), 0u);
    EXPECT_EQ(problem.problemFileName, "P3X2.DIF");
    EXPECT_EQ(problem.spreadsheetOrientation, 0);
    // In column order the sheet's 7 vectors are its columns and its 9 tuples its rows. Less 5
    // heading columns and 6 heading rows, that leaves 2 columns and 3 rows.
    EXPECT_EQ(problem.rowCount, 3);
    EXPECT_EQ(problem.columnCount, 2);
    // Names stand in one list, columns first: with 2 columns, entry 3 is the first row. Short
    // names are padded with blanks to 8 characters.
    EXPECT_EQ(problem.entryName[3], "CAP1    ");
    EXPECT_EQ(problem.coefficient[problem.coefficientIndex(2, 2)], -1);
    EXPECT_EQ(problem.iterationLimit, 50);
    // The key that ends the pause also clears the screen before the command returns.
    EXPECT_EQ(support::screenDump(m.screen()), support::blankScreenDump());
}

TEST(DifRetrieve, AsksForTheSizeWhenTheHeaderLacksACount)
{
    // Just the VECTORS item is cut, yet the reader asks for both sizes again.
    const std::string noVectors = without(dietSheet(), "VECTORS\n0,7\n\"\"\n");
    // Answers the first question and stops at the second, so the 7 is already echoed and the rows
    // are still open.
    Machine asked("P.DIF{ENTER}c7{ENTER}");
    asked.machine.writeFile("P.DIF", noVectors);
    EXPECT_THROW(asked.retrieve(), ScriptExhausted);
    EXPECT_EQ(asked.screen().at(14, 3, 44), " OVERALL SIZE OF SPREADSHEET MUST BE ENTERED");
    EXPECT_EQ(asked.screen().at(15, 5, 32), " NUMBER OF SPREADSHEET COLUMNS 7");
    EXPECT_EQ(asked.screen().at(16, 5, 32), " NUMBER OF SPREADSHEET ROWS     ");
    // Nothing may stand below the questions while one is still unanswered, the size line at row 22
    // included.
    for (int row = 17; row <= 22; ++row)
        EXPECT_EQ(asked.screen().at(row, 3, 70), std::string(70, ' '));

    // The answers count the whole sheet with its headings: 7 - 5 = 2 columns and 9 - 6 = 3 rows.
    Machine answered("P.DIF{ENTER}c7{ENTER}9{ENTER}");
    answered.machine.writeFile("P.DIF", noVectors);
    EXPECT_THROW(answered.retrieve(), ScriptExhausted);
    // Both questions and their heading are wiped once answered.
    for (int row = 14; row <= 16; ++row)
        EXPECT_EQ(answered.screen().at(row, 3, 70), std::string(70, ' '));
    EXPECT_EQ(answered.screen().at(22, 3, 26), " ROWS =  3   COLUMNS =  2 ");
    // Entry 5 is the third row, after 2 columns and 2 rows, so the cells were placed by the sizes
    // typed in.
    EXPECT_EQ(answered.session.problem.entryName[5], "COST    ");
}

// The size questions stand at rows 15 and 16 above the closing screen: long
// answers and refused ones keep to their rows, nothing scrolls, and once both
// are answered the screen is what two short answers leave.
TEST(DifRetrieve, LongAndRefusedSizeAnswersKeepToTheirRows)
{
    // Without its VECTORS item the sheet makes the reader ask both size questions.
    const std::string noVectors = without(dietSheet(), "VECTORS\n0,7\n\"\"\n");
    // Marks that a scroll would move.
    const auto marked = [](Machine& m) {
        m.machine.console.locate(1, 1);
        m.machine.console.print("TOP");
        m.machine.console.locate(24, 1);
        m.machine.console.print("MARK");
    };
    Machine reference("P.DIF{ENTER}c7{ENTER}9{ENTER}");
    reference.machine.writeFile("P.DIF", noVectors);
    marked(reference);
    EXPECT_THROW(reference.retrieve(), ScriptExhausted);
    const std::string expected = support::screenDump(reference.screen());
    // Checks the reference screen itself first; otherwise all the cases could match a screen that
    // was already wrong.
    ASSERT_EQ(reference.screen().at(22, 3, 26), " ROWS =  3   COLUMNS =  2 ");

    // A number of `length` characters, read as `digit`.
    const auto longNumber = [](std::size_t length, char digit) {
        // Leading zeros give the length without changing the value: length 3 and digit 7 make 007.
        return std::string(length - 1, '0') + digit;
    };
    const auto times = [](int count, const std::string& keys) {
        std::string run;
        for (int i = 0; i < count; ++i) run += keys;
        return run;
    };
    // An answer such as 1,2 isn't one number, so the question comes again. The long refusals are
    // 125 + 1 + 124 = 250 characters, as long as the longest accepted answer.
    const struct {
        const char* label;
        std::string columns;
        std::string rows;
    } cases[] = {
        {"60 characters", longNumber(60, '7') + "{ENTER}", longNumber(60, '9') + "{ENTER}"},
        {"250 characters", longNumber(250, '7') + "{ENTER}", longNumber(250, '9') + "{ENTER}"},
        {"five refusals", times(5, "1,2{ENTER}") + "7{ENTER}", times(5, "1,2{ENTER}") + "9{ENTER}"},
        {"long refusals",
         times(2, longNumber(125, '1') + "," + longNumber(124, '2') + "{ENTER}") + "7{ENTER}",
         times(2, longNumber(125, '1') + "," + longNumber(124, '2') + "{ENTER}") + "9{ENTER}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Machine m("P.DIF{ENTER}c" + c.columns + c.rows);
        m.machine.writeFile("P.DIF", noVectors);
        marked(m);
        int scrolledAtKey = 0;
        int key = 0;
        // Looks at both marks before a key is handed over, since the final screen can't tell when
        // a scroll happened. Keys count from 1, so 0 is free to mean that nothing moved, and the
        // first key that finds a mark gone is kept.
        m.machine.console.beforeEachKey([&] {
            ++key;
            if (scrolledAtKey == 0 &&
                (m.screen().at(1, 1, 3) != "TOP" || m.screen().at(24, 1, 4) != "MARK")) {
                scrolledAtKey = key;
            }
        });
        EXPECT_THROW(m.retrieve(), ScriptExhausted);
        EXPECT_EQ(scrolledAtKey, 0) << "the screen moved by key " << scrolledAtKey;
        EXPECT_EQ(support::screenDump(m.screen()), expected);
        EXPECT_EQ(m.session.problem.rowCount, 3);
        EXPECT_EQ(m.session.problem.columnCount, 2);
    }
}

TEST(DifRetrieve, ReportsABadItemAndKeepsWhatWasReadBeforeIt)
{
    // The row CAP1 lacks its last cell: the next BOT is read in its place.
    const std::string shortTuple = without(dietSheet(), "0,2\nV\n");
    Machine m("P.DIF{ENTER}c");
    m.machine.writeFile("P.DIF", shortTuple);
    EXPECT_THROW(m.retrieve(), ScriptExhausted);
    EXPECT_EQ(m.machine.console.beeps(), 1);
    EXPECT_EQ(m.screen().text(16), std::string(80, ' '));
    EXPECT_EQ(m.screen().at(17, 1, 15), "error in file  ");
    // The sign takes the place that is blank for other numbers, hence no space before -1. In DIF,
    // type -1 is the special item that marks a tuple's start or the end of data, here the BOT met
    // in place of a cell.
    EXPECT_EQ(m.screen().at(18, 1, 12), "    type-1  ");
    EXPECT_EQ(m.screen().at(19, 1, 15), "    number  0  ");
    EXPECT_EQ(m.screen().at(20, 1, 17), "    string = BOT ");
    EXPECT_EQ(m.screen().at(22, 3, 26), " ROWS =  3   COLUMNS =  2 ");
    EXPECT_EQ(m.screen().at(23, 20, 25), "TOUCH ANY KEY TO CONTINUE");
    // A bad cell doesn't undo the retrieve: the sheet becomes the problem with what was read so
    // far, unlike a broken header or a NUL.
    EXPECT_EQ(m.session.problem.problemFileName, "P.DIF");
    EXPECT_EQ(m.session.problem.entryName[3], "CAP1    ");
    // The next row's name comes after the bad item, so its place stays blank.
    EXPECT_EQ(m.session.problem.entryName[4], "        ");
}

TEST(DifRetrieve, TextsWithQuotesAndDecimalCommasReadWithoutAReport)
{
    struct Case {
        const char* file;
        const char* size;
        int entry;
        const char* name;
        float minimum;
    };
    // All three sheets have 3 columns, so entry 5 is the second row. The minimums are exact in
    // binary, which lets them be compared with plain equality.
    const Case cases[] = {
        {"gnumeric-quotes.DIF", " ROWS =  3   COLUMNS =  3 ", 5, "LINE TWO\"", -5},
        {"libreoffice-quotes.DIF", " ROWS =  3   COLUMNS =  3 ", 5, "LINE TWO\"", -5},
        {"libreoffice-decimal-comma.DIF", " ROWS =  2   COLUMNS =  3 ", 5, "R2      ", -1000.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Machine m("S.DIF{ENTER}c");
        m.machine.writeFile("S.DIF", fixture(c.file));
        EXPECT_THROW(m.retrieve(), ScriptExhausted);
        EXPECT_EQ(m.machine.console.beeps(), 0);
        // Row 17 is where an error report would begin.
        EXPECT_EQ(m.screen().text(17), std::string(80, ' '));
        EXPECT_EQ(m.screen().at(22, 3, 26), c.size);
        EXPECT_EQ(m.session.problem.entryName[c.entry], c.name);
        EXPECT_EQ(m.session.problem.entryMinimum[c.entry], c.minimum);
    }
}

TEST(DifRetrieve, AValueLineThatIsNotOneNumberIsReported)
{
    std::string bytes = fixture("libreoffice-decimal-comma.DIF");
    // Both texts are 7 characters, so the rest of the sheet is untouched. With a decimal comma the
    // original line reads as -2.5; with the x it is no number.
    bytes.replace(bytes.find("0,-2,5\n"), 7, "0,-2,x\n");
    Machine m("S.DIF{ENTER}c");
    m.machine.writeFile("S.DIF", bytes);
    EXPECT_THROW(m.retrieve(), ScriptExhausted);
    EXPECT_EQ(m.machine.console.beeps(), 1);
    EXPECT_EQ(m.screen().at(17, 1, 15), "error in file  ");
    EXPECT_EQ(m.screen().at(18, 1, 12), "    type 0  ");
    EXPECT_EQ(m.screen().at(19, 1, 15), "    number -2  ");
    EXPECT_EQ(m.screen().at(20, 1, 15), "    string = V ");
    EXPECT_EQ(m.screen().at(22, 3, 26), " ROWS =  2   COLUMNS =  3 ");
    // X1's minimum is the bad item: neither it nor anything after it is placed.
    EXPECT_EQ(m.session.problem.entryMaximum[1], 2.5f);
    EXPECT_EQ(m.session.problem.entryMinimum[1], 0);
    EXPECT_EQ(m.session.problem.entryMinimum[2], 0);
}

TEST(DifRetrieve, ABrokenHeaderIsReportedAndTheProblemStays)
{
    Machine m("P.DIF{ENTER}r ");
    // The text stops after the VECTORS keyword, before its count.
    m.machine.writeFile("P.DIF", "TABLE\n0,1\n\"\"\nVECTORS\n");
    m.retrieve();
    EXPECT_EQ(m.machine.console.keysLeft(), 0u);
    EXPECT_EQ(m.machine.console.beeps(), 1);
    EXPECT_EQ(m.session.problem.problemFileName, "OLD.MAT");
    // The typed r would have left -1, so 0 shows that the answer was undone.
    EXPECT_EQ(m.session.problem.spreadsheetOrientation, 0);
    EXPECT_EQ(m.session.problem.entryName[1], "OLD");
}

TEST(DifRetrieve, ASheetHoldingANulIsReportedAndThePreviousProblemKept)
{
    std::ifstream in(std::string(ORVANTIS_TEST_DATA) + "/hostile/p3x2-nul.DIF", std::ios::binary);
    std::stringstream damaged;
    damaged << in.rdbuf();
    // Guards the fixture: without its NUL the sheet would prove nothing here.
    ASSERT_NE(damaged.str().find('\0'), std::string::npos);
    Machine shown("P.DIF{ENTER}c");
    shown.machine.writeFile("P.DIF", damaged.str());
    EXPECT_THROW(shown.retrieve(), ScriptExhausted);
    EXPECT_EQ(shown.machine.console.beeps(), 1);
    EXPECT_EQ(shown.screen().at(17, 1, 15), "error in file  ");
    EXPECT_EQ(shown.screen().at(18, 1, 12), "    type 1  ");
    EXPECT_EQ(shown.screen().at(19, 1, 15), "    number  0  ");
    EXPECT_EQ(shown.screen().at(20, 1, 15), "    string = X ");
    // These are the sizes of the old problem, 1 by 1, not those of the sheet.
    EXPECT_EQ(shown.screen().at(22, 3, 26), " ROWS =  1   COLUMNS =  1 ");
    EXPECT_EQ(shown.screen().at(23, 20, 25), "TOUCH ANY KEY TO CONTINUE");

    // The title and names before the NUL are not kept, nor the orientation answered.
    Machine m("P.DIF{ENTER}c ");
    m.session.problem.spreadsheetOrientation = -1;
    m.session.problem.textCell(1, 1) = "OLD TITLE";
    // Comparing the written matrix file covers many fields at once; the file name is checked on
    // its own below.
    const std::string before = core::writeMatrixFile(m.session.problem);
    m.machine.writeFile("P.DIF", damaged.str());
    m.retrieve();
    EXPECT_EQ(m.machine.console.keysLeft(), 0u);
    EXPECT_EQ(core::writeMatrixFile(m.session.problem), before);
    EXPECT_EQ(m.session.problem.problemFileName, "OLD.MAT");
}

TEST(DifRetrieve, AFifoOrAFolderNamedAsTheSheetIsNotFoundAndNothingWaitsForAWriter)
{
    for (const char* name : {"PIPE.DIF", "FOLDER.DIF"}) {
        SCOPED_TRACE(name);
        Machine m(std::string(name) + "{ENTER}c");
        const std::filesystem::path fifo = m.machine.directory() / "PIPE.DIF";
        // Opening a FIFO for reading normally blocks until someone opens it for writing, so a
        // plain open of the sheet would hang here.
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
        std::filesystem::create_directory(m.machine.directory() / "FOLDER.DIF");
        m.session.problem.spreadsheetOrientation = -1;
        const std::string before = core::writeMatrixFile(m.session.problem);
        // The script has no second file name, so the retrieve must end with ScriptExhausted at the
        // repeated prompt.
        const bool ended =
            support::endsWithoutAWriter(fifo, [&] { EXPECT_THROW(m.retrieve(), ScriptExhausted); });
        EXPECT_TRUE(ended) << "the retrieve waited for a writer";
        // The message, its pause and the prompt again on a cleared screen,
        // with the orientation answered for the file put back.
        EXPECT_EQ(m.machine.console.pauses(), 1);
        EXPECT_EQ(m.machine.console.beeps(), 0);
        EXPECT_EQ(m.screen().at(16, 13, 47), "ENTER FILE NAME, INCLUDE .DIF OR .MAT EXTENSION");
        EXPECT_EQ(m.screen().text(22), std::string(80, ' '));
        EXPECT_EQ(core::writeMatrixFile(m.session.problem), before);
        EXPECT_EQ(m.session.problem.problemFileName, "OLD.MAT");
    }
}

TEST(DifRetrieve, RefusesASheetThatDoesNotFitAndKeepsThePreviousProblem)
{
    struct Case {
        int vectors;  // in row order: sheet rows
        int tuples;
        const char* message;
    };
    // 121 + 101 = 222 passes the test on the sum but is refused as a matrix, whereas 1 + 241 = 242
    // already fails on the sum. Four sheet rows can't even hold the 6 heading rows.
    const Case cases[] = {
        {7, 255, " ROWS PLUS COLUMNS TOO MUCH"},  // 1 row, 250 columns
        {7, 246, " ROWS PLUS COLUMNS TOO MUCH"},  // 1 row, 241 columns
        {127, 106, " MATRIX TOO BIG"},            // 121 rows, 101 columns
        {106, 106, " MATRIX TOO BIG"},            // 100 rows, 101 columns
        {4, 9, " SHEET SMALLER THAN ITS 6 HEADING ROWS AND 5 HEADING COLUMNS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Machine shown("BIG.DIF{ENTER}r");
        shown.machine.writeFile("BIG.DIF", headerFor(c.vectors, c.tuples));
        EXPECT_THROW(shown.retrieve(), ScriptExhausted);
        const std::string message = c.message;
        // Padding to 70 columns also proves that no size line shares the row with the message.
        EXPECT_EQ(shown.screen().at(22, 3, 70), message + std::string(70 - message.size(), ' '));
        EXPECT_EQ(shown.screen().at(23, 20, 25), "TOUCH ANY KEY TO CONTINUE");

        // The same sheet again with a key for the pause, so that the command returns and the old
        // problem can be checked.
        Machine refused("BIG.DIF{ENTER}r ");
        refused.machine.writeFile("BIG.DIF", headerFor(c.vectors, c.tuples));
        refused.retrieve();
        const core::Problem& problem = refused.session.problem;
        EXPECT_EQ(refused.machine.console.keysLeft(), 0u);
        EXPECT_EQ(problem.problemFileName, "OLD.MAT");
        EXPECT_EQ(problem.spreadsheetOrientation, 0);
        EXPECT_EQ(problem.columnCount, 1);
        EXPECT_EQ(problem.rowCount, 1);
        EXPECT_EQ(problem.entryName[2], "OLDROW");
        EXPECT_EQ(problem.coefficient[1], 5);
    }
}

}  // namespace
