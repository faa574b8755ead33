#include "interchange/dif_reader.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/input_items.hpp"

namespace interchange {

namespace {

// The solve command's own size limits, which a sheet must pass as well as the
// record's capacities.
constexpr long kEntryLimit = 250;
constexpr long kCoefficientLimit = 12000;

constexpr long kSmallestCount = -32768;
constexpr long kLargestCount = 32767;

constexpr std::size_t kNameWidth = 8;

// The lines of a spreadsheet file. Spreadsheet programs end lines with CR LF
// or a bare LF; a Ctrl-Z (the end-of-file mark of old PC files) ends the data.
class DifLines {
public:
    explicit DifLines(std::string_view bytes) : bytes_(bytes.substr(0, bytes.find('\x1a'))) {}

    // The rest of the current line without its line end; nothing at the end of the data.
    std::optional<std::string_view> line()
    {
        if (atEnd()) return std::nullopt;
        const std::size_t start = position_;
        const std::size_t feed = std::min(bytes_.find('\n', start), bytes_.size());
        position_ = std::min(feed + 1, bytes_.size());
        std::string_view text = bytes_.substr(start, feed - start);
        if (!text.empty() && text.back() == '\r' && feed < bytes_.size()) text.remove_suffix(1);
        return text;
    }

    // A string line: a text in double quotes, or else the line between its
    // leading and trailing blanks. False when the data ends before the line
    // or before the closing quote; `text` holds what was read.
    bool readString(std::string& text)
    {
        text.clear();
        if (atEnd()) return false;
        while (!atEnd() && bytes_[position_] == ' ') ++position_;
        if (!atEnd() && bytes_[position_] == '"') return readQuoted(text);
        const std::string_view plain = line().value_or(std::string_view{});
        const std::size_t last = plain.find_last_not_of(' ');
        text =
            last == std::string_view::npos ? std::string{} : std::string(plain.substr(0, last + 1));
        return true;
    }

private:
    bool atEnd() const { return position_ >= bytes_.size(); }
    bool at(std::size_t offset, char c) const
    {
        return position_ + offset < bytes_.size() && bytes_[position_ + offset] == c;
    }

    // A doubled quote stands for one quote; a line end inside the quotes is
    // taken as a blank, since a name cannot hold a line break. Whatever
    // follows the closing quote on its line is not part of the text.
    bool readQuoted(std::string& text)
    {
        ++position_;
        while (!atEnd()) {
            if (at(0, '"') && at(1, '"')) {
                text += '"';
                position_ += 2;
            } else if (at(0, '"')) {
                ++position_;
                line();
                return true;
            } else if (at(0, '\n') || (at(0, '\r') && at(1, '\n'))) {
                text += ' ';
                position_ += at(0, '\r') ? 2 : 1;
            } else {
                text += bytes_[position_++];
            }
        }
        return false;
    }

