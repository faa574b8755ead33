#include "interchange/dif_reader.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "core/limits.hpp"
#include "core/blanks.hpp"
#include "core/input_items.hpp"

namespace interchange {

namespace {

constexpr std::size_t kNameWidth = core::kNameFieldWidth;

// The lines of a spreadsheet file (its core::fileData), each ended by a line
// end as core::lineEndLength has them: spreadsheet programs write CR LF or a
// bare LF, older tools a bare CR.
class DifLines {
public:
    explicit DifLines(std::string_view bytes) : bytes_(core::fileData(bytes)) {}

    // The rest of the current line without its line end; nothing at the end of the data.
    std::optional<std::string_view> line()
    {
        if (atEnd()) return std::nullopt;
        const std::size_t start = position_;
        const std::size_t end = std::min(bytes_.find_first_of("\r\n", start), bytes_.size());
        position_ = end + core::lineEndLength(bytes_, end);
        return bytes_.substr(start, end - start);
    }

    // Where the next line starts, and whether the lines read since `mark`
    // held a NUL byte: no text file holds one, so the file is damaged and the
    // item they belong to is bad. Once one is found, damaged() stays true.
    std::size_t mark() const { return position_; }
    bool nulSince(std::size_t mark)
    {
        if (bytes_.substr(mark, position_ - mark).find('\0') != std::string_view::npos) {
            damaged_ = true;
        }
        return damaged_;
    }
    bool damaged() const { return damaged_; }

    // A string line: a text in double quotes, or else the line between its
    // leading and trailing blanks, cut to core::kFileTextLimit characters.
    // False when the data ends before the line or before the closing quote;
    // `text` holds what was read.
    bool readString(std::string& text)
    {
        text.clear();
        const std::optional<std::string_view> first = line();
        if (!first) return false;
        const std::size_t start = first->find_first_not_of(' ');
        if (start == std::string_view::npos || (*first)[start] != '"') {
            text = core::fileText(core::withoutTrailingBlanks(core::withoutLeadingBlanks(*first)));
            return true;
        }
        return readQuoted(first->substr(start + 1), text);
    }

private:
    // Of a quoted text no more is kept than can give core::kFileTextLimit
    // characters once doubled quotes are single.
    static constexpr std::size_t kQuotedKept = 2 * core::kFileTextLimit + 2;

    bool atEnd() const { return position_ >= bytes_.size(); }

    static void keep(std::string& quoted, std::string_view part)
    {
        if (quoted.size() < kQuotedKept) quoted += part.substr(0, kQuotedKept - quoted.size());
    }

    // A string line holds one text and nothing else, so the text runs to the
    // last quote of its line: Gnumeric writes a quote inside a text as it is,
    // LibreOffice doubles it, and a doubled quote stands for one. A text with
    // a line break has no second quote on its first line and goes on to the
    // last quote of the next line that holds one; the line break becomes a
    // blank, since a name cannot hold one.
    bool readQuoted(std::string_view afterOpeningQuote, std::string& text)
    {
        std::string quoted;
        std::string_view latestLine = afterOpeningQuote;
        while (latestLine.find('"') == std::string_view::npos) {
            keep(quoted, latestLine);
            const std::optional<std::string_view> next = line();
            if (!next) {
                text = withSingleQuotes(quoted);
                return false;
            }
            keep(quoted, " ");
            latestLine = *next;
        }
        keep(quoted, latestLine.substr(0, latestLine.rfind('"')));
        text = withSingleQuotes(quoted);
        return true;
    }

    static std::string withSingleQuotes(std::string_view quoted)
    {
        std::string text;
        for (std::size_t at = 0; at < quoted.size(); ++at) {
            text += quoted[at];
            if (quoted[at] == '"' && at + 1 < quoted.size() && quoted[at + 1] == '"') ++at;
        }
        return core::fileText(text);
    }

