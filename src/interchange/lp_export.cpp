#include "interchange/lp_export.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/number_text.hpp"
#include "interchange/export_comments.hpp"

namespace interchange {

namespace {

// ---- Names -------------------------------------------------------------

// What a format takes as a name.
struct NameRules {
    std::size_t longest;
    bool (*allowed)(char);
    bool (*allowedFirst)(char);
    bool (*reserved)(std::string_view);
};

bool isLetterOrDigit(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Quotes are refused by both formats' writers although the readers take
// some: other readers take them as delimiters. "~" is kept for the LP
// writer's own names, so that they never meet a problem's.
bool lpAllowed(char c)
{
    return isLetterOrDigit(c) ||
           std::string_view("!#$%&()/,.;?@_{}|").find(c) != std::string_view::npos;
}
bool lpAllowedFirst(char c)
{
    return lpAllowed(c) && !(c >= '0' && c <= '9') && c != '.';
}

bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
        };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Words that start a section or stand for a number in an LP file; readers
// differ in where they recognise them, so none is used as a name.
bool lpKeyword(std::string_view name)
{
    static constexpr std::string_view keywords[] = {
        "minimize", "minimise", "minimum",  "min",  "maximize", "maximise", "maximum",
        "max",      "subject",  "such",     "st",   "s.t.",     "st.",      "bounds",
        "bound",    "general",  "generals", "gen",  "integer",  "integers", "int",
        "binary",   "binaries", "bin",      "semi", "semis",    "sos",      "free",
        "inf",      "infinity", "end"};
    for (const std::string_view keyword : keywords) {
        if (equalIgnoringCase(name, keyword)) return true;
    }
    return false;
}

// A free MPS field is any run of printable characters; one that starts with
// "$" opens a comment.
bool mpsAllowed(char c)
{
    return c > ' ' && c < 127 && c != '"' && c != '\'' && c != '`';
}
bool mpsAllowedFirst(char c)
{
    return mpsAllowed(c) && c != '$';
}
bool noKeyword(std::string_view)
{
    return false;
}

// glpsol takes names of up to 255 characters. An LP row keeps room for the
// "~max" of its second constraint.
constexpr std::string_view kUpperSide = "~max";
constexpr NameRules kLpColumnRules{255, lpAllowed, lpAllowedFirst, lpKeyword};
constexpr NameRules kLpRowRules{255 - kUpperSide.size(), lpAllowed, lpAllowedFirst, lpKeyword};
constexpr NameRules kMpsRules{255, mpsAllowed, mpsAllowedFirst, noKeyword};

// Trailing blanks only fill the editing screens' name fields.
std::string_view withoutTrailingBlanks(std::string_view name)
{
    const std::size_t end = name.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : name.substr(0, end + 1);
}

bool isValid(std::string_view name, const NameRules& rules)
{
    if (name.empty() || name.size() > rules.longest) return false;
    if (!rules.allowedFirst(name.front()) || rules.reserved(name)) return false;
    for (const char c : name) {
        if (!rules.allowed(c)) return false;
    }
    return true;
}

// The nearest valid name: forbidden characters become "_", a bad start or a
// keyword gets "_" in front, an empty name the kind's letter and number.
std::string repaired(std::string_view name, const NameRules& rules, char kind, int number)
{
    std::string repair;
    for (const char c : name) repair += rules.allowed(c) ? c : '_';
    if (repair.empty()) repair = kind + std::to_string(number);
    if (!rules.allowedFirst(repair.front()) || rules.reserved(repair)) repair.insert(0, "_");
    return repair.substr(0, rules.longest);
}

// `base`, or base_2, base_3, ... (cut to fit) when that is taken.
std::string unused(const std::string& base, const std::set<std::string>& taken,
                   const NameRules& rules)
{
    if (taken.count(base) == 0) return base;
    for (int copy = 2;; ++copy) {
        const std::string suffix = "_" + std::to_string(copy);
        const std::string candidate = base.substr(0, rules.longest - suffix.size()) + suffix;
        if (taken.count(candidate) == 0) return candidate;
    }
}

struct Replacement {
    char kind;
    int number;
    std::string original;
    std::string written;
};

// The written names of one kind of entry (columns or rows), in order. Valid
// names are kept first, so that a replacement never takes a name a later
// entry holds by right.
std::vector<std::string> writtenNames(const std::vector<std::string>& originals,
                                      const NameRules& rules, char kind,
                                      std::vector<Replacement>& replacements)
{
    std::vector<std::string> names(originals.size());
    std::set<std::string> taken;
    for (std::size_t i = 0; i < originals.size(); ++i) {
        const std::string_view name = withoutTrailingBlanks(originals[i]);
        if (isValid(name, rules) && taken.insert(std::string(name)).second) {
            names[i] = name;
        }
    }
    for (std::size_t i = 0; i < originals.size(); ++i) {
        if (!names[i].empty()) continue;
        const int number = static_cast<int>(i) + 1;
        const std::string base = repaired(withoutTrailingBlanks(originals[i]), rules, kind, number);
        names[i] = unused(base, taken, rules);
        taken.insert(names[i]);
        replacements.push_back({kind, number, originals[i], names[i]});
    }
    return names;
}

// ---- The problem as written ---------------------------------------------

struct Bounds {
    float minimum;
    float maximum;
    bool fixed() const { return minimum == maximum; }
};

struct Term {
    float coefficient;
    int column;
};

struct Row {
    std::string name;
    Bounds bounds;
    std::vector<Term> terms;
};

// The problem in the shape both writers walk: names made valid for the
// format, each row with its nonzero terms.
struct Written {
    std::vector<std::string> columnName;
    std::vector<Bounds> columnBounds;
    std::vector<Row> constraints;
    // Absent when the problem has no rows at all.
    std::optional<Row> objective;
    std::vector<Replacement> replacements;
};

bool hasRangedRow(const Written& model)
{
    return std::any_of(model.constraints.begin(), model.constraints.end(),
                       [](const Row& row) { return !row.bounds.fixed(); });
}

std::vector<std::string> originalNames(const core::Problem& problem, int first, int count)
{
    std::vector<std::string> names;
    for (int k = first; k < first + count; ++k) names.push_back(problem.entryName[k]);
    return names;
}

Row rowOf(const core::Problem& problem, int row, std::string name)
{
    const int entry = problem.entryOfRow(row);
    Row written{std::move(name), {problem.entryMinimum[entry], problem.entryMaximum[entry]}, {}};
    for (int column = 1; column <= problem.columnCount; ++column) {
        const float coefficient = problem.coefficient[problem.coefficientIndex(column, row)];
        if (coefficient != 0) written.terms.push_back({coefficient, column});
    }
    return written;
}

Written modelOf(const core::Problem& problem, const NameRules& columnRules, const NameRules& rowRules)
{
    Written model;
    model.columnName = writtenNames(originalNames(problem, 1, problem.columnCount), columnRules,
                                    'C', model.replacements);
    const std::vector<std::string> rowName =
        writtenNames(originalNames(problem, problem.columnCount + 1, problem.rowCount), rowRules,
                     'R', model.replacements);
    for (int column = 1; column <= problem.columnCount; ++column) {
        model.columnBounds.push_back({problem.entryMinimum[column], problem.entryMaximum[column]});
    }
    for (int row = 1; row < problem.rowCount; ++row) {
        model.constraints.push_back(rowOf(problem, row, rowName[row - 1]));
    }
    if (problem.rowCount > 0) {
        model.objective = rowOf(problem, problem.rowCount, rowName.back());
    }
    return model;
}

// The width of an MPS range, in double so that minimum + range gives back
// the maximum a reader holds as a double (where the difference is exact).
std::string rangeText(const Bounds& bounds)
{
    char text[32];
    const double range = static_cast<double>(bounds.maximum) - static_cast<double>(bounds.minimum);
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, range);
    return std::string(text, end.ptr);
}

// ---- Comments -------------------------------------------------------------

constexpr std::string_view kZeroVariable = "~zero";
constexpr std::string_view kEmptyConstraint = "~none";
constexpr std::string_view kUnnamedObjective = "~objective";
constexpr std::size_t kLineWidth = 78;

enum class Format { Lp, FreeMps };

bool sameBits(float a, float b)
{
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// The limits a reader takes from the file's own statement of them: an
// equality or a fixed column gives its minimum to both; an MPS range is
// added to its minimum in double, as every reader of the format does.
Bounds readBack(const Bounds& bounds, Format format, bool row)
{
    if (bounds.fixed()) return {bounds.minimum, bounds.minimum};
    if (format == Format::Lp || !row) return bounds;
    const double range = *readModelNumber(rangeText(bounds));
    return {bounds.minimum, static_cast<float>(static_cast<double>(bounds.minimum) + range)};
}

// The items our own readers take back, for what the format cannot state
// (export_comments.hpp): the objective row's limits, the column order, the
// record's names where the file writes others, the limits its statement
// does not give back bit for bit, the negative zeros it leaves out, and the
// stand-ins.
std::vector<std::string> recordComments(const core::Problem& problem, const Written& model, Format format)
{
    std::vector<std::string> lines;
    if (model.objective) {
        lines.push_back(objectiveLimitsComment(model.objective->bounds.minimum, model.objective->bounds.maximum));
    }
    for (std::string& line : columnsComments(model.columnName, kLineWidth)) lines.push_back(std::move(line));

    std::vector<const Row*> rows;
    for (const Row& row : model.constraints) rows.push_back(&row);
    if (model.objective) rows.push_back(&*model.objective);
    for (int column = 1; column <= problem.columnCount; ++column) {
        const std::string& written = model.columnName[column - 1];
        if (written != problem.entryName[column]) {
            lines.push_back(nameComment(CommentEntry::Column, written, problem.entryName[column]));
        }
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string& record = problem.entryName[problem.entryOfRow(static_cast<int>(r) + 1)];
        if (rows[r]->name != record) lines.push_back(nameComment(CommentEntry::Row, rows[r]->name, record));
    }

    const auto limits = [&](CommentEntry entry, const std::string& name, const Bounds& bounds) {
        const Bounds read = readBack(bounds, format, entry == CommentEntry::Row);
        if (!sameBits(read.minimum, bounds.minimum)) {
            lines.push_back(limitComment(entry, name, false, bounds.minimum));
        }
        if (!sameBits(read.maximum, bounds.maximum)) {
            lines.push_back(limitComment(entry, name, true, bounds.maximum));
        }
    };
    for (std::size_t c = 0; c < model.columnName.size(); ++c) {
        limits(CommentEntry::Column, model.columnName[c], model.columnBounds[c]);
    }
    for (const Row& row : model.constraints) limits(CommentEntry::Row, row.name, row.bounds);

    // Only nonzero terms are written, each in a text that reads back to its
    // float.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (int column = 1; column <= problem.columnCount; ++column) {
            const float value = problem.coefficient[problem.coefficientIndex(column, static_cast<int>(r) + 1)];
            if (value == 0 && std::signbit(value)) {
                lines.push_back(coefficientComment(model.columnName[column - 1], rows[r]->name, value));
            }
        }
    }

