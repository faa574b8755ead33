/*
 * Parses MPS text, in fixed or free form, into a Model, or returns a refusal that carries a line
 * number and a reason. Lines go one at a time through a small state machine: a section line moves
 * the state forward, and a data line is split into six fields and handled by the current section.
 * Rows are first collected in the order ROWS declares them and get their model indices when that
 * section ends, so COLUMNS, RHS, RANGES and BOUNDS can look names up at once. Row limits are
 * worked out last, since they combine a row's kind, right-hand side and range. Problems deep in
 * the parsing leave as a ModelRefusal exception, which the entry point turns back into a return
 * value.
 */
#include "interchange/mps_reader.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/number_text.hpp"
#include "interchange/export_comments.hpp"
#include "interchange/mps_records.hpp"
#include "platform/ascii_case.hpp"

namespace interchange {

namespace {

using namespace mps;

// ---- The reader ------------------------------------------------------------

enum class Section { None, Name, ObjSense, ObjName, Rows, Columns, Rhs, Ranges, Bounds, Endata };

struct SectionWord {
    std::string_view word;
    Section section;
    int rank;  // sections come in rising rank, each once
};
// OBJSENSE and OBJNAME share rank 2, so they may come in either order. The check in sectionLine
// takes kSections[3] as ROWS, so an entry put in before it must be matched there.
constexpr std::array<SectionWord, 9> kSections{{{"NAME", Section::Name, 1},
                                                {"OBJSENSE", Section::ObjSense, 2},
                                                {"OBJNAME", Section::ObjName, 2},
                                                {"ROWS", Section::Rows, 3},
                                                {"COLUMNS", Section::Columns, 4},
                                                {"RHS", Section::Rhs, 5},
                                                {"RANGES", Section::Ranges, 6},
                                                {"BOUNDS", Section::Bounds, 7},
                                                {"ENDATA", Section::Endata, 8}}};

// A row as ROWS declares it; `index` is its place among the model's rows,
// kObjective for the objective and kDropped for another N row.
struct FileRow {
    std::string name;
    char kind = 'N';
    int line = 0;
    // Starts as dropped, so rowsRead need not assign anything to an N row that is not the
    // objective. Both special values are negative, and `index < 0` therefore means "not a row of
    // the model".
    int index = kDropped;
    // A single number is enough because newColumn refuses a column that comes back after another:
    // a repeat within a column can only concern the column being read.
    int lastColumn = -1;  // the column whose entry it holds last, against repeats
    // Empty is kept apart from 0, so a second value is refused even when the first was 0. A row
    // without a right-hand side counts as 0 in finished().
    std::optional<double> rhs;
    std::optional<double> range;
    // Kept because the limit is computed only in finished(), when the line that gave the range is
    // long past.
    int rangeLine = 0;
    static constexpr int kObjective = -1;
    static constexpr int kDropped = -2;
};

// The bound types, and what each takes in its value field.
enum class BoundValue { Needed, Optional, None };
struct BoundType {
    std::string_view word;
    BoundValue value;
};
// The words must agree with the chain of comparisons in Reader::bound. A type added only here
// would pass boundLine and then change nothing.
constexpr std::array<BoundType, 10> kBoundTypes{{{"UP", BoundValue::Needed},
                                                 {"LO", BoundValue::Needed},
                                                 {"FX", BoundValue::Needed},
                                                 {"LI", BoundValue::Needed},
                                                 {"UI", BoundValue::Needed},
                                                 {"FR", BoundValue::None},
                                                 {"MI", BoundValue::None},
                                                 {"PL", BoundValue::None},
                                                 {"BV", BoundValue::None},
                                                 {"SC", BoundValue::Optional}}};

// Matches the exact spelling, so a lower-case "up" is not found. The pointer goes into the
// constant table and stays valid; null means an unknown type.
const BoundType* boundType(std::string_view word)
{
    for (const BoundType& type : kBoundTypes) {
        if (type.word == word) return &type;
    }
    return nullptr;
}

// One Reader serves one file: read() comes first, then finished() once, as that moves the model
// out. The model's variables and objective, and lowerGiven_ and upperGiven_, are indexed by the
// same column number and must grow together.
class Reader {
public:
    explicit Reader(bool fixed) : fixed_(fixed) { model_.format = fixed ? "fixed-mps" : "free-mps"; }

