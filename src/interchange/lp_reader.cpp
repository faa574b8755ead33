/*
 * Reads a linear program in LP text into a Model, first cutting the whole text into tokens and
 * then walking them with a single cursor, at_. A section word at the start of a line ends the
 * section before it, so the section readers loop until the next such word or the End token.
 * Variables enter the model at their first mention, in whatever section that is. Constraints wait
 * in rows_ until the text is used up, because joining the two halves of a range and naming unnamed
 * rows need the complete list. A refusal at any depth unwinds to the entry point, which returns it
 * in place of a model.
 */
#include "interchange/lp_reader.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/input_items.hpp"
#include "core/names.hpp"
#include "core/number_text.hpp"
#include "interchange/export_comments.hpp"
#include "platform/ascii_case.hpp"

namespace interchange {

namespace {

// ---- Tokens -----------------------------------------------------------------

enum class Kind { Name, Number, Plus, Minus, Colon, Less, Greater, Equal, End };

// The text is a view into the input, so the input must outlive the tokens. A number's sign is a
// token of its own: "-3x" is Minus, Number, Name.
struct Token {
    Kind kind;
    std::string_view text;
    int line;
    bool startsLine;  // the first token of its line: where a section word counts
};

// A name of 255 characters passes and one of 256 is refused.
constexpr std::size_t kLongestName = 255;

// Tells which characters may continue a name. Digits and the period are among them, but tokensOf
// tests for numbers first, so they cannot begin one: "x1.5" is one name, "1.5x" a number and a
// name. The cast matters because std::isalnum is undefined for a negative char.
bool isNameCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) ||
           std::string_view("!\"#$%&()/,.;?@_`'{}|~").find(c) != std::string_view::npos;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Infinity is spelled with letters and so arrives as a Name token. The grammar has to ask here
// before it takes a name for a variable.
bool isInfinityWord(const Token& token)
{
    return token.kind == Kind::Name && (platform::sameIgnoringAsciiCase(token.text, "inf") ||
                                        platform::sameIgnoringAsciiCase(token.text, "infinity"));
}

// Printable characters are quoted as they are; blanks, control bytes and those from 127 up would
// be unreadable in a message and are given in hexadecimal, as in "byte 0x01".
std::string describeByte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    if (byte > ' ' && byte < 127) return core::quotedText(std::string_view(&c, 1));
    char text[16];
    std::snprintf(text, sizeof text, "byte 0x%02X", byte);
    return text;
}