    if (format == Format::Lp && model.columnName.empty()) {
        lines.push_back(standInComment(StandInKind::Column, kZeroVariable));
    }
    if (format == Format::Lp && model.constraints.empty()) {
        lines.push_back(standInComment(StandInKind::Row, kEmptyConstraint));
    }
    if (!model.objective) lines.push_back(standInComment(StandInKind::Objective, kUnnamedObjective));
    return lines;
}

// The comment lines a file opens with: the title, the objective row's
// bounds, the format's own `notes`, the names that had to change, and the
// items that give the problem back.
std::vector<std::string> openingComments(const core::Problem& problem, const Written& model,
                                         const std::vector<std::string>& notes, Format format)
{
    std::vector<std::string> lines{titleComment(problem.textCell(1, 1))};
    if (model.objective) {
        lines.push_back("Minimise row " + model.objective->name + "; its own minimum " +
                        core::shortestText(model.objective->bounds.minimum) + " and maximum " +
                        core::shortestText(model.objective->bounds.maximum) +
                        " constrain nothing.");
    } else {
        lines.push_back("No objective row: nothing to minimise.");
    }
    lines.insert(lines.end(), notes.begin(), notes.end());
    if (!model.replacements.empty()) {
        lines.push_back("Names changed to fit the format (original in quotes):");
        for (const Replacement& replacement : model.replacements) {
            lines.push_back(std::string("  ") + (replacement.kind == 'C' ? "column " : "row ") +
                            std::to_string(replacement.number) + " " +
                            commentQuoted(replacement.original) + " is " + replacement.written);
        }
    }
    for (std::string& line : recordComments(problem, model, format)) lines.push_back(std::move(line));
    return lines;
}

