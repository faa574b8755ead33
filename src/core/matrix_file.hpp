#pragma once

#include <string>
#include <string_view>

#include "core/problem.hpp"
#include "core/read_result.hpp"

namespace core {

// The matrix file of a problem: counts, entries, coefficients, text block and
// spreadsheet orientation, one item a line, lines ended by CR LF. The format
// has no escape for a double quote, so a text holding one is written with an
// apostrophe in its place.
std::string writeMatrixFile(const core::Problem& problem);

// Reads a whole matrix file. Only a file that is complete, well formed and
// within the record's capacities replaces the counts, entries, coefficients,
// text block and orientation of `problem`; otherwise `problem` is untouched
// and the result holds the reason as one line for the user. A file holding a
// NUL byte in an item is damaged, and refused so; every text is cut to
// core::kFileTextLimit characters.
ReadResult readMatrixFile(std::string_view bytes, core::Problem& problem);

}  // namespace core
