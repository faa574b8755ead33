#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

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

// What a matrix file holds of a problem: counts, entries, coefficients, text
// block and orientation, apart from the rest of the record.
struct MatrixContents {
    std::int16_t columnCount = 0;
    std::int16_t rowCount = 0;
    std::vector<std::string> entryName;  // entries 1.. at 0..
    std::vector<float> entryMinimum;
    std::vector<float> entryMaximum;
    std::vector<float> coefficient;
    std::array<std::string, kTextBlockRows * kTextBlockColumns> textBlock;  // row by row
    float spreadsheetOrientation = 0;

    // Puts these fields in `problem`, leaving the others as they are.
    void storeIn(core::Problem& problem) const;
};

}  // namespace core