std::string commentLines(const std::vector<std::string>& lines, std::string_view mark)
{
    std::string text;
    for (const std::string& line : lines) text += std::string(mark) + " " + line + "\n";
    return text;
}

// ---- CPLEX LP ---------------------------------------------------------------

std::string lpTerm(float coefficient, std::string_view variable)
{
    return std::string(coefficient < 0 ? " - " : " + ") +
           core::shortestText(std::fabs(coefficient)) + " " + std::string(variable);
}

// " label: terms relation", wrapped onto further lines where a line would
// grow too long; those start with a sign, never with a name. A form without
// terms gets a zero term, since the format demands one.
std::string lpForm(std::string_view label, const std::vector<Term>& terms, const Written& model,
                   std::string_view relation)
{
    std::vector<std::string> pieces;
    for (const Term& term : terms) {
        pieces.push_back(lpTerm(term.coefficient, model.columnName[term.column - 1]));
    }
    if (pieces.empty()) {
        pieces.push_back(lpTerm(
            0, model.columnName.empty() ? kZeroVariable : std::string_view(model.columnName[0])));
    }
    if (!relation.empty()) pieces.emplace_back(relation);

    std::string text;
    std::string line = " " + std::string(label) + ":";
    bool lineHasPiece = false;
    for (const std::string& piece : pieces) {
        if (lineHasPiece && line.size() + piece.size() > kLineWidth) {
            text += line + "\n";
            line.clear();
        }
        line += piece;
        lineHasPiece = true;
    }
    return text + line + "\n";
}