    std::string_view bytes_;
    std::size_t position_ = 0;
    bool damaged_ = false;
};

// The number of a value line, after the type indicator and its comma. A
// number value line holds one number, so a further comma can only be the
// decimal comma of a spreadsheet program in a locale that writes one
// (LibreOffice writes -2.5 as "-2,5"): the whole part is then a signed
// integer, and what follows the comma continues it with digits and an
// optional exponent. Anything else beside a second comma is not one number.
// Without one, the value is taken by the number-reading rule, as spreadsheet
// programs write TRUE, 50% or a date there.
std::optional<float> valueNumber(std::string_view number)
{
    const std::size_t comma = number.find(',');
    if (comma == std::string_view::npos) return core::readNumber(number);
    const std::string_view whole = number.substr(0, comma);
    const std::string_view fraction = number.substr(comma + 1);
    const bool wholeIsInteger =
        core::isNumber(whole) && whole.find_first_of(".EeDd") == std::string_view::npos;
    const bool fractionStartsWithDigit =
        !fraction.empty() && fraction[0] >= '0' && fraction[0] <= '9';
    const std::string decimal = std::string(whole) + "." + std::string(fraction);
    if (!wholeIsInteger || !fractionStartsWithDigit || !core::isNumber(decimal)) {
        return std::nullopt;
    }
    return core::readNumber(decimal);
}

// A text as the report of a bad item shows it: up to a NUL byte it holds.
void cutAtNul(std::string& text)
{
    text.resize(std::min(text.find('\0'), text.size()));
}

// Reads a value line and a string line into `item`. False when the data ends
// first, when the value line is not a type indicator, a comma and one number
// (a file out of step, or a number this reader cannot take whole), or when
// either line holds a NUL byte; the item then holds as much of the numbers
// as leads the line.
bool readItem(DifLines& lines, DifItem& item)
{
    item = {};
    const std::size_t mark = lines.mark();
    const std::optional<std::string_view> value = lines.line();
    if (!value) return false;
    const std::size_t comma = value->find(',');
    const std::string_view type = value->substr(0, comma);
    item.type = core::readNumber(type);
    std::optional<float> number;
    if (comma != std::string_view::npos) {
        number = valueNumber(value->substr(comma + 1));
        item.number = number.value_or(core::readNumber(value->substr(comma + 1)));
    }
    const bool holdsNumbers = number && core::isNumber(type);
    const bool stringRead = lines.readString(item.text);
    if (lines.nulSince(mark)) {
        cutAtNul(item.text);
        return false;
    }
    return stringRead && holdsNumbers;
}

// Header items up to DATA; every topic but the three used is skipped. False
// when the data ends first or a value line is malformed.
bool readHeader(DifLines& lines, SheetCounts& counts, DifItem& item)
{
    for (;;) {
        std::string topic;
        const std::size_t mark = lines.mark();
        if (!lines.readString(topic)) return false;
        if (lines.nulSince(mark)) {
            item = {};
            item.text = topic;
            cutAtNul(item.text);
            return false;
        }
        if (!readItem(lines, item)) return false;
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
    if (entries > core::kSheetEntryLimit) return DifOutcome::TooManyEntries;
    if (coefficients > core::kSheetCoefficientLimit) return DifOutcome::TooManyCoefficients;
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
    if (value >= static_cast<float>(core::kLargestCount)) return core::kLargestCount;
    if (value <= static_cast<float>(core::kSmallestCount)) return core::kSmallestCount;
    return std::lround(value);
}

DifReading readDif(std::string_view bytes, Orientation orientation, const SizePrompt& askSize,
                   core::Problem& problem)
{
    DifLines lines(bytes);
    DifReading reading;
    SheetCounts counts;
    if (!readHeader(lines, counts, reading.badItem)) {
        reading.outcome = lines.damaged() ? DifOutcome::Damaged : DifOutcome::BadHeader;
        return reading;
    }
    if (counts.vectors == 0 || counts.tuples == 0) counts = askSize();

    const ProblemSize size = problemSize(orientation, counts);
    if (const std::optional<DifOutcome> refused = refusal(size)) {
        reading.outcome = *refused;
        return reading;
    }
    // Read into a copy: a damaged file met on the way changes nothing.
    auto read = std::make_unique<core::Problem>(problem);
    startAfresh(*read, size);
    const bool complete = readData(lines, orientation, counts, *read, reading.badItem);
    if (lines.damaged()) {
        reading.outcome = DifOutcome::Damaged;
        return reading;
    }
    reading.outcome = complete ? DifOutcome::Complete : DifOutcome::StoppedAtBadItem;
    if (complete) reading.badItem = {};
    for (int k = 1; k <= read->entryCount(); ++k) {
        read->entryName[k] = tidiedName(read->entryName[k]);
    }
    problem = *read;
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
