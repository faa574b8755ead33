#include "interchange/mps_records.hpp"

#include <algorithm>
#include <string>

#include "core/input_items.hpp"
#include "core/number_text.hpp"
#include "interchange/model.hpp"

namespace interchange::mps {

// ---- Refusals ----------------------------------------------------------------

// What stood where something else was expected.
std::string found(std::string_view text)
{
    return text.empty() ? "nothing" : core::quotedText(text);
}

// ---- Lines -------------------------------------------------------------------

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The lines of the file's data, each without its line end.
std::vector<Line> linesOf(std::string_view bytes)
{
    const std::string_view data = core::fileData(bytes);
    std::vector<Line> lines;
    std::size_t position = 0;
    std::size_t nextFeed = std::min(data.find('\n'), data.size());
    int number = 0;
    while (position < data.size()) {
        // The line ends at the next line feed, or at a carriage return before
        // it (an old Mac file's lines end at carriage returns alone: the line
        // feed found is kept for the lines before it, so no line is looked
        // for past more than once).
        if (nextFeed < position) nextFeed = std::min(data.find('\n', position), data.size());
        const std::size_t carriageReturn = data.substr(position, nextFeed - position).find('\r');
        const std::size_t end =
            carriageReturn == std::string_view::npos ? nextFeed : position + carriageReturn;
        const std::string_view text = data.substr(position, end - position);
        ++number;
        if (text.find('\0') != std::string_view::npos) {
            refuseModel(number, "a NUL byte: no text file holds one, so the file is damaged");
        }
        lines.push_back({text, number});
        position = end + core::lineEndLength(data, end);
    }
    return lines;
}

bool isSkipped(std::string_view line)
{
    return trimmed(line).empty() || line.front() == '*';
}

// A section line starts in the first column; a data line with a blank.
bool isSectionLine(std::string_view line)
{
    return !isBlank(line.front());
}

// ---- The two forms ---------------------------------------------------------

namespace {

// The six fields of a fixed-form record, by column (1-based, inclusive).
struct Span {
    std::size_t first;
    std::size_t last;
};
constexpr std::array<Span, 6> kFixedFields{{{2, 3}, {5, 12}, {15, 22}, {25, 36}, {40, 47}, {50, 61}}};
// Columns 62 to 72 stay blank; 73 to 80 held the card's sequence number and
// are no part of the record.
constexpr std::size_t kFixedRecordEnd = 72;

// Where a fixed-form remark starts: a "$" opening field 3 or field 5 makes
// the rest of the line a remark, as in GLPK's examples ("N  COST      $ Cost").
std::size_t fixedRemarkStart(std::string_view line)
{
    for (const std::size_t column : {kFixedFields[2].first, kFixedFields[4].first}) {
        if (line.size() >= column && line[column - 1] == '$') return column - 1;
    }
    return std::min(line.size(), kFixedRecordEnd);
}

bool inFixedField(std::size_t column)
{
    for (const Span& field : kFixedFields) {
        if (column >= field.first && column <= field.last) return true;
    }
    return false;
}

// The first character of a data line that the fixed form cannot hold: a tab,
// or a non-blank in a column it keeps blank. npos when the line fits.
std::size_t outsideFixedFields(std::string_view line)
{
    const std::size_t tab = line.find('\t');
    const std::string_view record = line.substr(0, fixedRemarkStart(line));
    for (std::size_t at = 0; at < record.size(); ++at) {
        if (at == tab) return at;
        if (record[at] != ' ' && !inFixedField(at + 1)) return at;
    }
    return tab;
}

}  // namespace

// The fixed form, when asked to detect, unless some data line cannot be a
// fixed-form record (a tab, or a character in a column the fixed form keeps
// blank): then the free form. The choice is safe in one direction: a line
// that leaves the fixed columns would be refused in the fixed form, so no
// file that reads in the fixed form is taken as free. A free file that fits
// the columns throughout is read in the fixed form, where a field holding
// two of its names is refused rather than misread. Our own free export
// always leaves them: its rows are written " N NAME", a name in column 4.
bool isFixed(const std::vector<Line>& lines, MpsForm form)
{
    if (form != MpsForm::Detect) return form == MpsForm::Fixed;
    for (const Line& line : lines) {
        if (isSkipped(line.text)) continue;
        if (isSectionLine(line.text)) {
            if (line.text.substr(0, 6) == "ENDATA") break;
            continue;
        }
        if (outsideFixedFields(line.text) != std::string_view::npos) return false;
    }
    return true;
}

Fields fixedFields(const Line& line)
{
    const std::size_t bad = outsideFixedFields(line.text);
    if (bad != std::string_view::npos) {
        const char c = line.text[bad];
        refuseModel(line.number,
                    "expected a blank in column " + std::to_string(bad + 1) +
                        " (the fixed form places its fields by column), found " +
                        (c == '\t' ? std::string("a tab") : core::quotedText(std::string(1, c))));
    }
    const std::string_view record = line.text.substr(0, fixedRemarkStart(line.text));
    Fields fields;
    for (std::size_t f = 0; f < kFixedFields.size(); ++f) {
        const Span span = kFixedFields[f];
        if (record.size() < span.first) break;
        fields[f] = trimmed(record.substr(span.first - 1, span.last - span.first + 1));
    }
    return fields;
}

// The tokens of a free-form line, up to a remark: a token starting with "$".
Tokens freeTokens(std::string_view line)
{
    Tokens tokens;
    std::size_t at = 0;
    while (true) {
        while (at < line.size() && isBlank(line[at])) ++at;
        if (at == line.size() || line[at] == '$') return tokens;
        std::size_t end = at;
        while (end < line.size() && !isBlank(line[end])) ++end;
        tokens.push_back(line.substr(at, end - at));
        at = end;
    }
}

// Whether a free-form line holds no token before a remark, as freeTokens
// would find, without splitting it.
bool isRemarkOnly(std::string_view line)
{
    std::size_t at = 0;
    while (at < line.size() && isBlank(line[at])) ++at;
    return at == line.size() || line[at] == '$';
}

// Free-form tokens laid into the fields from `first` (0-based) on.
Fields laidFrom(const Tokens& tokens, std::size_t first, int line)
{
    Fields fields;
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        if (first + t >= fields.size()) {
            refuseModel(line, "expected nothing after the sixth field, found " +
                                  core::quotedText(tokens[t]));
        }
        fields[first + t] = tokens[t];
    }
    return fields;
}

// ---- Words -------------------------------------------------------------------

bool isNumber(std::string_view text)
{
    return readModelNumber(text).has_value();
}

}  // namespace interchange::mps