    void read(const std::vector<Line>& lines)
    {
        for (const Line& line : lines) {
            // Whatever follows ENDATA is not looked at.
            if (section_ == Section::Endata) break;
            if (line.text.empty() || line.text.front() == '*') {
                // Only comments ahead of the first section are kept, for readExportComments in
                // finished(). They are views, so the text behind the lines must live until then.
                if (section_ == Section::None && !line.text.empty()) opening_.push_back(line.text.substr(1));
                continue;
            }
            if (trimmed(line.text).empty()) continue;
            if (isSectionLine(line.text)) {
                sectionLine(line);
            } else {
                dataLine(line);
            }
            // Skipped comments and blank lines do not reach this, so the refusal for a missing
            // ENDATA points at the last line that held something.
            lastLine_ = line.number;
        }
        if (section_ == Section::None) {
            refuseModel(0, "nothing read: the file holds no MPS section");
        }
        if (section_ != Section::Endata) {
            refuseModel(lastLine_,
                        "expected ENDATA, found the end of the file: the file may be cut short");
        }
    }

    Model finished()
    {
        // Turns kind, right-hand side and range into limits. With a right-hand side of 10, L gives
        // -inf..10, G gives 10..inf and E gives 10..10. A range of 3 makes these 7..10, 10..13 and
        // 10..13, while a range of -3 on the E row gives 7..10. A range of 0 on an E row matches
        // neither branch and leaves it an equality.
        for (const FileRow& row : rows_) {
            if (row.index < 0) continue;
            ModelRow& limits = model_.rows[row.index];
            const double rhs = row.rhs.value_or(0);
            limits.lower = row.kind == 'L' ? -kUnbounded : rhs;
            limits.upper = row.kind == 'G' ? kUnbounded : rhs;
            if (!row.range) continue;
            const double range = *row.range;
            if (row.kind == 'G' || (row.kind == 'E' && range > 0)) limits.upper = rhs + std::fabs(range);
            if (row.kind == 'L' || (row.kind == 'E' && range < 0)) limits.lower = rhs - std::fabs(range);
            // Both values within the float range may still give a limit beyond it.
            if (isBeyondFloat(limits.lower) || isBeyondFloat(limits.upper)) {
                refuseModel(row.rangeLine, "the range takes row " + core::quotedText(row.name) +
                                               " beyond the float range");
            }
        }
        // Comes after the limits are set, so the export comments are applied to a model whose rows
        // are complete.
        if (const auto ours = readExportComments(opening_)) applyExportComments(*ours, model_);
        return std::move(model_);
    }

private:
    // ---- Sections ----

    void sectionLine(const Line& line)
    {
        const std::string_view text = line.text;
        std::size_t end = 0;
        while (end < text.size() && !isBlank(text[end])) ++end;
        const std::string_view word = text.substr(0, end);
        const std::string_view rest = trimmed(text.substr(end));
        const SectionWord* next = nullptr;
        // The word must match exactly, in capitals, unlike the objective sense, which is compared
        // without regard to case.
        for (const SectionWord& section : kSections) {
            if (section.word == word) next = &section;
        }
        if (next == nullptr) {
            refuseModel(
                line.number,
                "expected a section (NAME, ROWS, COLUMNS, RHS, RANGES, BOUNDS or ENDATA), found " +
                    core::quotedText(word));
        }
        // The rank test alone would let a section follow itself, or OBJSENSE come again after
        // OBJNAME, since equal ranks pass; seen_ catches those repeats.
        if (next->rank < rank_ || seen_[static_cast<std::size_t>(next->section)]) {
            refuseModel(line.number, "section " + std::string(word) +
                                         " out of place: it comes after " +
                                         std::string(currentWord()));
        }
        // Must run on leaving ROWS, whatever section comes next, because entry() and rhsEntry()
        // rely on the indices it gives out. It comes before section_ is overwritten, which is what
        // tells that ROWS has just ended.
        if (section_ == Section::Rows) rowsRead();
        if (next->section == Section::Endata && !seen_[static_cast<std::size_t>(Section::Rows)]) {
            refuseModel(line.number, "expected a ROWS section before ENDATA, found none");
        }
        // Holds back the sections ranked above ROWS until ROWS has been seen, as their lines look
        // up row or column names. ENDATA has had its own message just above.
        if (next->rank > kSections[3].rank && !seen_[static_cast<std::size_t>(Section::Rows)]) {
            refuseModel(line.number,
                        "section " + std::string(word) + " out of place: ROWS comes first");
        }
        section_ = next->section;
        rank_ = next->rank;
        seen_[static_cast<std::size_t>(section_)] = true;
        // The rest of a section line is the title after NAME, and may give
        // the sense or the objective's name; after any other word it is
        // ignored, as glpsol ignores it.
        if (section_ == Section::Name) model_.title = std::string(rest);
        // An empty rest is no error: the sense may stand on the data line below instead. Giving it
        // in both places is refused by senseGiven_.
        if (section_ == Section::ObjSense && !rest.empty()) sense(rest, line.number);
        if (section_ == Section::ObjName && !rest.empty()) objectiveName(rest, line.number);
    }