// The tokens of the whole text, ending with an End token; the comments
// before the first token (without their "\\") into `opening`. The text is
// the file's data (core::fileData) and its lines end as core::lineEndLength
// has them, as in every other file read.
std::vector<Token> tokensOf(std::string_view bytes, std::vector<std::string_view>& opening)
{
    const std::string_view text = core::fileData(bytes);
    std::vector<Token> tokens;
    int line = 1;
    bool startsLine = true;
    std::size_t i = 0;
    // The token runs from `start` to the present `i`, so `i` must already stand past its last
    // character when this is called.
    const auto push = [&](Kind kind, std::size_t start) {
        tokens.push_back({kind, text.substr(start, i - start), line, startsLine});
        startsLine = false;
    };
    while (i < text.size()) {
        const char c = text[i];
        const std::size_t start = i;
        // Line ends are counted here alone. The other branches must therefore stop in front of a
        // line end, or later messages would name the wrong line.
        if (const std::size_t lineEnd = core::lineEndLength(text, i)) {
            ++line;
            startsLine = true;
            i += lineEnd;
        } else if (c == ' ' || c == '\t' || c == '\f' || c == '\v') {
            ++i;
        } else if (c == '\\') {
            // The comment ends before its line break, which the next turn of the loop then counts.
            // On a last line without a break find_first_of gives npos, and the minimum brings it
            // back to the end of the text.
            const std::size_t end = std::min(text.find_first_of("\r\n", i), text.size());
            if (tokens.empty()) opening.push_back(text.substr(i + 1, end - i - 1));
            i = end;
        } else if (isDigit(c) || c == '.') {
            while (i < text.size() && (isDigit(text[i]) || text[i] == '.')) ++i;
            // An exponent only where digits follow; "2e" is 2 and the name e.
            if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
                // A look ahead that leaves `i` alone until a digit is certain. "2e+3" becomes one
                // number, while "2e+x" gives the number 2, the name e, a plus and the name x.
                std::size_t digits = i + 1;
                if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) ++digits;
                if (digits < text.size() && isDigit(text[digits])) {
                    i = digits;
                    while (i < text.size() && isDigit(text[i])) ++i;
                }
            }
            push(Kind::Number, start);
        } else if (isNameCharacter(c)) {
            while (i < text.size() && isNameCharacter(text[i])) ++i;
            if (i - start > kLongestName) {
                refuseModel(line,
                            "a name longer than " + std::to_string(kLongestName) + " characters");
            }
            push(Kind::Name, start);
        } else if (c == '+' || c == '-' || c == ':') {
            ++i;
            push(c == '+' ? Kind::Plus : c == '-' ? Kind::Minus : Kind::Colon, start);
        } else if (c == '<' || c == '>') {
            ++i;
            if (i < text.size() && text[i] == '=') ++i;
            push(c == '<' ? Kind::Less : Kind::Greater, start);
        } else if (c == '=') {
            ++i;
            // The sign may stand on either side of the equals sign: "=<" is the same as "<=", and
            // "=>" the same as ">=". A bare "<" or ">" also means the form with equality.
            Kind kind = Kind::Equal;
            if (i < text.size() && (text[i] == '<' || text[i] == '>')) {
                kind = text[i] == '<' ? Kind::Less : Kind::Greater;
                ++i;
            }
            push(kind, start);
        } else {
            refuseModel(line, "unexpected " +
                                  std::string(describeByte(c).front() == '"' ? "character " : "") +
                                  describeByte(c));
        }
    }
    // The closing token keeps the list from being empty, which the clamped look-ahead in sectionAt
    // and peek relies on when it computes size() - 1.
    tokens.push_back({Kind::End, {}, line, true});
    return tokens;
}

// ---- Sections -----------------------------------------------------------------

enum class Section { None, Minimize, Maximize, Constraints, Bounds, Generals, Binaries, Semis, Sos, End };

// The default, no section and no tokens, is the answer for a token that opens nothing.
struct SectionStart {
    Section section = Section::None;
    std::size_t length = 0;  // its tokens
};

bool isWord(const Token& token, std::string_view lower)
{
    return token.kind == Kind::Name && platform::sameIgnoringAsciiCase(token.text, lower);
}

bool isAnyWord(const Token& token, std::initializer_list<std::string_view> words)
{
    return std::any_of(words.begin(), words.end(),
                       [&](std::string_view word) { return isWord(token, word); });
}

// The section the tokens from `at` open, if they start a line with its words.
SectionStart sectionAt(const std::vector<Token>& tokens, std::size_t at)
{
    // Section words count at the start of a line alone, so "3 max + 2 bin" in the middle of a line
    // still names two variables.
    const Token& token = tokens[at];
    if (token.kind != Kind::Name || !token.startsLine) return {};
    // Looking past the end yields the End token, which matches no word, so a file that stops after
    // "subject" is handled without a bounds check.
    const auto next = [&](std::size_t k) -> const Token& {
        return tokens[std::min(at + k, tokens.size() - 1)];
    };
    if (isAnyWord(token, {"minimize", "minimise", "minimum", "min"})) return {Section::Minimize, 1};
    if (isAnyWord(token, {"maximize", "maximise", "maximum", "max"})) return {Section::Maximize, 1};
    // One word of the pair is not enough: "subject" without "to" stays an ordinary name.
    if ((isWord(token, "subject") && isWord(next(1), "to")) ||
        (isWord(token, "such") && isWord(next(1), "that"))) {
        return {Section::Constraints, 2};
    }
    if (isAnyWord(token, {"st", "s.t.", "st."})) return {Section::Constraints, 1};
    if (isAnyWord(token, {"bounds", "bound"})) return {Section::Bounds, 1};
    if (isAnyWord(token, {"generals", "general", "gen", "integers", "integer", "int"})) return {Section::Generals, 1};
    if (isAnyWord(token, {"binaries", "binary", "bin"})) return {Section::Binaries, 1};
    // The tokenizer splits at the minus sign, so the hyphenated word comes as three tokens. This
    // test must precede the one for a bare "semi", which would consume one token and leave "-
    // continuous" to be read as the section's content.
    if (isWord(token, "semi") && next(1).kind == Kind::Minus && isWord(next(2), "continuous")) {
        return {Section::Semis, 3};
    }
    if (isAnyWord(token, {"semis", "semi", "semi-continuous"})) return {Section::Semis, 1};
    if (isWord(token, "sos")) return {Section::Sos, 1};
    if (isWord(token, "end")) return {Section::End, 1};
    return {};
}

