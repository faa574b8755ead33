/*
 * Plays the screen program on a scripted machine and checks what it leaves on the screen, on the
 * disk and in the session. A string supplies the keys; once they are used up, the next wait for a
 * key throws ScriptExhausted, which stops a program that would otherwise wait for ever, and the
 * test then looks at the state it stopped in. Tests that call run() spend one key on the title
 * screen, while those that call menuLoop() begin at the menu.
 */
#include "app/app.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/matrix_file.hpp"
#include "core/number_text.hpp"
#include "interchange/dif_writer.hpp"
#include "platform/scripted/scripted_console.hpp"
#include "support/lp_fixtures.hpp"
#include "support/no_hang.hpp"
#include "support/screen_dump.hpp"

namespace {

using platform::ScriptedPlatform;
using platform::ScriptExhausted;

// Expected text of screen rows 3 to 11, in order, without the blanks that fill a row to 80
// columns.
const std::string kMenuRows[] = {
    "                   ORVANTIS LINEAR PROGRAMMING SYSTEM",
    "          DEFINE NEW MATRIX -  N       CHANGE COLUMNS -      C",
    "          RETRIEVE MATRIX -    R       UPDATE ROWS       -   U",
    "          SAVE MATRIX -        S       ADJUST MATRIX SIZE -  A",
    "          PRINT MATRIX -       P       SOLVE LP -            L",
    "          RESULTS TO SCREEN -  1       QUIT -                Q",
    "          RESULTS TO PRINTER - 2       DUMP TO SS FILE -     D",
    "          RESULTS TO DISK FILE-3       BEGIN FROM SS FILE -  B",
    "       " + std::string(60, '_'),
};

std::string padded(const std::string& text)
{
    // The text must not exceed 80 characters: the subtraction is unsigned, so a longer text would
    // wrap to a huge count and the string constructor would throw.
    return text + std::string(80 - text.size(), ' ');
}

// Checks the cursor as well as the text, so a test can tell that the program stopped while waiting
// for a choice. Rows other than 3 to 11 and 18 are left to the caller.
void expectMenu(const platform::VirtualScreen& screen)
{
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(screen.text(3 + i), padded(kMenuRows[i])) << "row " << 3 + i;
    EXPECT_EQ(screen.at(18, 33, 7), "CHOICE?");
    EXPECT_EQ(screen.row(), 18);
    EXPECT_EQ(screen.column(), 40);
    // Ten blanks precede DEFINE in row 4, so column 11 is its D; that letter stands for the menu's
    // colour.
    EXPECT_EQ(screen.cell(4, 11).fg, 7);
}

TEST(App, StartUpShowsTheTitleScreenAndWaitsForAKey)
{
    // With no keys at all, the title's own wait ends the run, so the title is still on the screen
    // as it was drawn.
    ScriptedPlatform machine("");
    app::App app(machine.console, machine.devices);
    EXPECT_THROW(app.run(), ScriptExhausted);

    const auto& screen = machine.console.screen();
    EXPECT_EQ(screen.at(4, 35, 8), "ORVANTIS");
    EXPECT_EQ(screen.cell(4, 35).fg, 15);
    EXPECT_EQ(screen.at(5, 27, 25), "LINEAR PROGRAMMING SYSTEM");
    EXPECT_EQ(screen.cell(5, 51).fg, 15);
    EXPECT_EQ(screen.at(7, 33, 11), "VERSION 1.9");
    EXPECT_EQ(screen.cell(7, 33).fg, 7);
    EXPECT_EQ(screen.at(23, 20, 25), "TOUCH ANY KEY TO CONTINUE");
    EXPECT_EQ(screen.text(1), std::string(80, ' '));
}

TEST(App, AnyKeyAfterTheTitleClearsTheScreenAndShowsTheMenu)
{
    // The title uses up the key whatever it is. For q this matters: were it passed on to the menu,
    // the program would quit and run() would return instead of throwing.
    for (const char* key : {" ", "{F1}", "q"}) {
        ScriptedPlatform machine(key);
        app::App app(machine.console, machine.devices);
        EXPECT_THROW(app.run(), ScriptExhausted) << key;
        expectMenu(machine.console.screen());
        EXPECT_EQ(machine.console.screen().text(23), std::string(80, ' ')) << key;
        EXPECT_EQ(machine.console.screen().text(5).find("VERSION"), std::string::npos);
    }
}

TEST(App, UnknownKeysRedrawTheMenuAndLeaveTheOtherRowsAlone)
{
    ScriptedPlatform machine("X{F1}{INS}{C-HOME}4z0");
    app::App app(machine.console, machine.devices);
    auto& screen = machine.console.screen();
    // 79 marks: a put into column 80 would move the cursor on and scroll.
    const std::string mark(79, '#');
    for (int row : {1, 2, 12, 13, 14, 15, 16, 22, 23, 24, 25}) {
        screen.locate(row, 1);
        screen.put(mark);
    }
    // The loop is entered directly because run() would show the title first, and clearing that
    // would wipe out the marks.
    EXPECT_THROW(app.menuLoop(), ScriptExhausted);

    expectMenu(screen);
    for (int row : {1, 2, 12, 13, 14, 15, 23, 24, 25}) {
        EXPECT_EQ(screen.at(row, 1, 79), mark) << "row " << row;
    }
    // Rows 16 to 22 are blanked from column 3 for 70 columns only.
    EXPECT_EQ(screen.text(16), "##" + std::string(70, ' ') + std::string(7, '#') + " ");
    // 2 marks, 70 blanks and 7 marks make up columns 1 to 79; column 80 was not marked and stays
    // blank.
    EXPECT_EQ(screen.text(22), "##" + std::string(70, ' ') + std::string(7, '#') + " ");
    EXPECT_EQ(machine.console.keysLeft(), 0u);
}

TEST(App, QuitClearsTheScreenDeletesTheScratchFileAndReturns)
{
    for (const char* key : {"q", "Q"}) {
        ScriptedPlatform machine(key);
        machine.writeFile("TMP.MAT", "0,0\r\n");
        app::App app(machine.console, machine.devices);
        // The name is set by hand because no command in this script makes a scratch file for quit
        // to delete.
        app.session().problem.scratchFileName = "TMP.MAT";
        // No exception is expected: the loop has to return by itself, and asking for another key
        // would throw and fail the test.
        app.menuLoop();
        EXPECT_FALSE(machine.readFile("TMP.MAT").has_value()) << key;
        EXPECT_EQ(support::screenDump(machine.console.screen()), support::blankScreenDump()) << key;
    }
}

TEST(App, QuitRightAfterStartUpEndsWithoutAMessage)
{
    ScriptedPlatform machine("{ENTER}q");
    app::App app(machine.console, machine.devices);
    app.run();
    EXPECT_EQ(support::screenDump(machine.console.screen()), support::blankScreenDump());
    EXPECT_EQ(machine.console.beeps(), 0);
}

}  // namespace