std::string lpConstraint(const Row& row, const Written& model)
{
    if (row.bounds.fixed()) {
        return lpForm(row.name, row.terms, model, " = " + core::shortestText(row.bounds.minimum));
    }
    return lpForm(row.name, row.terms, model, " >= " + core::shortestText(row.bounds.minimum)) +
           lpForm(row.name + std::string(kUpperSide), row.terms, model,
                  " <= " + core::shortestText(row.bounds.maximum));
}

std::string lpBound(std::string_view name, const Bounds& bounds)
{
    if (bounds.fixed())
        return " " + std::string(name) + " = " + core::shortestText(bounds.minimum) + "\n";
    return " " + core::shortestText(bounds.minimum) + " <= " + std::string(name) +
           " <= " + core::shortestText(bounds.maximum) + "\n";
}

// What the reader of the file needs to know about the shape the format forced.
std::vector<std::string> lpNotes(const Written& model)
{
    std::vector<std::string> lines;
    if (hasRangedRow(model)) {
        lines.push_back("A row with a range is two constraints: NAME for its minimum, NAME" +
                        std::string(kUpperSide) + " for its maximum.");
    }
    if (model.columnName.empty()) {
        lines.push_back("No columns: " + std::string(kZeroVariable) +
                        ", fixed at 0, stands in where the format needs a variable.");
    }
    if (model.constraints.empty()) {
        lines.push_back("No constraint rows: " + std::string(kEmptyConstraint) +
                        " holds always; the format needs one constraint.");
    }
    return lines;
}

}  // namespace