// ---- The reading -------------------------------------------------------------

using Terms = std::vector<std::pair<int, double>>;  // variable, coefficient

// A linear form as written: its terms (a variable named twice summed), its
// constant, and whether any term was written at all (a zero one counts).
// The constant's line is 0 until a constant is written.
struct Form {
    Terms terms;
    double constant = 0;
    int constantLine = 0;
    bool hasTerms = false;
    // Neither a term nor a constant written.
    bool empty() const { return !hasTerms && constantLine == 0; }
};

// Both sides start unbounded, and a constraint sets the side or sides it speaks of. Rows of this
// type are provisional; finish() copies the surviving ones into the model.
struct Row {
    std::string name;  // empty until an unnamed row is given one
    double lower = -kUnbounded;
    double upper = kUnbounded;
    int line = 0;
    Terms terms;
    bool merged = false;  // the upper side of a range, taken into its row
};

enum class Relation { Less, Greater, Equal };

// Serves for one reading: read() moves the model out at the end and does not rewind the cursor.
// The methods that consume tokens leave at_ on the first token they did not use, which is how one
// hands over to the next.
class Reader {
public:
    explicit Reader(std::string_view text)
    {
        model_.format = "lp";
        tokens_ = tokensOf(text, opening_);
    }

    Model read()
    {
        // A text of nothing but blanks and comments ends up here, since comments produce no
        // tokens.
        if (peek().kind == Kind::End) {
            refuseModel(0, "no objective section: the file holds no model");
        }
        // The objective has to come first. The sections after it may come in any order and more
        // than once, each adding to what is already there.
        const SectionStart first = sectionAt(tokens_, at_);
        if (first.section != Section::Minimize && first.section != Section::Maximize) {
            expected("Minimize or Maximize");
        }
        model_.maximise = first.section == Section::Maximize;
        at_ += first.length;
        readObjective();
        bool ended = false;
        while (!ended && peek().kind != Kind::End) {
            const SectionStart start = sectionAt(tokens_, at_);
            const int line = peek().line;
            // The cursor moves past the heading before the section is read; otherwise the section
            // reader would see a section at once and stop without reading anything.
            at_ += start.length;
            switch (start.section) {
            case Section::Constraints: readConstraints(); break;
            case Section::Bounds: readBounds(); break;
            case Section::Generals: readKinds(ModelVariable::Kind::Integer); break;
            case Section::Binaries: readKinds(ModelVariable::Kind::Binary); break;
            case Section::Semis: readKinds(ModelVariable::Kind::SemiContinuous); break;
            case Section::Minimize:
            case Section::Maximize:
                refuseModel(line, "a second objective section");
            case Section::Sos:
                refuseModel(line, "an SOS section, which this reader does not take");
            case Section::End:
                // The cursor already stands behind the word End, so anything but the End token
                // here is stray text.
                if (peek().kind != Kind::End) expected("the end of the file after End");
                ended = true;
                break;
            case Section::None: expected("a section");
            }
        }
        if (!ended) model_.notes.push_back("the file has no End line: it may be cut short");
        finish();
        // This has to follow finish(): until then model_.rows and model_.terms are still empty.
        if (const auto ours = readExportComments(opening_)) applyExportComments(*ours, model_);
        return std::move(model_);
    }

private:
    const Token& peek(std::size_t ahead = 0) const
    {
        // Clamped to the End token, so callers may look ahead without asking how many tokens
        // remain.
        return tokens_[std::min(at_ + ahead, tokens_.size() - 1)];
    }

    // Quotes the token at the cursor, so it must be called before that token is consumed. Long
    // tokens are cut to 40 bytes and marked with dots.
    [[noreturn]] void expected(const std::string& what) const
    {
        const Token& token = peek();
        std::string found = "the end of the file";
        if (token.kind != Kind::End) {
            const std::string_view text = token.text.substr(0, 40);
            found = "\"" + std::string(text) + (token.text.size() > text.size() ? "...\"" : "\"");
        }
        refuseModel(token.line, "expected " + what + ", found " + found);
    }

