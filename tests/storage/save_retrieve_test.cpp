/*
 * Runs the save and retrieve commands on a scripted machine and checks the files on disk, the
 * screen and the problem in the session. A test writes its input files first, gives the keys, and
 * compares the problem before and after through its matrix file text. Scripts that stop early end
 * in ScriptExhausted and leave a prompt or message to look at; complete ones let the command
 * return. A small recording reader takes the place of the spreadsheet import, so that the
 * hand-over can be observed. A retrieve that fails or is left must keep both the old problem and
 * its file name.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/matrix_file.hpp"
#include "platform/scripted/scripted_console.hpp"
#include "storage/retrieve_command.hpp"
#include "storage/save_command.hpp"
#include "support/contents.hpp"
#include "support/lp_fixtures.hpp"
#include "support/machine.hpp"
#include "support/no_hang.hpp"

namespace {

using platform::ScriptExhausted;

// A machine with the corner problem on it.
struct Machine : support::Machine {
    // The starting problem has two columns and the usual replacement has one, so the column count
    // tells whether a retrieve took effect.
    explicit Machine(const std::string& keys)
        : support::Machine(keys, support::twoConstraintCorner())
    {
    }
};

TEST(SaveCommand, OffersADefaultNameAndAddsTheExtension)
{
    struct Case {
        const char* problemFile;
        const char* answer;
        const char* prompt;
        const char* written;
    };
    // An empty answer takes the name in brackets, built from the current name with its extension
    // replaced, or MATRIX.MAT when there is none. An answer without a capital .MAT at its end is
    // put in capitals and extended, so "plan.mat" becomes PLAN.MAT.MAT, while "other.MAT" is used
    // as typed.
    const Case cases[] = {
        {"B:PLAN.DIF", "", "     FILENAME FOR MATRIX SAVE (B:PLAN.MAT) ? ", "PLAN.MAT"},
        {"", "", "     FILENAME FOR MATRIX SAVE (MATRIX.MAT) ? ", "MATRIX.MAT"},
        {"PLAN.MAT", "plan", "     FILENAME FOR MATRIX SAVE (PLAN.MAT) ? ", "PLAN.MAT"},
        {"PLAN.MAT", "plan.mat", "     FILENAME FOR MATRIX SAVE (PLAN.MAT) ? ", "PLAN.MAT.MAT"},
        {"PLAN.MAT", "other.MAT", "     FILENAME FOR MATRIX SAVE (PLAN.MAT) ? ", "other.MAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // This machine gets no {ENTER}, so the prompt is still on the screen. The second one
        // finishes the same answer and shows what was written.
        Machine m(c.answer);
        m.session.problem.problemFileName = c.problemFile;
        EXPECT_THROW(storage::saveCommand(m.session), ScriptExhausted);
        EXPECT_EQ(m.screen().at(23, 10, static_cast<int>(std::string(c.prompt).size())), c.prompt);

        Machine saved(std::string(c.answer) + "{ENTER}");
        saved.session.problem.problemFileName = c.problemFile;
        storage::saveCommand(saved.session);
        EXPECT_EQ(saved.machine.readFile(c.written),
                  core::writeMatrixFile(saved.session.problem));
        EXPECT_EQ(saved.session.problem.problemFileName, c.problemFile);  // a save never renames
        EXPECT_EQ(saved.screen().text(23), std::string(80, ' '));
    }
}

TEST(SaveCommand, ADiskErrorIsRetriedUntilItWorksOrLeftWithEsc)
{
    Machine shown("NODIR/X{ENTER}");
    EXPECT_THROW(storage::saveCommand(shown.session), ScriptExhausted);
    EXPECT_EQ(shown.screen().at(23, 3, 62),
              "DISK IS WRITE PROTECTED, CHANGE DISKS AND TOUCH ANY KEY       ");

    // The space retries and fails again, since NODIR is still missing; {ESC} then leaves the
    // command without a save.
    Machine left("NODIR/X{ENTER} {ESC}");
    storage::saveCommand(left.session);
    EXPECT_EQ(left.machine.console.keysLeft(), 0u);
    EXPECT_EQ(left.screen().text(24), std::string(80, ' '));

    // The cause is removed while the message is shown: the retry succeeds.
    Machine retried("SUB/X{ENTER} ");
    // Counted from 0, the five characters of SUB/X are keys 0 to 4, {ENTER} is 5 and the space is
    // 6. The directory thus appears just before the space that starts the retry.
    retried.machine.console.onKey(
        6, [&] { std::filesystem::create_directory(retried.machine.directory() / "SUB"); });
    storage::saveCommand(retried.session);
    EXPECT_EQ(retried.machine.readFile("SUB/X.MAT"),
              core::writeMatrixFile(retried.session.problem));
    EXPECT_EQ(retried.machine.console.keysLeft(), 0u);
}

TEST(RetrieveCommand, ReadsAMatrixFileAndKeepsTheTypedName)
{
    // The file is found under the small letters typed, while the session keeps the name in
    // capitals.
    Machine m("plan.mat{ENTER}");
    m.machine.writeFile("plan.mat", core::writeMatrixFile(support::singleColumnAtItsMaximum()));
    // A null reader is enough here, because a .MAT name does not go to the spreadsheet reader.
    storage::retrieveCommand(m.session, nullptr);
    EXPECT_EQ(m.session.problem.problemFileName, "PLAN.MAT");
    EXPECT_EQ(m.session.problem.columnCount, 1);
    EXPECT_EQ(m.session.problem.coefficient[1], -2.0f);
    EXPECT_EQ(m.screen().at(16, 13, 47), "ENTER FILE NAME, INCLUDE .DIF OR .MAT EXTENSION");
    EXPECT_EQ(m.screen().text(24), std::string(80, ' '));
}

TEST(RetrieveCommand, AMissingFileBringsThePromptBackOnAClearedScreen)
{
    Machine m("NOPE.MAT{ENTER}");
    m.machine.writeFile("PLAN.MAT", core::writeMatrixFile(support::singleColumnAtItsMaximum()));
    EXPECT_THROW(storage::retrieveCommand(m.session, nullptr), ScriptExhausted);
    // A missing file is announced with a timed pause, not a wait for a key, so the script needs no
    // extra key before the next answer.
    EXPECT_EQ(m.machine.console.pauses(), 1);
    EXPECT_EQ(m.screen().at(16, 13, 47), "ENTER FILE NAME, INCLUDE .DIF OR .MAT EXTENSION");
    EXPECT_EQ(m.screen().text(19).find("CANNOT FIND"), std::string::npos);  // cleared

    // The second name is typed into the same call: a missing file leads back to the question and
    // does not end the command.
    Machine found("NOPE.MAT{ENTER}PLAN.MAT{ENTER}");
    found.machine.writeFile("PLAN.MAT", core::writeMatrixFile(support::singleColumnAtItsMaximum()));
    storage::retrieveCommand(found.session, nullptr);
    EXPECT_EQ(found.session.problem.problemFileName, "PLAN.MAT");
}

TEST(RetrieveCommand, AFifoOrADirectoryIsNotFoundAndNothingWaitsForAWriter)
{
    for (const char* name : {"PIPE.MAT", "FOLDER.MAT"}) {
        SCOPED_TRACE(name);
        Machine m(std::string(name) + "{ENTER}");
        // Opening a FIFO for reading normally blocks until something opens it for writing, so a
        // plain open would hang the test. Both entries are made in each round, and the name typed
        // selects the one under test.
        ASSERT_EQ(::mkfifo((m.machine.directory() / "PIPE.MAT").c_str(), 0644), 0);
        std::filesystem::create_directory(m.machine.directory() / "FOLDER.MAT");
        m.session.problem.problemFileName = "OLD.MAT";
        const std::string before = core::writeMatrixFile(m.session.problem);
        // The retrieve runs inside the helper, whose result says whether it ended without a
        // writer.
        const bool ended = support::endsWithoutAWriter(m.machine.directory() / "PIPE.MAT", [&] {
            EXPECT_THROW(storage::retrieveCommand(m.session, nullptr), ScriptExhausted);
        });
        EXPECT_TRUE(ended) << "the retrieve waited for a writer";
        // The message, its pause and the prompt again on a cleared screen.
        EXPECT_EQ(m.machine.console.pauses(), 1);
        EXPECT_EQ(m.screen().at(16, 13, 47), "ENTER FILE NAME, INCLUDE .DIF OR .MAT EXTENSION");
        EXPECT_EQ(core::writeMatrixFile(m.session.problem), before);
        EXPECT_EQ(m.session.problem.problemFileName, "OLD.MAT");
    }
}

std::string dataFile(const std::string& name)
{
    // The name may include a subdirectory of the test data, as in "hostile/corner-cr.mat".
    return support::contentsOf(std::string(ORVANTIS_TEST_DATA) + "/" + name);
}

TEST(RetrieveCommand, FilesOfOtherToolsReadAsTheirOriginalAndADamagedOneIsRefused)
{
    // The problem the original gives, read into a machine holding another one.
    Machine original("C.MAT{ENTER}");
    // The one-column problem is put in first, so the two columns checked below can only come from
    // the file.
    original.session.problem = support::singleColumnAtItsMaximum();
    original.machine.writeFile("C.MAT", dataFile("corner.mat"));
    storage::retrieveCommand(original.session, nullptr);
    ASSERT_EQ(original.session.problem.columnCount, 2);
    // This text is the reference that the accepted variants must reproduce.
    const std::string corner = core::writeMatrixFile(original.session.problem);

    struct Case {
        const char* file;
        const char* refusal;  // on row 24, or nothing for a file read
    };
    const Case cases[] = {
        {"hostile/corner-bom.mat", nullptr},
        {"hostile/corner-cr.mat", nullptr},
        {"hostile/corner-crcrlf.mat", nullptr},
        {"hostile/corner-nul.mat", "NOT READ: ITEM 6 HOLDS A NUL CHARACTER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string bytes = dataFile(c.file);
        // An empty file would make the case meaningless, so it stops the test before the retrieve.
        ASSERT_FALSE(bytes.empty());
        Machine m("F.MAT{ENTER}");
        m.session.problem = support::singleColumnAtItsMaximum();
        m.session.problem.problemFileName = "OLD.MAT";
        const std::string before = core::writeMatrixFile(m.session.problem);
        m.machine.writeFile("F.MAT", bytes);
        // An accepted file replaces the problem and its name without asking for another key, so
        // the command returns on this script.
        if (!c.refusal) {
            storage::retrieveCommand(m.session, nullptr);
            EXPECT_EQ(core::writeMatrixFile(m.session.problem), corner);
            EXPECT_EQ(m.session.problem.problemFileName, "F.MAT");
            continue;
        }
        // The refusal waits for a key, then the problem is as it was.
        EXPECT_THROW(storage::retrieveCommand(m.session, nullptr), ScriptExhausted);
        EXPECT_EQ(m.screen().at(24, 3, std::string(c.refusal).size()), c.refusal);
        EXPECT_EQ(core::writeMatrixFile(m.session.problem), before);
        EXPECT_EQ(m.session.problem.problemFileName, "OLD.MAT");
    }
}

TEST(RetrieveCommand, EscLeavesAndABadFileIsRefusedWithTheProblemKept)
{
    // The three scripts leave at once, leave in the middle of a name, and name a bad file and then
    // answer its refusal with a space. Unlike a missing file, a refused one ends the command and
    // does not bring the question back.
    for (const char* keys : {"{ESC}", "PL{C-HOME}", "BAD.MAT{ENTER} "}) {
        SCOPED_TRACE(keys);
        Machine m(keys);
        m.session.problem.problemFileName = "OLD.MAT";
        m.machine.writeFile("BAD.MAT", "2,2\r\n\"X\",0\r\n");
        const std::string before = core::writeMatrixFile(m.session.problem);
        storage::retrieveCommand(m.session, nullptr);
        EXPECT_EQ(core::writeMatrixFile(m.session.problem), before);
        EXPECT_EQ(m.session.problem.problemFileName, "OLD.MAT");
        EXPECT_EQ(m.machine.console.keysLeft(), 0u);
    }
    // Without the final space the refusal is still waiting for its key and can be read on row 24.
    Machine shown("BAD.MAT{ENTER}");
    shown.machine.writeFile("BAD.MAT", "2,2\r\n\"X\",0\r\n");
    EXPECT_THROW(storage::retrieveCommand(shown.session, nullptr), ScriptExhausted);
    EXPECT_EQ(shown.screen().at(24, 3, 10), "NOT READ: ");
}

TEST(RetrieveCommand, TheRefusalMessageIsClearedWithoutScrollingTheScreen)
{
    Machine m("BAD.MAT{ENTER} ");
    m.machine.writeFile("BAD.MAT", "2,2\r\n\"X\",0\r\n");
    storage::retrieveCommand(m.session, nullptr);
    // Had clearing row 24 scrolled the screen, this prompt would have moved up to row 15.
    EXPECT_EQ(m.screen().at(16, 13, 47), "ENTER FILE NAME, INCLUDE .DIF OR .MAT EXTENSION");
    EXPECT_EQ(m.screen().text(24), std::string(80, ' '));
}

// A stand-in reader that records how the retrieve hands over.
class RecordingSpreadsheets : public core::SpreadsheetReader {
public:
    void askOrientation(core::Session& session) override
    {
        ++questions;
        // The answer changes the session before any file is read, which lets the tests see whether
        // the command takes it back.
        session.problem.spreadsheetOrientation = core::kTrue;
    }
    bool read(core::Session& session, const std::string& name, std::string_view bytes) override
    {
        readName = name;
        // The bytes arrive as a view, so they are copied to remain valid after the call.
        readBytes = std::string(bytes);
        session.problem.problemFileName = name;
        // Reporting success makes the command accept the result, although the columns of the
        // problem were not touched.
        return true;
    }
    int questions = 0;
    std::string readName;
    std::string readBytes;
};

TEST(RetrieveCommand, SpreadsheetNamesTakeTheirOwnPath)
{
    struct Case {
        const char* name;
        int questions;
        bool readAsSpreadsheet;
    };
    // The question depends on the letters DIF at the end, the reading on the full extension with
    // its dot. XDIF is therefore asked about but read as a matrix file.
    const Case cases[] = {{"PLAN.DIF", 1, true}, {"XDIF", 1, false}, {"PLAN.MAT", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m(std::string(c.name) + "{ENTER}");
        m.machine.writeFile(c.name, core::writeMatrixFile(support::singleColumnAtItsMaximum()));
        RecordingSpreadsheets spreadsheets;
        storage::retrieveCommand(m.session, &spreadsheets);
        EXPECT_EQ(spreadsheets.questions, c.questions);
        // An empty readName means that read() was not called, since the names used here are not
        // empty.
        EXPECT_EQ(!spreadsheets.readName.empty(), c.readAsSpreadsheet);
        EXPECT_EQ(m.session.problem.problemFileName, c.name);
        // Two columns are those of the starting problem, which the recording reader leaves alone;
        // one column comes from the matrix file.
        EXPECT_EQ(m.session.problem.columnCount, c.readAsSpreadsheet ? 2 : 1);
    }
}

TEST(RetrieveCommand, AnOrientationAnsweredForAFileThatIsNotReadIsPutBack)
{
    // The first name is not found, so the question for a file returns and {ESC} leaves. The second
    // is read as a matrix file and refused, and the space answers the refusal.
    for (const char* keys : {"NONE.DIF{ENTER}{ESC}", "XDIF{ENTER} "}) {
        SCOPED_TRACE(keys);
        Machine m(keys);
        m.machine.writeFile("XDIF", "not a matrix file");
        RecordingSpreadsheets spreadsheets;
        storage::retrieveCommand(m.session, &spreadsheets);
        EXPECT_EQ(spreadsheets.questions, 1);
        // The reader had set kTrue, so a zero here shows that the earlier value was restored.
        EXPECT_EQ(m.session.problem.spreadsheetOrientation, 0.0f);
        EXPECT_EQ(m.machine.console.keysLeft(), 0u);
    }
}

TEST(RetrieveCommand, AFileTooLargeIsNotReadAndTheProblemIsKept)
{
    // Sparse: two terabytes of length and no disk. A spreadsheet name has its
    // orientation question first, and the answer is put back.
    for (const char* name : {"SPARSE.MAT", "SPARSE.DIF"}) {
        SCOPED_TRACE(name);
        for (const bool touched : {false, true}) {
            Machine m(std::string(name) + "{ENTER}" + (touched ? " " : ""));
            m.machine.writeFile(name, "");
            // The cast to off_t comes before the shift, because shifting an int by 41 would be
            // undefined.
            ASSERT_EQ(::truncate((m.machine.directory() / name).c_str(), off_t{1} << 41), 0);
            m.session.problem.problemFileName = "OLD.MAT";
            const std::string before = core::writeMatrixFile(m.session.problem);
            RecordingSpreadsheets spreadsheets;
            if (!touched) {
                // The reason stays until a key is touched.
                EXPECT_THROW(storage::retrieveCommand(m.session, &spreadsheets), ScriptExhausted);
                // The blanks after the text are compared too, so no remains of a longer text may
                // stand behind the message.
                EXPECT_EQ(m.screen().at(24, 1, 30), "  NOT READ: FILE TOO LARGE    ");
                EXPECT_EQ(m.machine.console.pauses(), 0) << "not the message of a file not found";
                continue;
            }
            storage::retrieveCommand(m.session, &spreadsheets);
            EXPECT_EQ(m.screen().text(24), std::string(80, ' '));
            EXPECT_EQ(m.machine.console.keysLeft(), 0u);
            // The size is refused before the hand-over, so even the .DIF name does not reach the
            // reader.
            EXPECT_EQ(spreadsheets.readName, "");
            EXPECT_EQ(core::writeMatrixFile(m.session.problem), before);
            EXPECT_EQ(m.session.problem.problemFileName, "OLD.MAT");
        }
    }
}

}  // namespace
