#pragma once

#include <array>
#include <optional>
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

// The problem that the matrix file of a problem reads back as, held without
// the file: restore(p) does what readMatrixFile(writeMatrixFile(written), p)
// does. Every value is the one its number text reads back as
// (core::fileFormValue), every text has its double quotes made apostrophes
// and is cut to core::kFileTextLimit. A problem whose file would not read back
// whole (a NaN, a text holding a NUL or a Ctrl-Z, an orientation that does
// not come back as -1 or 0) keeps the file's bytes and restores through the
// reader, refusals and all.
class MatrixImage {
public:
    explicit MatrixImage(const core::Problem& written);

    ReadResult restore(core::Problem& problem) const;

    // Whether the image holds the problem read back rather than the file.
    bool heldWithoutText() const { return contents_.has_value(); }

private:
    std::optional<MatrixContents> contents_;
    std::string file_;  // when contents_ is empty
};

}  // namespace core