    bool atSection() const { return sectionAt(tokens_, at_).section != Section::None; }
    bool atNumber() const { return peek().kind == Kind::Number || isInfinityWord(peek()); }
    // A variable's name here: a name that opens no section, is no infinity
    // and labels no constraint.
    bool atVariable() const
    {
        // Tokens carry no line breaks, so the section test is what keeps "+ 4" followed by "st" on
        // the next line from being read as 4 times a variable st. The colon test does the same for
        // the label of the next constraint.
        return peek().kind == Kind::Name && !isInfinityWord(peek()) && !atSection() &&
               peek(1).kind != Kind::Colon;
    }

    // An infinity passes through as an infinite double. Whether one may stand at a given place is
    // for the callers to decide, as a limit may be infinite and a coefficient may not.
    double number(const Token& token, double sign)
    {
        const std::optional<double> value = readModelNumber(token.text, model_);
        if (!value) refuseModel(token.line, core::quotedText(token.text) + " is not a number");
        if (isBeyondFloat(*value)) {
            refuseModel(token.line, core::quotedText(token.text) + " is beyond the float range");
        }
        return sign * *value;
    }

    // A value standing alone: a sign, then a number or an infinity.
    double value(const std::string& what)
    {
        // Takes at most one sign, so "- -5" is refused.
        double sign = 1;
        if (peek().kind == Kind::Plus || peek().kind == Kind::Minus) {
            sign = peek().kind == Kind::Minus ? -1 : 1;
            ++at_;
        }
        if (!atNumber()) expected(what);
        return number(tokens_[at_++], sign);
    }

    // Consumes nothing when no operator follows, which lets callers use it to probe for the
    // optional second operator of a range.
    std::optional<Relation> relation()
    {
        const Kind kind = peek().kind;
        if (kind != Kind::Less && kind != Kind::Greater && kind != Kind::Equal) return std::nullopt;
        ++at_;
        return kind == Kind::Less ? Relation::Less
               : kind == Kind::Greater ? Relation::Greater
                                       : Relation::Equal;
    }

    // Finds the variable or creates it with the limits 0 and unbounded. Creating one may move the
    // elements of model_.variables, so no reference into that vector may be held across a call.
    int variable(const Token& token)
    {
        const std::string name(token.text);
        // The index offered is the one a new variable would get; for a known name emplace changes
        // nothing and `place` holds the earlier index.
        const auto [place, added] =
            variableIndex_.emplace(name, static_cast<int>(model_.variables.size()));
        if (added) {
            model_.variables.push_back({name, 0, kUnbounded, ModelVariable::Kind::Continuous, token.line, {}});
            // Keeps model_.objective as long as model_.variables, so a variable's index is valid
            // in both.
            model_.objective.push_back(0);
        }
        return place->second;
    }

    // Terms and constants joined by signs, the first sign optional: "3 x",
    // "3x", "x", "- 2.5 y", "+ 4".
    Form form()
    {
        Form read;
        // Maps a variable to its place in read.terms, so "x + y + 2 x" gives 3 x and y, in order
        // of first mention.
        std::unordered_map<int, std::size_t> placeOf;
        for (bool first = true;; first = false) {
            double sign = 1;
            // After the first term a sign is required, and its absence ends the form. Line breaks
            // play no part, so a form may run over several lines.
            const bool signed_ = peek().kind == Kind::Plus || peek().kind == Kind::Minus;
            if (signed_) {
                sign = peek().kind == Kind::Minus ? -1 : 1;
                ++at_;
            } else if (!first) {
                return read;
            }
            // Without a number the sign itself is the coefficient: "- y" counts as -1 y.
            double coefficient = sign;
            const Token* coefficientToken = nullptr;
            if (atNumber()) {
                coefficientToken = &tokens_[at_++];
                coefficient = number(*coefficientToken, sign);
            }
            if (!atVariable()) {
                // With neither number nor variable, a sign left hanging is an error. Without a
                // sign this can only be the first turn, and the form comes back empty for the
                // caller to judge.
                if (coefficientToken == nullptr) {
                    if (signed_) expected("a number or a variable name");
                    return read;
                }
                read.constant += coefficient;
                // The line is that of the first constant, unless an infinite one follows; then it
                // moves there, so that a later refusal points at the infinity.
                if (read.constantLine == 0 || std::isinf(coefficient))
                    read.constantLine = coefficientToken->line;
                // inf - inf stands for no value at all.
                if (std::isnan(read.constant)) {
                    refuseModel(coefficientToken->line, "an infinite constant");
                }
                continue;
            }
            // The token pointer is set whenever this holds, because a coefficient without a number
            // is 1 or -1.
            if (std::isinf(coefficient)) {
                refuseModel(coefficientToken->line, "an infinite coefficient");
            }
            const int index = variable(tokens_[at_++]);
            const auto [place, added] = placeOf.emplace(index, read.terms.size());
            if (added) {
                read.terms.emplace_back(index, coefficient);
            } else {
                read.terms[place->second].second += coefficient;
            }
            read.hasTerms = true;
        }
    }