namespace {

TEST(App, AStartFileIsRetrievedAfterTheTitleScreen)
{
    ScriptedPlatform machine(" ");
    core::Problem corner = support::twoConstraintCorner();
    machine.writeFile("corner.mat", core::writeMatrixFile(corner));
    machine.writeFile("corner.dif", interchange::writeDif(corner));
    const std::string matrix = (machine.directory() / "corner.mat").string();
    app::App fromMatrix(machine.console, machine.devices);
    EXPECT_THROW(fromMatrix.run(matrix), ScriptExhausted);
    expectMenu(machine.console.screen());
    EXPECT_EQ(machine.console.screen().text(24), std::string(80, ' '));
    EXPECT_EQ(core::writeMatrixFile(fromMatrix.session().problem), core::writeMatrixFile(corner));
    EXPECT_EQ(fromMatrix.session().problem.problemFileName, matrix);

    // A spreadsheet file is read in column order without the question, and
    // its closing screen waits for a key before the menu.
    ScriptedPlatform sheet(" ");
    sheet.writeFile("corner.dif", interchange::writeDif(corner));
    app::App fromSheet(sheet.console, sheet.devices);
    // The only key went to the title, so the run stops at the spreadsheet file's closing screen
    // and does not reach the menu; expectMenu would fail here.
    EXPECT_THROW(fromSheet.run((sheet.directory() / "corner.dif").string()), ScriptExhausted);
    EXPECT_EQ(sheet.console.screen().at(22, 3, 27), " ROWS =  3   COLUMNS =  2  ");
    EXPECT_EQ(sheet.console.screen().at(23, 20, 25), "TOUCH ANY KEY TO CONTINUE");
    EXPECT_EQ(fromSheet.session().problem.rowCount, 3);
    EXPECT_EQ(fromSheet.session().problem.coefficient[4], corner.coefficient[4]);
}

// A model file named at start is laid out in the record and kept under its
// name with .MAT, which S then offers; one the record cannot take says why.
TEST(App, AModelFileNamedAtStartIsReadAndKeptAsAMatrixFile)
{
    ScriptedPlatform machine(" ");
    machine.writeFile("plan.lp", "Minimize\n cost: x + y\nSubject To\n need: x + y >= 2\n"
                                 "Bounds\n x <= 5\n y <= 5\nEnd\n");
    // X stands between the INTORG and INTEND markers, which makes it an integer variable in MPS.
    // The second machine below gets a copy.
    machine.writeFile("int.mps", "NAME INT\nROWS\n N COST\n G NEED\nCOLUMNS\n"
                                 "    MARKER                 'MARKER'                 'INTORG'\n"
                                 " X COST 1 NEED 1\n    MARKER                 'MARKER'                 'INTEND'\n"
                                 "RHS\n RHS NEED 2\nENDATA\n");
    const std::string model = (machine.directory() / "plan.lp").string();
    app::App fromModel(machine.console, machine.devices);
    EXPECT_THROW(fromModel.run(model), ScriptExhausted);
    expectMenu(machine.console.screen());
    const core::Problem& read = fromModel.session().problem;
    EXPECT_EQ(read.columnCount, 2);
    EXPECT_EQ(read.rowCount, 2);
    // Entries are numbered from 1 with the columns first: x and y take 1 and 2, so 3 is the first
    // row.
    EXPECT_EQ(read.entryName[3], "need");
    EXPECT_EQ(read.entryMinimum[3], 2);
    EXPECT_EQ(read.entryMaximum[3], 1e5f);  // the no-limit value stands in
    EXPECT_EQ(read.problemFileName, (machine.directory() / "plan.MAT").string());

    ScriptedPlatform refusing(" ");
    refusing.writeFile("int.mps", *machine.readFile("int.mps"));
    app::App fromInteger(refusing.console, refusing.devices);
    EXPECT_THROW(fromInteger.run((refusing.directory() / "int.mps").string()), ScriptExhausted);
    expectMenu(refusing.console.screen());
    EXPECT_EQ(refusing.console.screen().at(24, 3, 50), "NOT READ: LINE 7: INTEGER VARIABLES ARE NOT SUPPOR");
    EXPECT_EQ(fromInteger.session().problem.columnCount, 0);
}

TEST(App, AStartFileThatIsAFifoWithoutAWriterOrADirectoryIsNotWaitedFor)
{
    // A FIFO is read as the pipe it is; with no writer it holds nothing.
    const struct {
        const char* file;
        const char* why;  // nothing: not the menu but the spreadsheet file's report
    } cases[] = {
        {"pipe.mat", "NOT READ: THE FILE ENDS TOO SOON"},
        {"pipe.dif", nullptr},
        {"folder.dif", "CANNOT READ {}: IS A DIRECTORY"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ScriptedPlatform machine(" ");
        const std::filesystem::path path = machine.directory() / c.file;
        if (std::string(c.file).rfind("pipe", 0) == 0) {
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        } else {
            std::filesystem::create_directory(path);
        }
        app::App app(machine.console, machine.devices);
        // The start runs as a callback, so that a program waiting for a writer shows up as a
        // failed check and not as a test that hangs.
        const bool ended = support::endsWithoutAWriter(
            path, [&] { EXPECT_THROW(app.run(path.string()), ScriptExhausted); });
        EXPECT_TRUE(ended) << "the start waited for a writer";
        if (c.why) {
            std::string why = c.why;
            if (const auto at = why.find("{}"); at != std::string::npos) {
                why.replace(at, 2, path.string());
            }
            expectMenu(machine.console.screen());
            EXPECT_EQ(machine.console.screen().at(24, 3, 70), core::textField(why.substr(0, 70), 70));
        }
        EXPECT_EQ(app.session().problem.columnCount, 0);
        EXPECT_EQ(app.session().problem.problemFileName, "");
    }
}

TEST(App, AStartFileThatCannotBeReadLeavesTheEmptyProblemAndSaysWhy)
{
    // The message is checked as a beginning and a later piece, because the path between them is
    // known only at run time.
    struct Case {
        const char* file;
        const char* bytes;  // nothing: no such file
        off_t length;       // made so long (sparse) when not 0
        const char* why;
        const char* reason;  // also in the line, when given
    };
    const Case cases[] = {
        {"gone.mat", nullptr, 0, "CANNOT READ ", ": NO SUCH FILE"},
        {"bad.mat", "2,2\r\n\"X\",0\r\n", 0, "NOT READ: THE FILE ENDS TOO SOON", nullptr},
        {"sparse.mat", "", off_t{1} << 41, "CANNOT READ ", ": FILE TOO LARGE"},
        {"sparse.dif", "", off_t{1} << 41, "CANNOT READ ", ": FILE TOO LARGE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ScriptedPlatform machine(" ");
        if (c.bytes) machine.writeFile(c.file, c.bytes);
        const std::string path = (machine.directory() / c.file).string();
        if (c.length) {
            // Extending the file this way leaves a hole: it reports 2199023255552 bytes without
            // that much being written to the disk.
            ASSERT_EQ(::truncate(path.c_str(), c.length), 0);
        }
        app::App app(machine.console, machine.devices);
        EXPECT_THROW(app.run(path), ScriptExhausted);
        expectMenu(machine.console.screen());
        const std::string why = machine.console.screen().at(24, 3, 70);
        EXPECT_EQ(why.rfind(c.why, 0), 0u) << why;
        if (c.reason) {
            EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        }
        EXPECT_EQ(app.session().problem.columnCount, 0);
        EXPECT_EQ(app.session().problem.problemFileName, "");
    }
}

}  // namespace

namespace {

// Writes down what the menu loop tells its watcher, one letter an event:
// "." the menu waits for a choice, "+K" command K starts, "-K" it is back.
class WatcherLog : public app::MenuWatcher {
public:
    void choosing() override { log += "."; }
    // The std::string is needed for + to join text; a literal plus a char would move a pointer
    // instead.
    void starting(char key) override { log += std::string("+") + key; }
    void finished(char key) override { log += std::string("-") + key; }
    std::string log;
};

TEST(App, AWatcherHearsEachCommandUnderItsMenuKeyAndNothingForOtherKeys)
{
    // Lower-case keys and "b" name their commands by the menu's upper-case
    // key; keys without a command only redraw the menu; quit is told too.
    ScriptedPlatform machine("x{F1}s{ENTER}bMATRIX.MAT{ENTER}q");
    app::App app(machine.console, machine.devices);
    WatcherLog watcher;
    app.watch(&watcher);
    app.menuLoop();
    // x, F1 and s each follow a wait, hence three dots before +S. Keys that answer a command's own
    // prompts leave no trace: ENTER accepts the default name MATRIX.MAT, and b then reads that
    // file back.
    EXPECT_EQ(watcher.log, "...+S-S.+B-B.+Q-Q");
    EXPECT_EQ(machine.console.keysLeft(), 0u);
}

TEST(App, AWatcherTakenAwayHearsNothing)
{
    ScriptedPlatform machine("s{ENTER}q");
    app::App app(machine.console, machine.devices);
    WatcherLog watcher;
    app.watch(&watcher);
    app.watch(nullptr);
    app.menuLoop();
    EXPECT_EQ(watcher.log, "");
    // The save still happened, so the empty log does not come from a command that failed to run.
    EXPECT_TRUE(machine.readFile("MATRIX.MAT").has_value());
}

}  // namespace

namespace {

// What one road through a command leaves: the screen with its prompt rows
// left out, and whether the file was written under the name it was given.
struct RoadEnd {
    std::string screen;
    bool written;
    std::string promptRows;
};

// A command that names a file, run with a name of a given length.
struct Road {
    const char* what;
    std::vector<int> promptRows;  // where the name is shown: free to differ
    // The problem file name (empty: none), the keys, the file to be written.
    std::string (*problemFile)(const std::string& name);
    // All three functions receive the same name without extension, so what is typed and what must
    // appear stay in step. Plain pointers suffice because the lambdas below capture nothing.
    std::string (*keys)(const std::string& name);
    std::string (*written)(const std::string& name);
};

// Plays one road on a fresh machine, with the problem put straight into the session, and splits
// the final screen into prompt rows and the rest. No road quits, so the run must end with
// ScriptExhausted.
RoadEnd travel(const Road& road, const std::string& name)
{
    ScriptedPlatform machine(road.keys(name));
    app::App app(machine.console, machine.devices);
    app.session().problem = support::twoConstraintCorner();
    app.session().problem.problemFileName = road.problemFile(name);
    EXPECT_THROW(app.menuLoop(), ScriptExhausted);
    RoadEnd end{"", machine.readFile(road.written(name)).has_value(), ""};
    const auto& screen = machine.console.screen();
    for (int row = 1; row <= platform::VirtualScreen::kRows; ++row) {
        const bool prompt = std::find(road.promptRows.begin(), road.promptRows.end(), row) !=
                            road.promptRows.end();
        (prompt ? end.promptRows : end.screen) += screen.text(row) + "\n";
    }
    return end;
}

// A name of `length` characters with its four-character extension.
std::string nameOf(std::size_t length)
{
    std::string name;
    // The letters run from A to Z and start again. Adding 4 on the left, not subtracting it from
    // the unsigned length, gives an empty name for lengths up to 4. nameOf(5) is just A, which
    // becomes A.MAT.
    for (std::size_t i = 0; name.size() + 4 < length; ++i) name += static_cast<char>('A' + i % 26);
    return name;
}

TEST(App, ALongFileNameScrollsNothingAndIsWrittenWhole)
{
    // S and 3 take a typed name or derive one from the problem file, and show it on row 23; D asks
    // nothing and shows its name on row 22. In the first road the command itself adds .MAT.
    const Road roads[] = {
        {"S, the name typed", {23},
         [](const std::string&) { return std::string(); },
         [](const std::string& name) { return "s" + name + "{ENTER}"; },
         [](const std::string& name) { return name + ".MAT"; }},
        {"S, the default from the problem file", {23},
         [](const std::string& name) { return name + ".DIF"; },
         [](const std::string&) { return std::string("s{ENTER}"); },
         [](const std::string& name) { return name + ".MAT"; }},
        {"3, at its closing prompt", {23},
         [](const std::string&) { return std::string(); },
         [](const std::string& name) { return "3" + name + ".TXT{ENTER}"; },
         [](const std::string& name) { return name + ".TXT"; }},
        {"3, the default from the problem file", {23},
         [](const std::string& name) { return name + ".MAT"; },
         [](const std::string&) { return std::string("3{ENTER}"); },
         [](const std::string& name) { return name + ".TXT"; }},
        {"D", {22},
         [](const std::string& name) { return name + ".MAT"; },
         [](const std::string&) { return std::string("d"); },
         [](const std::string& name) { return name + ".SSI"; }},
    };
    for (const Road& road : roads) {
        const RoadEnd shortName = travel(road, nameOf(5));
        ASSERT_TRUE(shortName.written) << road.what;
        // 60 characters still fit within one row of 80, though not beside a long prompt; 250 would
        // run past three whole rows.
        for (const std::size_t length : {60U, 250U}) {
            SCOPED_TRACE(std::string(road.what) + ", " + std::to_string(length) + " characters");
            const std::string name = nameOf(length);
            ASSERT_EQ(road.written(name).size(), length);
            const RoadEnd longName = travel(road, name);
            EXPECT_TRUE(longName.written);
            EXPECT_EQ(longName.screen, shortName.screen);
        }
    }
}

TEST(App, ALongStartFileNameIsCutAndTheReasonKeptWhole)
{
    const std::string why = ": NO SUCH FILE OR DIRECTORY";
    std::string reference;
    for (const std::size_t length : {5U, 60U, 250U}) {
        SCOPED_TRACE(length);
        ScriptedPlatform machine(" ");
        // The name has the full length with its extension. 250 stays below the 255 bytes that
        // common file systems allow, so the failure is a missing file and not a name too long.
        const std::string path = (machine.directory() / nameOf(length)).string() + ".MAT";
        app::App app(machine.console, machine.devices);
        EXPECT_THROW(app.run(path), ScriptExhausted);
        const auto& screen = machine.console.screen();
        expectMenu(screen);
        // The reason stays within the message line, columns 3 to 72, whole.
        const std::string shown = screen.at(24, 3, 70);
        const std::string full = "CANNOT READ " + path + why;
        // Cuts the trailing blanks. If the row were empty, npos + 1 would wrap to 0 and give an
        // empty text.
        const std::size_t end = shown.find_last_not_of(' ') + 1;
        // The reason has 27 characters, which leaves 43 of the 70 for the beginning: 12 for CANNOT
        // READ with its blank, then 31 of the path. So the cut falls in the path.
        EXPECT_EQ(shown.substr(0, end),
                  full.size() <= 70 ? full : full.substr(0, 70 - why.size()) + why);
        EXPECT_EQ(screen.text(24).substr(72), std::string(8, ' '));
        // Above it and below, the screen is the one a short name leaves.
        const std::string rest = support::screenDump(screen, 1, 23) + screen.text(25);
        if (reference.empty()) reference = rest;
        EXPECT_EQ(rest, reference);
    }
}

}  // namespace