    std::string_view currentWord() const
    {
        // Section::None has no entry in the table, so it falls through to "the start".
        for (const SectionWord& section : kSections) {
            if (section.section == section_) return section.word;
        }
        return "the start";
    }

    void dataLine(const Line& line)
    {
        // A line that holds only a remark.
        if (fixed_ ? fixedFields(line) == Fields{} : isRemarkOnly(line.text)) return;
        // read() stops at Endata, so that case is listed only to make the switch complete. NAME
        // takes its title from its own line and accepts no data.
        switch (section_) {
        case Section::None:
        case Section::Endata:
            refuseModel(line.number, "expected a section such as NAME or ROWS, found the data " +
                                         core::quotedText(trimmed(line.text)));
        case Section::Name:
            refuseModel(line.number, "expected a section after NAME, found the data " +
                                         core::quotedText(trimmed(line.text)));
        case Section::ObjSense:
            // Takes the whole trimmed line rather than its fields, so in the fixed form the word
            // need not stand in a particular column.
            sense(trimmed(line.text), line.number);
            return;
        case Section::ObjName:
            objectiveName(trimmed(line.text), line.number);
            return;
        case Section::Rows:
            rowLine(line);
            return;
        case Section::Columns:
            columnLine(line);
            return;
        case Section::Rhs:
            rhsLine(line, false);
            return;
        case Section::Ranges:
            rhsLine(line, true);
            return;
        case Section::Bounds:
            boundLine(line);
            return;
        }
    }

    // ---- OBJSENSE and OBJNAME ----

    void sense(std::string_view word, int line)
    {
        if (senseGiven_) {
            refuseModel(line,
                        "expected one objective sense, found another: " + core::quotedText(word));
        }
        // Set for MIN as well as MAX, so a second sense is refused even when it repeats the first.
        senseGiven_ = true;
        const auto is = [&](std::string_view upper) {
            return platform::sameIgnoringAsciiCase(word, upper);
        };
        if (is("MAX") || is("MAXIMIZE") || is("MAXIMISE")) {
            model_.maximise = true;
        } else if (!(is("MIN") || is("MINIMIZE") || is("MINIMISE"))) {
            refuseModel(line,
                        "expected an objective sense MAX or MIN, found " + core::quotedText(word));
        }
    }

    void objectiveName(std::string_view name, int line)
    {
        if (objectiveNamed_) {
            refuseModel(line,
                        "expected one objective name, found another: " + core::quotedText(name));
        }
        // Only stored here, with its line: OBJNAME ranks before ROWS, so no row exists yet to
        // check it against. rowsRead does that.
        objectiveNamed_ = std::string(name);
        objectiveNameLine_ = line;
    }

    // ---- ROWS ----