    // Kept apart from form() because an infinite constant is valid in one place: in "-inf <= x"
    // the left side is read as a form made of a constant alone.
    void refuseInfiniteConstant(const Form& read) const
    {
        if (std::isinf(read.constant)) refuseModel(read.constantLine, "an infinite constant");
    }

    void readObjective()
    {
        // A name is a label only if a colon follows; without that look ahead the first variable of
        // an unlabelled objective would be lost.
        if (peek().kind == Kind::Name && peek(1).kind == Kind::Colon && !atSection()) {
            model_.objectiveName = peek().text;
            at_ += 2;
        } else {
            model_.objectiveName = "obj";
        }
        const Form objective = form();
        refuseInfiniteConstant(objective);
        for (const auto& [index, coefficient] : objective.terms) {
            model_.objective[index] += coefficient;
        }
        model_.objectiveConstant = objective.constant;
        // form() stops quietly at what it cannot use, so a leftover such as the y in "3 x y" is
        // caught here.
        if (peek().kind != Kind::End && !atSection()) expected("a sign or the next section");
    }

    // Sets a side of a row or a bound: `side relation value`.
    static void limit(double& lower, double& upper, Relation relation, double value)
    {
        // An equality passes both tests and sets both sides. A side is replaced, not tightened: "x
        // <= 5" followed by "x <= 8" leaves 8.
        if (relation != Relation::Greater) upper = value;
        if (relation != Relation::Less) lower = value;
    }

    // The limits a line gives must leave room for a value.
    static void refuseImpossible(double lower, double upper, int line)
    {
        // Crossed limits are not looked for here. Such a test would refuse "x <= -3" followed by
        // "x >= -8", because the default lower limit 0 still stands between the two lines.
        if (lower == kUnbounded) refuseModel(line, "a lower limit of +infinity");
        if (upper == -kUnbounded) refuseModel(line, "an upper limit of -infinity");
    }

    // For a value written on the left: "5 <= x" limits x as "x >= 5" does.
    static Relation reversed(Relation relation)
    {
        return relation == Relation::Less      ? Relation::Greater
               : relation == Relation::Greater ? Relation::Less
                                               : Relation::Equal;
    }

