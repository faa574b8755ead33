#include "solver/results_report.hpp"

#include "core/file_names.hpp"
#include "core/line_input.hpp"
#include "core/screen_text.hpp"
#include "core/number_text.hpp"
#include "core/prompts.hpp"
#include "platform/clock.hpp"
#include "platform/io_error.hpp"
#include "platform/output_sink.hpp"

namespace solver {

namespace {

// One line of either table: name, activity, minimum, maximum, reduced cost.
std::string entryLine(const core::Problem& problem, int k)
{
    std::string line = core::textField(problem.entryName[k], 9);
    for (float value : {problem.activity[k], problem.entryMinimum[k], problem.entryMaximum[k],
                        problem.reducedCost[k]}) {
        line += core::numberField(value, 9, 3);
        line += "   ";
    }
    return line;
}

void writeLine(platform::OutputSink& out, std::string_view text)
{
    out.write(text);
    out.lineEnd();
}

void writeReport(core::Session& session, platform::OutputSink& out)
{
    writeResults(session.problem, session.devices.clock(), out, &session.console);
}

void openReport(core::Session& session, const std::string& name)
{
    session.reportChannel.open(session.devices, name);
}

// Writes the report on the open channel and closes it; throws platform::IoError.
void writeAndClose(core::Session& session)
{
    writeReport(session, *session.reportChannel);
    session.reportChannel.close();
}

std::string askFileName(core::Session& session)
{
    platform::Console& console = session.console;
    const std::string defaultName =
        core::derivedName(session.problem.problemFileName, ".TXT", "MATRIX.TXT");
    core::blank(console, 23, 3, 65);
    console.locate(23, 3);
    const std::string answer =
        core::inputTextInRow(console, "ENTER FILENAME (" + defaultName + ")   ");
    return answer.empty() ? defaultName : answer;
}

void finish(platform::Console& console)
{
    // The message line and what a long file name showed past it.
    core::blankToRowEnd(console, 23, 3);
    core::continuePrompt(console);
}

}  // namespace

void writeResults(const core::Problem& problem, const platform::Clock& clock,
                  platform::OutputSink& out, platform::Console* console)
{
    // On the screen the report starts at column 1 and has a blank before the
    // tables and after them.
    if (console) console->locate(console->row(), 1);
    writeLine(out, "ORVANTIS LINEAR PROGRAMMING SYSTEM" + std::string(5, ' ') + clock.dateText() +
                       "  " + clock.timeText());
    // The title cells are items: on the screen and the printer a cell that
    // does not fit in the rest of the line starts the next one, uncut.
    out.write(std::string(12, ' '));
    for (int cell = 1; cell <= 3; ++cell) out.writeItem(problem.textCell(1, cell));
    out.lineEnd();
    if (problem.solutionStatus == core::SolutionStatus::Infeasible)
        writeLine(out, "***   INFEASIBLE SOLUTION   ***");
    if (console) console->print(" ");
    writeLine(out, " COLUMN VARIABLES ");
    writeLine(out, "   NAME    ACTIVITY    MINUMUM     MAXIMUM     RED. COST");
    for (int j = 1; j <= problem.columnCount; ++j) writeLine(out, entryLine(problem, j));
    writeLine(out, " ");
    writeLine(out, " ROW CONSTRAINTS ");
    writeLine(out, "   NAME    ACTIVITY    MINUMUM     MAXIMUM     DUAL ACT.");
    for (int p = problem.columnCount + 1; p <= problem.entryCount(); ++p) {
        writeLine(out, entryLine(problem, p));
    }
    if (console) {
        console->print(" ");
        console->lineEnd();
    }
}

void resultsReport(core::Session& session, ReportDestination destination)
{
    platform::Console& console = session.console;
    switch (destination) {
        case ReportDestination::Screen:
            openReport(session, "SCRN:");
            writeAndClose(session);
            break;
        case ReportDestination::Printer:
            core::blank(console, 23, 10, 60);
            core::printAt(console, 23, 10, " RESULTS TO PRINTER ");
            try {
                openReport(session, "LPT1:");
                writeAndClose(session);
            } catch (const platform::IoError& error) {
                session.reportChannel.abandon();
                core::blank(console, 24, 3, 70);
                // Cut to the row, so that a long reason cannot scroll the screen.
                const std::string reason = std::string(error.what()).substr(0, 60);
                core::printAt(console, 24, 3, "PRINTER ERROR: " + reason);
            }
            break;
        case ReportDestination::DiskFile: {
            const std::string name = askFileName(session);
            const bool written = core::withDiskRetry(console, [&] {
                openReport(session, name);
                core::blank(console, 23, 3, 70);
                core::clearDiskErrorReason(console);
                core::printInRow(console, 23, 10, "RESULTS TO FILE = " + name);
                writeAndClose(session);
            });
            if (!written) {
                session.reportChannel.abandon();
                console.cls();
                return;
            }
            break;
        }
    }
    finish(console);
}

}  // namespace solver
