#pragma once

#include <string>
#include <vector>

#include "core/problem.hpp"
#include "core/session.hpp"

namespace storage {

// Columns per block: a condensed printer line holds 10, the screen and a file 4.
inline constexpr int kPrinterBlockColumns = 10;
inline constexpr int kScreenBlockColumns = 4;

// The listing of the problem as lines without their line ends: for each block
// of `blockColumns` columns the column names, maxima and minima, a heading and
// one line per row (name, maximum, minimum, its coefficients in the block),
// then two blank lines; one more blank line ends the listing. A problem
// without columns still gets one block. Throws std::invalid_argument when
// `blockColumns` is below 1.
std::vector<std::string> matrixListingLines(const core::Problem& problem, int blockColumns);

// Menu P: asks for the printer, the screen or a disk file and lists the
// problem there. The listing is closed before the closing prompt, so the file
// is complete or the job spooled by then; the problem is never changed.
void printMatrixCommand(core::Session& session);

}  // namespace storage