    void readConstraints()
    {
        while (peek().kind != Kind::End && !atSection()) {
            Row row;
            row.line = peek().line;
            if (peek().kind == Kind::Name && peek(1).kind == Kind::Colon) {
                row.name = peek().text;
                at_ += 2;
                // Names must be unique because rowIndex_ holds one position per name, and
                // mergeRanges finds its partner row through it.
                if (rowIndex_.count(row.name) != 0) {
                    refuseModel(row.line,
                                "a second constraint named " + core::quotedText(row.name));
                }
            }
            // The left side is read before its role is known. If it holds a variable the value
            // must follow on the right; if it is a constant alone, it is the value and the terms
            // come next.
            const Form left = form();
            if (left.empty()) expected("a constraint");
            const std::optional<Relation> first = relation();
            if (!first) expected("a constraint operator");
            if (left.hasTerms) {
                // terms relation value
                refuseInfiniteConstant(left);
                const int line = peek().line;
                const double side = value("a number");
                if (*first == Relation::Equal && std::isinf(side)) {
                    refuseModel(line, "an infinite equality");
                }
                // The constant among the terms moves to the other side: "3 x + 2 <= 8" gives an
                // upper limit of 6. It is finite by now, so an infinite side stays infinite.
                limit(row.lower, row.upper, *first, side - left.constant);
                row.terms = left.terms;
            } else {
                // value relation terms [relation value]
                const double near = left.constant;
                const Form middle = form();
                if (!middle.hasTerms) refuseModel(row.line, "a constraint without a variable");
                refuseInfiniteConstant(middle);
                row.terms = middle.terms;
                const int line = peek().line;
                if (const std::optional<Relation> second = relation()) {
                    const double far = value("a number");
                    // With one direction the two operators fill opposite sides, as the first is
                    // reversed. "2 <= x + 1 <= 5" sets the lower limit to 2 - 1 = 1 and the upper
                    // to 5 - 1 = 4. Mixed directions would write the same side twice.
                    if (*first != *second || *first == Relation::Equal) {
                        refuseModel(line, "a range needs two operators of one direction, <= or >=");
                    }
                    limit(row.lower, row.upper, reversed(*first), near - middle.constant);
                    limit(row.lower, row.upper, *second, far - middle.constant);
                } else {
                    if (*first == Relation::Equal && std::isinf(near)) {
                        refuseModel(line, "an infinite equality");
                    }
                    limit(row.lower, row.upper, reversed(*first), near - middle.constant);
                }
            }
            refuseImpossible(row.lower, row.upper, row.line);
            // The position is taken before the row is appended. It stays valid because rows_ only
            // grows; a merged row is flagged, not removed.
            if (!row.name.empty()) rowIndex_.emplace(row.name, static_cast<int>(rows_.size()));
            rows_.push_back(std::move(row));
        }
    }

    void readBounds()
    {
        while (peek().kind != Kind::End && !atSection()) {
            const int line = peek().line;
            // A bound starts with its variable ("x free", "x <= 4") or with a value ("-5 <= x <=
            // 5"). A variable first named here is created like any other.
            if (atVariable()) {
                ModelVariable& bounded = model_.variables[variable(tokens_[at_++])];
                if (isWord(peek(), "free")) {
                    ++at_;
                    bounded.lower = -kUnbounded;
                    bounded.upper = kUnbounded;
                    continue;
                }
                const std::optional<Relation> relation_ = relation();
                if (!relation_) expected("a bound operator or free");
                const int valueLine = peek().line;
                const double side = value("a number");
                if (*relation_ == Relation::Equal && std::isinf(side)) {
                    refuseModel(valueLine, "a variable fixed at an infinite value");
                }
                // The side not mentioned keeps what it had, so "x <= 4" alone leaves the default
                // lower limit 0.
                limit(bounded.lower, bounded.upper, *relation_, side);
                refuseImpossible(bounded.lower, bounded.upper, line);
                continue;
            }
            if (!atNumber() && peek().kind != Kind::Plus && peek().kind != Kind::Minus) {
                expected("a bound");
            }
            const double near = value("a number");
            const std::optional<Relation> first = relation();
            if (!first) expected("a bound operator");
            if (!atVariable()) expected("a variable name");
            const int index = variable(tokens_[at_++]);
            ModelVariable& bounded = model_.variables[index];
            const int secondLine = peek().line;
            if (const std::optional<Relation> second = relation()) {
                const double far = value("a number");
                if (*first != *second || *first == Relation::Equal) {
                    refuseModel(secondLine,
                                "a range needs two operators of one direction, <= or >=");
                }
                limit(bounded.lower, bounded.upper, reversed(*first), near);
                limit(bounded.lower, bounded.upper, *second, far);
            } else {
                if (*first == Relation::Equal && std::isinf(near)) {
                    refuseModel(line, "a variable fixed at an infinite value");
                }
                limit(bounded.lower, bounded.upper, reversed(*first), near);
            }
            refuseImpossible(bounded.lower, bounded.upper, line);
        }
    }

