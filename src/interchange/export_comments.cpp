#include "interchange/export_comments.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <utility>

#include "core/number_text.hpp"

namespace interchange {

namespace {

// Both the writers and the readers use this word; files that open with a different one are not
// recognised.
constexpr std::string_view kOurs = "ORVANTIS";

// entryOf spells out the same two words when reading, so they must stay equal.
std::string_view entryWord(CommentEntry entry)
{
    return entry == CommentEntry::Column ? "column" : "row";
}

std::string_view standInWord(StandInKind kind)
{
    switch (kind) {
        case StandInKind::Column: return "column";
        case StandInKind::Row: return "row";
        case StandInKind::Objective: return "objective";
    }
    return "";
}

std::string item(std::string_view words)
{
    return std::string(kOurs) + " " + std::string(words);
}

// ---- Reading an item ------------------------------------------------------------

struct Word {
    // The text with its quotes removed and its escapes resolved.
    std::string text;
    // Tells a quoted text from a keyword, name or number, so that a title reading "minimum" cannot
    // pass for the keyword. An empty quoted text is still a word.
    bool quoted = false;
};

// Takes both cases, though commentQuoted writes capitals; -1 stands for any other character.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The words of a comment, a quoted text one word; nothing when a quote is
// left open, an escape is unknown or a quote runs into the next word.
std::optional<std::vector<Word>> wordsOf(std::string_view text)
{
    std::vector<Word> words;
    std::size_t at = 0;
    // A carriage return counts as blank, so a line from a CR LF file does not carry it into its
    // last word.
    const auto blank = [&](std::size_t i) { return text[i] == ' ' || text[i] == '\t' || text[i] == '\r'; };
    while (true) {
        while (at < text.size() && blank(at)) ++at;
        if (at == text.size()) return words;
        Word word;
        // A quote opens a quoted text only at the start of a word; further in, it is an ordinary
        // character.
        if (text[at] != '"') {
            const std::size_t start = at;
            while (at < text.size() && !blank(at)) ++at;
            word.text = text.substr(start, at - start);
            words.push_back(std::move(word));
            continue;
        }
        word.quoted = true;
        for (++at;; ++at) {
            // The text ended before the closing quote, so the whole line is refused, including the
            // words already split.
            if (at >= text.size()) return std::nullopt;
            const char c = text[at];
            if (c == '"') break;
            if (c != '\\') {
                word.text += c;
            } else if (at + 1 < text.size() && (text[at + 1] == '"' || text[at + 1] == '\\')) {
                // Steps onto the escaped character; the loop's own increment then moves past it.
                word.text += text[++at];
            } else if (at + 3 < text.size() && text[at + 1] == 'x' && hexDigit(text[at + 2]) >= 0 &&
                       hexDigit(text[at + 3]) >= 0) {
                // For \x41 this gives 4 * 16 + 1 = 65, the letter A. The position then moves from
                // the backslash to the last digit, and the loop steps past that.
                word.text += static_cast<char>(hexDigit(text[at + 2]) * 16 + hexDigit(text[at + 3]));
                at += 3;
            } else {
                return std::nullopt;
            }
        }
        // Moves past the closing quote; what follows has to be a blank or the end.
        ++at;
        if (at < text.size() && !blank(at)) return std::nullopt;
        words.push_back(std::move(word));
    }
}

// An index past the last word gives false, which lets readItem test positions before it has
// checked the word count.
bool plain(const std::vector<Word>& words, std::size_t at, std::string_view text)
{
    return at < words.size() && !words[at].quoted && words[at].text == text;
}

std::optional<double> valueOf(const Word& word)
{
    if (word.quoted) return std::nullopt;
    const std::optional<double> value = readModelNumber(word.text);
    // Refuses infinities, NaN and whatever isBeyondFloat reports, as the values stated in the
    // items come from floats.
    if (!value || !std::isfinite(*value) || isBeyondFloat(*value)) return std::nullopt;
    return value;
}

std::optional<CommentEntry> entryOf(const std::vector<Word>& words, std::size_t at)
{
    if (plain(words, at, "column")) return CommentEntry::Column;
    if (plain(words, at, "row")) return CommentEntry::Row;
    return std::nullopt;
}

// One item into `read`; a line that is none is passed over.
void readItem(const std::vector<Word>& w, ExportComments& read)
{
    const std::size_t n = w.size();
    // True when no word from the given index on is quoted. The index is held to the word count, so
    // a short line gives an empty range and true.
    const auto unquoted = [&](std::size_t from) {
        return std::all_of(w.begin() + static_cast<std::ptrdiff_t>(std::min(from, n)), w.end(),
                           [](const Word& word) { return !word.quoted; });
    };
    if (!plain(w, 0, kOurs)) return;
    if (plain(w, 1, "objective") && plain(w, 2, "limits") && n == 5) {
        // Both limits must be readable, or neither is taken; a later line of this kind replaces an
        // earlier one.
        const auto minimum = valueOf(w[3]);
        const auto maximum = valueOf(w[4]);
        if (minimum && maximum) read.objectiveLimits = Model::Limits{*minimum, *maximum};
    } else if (plain(w, 1, "columns") && unquoted(2)) {
        // Created on the first such line and extended by the next ones. A line without names still
        // gives an empty list, which is not the same as no list.
        if (!read.columns) read.columns.emplace();
        for (std::size_t i = 2; i < n; ++i) read.columns->push_back(w[i].text);
    } else if (plain(w, 1, "name") && n == 5 && entryOf(w, 2) && !w[3].quoted && w[4].quoted) {
        // The written name must be bare and the record's name quoted, just as nameComment puts
        // them.
        read.names.push_back({*entryOf(w, 2), w[3].text, w[4].text});
    } else if (plain(w, 1, "value") && n == 6 && entryOf(w, 2) && unquoted(3) &&
               (plain(w, 4, "minimum") || plain(w, 4, "maximum"))) {
        if (const auto value = valueOf(w[5])) {
            read.limits.push_back({*entryOf(w, 2), w[3].text, plain(w, 4, "maximum"), *value});
        }
    } else if (plain(w, 1, "value") && plain(w, 2, "coefficient") && n == 6 && unquoted(3)) {
        // Has six words like the limit item above; the third word tells them apart, since entryOf
        // gives nothing for "coefficient".
        if (const auto value = valueOf(w[5])) read.coefficients.push_back({w[3].text, w[4].text, *value});
    } else if (plain(w, 1, "stand-in") && n == 4 && unquoted(2)) {
        // Compares with the words standInWord writes, so a kind it does not know adds nothing.
        for (const StandInKind kind : {StandInKind::Column, StandInKind::Row, StandInKind::Objective}) {
            if (w[2].text == standInWord(kind)) read.standIns.push_back({kind, w[3].text});
        }
    }
}

// ---- Applying the items -----------------------------------------------------------

bool hasTerm(const Model& model, bool ofVariable, int index)
{
    // The flag chooses which index of a term is compared, the variable's or the row's.
    return std::any_of(model.terms.begin(), model.terms.end(), [&](const ModelTerm& term) {
        return (ofVariable ? term.variable : term.row) == index;
    });
}

// An exact match, case included; of equal names the first counts, and -1 means none.
int indexOf(const std::vector<std::string>& names, std::string_view name)
{
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

std::vector<std::string> variableNames(const Model& model)
{
    std::vector<std::string> names;
    for (const ModelVariable& v : model.variables) names.push_back(v.name);
    return names;
}

std::vector<std::string> rowNames(const Model& model)
{
    std::vector<std::string> names;
    for (const ModelRow& r : model.rows) names.push_back(r.name);
    return names;
}

// A stand-in has no coefficient: one that has is no longer ours to drop.
void dropStandIns(const ExportComments& comments, Model& model)
{
    for (const ExportComments::StandIn& standIn : comments.standIns) {
        if (standIn.kind == StandInKind::Column) {
            const int v = indexOf(variableNames(model), standIn.name);
            // A nonzero objective coefficient also shows that the variable is in use, so it stays.
            if (v < 0 || hasTerm(model, true, v) || model.objective[static_cast<std::size_t>(v)] != 0) continue;
            model.variables.erase(model.variables.begin() + v);
            // The objective holds one coefficient per variable in the same order, so both lists
            // lose the same position.
            model.objective.erase(model.objective.begin() + v);
            // With variable 1 gone, a term on variable 3 now points to 2. No term points to 1
            // itself, as hasTerm has just ruled that out.
            for (ModelTerm& term : model.terms) term.variable -= term.variable > v ? 1 : 0;
        } else if (standIn.kind == StandInKind::Row) {
            const int r = indexOf(rowNames(model), standIn.name);
            if (r < 0 || hasTerm(model, false, r)) continue;
            model.rows.erase(model.rows.begin() + r);
            for (ModelTerm& term : model.terms) term.row -= term.row > r ? 1 : 0;
        }
    }
    for (const ExportComments::StandIn& standIn : comments.standIns) {
        if (standIn.kind == StandInKind::Objective && standIn.name == model.objectiveName &&
            model.rows.empty() &&
            std::all_of(model.objective.begin(), model.objective.end(), [](double c) { return c == 0; })) {
            model.objectiveRow = false;
        }
    }
}

// The variables in the order the list gives, where it names each once.
void orderColumns(const std::vector<std::string>& order, Model& model)
{
    // Most often the file names its variables in the order given.
    const auto sameName = [](const std::string& name, const ModelVariable& v) { return name == v.name; };
    // Compares the lengths as well, so a list that is merely a beginning of the variables does not
    // pass.
    if (std::equal(order.begin(), order.end(), model.variables.begin(), model.variables.end(), sameName)) return;
    std::unordered_map<std::string, int> oldIndex;
    for (std::size_t v = 0; v < model.variables.size(); ++v) {
        oldIndex.emplace(model.variables[v].name, static_cast<int>(v));
    }
    // Indexed by the old position and holding the new one, with -1 for not yet placed. For
    // variables b, a, c and the order a, b, c it becomes 1, 0, 2.
    std::vector<int> newIndex(model.variables.size(), -1);
    bool matches = order.size() == model.variables.size();
    for (std::size_t k = 0; matches && k < order.size(); ++k) {
        const auto found = oldIndex.find(order[k]);
        // An unknown name or one listed twice ends the match. With equal lengths, passing for
        // every name means that each variable has been placed and no -1 is left.
        matches = found != oldIndex.end() && newIndex[static_cast<std::size_t>(found->second)] < 0;
        if (matches) newIndex[static_cast<std::size_t>(found->second)] = static_cast<int>(k);
    }
    if (!matches) {
        model.notes.push_back("the column order our export's comment gives does not match the file's "
                              "variables: they stand in the order the file names them");
        // Nothing has been moved yet, so the model keeps its order and gains only the note.
        return;
    }
    // Built aside, since moving within the same vector would overwrite variables still to be
    // moved.
    std::vector<ModelVariable> variables(model.variables.size());
    std::vector<double> objective(model.objective.size());
    for (std::size_t v = 0; v < model.variables.size(); ++v) {
        const auto to = static_cast<std::size_t>(newIndex[v]);
        variables[to] = std::move(model.variables[v]);
        objective[to] = model.objective[v];
    }
    model.variables = std::move(variables);
    model.objective = std::move(objective);
    // Terms refer to variables by index, so they must follow the move: in the example above, a
    // term on b goes from 0 to 1.
    for (ModelTerm& term : model.terms) term.variable = newIndex[static_cast<std::size_t>(term.variable)];
}

}  // namespace

std::string commentQuoted(std::string_view text)
{
    std::string written = "\"";
    for (const char c : text) {
        // As a signed char, a byte such as 0xE9 would be negative, fail the comparisons meant for
        // it and print with extra digits; unsigned, it is written as \xE9.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            written += '\\';
            written += c;
        } else if (byte < ' ' || byte >= 127) {
            // An escape takes four characters and the closing null.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            written += escape;
        } else {
            written += c;
        }
    }
    return written + "\"";
}

std::string titleComment(std::string_view title)
{
    return item("problem " + commentQuoted(title));
}

std::string objectiveLimitsComment(float minimum, float maximum)
{
    return item("objective limits " + core::shortestText(minimum) + " " + core::shortestText(maximum));
}

std::vector<std::string> columnsComments(const std::vector<std::string>& written, std::size_t width)
{
    std::vector<std::string> lines;
    const std::string opening = item("columns");
    std::string line = opening;
    for (const std::string& name : written) {
        // The first test keeps a line from being closed without a name, so a name longer than the
        // width still gets a line. At width 78, a line of 70 characters takes a name of 7 (70 + 1
        // + 7 = 78), while one of 8 starts a new line.
        if (line.size() > opening.size() && line.size() + 1 + name.size() > width) {
            lines.push_back(line);
            line = opening;
        }
        line += " " + name;
    }
    // Without names there is no line at all, and the reader then leaves the column order alone.
    if (line.size() > opening.size()) lines.push_back(line);
    return lines;
}

std::string nameComment(CommentEntry entry, std::string_view written, std::string_view record)
{
    return item("name " + std::string(entryWord(entry)) + " " + std::string(written) + " " +
                commentQuoted(record));
}

std::string limitComment(CommentEntry entry, std::string_view written, bool maximum, float value)
{
    return item("value " + std::string(entryWord(entry)) + " " + std::string(written) +
                (maximum ? " maximum " : " minimum ") + core::shortestText(value));
}

// The column comes before the row, the order in which readItem takes them.
std::string coefficientComment(std::string_view column, std::string_view row, float value)
{
    return item("value coefficient " + std::string(column) + " " + std::string(row) + " " +
                core::shortestText(value));
}

std::string standInComment(StandInKind kind, std::string_view name)
{
    return item("stand-in " + std::string(standInWord(kind)) + " " + std::string(name));
}

std::optional<ExportComments> readExportComments(const std::vector<std::string_view>& comments)
{
    if (comments.empty()) return std::nullopt;
    const auto first = wordsOf(comments.front());
    // The title has to be one quoted word; a missing, bare or broken title means that none of the
    // other comments are read.
    if (!first || first->size() != 3 || !plain(*first, 0, kOurs) || !plain(*first, 1, "problem") ||
        !(*first)[2].quoted) {
        return std::nullopt;
    }
    ExportComments read;
    read.title = (*first)[2].text;
    for (std::size_t c = 1; c < comments.size(); ++c) {
        // Only an item of ours is worth splitting into words: its first word
        // is kOurs, unquoted.
        const std::string_view comment = comments[c];
        const std::size_t start = comment.find_first_not_of(" \t\r");
        // A cheap test on the beginning only: a longer word that starts the same way gets through
        // here and is turned down by readItem.
        if (start == std::string_view::npos || comment.substr(start, kOurs.size()) != kOurs) continue;
        // A line that cannot be split is skipped, and the ones after it are still read.
        if (const auto words = wordsOf(comment)) readItem(*words, read);
    }
    return read;
}

void applyExportComments(const ExportComments& comments, Model& model)
{
    model.title = comments.title;
    dropStandIns(comments, model);
    if (comments.columns) orderColumns(*comments.columns, model);
    // These lists are taken once, after the last change to positions. The loops below set record
    // names, not the names searched here, so the indices stay right.
    const std::vector<std::string> columns = variableNames(model);
    const std::vector<std::string> rows = rowNames(model);
    for (const ExportComments::Name& name : comments.names) {
        if (name.entry == CommentEntry::Column) {
            // Here and below, a name that is not found leaves the model as it is.
            const int v = indexOf(columns, name.written);
            if (v >= 0) model.variables[static_cast<std::size_t>(v)].recordName = name.record;
        } else if (const int r = indexOf(rows, name.written); r >= 0) {
            // Constraint rows are searched before the objective, so a constraint with the same
            // name as the objective gets the item.
            model.rows[static_cast<std::size_t>(r)].recordName = name.record;
        } else if (name.written == model.objectiveName && model.objectiveRow) {
            model.objectiveRecordName = name.record;
        }
    }
    for (const ExportComments::Limit& limit : comments.limits) {
        // Point at the two limits of the entry found; just one of them is written, and the other
        // keeps what the file's own statement gave.
        double* lower = nullptr;
        double* upper = nullptr;
        if (limit.entry == CommentEntry::Column) {
            const int v = indexOf(columns, limit.written);
            if (v < 0) continue;
            lower = &model.variables[static_cast<std::size_t>(v)].lower;
            upper = &model.variables[static_cast<std::size_t>(v)].upper;
        } else {
            // The objective is not among these rows; its limits arrive in their own item and are
            // set at the end.
            const int r = indexOf(rows, limit.written);
            if (r < 0) continue;
            lower = &model.rows[static_cast<std::size_t>(r)].lower;
            upper = &model.rows[static_cast<std::size_t>(r)].upper;
        }
        *(limit.maximum ? upper : lower) = limit.value;
    }
    for (const ExportComments::Coefficient& coefficient : comments.coefficients) {
        const int v = indexOf(columns, coefficient.column);
        if (v < 0) continue;
        if (const int r = indexOf(rows, coefficient.row); r >= 0) {
            const auto term = std::find_if(model.terms.begin(), model.terms.end(), [&](const ModelTerm& t) {
                return t.row == r && t.variable == v;
            });
            // The terms leave zeros out, all but a negative zero.
            const bool kept = coefficient.value != 0 || std::signbit(coefficient.value);
            // A kept value replaces the term or is added as a new one; a plain zero removes the
            // term, or does nothing if there is none. So -0 for a pair without a term adds a term
            // holding -0.
            if (term != model.terms.end() && kept) {
                term->value = coefficient.value;
            } else if (term != model.terms.end()) {
                model.terms.erase(term);
            } else if (kept) {
                model.terms.push_back({r, v, coefficient.value});
            }
        } else if (coefficient.row == model.objectiveName && model.objectiveRow) {
            // The objective has a place for every variable, so a zero is simply stored, with
            // nothing to add or erase.
            model.objective[static_cast<std::size_t>(v)] = coefficient.value;
        }
    }
    // Comes after dropStandIns, which may have cleared the flag; a model left without an objective
    // row gets no limits for it.
    if (model.objectiveRow && comments.objectiveLimits) model.objectiveLimits = comments.objectiveLimits;
}

}  // namespace interchange