    std::string_view bytes_;
    std::size_t position_ = 0;
};

// Reads a value line and a string line into `item`. False when the data ends
// first, or when the value line has no comma or no number before it (a file
// out of step); a value after the comma that is not a number is taken by the
// number-reading rule, as spreadsheet programs write TRUE, 50% or a date there.
bool readItem(DifLines& lines, DifItem& item)
{
    item = {};
    const std::optional<std::string_view> value = lines.line();
    if (!value) return false;
    const std::size_t comma = value->find(',');
    const std::string_view type = value->substr(0, comma);
    item.type = core::readNumber(type);
    if (comma != std::string_view::npos) item.number = core::readNumber(value->substr(comma + 1));
    const bool holdsNumbers = comma != std::string_view::npos && core::isNumber(type);
    return lines.readString(item.text) && holdsNumbers;
}

// Header items up to DATA; every topic but the three used is skipped. False
// when the data ends first or a value line is malformed.
bool readHeader(DifLines& lines, SheetCounts& counts, DifItem& item)
{
    for (;;) {
        std::string topic;
        if (!lines.readString(topic) || !readItem(lines, item)) return false;
        if (topic == "VECTORS") counts.vectors = wholeNumber(item.number);
        if (topic == "TUPLES") counts.tuples = wholeNumber(item.number);
        if (topic == "DATA") return true;
    }
}

std::optional<DifOutcome> refusal(ProblemSize size)
{
    const long entries = size.rows + size.columns;
    const long coefficients = size.rows * size.columns;
    if (size.rows < 0 || size.columns < 0) return DifOutcome::TooFewHeadings;
    if (entries > kEntryLimit) return DifOutcome::TooManyEntries;
    if (coefficients > kCoefficientLimit) return DifOutcome::TooManyCoefficients;
    if (entries > core::kEntryCapacity) return DifOutcome::TooManyEntries;
    if (coefficients > core::kCoefficientCapacity) return DifOutcome::TooManyCoefficients;
    return std::nullopt;
}

// The new counts, and start values in every field the sheet fills.
void startAfresh(core::Problem& problem, ProblemSize size)
{
    problem.rowCount = static_cast<std::int16_t>(size.rows);
    problem.columnCount = static_cast<std::int16_t>(size.columns);
    problem.entryName.fill({});
    problem.entryMinimum.fill(0);
    problem.entryMaximum.fill(0);
    problem.coefficient.fill(0);
    problem.textBlock.fill({});
    problem.iterationLimit = 0;
}

void placeProblemColumnCell(core::Problem& problem, SheetPosition at, const std::string& text,
                            float number)
{
    const int column = at.column - kHeadingColumns;
    switch (at.row) {
        case 1:
            problem.entryName[column] = text;
            break;
        case 2:
            problem.entryMaximum[column] = number;
            break;
        case 3:
            problem.entryMinimum[column] = number;
            break;
        case 4:
        case 5:
        case 6:
            break;  // activity, reduced cost and a blank: results, not problem data
        default:
            problem.coefficient[problem.coefficientIndex(column, at.row - kHeadingRows)] = number;
    }
}

void placeProblemRowCell(core::Problem& problem, SheetPosition at, const std::string& text,
                         float number)
{
    const int entry = problem.entryOfRow(at.row - kHeadingRows);
    switch (at.column) {
        case 1:
            problem.entryName[entry] = text;
            break;
        case 3:
            problem.entryMinimum[entry] = number;
            break;
        case 4:
            problem.entryMaximum[entry] = number;
            break;
        default:
            break;  // activity and dual activity: results, not problem data
    }
}

// A name position takes the string line whatever the cell's type, so a
// number cell gives its value indicator; a number position filled by a text
// cell gives 0.
void placeCell(core::Problem& problem, SheetPosition at, const DifItem& item)
{
    const float number = item.type == 0 ? item.number : 0.0f;
    if (at.column > kHeadingColumns) {
        placeProblemColumnCell(problem, at, item.text, number);
    } else if (at.row > kHeadingRows) {
        placeProblemRowCell(problem, at, item.text, number);
    } else {
        problem.textCell(at.row, at.column) = item.text;
        if (at == SheetPosition{4, 2}) {
            problem.iterationLimit = static_cast<std::int16_t>(wholeNumber(number));
        }
    }
}

bool isBot(const DifItem& item)
{
    return item.type == -1 && item.text == "BOT";
}

bool isCell(const DifItem& item)
{
    return item.type == 0 || item.type == 1;
}

// The tuples in file order; false at the first item that is not where it
// should be, which is left in `item`.
bool readData(DifLines& lines, Orientation orientation, SheetCounts counts, core::Problem& problem,
              DifItem& item)
{
    for (int tuple = 1; tuple <= counts.tuples; ++tuple) {
        if (!readItem(lines, item) || !isBot(item)) return false;
        for (int cell = 1; cell <= counts.vectors; ++cell) {
            if (!readItem(lines, item) || !isCell(item)) return false;
            placeCell(problem, sheetPosition(orientation, tuple, cell), item);
        }
    }
    return true;
}

}  // namespace

Orientation orientationOf(float spreadsheetOrientation)
{
    return spreadsheetOrientation == 0 ? Orientation::ColumnOrder : Orientation::RowOrder;
}

float orientationValue(Orientation orientation)
{
    return orientation == Orientation::RowOrder ? core::kTrue : core::kFalse;
}

SheetPosition sheetPosition(Orientation orientation, int tuple, int cell)
{
    if (orientation == Orientation::RowOrder) return {cell, tuple};
    return {tuple, cell};
}

ProblemSize problemSize(Orientation orientation, SheetCounts counts)
{
    if (orientation == Orientation::RowOrder) {
        return {counts.vectors - kHeadingRows, counts.tuples - kHeadingColumns};
    }
    return {counts.tuples - kHeadingRows, counts.vectors - kHeadingColumns};
}

long wholeNumber(float value)
{
    if (value >= static_cast<float>(kLargestCount)) return kLargestCount;
    if (value <= static_cast<float>(kSmallestCount)) return kSmallestCount;
    return std::lround(value);
}

DifReading readDif(std::string_view bytes, Orientation orientation, const SizePrompt& askSize,
                   core::Problem& problem)
{
    DifLines lines(bytes);
    DifReading reading;
    SheetCounts counts;
    if (!readHeader(lines, counts, reading.badItem)) {
        reading.outcome = DifOutcome::BadHeader;
        return reading;
    }
    if (counts.vectors == 0 || counts.tuples == 0) counts = askSize();

    const ProblemSize size = problemSize(orientation, counts);
    if (const std::optional<DifOutcome> refused = refusal(size)) {
        reading.outcome = *refused;
        return reading;
    }
    startAfresh(problem, size);
    const bool complete = readData(lines, orientation, counts, problem, reading.badItem);
    reading.outcome = complete ? DifOutcome::Complete : DifOutcome::StoppedAtBadItem;
    if (complete) reading.badItem = {};
    for (int k = 1; k <= problem.entryCount(); ++k) {
        problem.entryName[k] = tidiedName(problem.entryName[k]);
    }
    return reading;
}

std::string tidiedName(const std::string& name)
{
    const std::size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) return std::string(kNameWidth, ' ');
    std::string tidied = name.substr(first) + std::string(first, ' ');
    if (tidied.size() < kNameWidth) tidied.resize(kNameWidth, ' ');
    return tidied;
}

}  // namespace interchange