    // The section is a plain list of names. A later declaration replaces an earlier kind.
    void readKinds(ModelVariable::Kind kind)
    {
        while (peek().kind != Kind::End && !atSection()) {
            if (!atVariable()) expected("a variable name");
            ModelVariable& declared = model_.variables[variable(tokens_[at_++])];
            declared.kind = kind;
            // The limits 0 and 1 replace those given so far, whereas a Bounds section placed after
            // this one changes them again.
            if (kind == ModelVariable::Kind::Binary) {
                declared.lower = 0;
                declared.upper = 1;
            }
        }
    }

    // Brings a term list into a form that can be compared: zeros dropped and the rest sorted by
    // variable, so "x + 0 z + y" equals "y + x". It works on a copy, leaving the row's own order
    // alone.
    static Terms nonzero(Terms terms)
    {
        terms.erase(std::remove_if(terms.begin(), terms.end(),
                                   [](const auto& term) { return term.second == 0; }),
                    terms.end());
        std::sort(terms.begin(), terms.end());
        return terms;
    }

    // Our export writes a row with a range as NAME (>=) and NAME~max (<=)
    // with the same coefficients: one row again, with both limits.
    void mergeRanges()
    {
        constexpr std::string_view upperSide = "~max";
        // "c1: x + y >= 2" and "c1~max: x + y <= 8" become the single row c1 from 2 to 8. As all
        // rows are known by now, either half may come first in the file.
        for (Row& row : rows_) {
            const std::string_view name = row.name;
            // A row named "~max" alone finds no base: no row is indexed without a name.
            if (!core::endsWith(name, upperSide) || row.lower != -kUnbounded) continue;
            const auto base = rowIndex_.find(std::string(name.substr(0, name.size() - upperSide.size())));
            if (base == rowIndex_.end()) continue;
            Row& lowerSide = rows_[base->second];
            // The base must still be open above, so an equality or a row that already has an upper
            // limit is left alone, and both rows then stay separate.
            if (lowerSide.merged || lowerSide.upper != kUnbounded ||
                nonzero(lowerSide.terms) != nonzero(row.terms)) {
                continue;
            }
            lowerSide.upper = row.upper;
            row.merged = true;
        }
    }

    // Unnamed rows are R and their number, clear of every other row's name
    // and of the objective's.
    void nameRows()
    {
        // All given names are collected before any is made up, so a generated name cannot collide
        // with a row further down.
        std::set<std::string> taken{model_.objectiveName};
        for (const Row& row : rows_) {
            if (!row.merged && !row.name.empty()) taken.insert(row.name);
        }
        int number = 0;
        for (Row& row : rows_) {
            if (row.merged) continue;
            // Named rows count too, so the number is the row's position among those kept. An
            // unnamed third row becomes R3, or R3_2 if R3 is taken.
            ++number;
            if (!row.name.empty()) continue;
            const std::string base = "R" + std::to_string(number);
            std::string name = base;
            for (int copy = 2; taken.count(name) != 0; ++copy) name = base + "_" + std::to_string(copy);
            taken.insert(name);
            row.name = name;
        }
    }

    void finish()
    {
        // Merging comes first, so that a row absorbed into another uses up neither a number nor a
        // name.
        mergeRanges();
        nameRows();
        for (const Row& row : rows_) {
            if (row.merged) continue;
            // Positions in model_.rows differ from those in rows_ once a merged row has been
            // skipped, so the terms must use this index.
            const int index = static_cast<int>(model_.rows.size());
            model_.rows.push_back({row.name, row.lower, row.upper, row.line, {}});
            for (const auto& [variable, coefficient] : row.terms) {
                // Zero coefficients go here, including sums such as "x - x". The variable itself
                // remains in the model.
                if (coefficient != 0) model_.terms.push_back({index, variable, coefficient});
            }
        }
    }

    std::vector<std::string_view> opening_;
    std::vector<Token> tokens_;
    std::size_t at_ = 0;
    Model model_;
    std::unordered_map<std::string, int> variableIndex_;
    // Positions in rows_, not in model_.rows; unnamed rows are not entered.
    std::unordered_map<std::string, int> rowIndex_;
    std::vector<Row> rows_;
};

}  // namespace

// Turns the refusal thrown by the reader into a return value. Other exceptions, such as a failed
// allocation, pass through to the caller.
ModelReading readLp(std::string_view text)
{
    try {
        return Reader(text).read();
    } catch (const ModelRefusal& refused) {
        return refused;
    }
}

}  // namespace interchange