    void rowLine(const Line& line)
    {
        // Laid from field 0, a free-form "L R1" puts the kind in f[0] and the name in f[1], where
        // the fixed form has them too.
        const Fields f = fields(line, [&](const Tokens& tokens) { return laidFrom(tokens, 0, line.number); });
        const std::string_view kind = f[0];
        if (kind.size() != 1 || std::string_view("NELG").find(kind[0]) == std::string_view::npos) {
            refuseModel(line.number, "expected a row kind N, E, L or G, found " + found(kind));
        }
        if (f[1].empty()) {
            refuseModel(line.number, "expected a row name after the kind, found nothing");
        }
        expectNothingFrom(f, 2, "the row name", line.number);
        const std::string name(f[1]);
        // The number stored is the place the row will take in rows_ by the push_back below, so the
        // two must stay in step. On a duplicate, try_emplace leaves the first entry alone, which
        // lets the message name its line.
        const auto [at, added] = rowByName_.try_emplace(name, static_cast<int>(rows_.size()));
        if (!added) {
            refuseModel(line.number, "a second row named " + core::quotedText(name) +
                                         " (the first is on line " +
                                         std::to_string(rows_[at->second].line) + ")");
        }
        FileRow declared;
        declared.name = name;
        declared.kind = kind[0];
        declared.line = line.number;
        rows_.push_back(std::move(declared));
    }

    // The end of ROWS: which N row is the objective, and where each other
    // row stands among the model's.
    void rowsRead()
    {
        // A place in rows_, with -1 for "not chosen yet". OBJNAME fixes it before the loop;
        // otherwise the first N row met takes it.
        int objective = -1;
        if (objectiveNamed_) {
            const auto at = rowByName_.find(*objectiveNamed_);
            if (at == rowByName_.end()) {
                refuseModel(objectiveNameLine_, "OBJNAME names row " +
                                                    core::quotedText(*objectiveNamed_) +
                                                    ", which ROWS does not hold");
            }
            if (rows_[at->second].kind != 'N') {
                refuseModel(objectiveNameLine_, "OBJNAME names row " +
                                                    core::quotedText(*objectiveNamed_) +
                                                    " of kind " + rows_[at->second].kind +
                                                    ": the objective is a row of kind N");
            }
            objective = at->second;
        }
        // With N COST, L R1, N ALT, G R2 and no OBJNAME, COST becomes the objective, R1 gets index
        // 0, ALT is dropped with a note and R2 gets index 1. Model indices thus skip the N rows
        // and differ from places in rows_.
        for (std::size_t r = 0; r < rows_.size(); ++r) {
            FileRow& row = rows_[r];
            if (row.kind != 'N') {
                row.index = static_cast<int>(model_.rows.size());
                // The limits are placeholders that finished() overwrites once RHS and RANGES have
                // been read.
                model_.rows.push_back({row.name, -kUnbounded, kUnbounded, row.line, {}});
            } else if (objective < 0 || objective == static_cast<int>(r)) {
                objective = static_cast<int>(r);
                row.index = FileRow::kObjective;
                model_.objectiveName = row.name;
            } else {
                model_.notes.push_back("row " + row.name + " of kind N dropped: " +
                                       (objectiveNamed_ ? "OBJNAME names " + *objectiveNamed_ +
                                                              " as the objective"
                                                        : std::string("only the first is the objective")));
            }
        }
        if (objective < 0) model_.notes.push_back("no row of kind N: the objective is zero");
    }

    // The reference stays good while later sections are read, because rows_ grows only in ROWS and
    // that section cannot come twice.
    FileRow& row(std::string_view name, int line)
    {
        const auto at = rowByName_.find(name);
        if (at == rowByName_.end()) refuseModel(line, "unknown row " + core::quotedText(name));
        return rows_[at->second];
    }

    // ---- COLUMNS ----

