/*
 * Runs dumpCommand on a scripted machine and checks the file it leaves, the screen rows it used
 * and the keys it took. The expected file content comes from writeDif on the same problem, so the
 * layout of the sheet is not tested again here. A script that runs out of keys throws
 * ScriptExhausted, which lets a test stop the command while it waits and look at the screen at
 * that moment.
 */
#include "interchange/dump_command.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/matrix_file.hpp"
#include "interchange/dif_writer.hpp"
#include "platform/scripted/scripted_console.hpp"
#include "support/lp_fixtures.hpp"
#include "support/machine.hpp"

namespace {

using platform::ScriptExhausted;

// A machine with a solved one-column problem on it, in row order.
struct Machine : support::Machine {
    explicit Machine(const std::string& keys)
        : support::Machine(
              keys, support::makeLp({{"X1      ", 0, 10}}, {{"OBJ     ", -100, 100}}, {{-2}}))
    {
        session.problem.activity[1] = 10;
        session.problem.spreadsheetOrientation = -1;
    }
};

const std::string kBlankRow(80, ' ');
// The trailing spaces bring the message to 62 characters, the width read back from row 23 below.
const std::string kDiskError = "DISK IS WRITE PROTECTED, CHANGE DISKS AND TOUCH ANY KEY       ";

TEST(DumpCommand, WritesTheSheetUnderTheProblemNameWithSsi)
{
    struct Case {
        const char* problemFile;
        const char* written;
    };
    // The extension is replaced whatever it was. An empty name, and the bare name DIF, fall back
    // to MATRIX.
    const Case cases[] = {
        {"B:PLAN.DIF", "PLAN.SSI"}, {"MATRIX.MAT", "MATRIX.SSI"}, {"PLAN.XYZ", "PLAN.SSI"},
        {"", "MATRIX.SSI"},         {"DIF", "MATRIX.SSI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problemFile);
        // With no keys in the script, a command that asked for one would throw, so each case also
        // shows that a successful dump needs no answer.
        Machine m("");
        m.session.problem.problemFileName = c.problemFile;
        // The matrix file text serves as a snapshot of the problem: equal text before and after
        // means the dump changed nothing that such a file records.
        const std::string matrixBefore = core::writeMatrixFile(m.session.problem);
        interchange::dumpCommand(m.session);
        EXPECT_EQ(m.machine.readFile(c.written), interchange::writeDif(m.session.problem));
        EXPECT_EQ(core::writeMatrixFile(m.session.problem), matrixBefore);
        EXPECT_EQ(m.screen().text(22), kBlankRow);
        EXPECT_EQ(m.machine.console.keysLeft(), 0u);
    }
}

TEST(DumpCommand, ADiskErrorIsRetriedAfterAKeyOrLeftWithEsc)
{
    // The message on row 22 stands while the error is shown.
    Machine shown("");
    // The directory NODIR does not exist, so the file cannot be written and the command waits for
    // a key that the script does not have.
    shown.session.problem.problemFileName = "NODIR/PLAN.DIF";
    EXPECT_THROW(interchange::dumpCommand(shown.session), ScriptExhausted);
    EXPECT_EQ(shown.screen().text(22),
              "   SPREADSHEET INPUT FILE WILL BE : NODIR/PLAN.SSI" + std::string(30, ' '));
    EXPECT_EQ(shown.screen().at(23, 3, 62), kDiskError);

    // Esc gives up: the command returns normally, the key is used up, and both message rows are
    // blank again.
    Machine left("{ESC}");
    left.session.problem.problemFileName = "NODIR/PLAN.DIF";
    const std::string matrixBefore = core::writeMatrixFile(left.session.problem);
    interchange::dumpCommand(left.session);
    EXPECT_EQ(left.machine.console.keysLeft(), 0u);
    EXPECT_EQ(core::writeMatrixFile(left.session.problem), matrixBefore);
    EXPECT_EQ(left.screen().text(22), kBlankRow);
    EXPECT_EQ(left.screen().text(23), kBlankRow);

    // The cause is put right while the message is shown: the retry writes the file.
    Machine retried(" ");
    retried.session.problem.problemFileName = "SUB/PLAN.DIF";
    // The directory is made when the first key is taken, after the first attempt has failed, so
    // only a second attempt can write the file.
    retried.machine.console.onKey(
        0, [&] { std::filesystem::create_directory(retried.machine.directory() / "SUB"); });
    interchange::dumpCommand(retried.session);
    EXPECT_EQ(retried.machine.readFile("SUB/PLAN.SSI"),
              interchange::writeDif(retried.session.problem));
    EXPECT_EQ(retried.screen().text(23), kBlankRow);
    EXPECT_EQ(retried.screen().text(22), kBlankRow);
}

// The report is still open when the command starts. Afterwards the session must hold no channel,
// the text already written must be in the report file, and the dump must have gone to its own
// file.
TEST(DumpCommand, ClosesAReportLeftOpenOnItsChannel)
{
    Machine m("");
    m.session.problem.problemFileName = "PLAN.MAT";
    m.session.reportChannel = m.machine.devices.openOutput("REPORT.TXT");
    m.session.reportChannel->write("REPORT");
    interchange::dumpCommand(m.session);
    EXPECT_EQ(m.session.reportChannel, nullptr);
    EXPECT_EQ(m.machine.readFile("REPORT.TXT"), "REPORT");
    EXPECT_TRUE(m.machine.readFile("PLAN.SSI"));
}

}  // namespace
