#pragma once

#include "core/problem.hpp"
#include "platform/output_sink.hpp"
#include "solver/ranges.hpp"

namespace solver {

// The ranges as a text section to follow the report, every line within 80
// columns (a longer name runs past its field): the cost range of every
// column, then the limit range of every column and constraint row at a limit,
// two lines each (the down end and the up end), numbers in the number text,
// -INF and +INF for open ends, and a line under every range that ends at a
// degenerate step.
void writeRanges(const core::Problem& problem, const Ranges& ranges, platform::OutputSink& out);

}  // namespace solver