    void columnLine(const Line& line)
    {
        // Laid from field 1, a free-form "X R1 2 R2 3" gives f[1]=X, f[2]=R1, f[3]=2, f[4]=R2 and
        // f[5]=3. Field 0 is left empty, and the fixed form must leave it blank too.
        const Fields f = fields(line, [&](const Tokens& tokens) { return laidFrom(tokens, 1, line.number); });
        if (fixed_ && !f[0].empty()) {
            refuseModel(line.number,
                        "expected blank columns 2-3 in COLUMNS, found " + core::quotedText(f[0]));
        }
        // Tested before the column name, or the marker's own name would be entered as a column.
        if (f[2] == "'MARKER'") {
            marker(f, line.number);
            return;
        }
        // The fixed form leaves the name blank on the lines after a column's first.
        if (!f[1].empty() && (column_ < 0 || model_.variables[column_].name != f[1])) {
            newColumn(f[1], line.number);
        }
        if (column_ < 0) refuseModel(line.number, "expected a column name, found nothing");
        // Taken after newColumn, whose push_back may move the variables and leave an older
        // reference dangling.
        const std::string& columnName = model_.variables[column_].name;
        if (f[2].empty()) {
            refuseModel(line.number, "expected a row name after column " +
                                         core::quotedText(columnName) + ", found nothing");
        }
        entry(f[2], f[3], line.number);
        if (!f[4].empty()) {
            entry(f[4], f[5], line.number);
        } else if (!f[5].empty()) {
            refuseModel(line.number, "expected a row name before the value " +
                                         core::quotedText(f[5]) + ", found nothing");
        }
    }

    void marker(const Fields& f, int line)
    {
        // Free form: name 'MARKER' keyword; fixed form: the keyword in field 5.
        const std::size_t at = fixed_ ? 4 : 3;
        if (fixed_) expectNothingIn(f, 3, "'MARKER'", line);
        const std::string_view keyword = f[at];
        if (keyword == "'INTORG'") {
            // Stays in force for the columns that follow until 'INTEND'; newColumn reads it when a
            // column begins, so a marker does not change columns already started.
            integerBlock_ = true;
        } else if (keyword == "'INTEND'") {
            integerBlock_ = false;
        } else {
            refuseModel(line,
                        "expected 'INTORG' or 'INTEND' after 'MARKER', found " + found(keyword));
        }
        expectNothingFrom(f, at + 1, "the marker", line);
    }

    void newColumn(std::string_view name, int line)
    {
        // Maps the name to the index the variable gets by the push_back below. If the name is
        // already there, at least one column has been read, so column_ in the message is a valid
        // index.
        const auto [at, added] = columnByName_.try_emplace(std::string(name), static_cast<int>(model_.variables.size()));
        if (!added) {
            refuseModel(line, "column " + core::quotedText(name) + " again after column " +
                                  core::quotedText(model_.variables[column_].name) +
                                  ": a column's entries stand together");
        }
        column_ = at->second;
        // An integer column between markers starts at 0..1, as glpsol takes
        // it (samp1.mps gives its integer X3 no lower bound, only UP 1); a
        // bound then changes only its own side.
        ModelVariable variable;
        variable.name = name;
        variable.line = line;
        if (integerBlock_) {
            variable.kind = ModelVariable::Kind::Integer;
            variable.upper = 1;
        }
        model_.variables.push_back(std::move(variable));
        // The objective holds a number for every column, 0 until an entry names the objective row,
        // whereas the other rows store only their nonzero terms.
        model_.objective.push_back(0);
        lowerGiven_.push_back(false);
        upperGiven_.push_back(false);
    }

    void entry(std::string_view rowName, std::string_view valueText, int line)
    {
        FileRow& target = row(rowName, line);
        const std::string& columnName = model_.variables[column_].name;
        if (valueText.empty()) {
            refuseModel(line, "expected a value after row " + core::quotedText(rowName) +
                                  ", found nothing");
        }
        const double value = number(valueText, line);
        if (!std::isfinite(value)) {
            refuseModel(line,
                        "expected a finite coefficient, found " + core::quotedText(valueText));
        }
        // Checked before the zero test below, so a row given twice in one column is refused even
        // if one of the values is 0.
        if (target.lastColumn == column_) {
            refuseModel(line, "a second value of column " + core::quotedText(columnName) +
                                  " in row " + core::quotedText(rowName));
        }
        target.lastColumn = column_;
        if (target.index == FileRow::kObjective) {
            model_.objective[column_] = value;
        } else if (target.index >= 0 && value != 0) {
            model_.terms.push_back({target.index, column_, value});
        }
    }

    // ---- RHS and RANGES ----

