/*
 * Runs the results report against scripted machines and compares what reaches the disk, the
 * printer and the screen. A problem is solved first, since the report prints the session's
 * results; keys are then queued, the report is run, and the output is read back. Where the queued
 * keys run out while the report still waits for one, the console throws ScriptExhausted, and the
 * screen stays as it was at that wait. Tests that queue the last key see the call return instead.
 */
#include "solver/results_report.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/scripted/scripted_console.hpp"
#include "solver/solve_command.hpp"
#include "support/lp_fixtures.hpp"
#include "support/machine.hpp"
#include "support/recorded.hpp"
#include "support/screen_dump.hpp"

namespace {

using platform::ScriptExhausted;
using solver::ReportDestination;


// A machine with the corner problem solved on it.
struct Solved : support::Machine {
    explicit Solved(const char* problemFile = "PLAN.MAT")
        : support::Machine(" ", support::twoConstraintCorner())
    {
        // The report's default file name is built from this name, so a test picks the name it
        // wants to see offered through the constructor's argument.
        session.problem.problemFileName = problemFile;
        session.problem.textCell(1, 1) = "CORNER";
        session.problem.textCell(1, 2) = " LP";
        session.problem.textCell(1, 3) = "!";
        solver::solveCommand(session);
    }
};

TEST(ResultsReport, ToADiskFileMatchesTheGoldenReport)
{
    Solved s;
    // Enter accepts the offered name. Nothing is queued for the closing prompt, so the throw
    // leaves that prompt on row 23 to be checked.
    s.machine.console.addKeys("{ENTER}");
    EXPECT_THROW(solver::resultsReport(s.session, ReportDestination::DiskFile), ScriptExhausted);
    const std::optional<std::string> written = s.machine.readFile("PLAN.TXT");
    // The optional itself is compared, so a file that was never written fails here even though
    // value_or gives the recording an empty text.
    EXPECT_EQ(written, support::recorded("corner_report.txt", written.value_or("")));
    EXPECT_EQ(s.machine.console.screen().at(23, 20, 25), "TOUCH ANY KEY TO CONTINUE");
}

TEST(ResultsReport, AskFileNameOffersTheDefaultAndTakesAnAnswer)
{
    struct Case {
        const char* problemFile;
        const char* answer;
        const char* prompt;
        const char* written;
    };
    // The expected defaults fit a rule of dropping the last four characters and adding .TXT:
    // PLAN.MAT gives PLAN.TXT, while PLAN, with no extension, loses its whole name and gives .TXT.
    // AB is too short to cut and gets MATRIX.TXT.
    const Case cases[] = {
        {"PLAN.MAT", "", "ENTER FILENAME (PLAN.TXT)   ? ", "PLAN.TXT"},
        {"B:PLAN.DIF", "", "ENTER FILENAME (B:PLAN.TXT)   ? ", "PLAN.TXT"},
        {"PLAN", "", "ENTER FILENAME (.TXT)   ? ", ".TXT"},
        {"AB", "", "ENTER FILENAME (MATRIX.TXT)   ? ", "MATRIX.TXT"},
        {"PLAN.MAT", "out.txt", "ENTER FILENAME (PLAN.TXT)   ? ", "out.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problemFile);
        Solved s(c.problemFile);
        // The space after Enter answers the closing prompt, so the call returns; an empty answer
        // takes the default.
        s.machine.console.addKeys(std::string(c.answer) + "{ENTER} ");
        solver::resultsReport(s.session, ReportDestination::DiskFile);
        EXPECT_TRUE(s.machine.readFile(c.written).has_value());
        EXPECT_EQ(s.machine.console.keysLeft(), 0u);
    }
}

TEST(ResultsReport, ADiskErrorIsRetriedOrLeftWithEsc)
{
    Solved s;
    // The space asks for another try, which fails again, and Esc then leaves. Had the space ended
    // the call, Esc would still be queued below.
    s.machine.console.addKeys("NODIR/R.TXT{ENTER} {ESC}");
    solver::resultsReport(s.session, ReportDestination::DiskFile);
    EXPECT_EQ(s.machine.console.keysLeft(), 0u);
    EXPECT_FALSE(s.session.reportChannel);

    Solved shown;
    shown.machine.console.addKeys("NODIR/R.TXT{ENTER}");
    EXPECT_THROW(solver::resultsReport(shown.session, ReportDestination::DiskFile),
                 ScriptExhausted);
    EXPECT_EQ(shown.machine.console.screen().at(23, 3, 62),
              "DISK IS WRITE PROTECTED, CHANGE DISKS AND TOUCH ANY KEY       ");
}

TEST(ResultsReport, ToThePrinterSpoolsOneJobOrSaysWhyNot)
{
    Solved s;
    s.machine.console.addKeys(" ");
    solver::resultsReport(s.session, ReportDestination::Printer);
    ASSERT_EQ(s.machine.printer.jobs.size(), 1u);
    // The same recording serves the disk test, so for this short title both destinations must give
    // identical text.
    EXPECT_EQ(s.machine.printer.jobs[0], support::recorded("corner_report.txt", s.machine.printer.jobs[0]));

    Solved refused;
    refused.machine.printer.failing = true;
    EXPECT_THROW(solver::resultsReport(refused.session, ReportDestination::Printer),
                 ScriptExhausted);
    // Only the fixed 15 characters are compared; whatever follows them on the row is left open.
    EXPECT_EQ(refused.machine.console.screen().at(24, 3, 15), "PRINTER ERROR: ");
    EXPECT_EQ(refused.machine.console.screen().at(23, 20, 25), "TOUCH ANY KEY TO CONTINUE");
}

TEST(ResultsReport, ToTheScreenScrollsTheReportUp)
{
    Solved s;
    EXPECT_THROW(solver::resultsReport(s.session, ReportDestination::Screen), ScriptExhausted);
    const auto& screen = s.machine.console.screen();
    const std::string all = support::screenDump(screen, 1, platform::VirtualScreen::kScrollRows);
    EXPECT_NE(all.find("  COLUMN VARIABLES "), std::string::npos);  // the screen's own blank first
    EXPECT_NE(all.find(" ROW CONSTRAINTS "), std::string::npos);
    // The objective is -x - y at the corner x = 1.6, y = 1.2, hence -2.800.
    EXPECT_NE(all.find("OBJ         -2.800   -1000.000    1000.000       0.000   "),
              std::string::npos);
    EXPECT_EQ(screen.at(23, 20, 25), "TOUCH ANY KEY TO CONTINUE");
}

TEST(ResultsReport, AnInfeasibleSolveAddsItsLine)
{
    // X can reach at most 1 while R1 needs at least 5, so no solution exists.
    support::Machine m(
        " ", support::makeLp({{"X", 0, 1}}, {{"R1", 5, 100}, {"OBJ", -1000, 1000}}, {{1}, {1}}));
    solver::solveCommand(m.session);
    m.machine.console.addKeys(" ");
    solver::resultsReport(m.session, ReportDestination::Printer);
    ASSERT_EQ(m.machine.printer.jobs.size(), 1u);
    const std::string& job = m.machine.printer.jobs[0];
    // The inner find ends line one, the outer one line two, and adding 2 steps over the line break
    // to the start of line three.
    const auto third = job.find("\r\n", job.find("\r\n") + 2) + 2;
    EXPECT_EQ(job.substr(third, 33), "***   INFEASIBLE SOLUTION   ***\r\n");
}

// A title whose second cell does not fit after the first on an 80-column line.
void giveLongTitle(core::Problem& problem)
{
    problem.textCell(1, 1) = std::string(50, 'T');
    // With the 12 blanks that open the title line, the first cell ends at column 62; these 24
    // characters would take it to 86, past 80.
    problem.textCell(1, 2) = "SECOND CELL OF THE TITLE";
    problem.textCell(1, 3) = "!";
}

TEST(ResultsReport, ATitleCellThatDoesNotFitStartsTheNextLineWhole)
{
    const std::string first = std::string(12, ' ') + std::string(50, 'T');
    const std::string second = "SECOND CELL OF THE TITLE!";

    Solved printed;
    // The title is replaced after the solve, so the report has to read it from the problem when it
    // prints.
    giveLongTitle(printed.session.problem);
    printed.machine.console.addKeys(" ");
    solver::resultsReport(printed.session, ReportDestination::Printer);
    ASSERT_EQ(printed.machine.printer.jobs.size(), 1u);
    const std::string& job = printed.machine.printer.jobs[0];
    const auto title = job.find("\r\n") + 2;
    EXPECT_EQ(job.substr(title, first.size() + 2 + second.size() + 2),
              first + "\r\n" + second + "\r\n");

    Solved shown;
    giveLongTitle(shown.session.problem);
    EXPECT_THROW(solver::resultsReport(shown.session, ReportDestination::Screen), ScriptExhausted);
    const auto& screen = shown.machine.console.screen();
    // The heading's row depends on how far the report has scrolled, so it is searched for; the
    // title must follow directly below it.
    int row = 1;
    while (row < 24 && screen.text(row).rfind("ORVANTIS LINEAR", 0) != 0) ++row;
    ASSERT_LT(row, 24);
    EXPECT_EQ(screen.text(row + 1), first + std::string(80 - first.size(), ' '));
    EXPECT_EQ(screen.text(row + 2), second + std::string(80 - second.size(), ' '));

    // A file has no width: the title stays on one line.
    Solved filed;
    giveLongTitle(filed.session.problem);
    filed.machine.console.addKeys("{ENTER}");
    EXPECT_THROW(solver::resultsReport(filed.session, ReportDestination::DiskFile),
                 ScriptExhausted);
    const std::string file = filed.machine.readFile("PLAN.TXT").value();
    // 62 and 25 characters plus the line break: 89 in one piece.
    EXPECT_EQ(file.substr(file.find("\r\n") + 2, first.size() + second.size() + 2),
              first + second + "\r\n");
}

}  // namespace
