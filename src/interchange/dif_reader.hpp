#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/problem.hpp"

namespace interchange {

// The sheet layout: six heading rows above the problem rows, five heading
// columns before the problem columns.
inline constexpr int kHeadingRows = 6;
inline constexpr int kHeadingColumns = 5;

// How a sheet was cut into vectors and tuples when it was saved: in column
// order a tuple is a sheet row, in row order a sheet column.
using core::Orientation;

struct SheetPosition {
    int row = 1;
    int column = 1;
    friend bool operator==(const SheetPosition&, const SheetPosition&) = default;
};

// Where cell `cell` of tuple `tuple` (both from 1) lies on the sheet.
SheetPosition sheetPosition(Orientation orientation, int tuple, int cell);

struct SheetCounts {
    long vectors = 0;
    long tuples = 0;
};

struct ProblemSize {
    long rows = 0;
    long columns = 0;
};

ProblemSize problemSize(Orientation orientation, SheetCounts counts);

// A number from a sheet or a typed answer taken as a whole number: rounded,
// half away from zero, and held within the 16-bit range of the record's
// counts, so that no count from outside can overflow the arithmetic on it.
long wholeNumber(float value);

// One item as read: the two numbers of its value line (for a data item the
// type indicator and the value) and its string line.
struct DifItem {
    float type = 0;
    float number = 0;
    std::string text;
    friend bool operator==(const DifItem&, const DifItem&) = default;
};

enum class DifOutcome {
    Complete,             // every cell of every tuple was read
    StoppedAtBadItem,     // the new counts and every cell placed before badItem are in the problem
    BadHeader,            // the header ended early or was malformed; the problem is untouched
    Damaged,              // a NUL byte in badItem: the file is damaged; the problem is untouched
    TooManyEntries,       // refused, the problem is untouched: rows plus columns too many
    TooManyCoefficients,  // refused, the problem is untouched: rows times columns too many
    TooFewHeadings,       // refused, the problem is untouched: a negative row or column count
};

struct DifReading {
    DifOutcome outcome = DifOutcome::Complete;
    DifItem badItem;  // for StoppedAtBadItem, BadHeader and Damaged: the item that stopped it
};

// Asked for the sheet's counts when the header leaves either of them at 0.
using SizePrompt = std::function<SheetCounts()>;

// Reads a spreadsheet file in the given orientation into `problem`: counts,
// names, bounds, coefficients, text block and iteration limit. The counts are
// checked before anything is stored, so a refused sheet leaves the problem as
// it was; an accepted one starts from empty names and zero values, so that
// whatever a bad item keeps the reader from reaching holds no trace of the
// previous problem. Names are tidied at the end. A line holding a NUL byte
// makes its item bad and the whole file damaged: nothing of it is stored.
// Every text is cut to core::kFileTextLimit characters.
DifReading readDif(std::string_view bytes, Orientation orientation, const SizePrompt& askSize,
                   core::Problem& problem);

// A name as the editing screens match it: leading blanks moved to the end,
// then filled with blanks to eight characters. A name of nothing but blanks
// becomes eight blanks.
std::string tidiedName(const std::string& name);

}  // namespace interchange