    void rhsLine(const Line& line, bool ranges)
    {
        // A free-form line may leave out the set's name: "ROW VALUE [ROW VALUE]".
        const Fields f = fields(line, [&](const Tokens& tokens) {
            // An even count with a number in second place means the set name is missing. "R1 10 R2
            // 20" is laid from field 2, so R1 lands in f[2] and 10 in f[3]; "RHS R1 10" has three
            // tokens and is laid from field 1, with the same result for R1 and 10.
            const bool unnamed = tokens.size() % 2 == 0 && isNumber(tokens[1]);
            return laidFrom(tokens, unnamed ? 2 : 1, line.number);
        });
        if (fixed_ && !f[0].empty()) {
            refuseModel(line.number, "expected blank columns 2-3, found " + core::quotedText(f[0]));
        }
        const std::string_view section = ranges ? "RANGES" : "RHS";
        // The set name is checked against the set of the same section only, so RHS and RANGES may
        // use different names.
        sameSet(ranges ? rangesSet_ : rhsSet_, f[1], section, line.number);
        if (f[2].empty()) refuseModel(line.number, "expected a row name, found nothing");
        rhsEntry(f[2], f[3], ranges, line.number);
        if (!f[4].empty()) {
            rhsEntry(f[4], f[5], ranges, line.number);
        } else if (!f[5].empty()) {
            refuseModel(line.number, "expected a row name before the value " +
                                         core::quotedText(f[5]) + ", found nothing");
        }
    }

    void rhsEntry(std::string_view rowName, std::string_view valueText, bool ranges, int line)
    {
        FileRow& target = row(rowName, line);
        if (valueText.empty()) {
            refuseModel(line, "expected a value after row " + core::quotedText(rowName) +
                                  ", found nothing");
        }
        const double value = number(valueText, line);
        // RHS and RANGES share this path and differ in the slot they fill. It is filled before the
        // test for N rows, so repeats on those are refused as well.
        std::optional<double>& slot = ranges ? target.range : target.rhs;
        if (slot) {
            refuseModel(line, std::string(ranges ? "a second range" : "a second right-hand side") +
                                  " for row " + core::quotedText(rowName));
        }
        slot = value;
        if (ranges) target.rangeLine = line;
        // For L, G and E rows the stored value is all that is needed; finished() does the rest.
        if (target.kind != 'N') return;
        if (ranges) {
            model_.notes.push_back("range on row " + target.name + " of kind N ignored");
        } else if (target.index == FileRow::kObjective) {
            // The right-hand side of the objective row is minus the
            // objective's constant, as CPLEX and HiGHS read it (glpsol and
            // lp_solve take it as the constant itself).
            if (!std::isfinite(value)) {
                refuseModel(line, "expected a finite objective constant, found " +
                                      core::quotedText(valueText));
            }
            // A right-hand side of -5 gives a constant of 5. Zero is handled apart because
            // negating 0.0 would give -0.0.
            model_.objectiveConstant = value == 0 ? 0 : -value;
        } else if (value != 0) {
            model_.notes.push_back("right-hand side of dropped row " + target.name + " ignored");
        }
    }

    // ---- BOUNDS ----

    void boundLine(const Line& line)
    {
        const Fields f = fields(line, [&](const Tokens& tokens) {
            // "UP BND X 4" fills fields 0 to 3 in order. For "UP X 4" the tokens after the type
            // are laid from field 2 and the type is put back in field 0, so X and 4 land in f[2]
            // and f[3] either way, and the blank set name passes sameSet.
            if (setNamed(tokens)) return laidFrom(tokens, 0, line.number);
            Fields laid = laidFrom(tokens.afterFirst(), 2, line.number);
            laid[0] = tokens[0];
            return laid;
        });
        const BoundType* type = boundType(f[0]);
        if (type == nullptr) {
            refuseModel(line.number,
                        "expected a bound type UP, LO, FX, FR, MI, PL, BV, LI, UI or SC, found " +
                            found(f[0]));
        }
        sameSet(boundsSet_, f[1], "BOUNDS", line.number);
        if (f[2].empty()) refuseModel(line.number, "expected a column name, found nothing");
        const auto at = columnByName_.find(f[2]);
        if (at == columnByName_.end()) {
            refuseModel(line.number, "unknown column " + core::quotedText(f[2]));
        }
        std::optional<double> value;
        // Ensures that bound() can dereference the value for UP, LO, FX, LI and UI. For SC it may
        // be missing, and there bound() supplies a default.
        if (type->value == BoundValue::Needed && f[3].empty()) {
            refuseModel(line.number, "expected a value for bound " + std::string(type->word) +
                                         " of column " + core::quotedText(f[2]) +
                                         ", found nothing");
        }
        // A value after FR, MI, PL or BV means nothing; glpsol reads and drops it too.
        if (!f[3].empty()) value = number(f[3], line.number);
        expectNothingFrom(f, 4, "the bound's value", line.number);
        bound(type->word, at->second, value);
    }

