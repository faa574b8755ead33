#pragma once

#include <string>
#include <vector>

#include "core/session.hpp"
#include "platform/clock.hpp"
#include "platform/console.hpp"
#include "platform/output_sink.hpp"

namespace solver {

// The report of the last solve: the heading with the date and time, the
// title, and a line per column and per row. With a console, the report's
// blanks between tables are shown on it too (the screen report's layout).
void writeResults(const core::Problem& problem, const platform::Clock& clock,
                  platform::OutputSink& out, platform::Console* console = nullptr);

enum class ReportDestination { Screen, Printer, DiskFile };

// Menu 1, 2 and 3: the results of the last solve to the screen, the printer
// or a text file.
void resultsReport(core::Session& session, ReportDestination destination);

inline void resultsToScreen(core::Session& session)
{
    resultsReport(session, ReportDestination::Screen);
}
inline void resultsToPrinter(core::Session& session)
{
    resultsReport(session, ReportDestination::Printer);
}
inline void resultsToDisk(core::Session& session)
{
    resultsReport(session, ReportDestination::DiskFile);
}

}  // namespace solver
