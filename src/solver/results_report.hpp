#pragma once

#include <string>
#include <vector>

#include "core/session.hpp"

namespace solver {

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