    // Where a free-form BOUNDS line puts its column: its set name may be left
    // out ("UP X 4" beside "UP BND X 4"). A line of three tokens whose type
    // takes no value is read as set and column, unless its second token is a
    // column, its third no column but a number.
    bool setNamed(const Tokens& tokens) const
    {
        const BoundType* type = tokens.empty() ? nullptr : boundType(tokens[0]);
        bool named = tokens.size() >= 4;
        if (tokens.size() == 3 && type != nullptr) {
            // Decides between "FR BND X" and "FR X 4", or "SC BND X" and "SC X 50". The second
            // reading needs X to be a known column and the last token to be a number that names no
            // column. This works only because COLUMNS has been read before BOUNDS.
            const bool valueSecond = columnByName_.count(tokens[1]) != 0 &&
                                     columnByName_.count(tokens[2]) == 0 &&
                                     isNumber(tokens[2]);
            named = type->value != BoundValue::Needed && !valueSecond;
        }
        return named;
    }

    // Applies one bound to column c. Bounds take effect in file order, a later one overwriting the
    // sides it touches, so the outcome can depend on which came first.
    void bound(std::string_view type, int c, std::optional<double> value)
    {
        ModelVariable& variable = model_.variables[c];
        const auto lower = [&](double v) {
            variable.lower = v;
            lowerGiven_[c] = true;
        };
        const auto upper = [&](double v) {
            // A negative upper bound on a column whose lower bound is still
            // the default 0 makes the lower bound -inf, as CPLEX reads it
            // (glpsol keeps 0 and so an empty range).
            if (v < 0 && !lowerGiven_[c] && variable.lower == 0) {
                variable.lower = -kUnbounded;
                model_.notes.push_back("column " + variable.name + ": upper bound " + numberText(v) +
                                       " below 0 with no lower bound given, lower bound taken as -inf");
            }
            variable.upper = v;
            upperGiven_[c] = true;
        };
        if (type == "UP") {
            upper(*value);
        } else if (type == "LO") {
            lower(*value);
        } else if (type == "FX") {
            // Sets the upper side directly; the -inf rule of the upper lambda has no part in a
            // fixed value, whose lower bound is given here.
            lower(*value);
            variable.upper = *value;
            upperGiven_[c] = true;
        } else if (type == "FR") {
            // Both sides are marked as given, so a later negative UP leaves the lower bound alone,
            // and a later LI does not reset the upper one.
            lower(-kUnbounded);
            variable.upper = kUnbounded;
            upperGiven_[c] = true;
        } else if (type == "MI") {
            lower(-kUnbounded);
        } else if (type == "PL") {
            variable.upper = kUnbounded;
            upperGiven_[c] = true;
        } else if (type == "BV") {
            variable.kind = ModelVariable::Kind::Binary;
            lower(0);
            variable.upper = 1;
            upperGiven_[c] = true;
        } else if (type == "LI") {
            variable.kind = ModelVariable::Kind::Integer;
            lower(*value);
            // With no upper bound of its own the column is unbounded above,
            // even between markers (as glpsol takes it).
            if (!upperGiven_[c]) variable.upper = kUnbounded;
        } else if (type == "UI") {
            variable.kind = ModelVariable::Kind::Integer;
            upper(*value);
        } else if (type == "SC") {
            variable.kind = ModelVariable::Kind::SemiContinuous;
            // Without a value the upper bound is infinite. The assignment bypasses the upper
            // lambda, so the -inf rule for negative values does not apply to SC.
            variable.upper = value.value_or(kUnbounded);
            upperGiven_[c] = true;
        }
    }