std::string writeLp(const core::Problem& problem)
{
    const Written model = modelOf(problem, kLpColumnRules, kLpRowRules);
    std::string text = commentLines(openingComments(problem, model, lpNotes(model), Format::Lp), "\\");
    text += "Minimize\n";
    text += model.objective ? lpForm(model.objective->name, model.objective->terms, model, "")
                            : lpForm(kUnnamedObjective, {}, model, "");
    text += "Subject To\n";
    for (const Row& row : model.constraints) text += lpConstraint(row, model);
    if (model.constraints.empty()) text += lpForm(kEmptyConstraint, {}, model, " >= 0");
    text += "Bounds\n";
    for (std::size_t c = 0; c < model.columnName.size(); ++c) {
        text += lpBound(model.columnName[c], model.columnBounds[c]);
    }
    if (model.columnName.empty()) text += lpBound(kZeroVariable, {0, 0});
    return text + "End\n";
}

namespace {

// ---- Free MPS -------------------------------------------------------------

std::string mpsLine(std::initializer_list<std::string_view> fields)
{
    std::string line;
    for (const std::string_view field : fields) line += " " + std::string(field);
    return line + "\n";
}

std::string mpsProblemName(const core::Problem& problem)
{
    const std::string_view title = withoutTrailingBlanks(problem.textCell(1, 1));
    return title.empty() ? "PROBLEM" : repaired(title, kMpsRules, 'P', 1);
}

std::string mpsRows(const Written& model)
{
    std::string text = "ROWS\n";
    text += mpsLine({"N", model.objective ? model.objective->name : kUnnamedObjective});
    for (const Row& row : model.constraints) {
        text += mpsLine({row.bounds.fixed() ? "E" : "G", row.name});
    }
    return text;
}

// Column by column; a column without a nonzero gets a zero in the objective
// row, so that it is declared at all.
std::string mpsColumns(const Written& model)
{
    const std::string_view objective = model.objective ? model.objective->name : kUnnamedObjective;
    std::vector<std::string> entries(model.columnName.size());
    const auto add = [&](const Row& row) {
        for (const Term& term : row.terms) {
            entries[term.column - 1] += mpsLine({model.columnName[term.column - 1], row.name,
                                                 core::shortestText(term.coefficient)});
        }
    };
    if (model.objective) add(*model.objective);
    for (const Row& row : model.constraints) add(row);

    std::string text = "COLUMNS\n";
    for (std::size_t c = 0; c < entries.size(); ++c) {
        text += entries[c].empty() ? mpsLine({model.columnName[c], objective, "0"}) : entries[c];
    }
    return text;
}

std::string mpsRightHandSides(const Written& model)
{
    std::string text = "RHS\n";
    for (const Row& row : model.constraints) {
        text += mpsLine({"RHS", row.name, core::shortestText(row.bounds.minimum)});
    }
    if (!hasRangedRow(model)) return text;
    text += "RANGES\n";
    for (const Row& row : model.constraints) {
        if (!row.bounds.fixed()) text += mpsLine({"RNG", row.name, rangeText(row.bounds)});
    }
    return text;
}

std::string mpsBounds(const Written& model)
{
    std::string text = "BOUNDS\n";
    for (std::size_t c = 0; c < model.columnName.size(); ++c) {
        const Bounds& bounds = model.columnBounds[c];
        if (bounds.fixed()) {
            text += mpsLine({"FX", "BND", model.columnName[c], core::shortestText(bounds.minimum)});
        } else {
            text += mpsLine({"LO", "BND", model.columnName[c], core::shortestText(bounds.minimum)});
            text += mpsLine({"UP", "BND", model.columnName[c], core::shortestText(bounds.maximum)});
        }
    }
    return text;
}

}  // namespace

std::string writeFreeMps(const core::Problem& problem)
{
    const Written model = modelOf(problem, kMpsRules, kMpsRules);
    return commentLines(openingComments(problem, model, {}, Format::FreeMps), "*") + "NAME " +
           mpsProblemName(problem) + "\n" + mpsRows(model) + mpsColumns(model) +
           mpsRightHandSides(model) + mpsBounds(model) + "ENDATA\n";
}

}  // namespace interchange