    static std::string numberText(double value)
    {
        // std::to_chars writes the shortest text that reads back as the same double, at most 24
        // characters, so 32 are enough. It adds no terminating zero, hence the string is built
        // from the end pointer.
        char text[32];
        const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
        return std::string(text, end.ptr);
    }

    // ---- Fields ----

    // A data line's fields: by column in the fixed form; in the free form
    // its tokens laid into them as `laid` puts them.
    template <typename Laying>
    Fields fields(const Line& line, Laying laid) const
    {
        // The fixed form never calls `laid`: positions on the line already settle the fields.
        // Guessing whether a set name was left out therefore concerns free form alone.
        if (fixed_) return fixedFields(line);
        return laid(freeTokens(line.text));
    }

    static void expectNothingIn(const Fields& f, std::size_t at, std::string_view after, int line)
    {
        if (!f[at].empty()) {
            refuseModel(line, "expected nothing after " + std::string(after) + ", found " +
                                  core::quotedText(f[at]));
        }
    }
    static void expectNothingFrom(const Fields& f, std::size_t from, std::string_view after, int line)
    {
        for (std::size_t at = from; at < f.size(); ++at) expectNothingIn(f, at, after, line);
    }

    // One set of each kind is read; a blank name continues the set.
    static void sameSet(std::optional<std::string>& set, std::string_view name, std::string_view section, int line)
    {
        // A blank name does not fix the set, so the first name that does appear, even some lines
        // later, becomes the one the others must match.
        if (name.empty()) return;
        if (!set) {
            set = std::string(name);
        } else if (*set != name) {
            refuseModel(line, "expected one " + std::string(section) + " set, found a second, " +
                                  core::quotedText(name) + " (the first is " +
                                  core::quotedText(*set) + ")");
        }
    }

    // Refuses text that is no number and values beyond the float range. It does not itself ask for
    // a finite value; entry() and the objective constant in rhsEntry() test that where they need
    // it.
    double number(std::string_view text, int line)
    {
        const std::optional<double> value = readModelNumber(text, model_);
        if (!value) refuseModel(line, "expected a number, found " + core::quotedText(text));
        if (isBeyondFloat(*value)) {
            refuseModel(line, "value " + std::string(text) + " is beyond the float range");
        }
        return *value;
    }

    bool fixed_;
    Model model_;
    std::vector<std::string_view> opening_;  // the comments before the first section, without "*"
    Section section_ = Section::None;
    int rank_ = 0;
    // Indexed by the Section value, one place for each of its ten enumerators; a new section needs
    // a larger array.
    std::array<bool, 10> seen_{};
    int lastLine_ = 0;
    bool senseGiven_ = false;
    std::optional<std::string> objectiveNamed_;
    int objectiveNameLine_ = 0;
    std::vector<FileRow> rows_;
    NameIndex rowByName_;
    NameIndex columnByName_;
    // The column whose entries are being read, as an index into the model's variables; -1 until
    // the first one.
    int column_ = -1;
    bool integerBlock_ = false;
    // Whether a bound line has set that side. The value cannot tell, as a lower bound of 0 may be
    // the default or given, and an upper bound of 1 may come from the integer markers.
    std::vector<bool> lowerGiven_;
    std::vector<bool> upperGiven_;
    std::optional<std::string> rhsSet_;
    std::optional<std::string> rangesSet_;
    std::optional<std::string> boundsSet_;
};

}  // namespace

// `text` must stay alive for the call only, during which the reader holds views of the opening
// comments. Only a ModelRefusal is turned into a result; other exceptions, such as std::bad_alloc,
// pass on to the caller. A refusal returns no part of the model read so far.
ModelReading readMps(std::string_view text, MpsForm form)
{
    try {
        const std::vector<Line> lines = linesOf(text);
        Reader reader(isFixed(lines, form));
        reader.read(lines);
        return reader.finished();
    } catch (const ModelRefusal& refused) {
        return refused;
    }
}

}  // namespace interchange
