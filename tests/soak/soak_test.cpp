// The whole program driven by long random key sequences through the scripted
// console, seeded and reproducible. The keys are chosen as the run goes, by
// what the screen asks: menu keys at the menu, file names at a file-name
// prompt (only names inside the run's own folder), numbers at a number
// question, names of the problem's rows and columns where a name is asked,
// editing keys on the editing screens, Y or N where the question wants one;
// a quarter of the keys stay plain noise from every key the program knows.
//
// Before every key the problem must be within its capacities and the cursor
// on the 80x25 screen. After every command the problem must hold only what
// the program guarantees (finite bounds and coefficients, an orientation of
// -1 or 0, a new-matrix flag that never goes back), the command must have
// changed only the fields it owns, the menu must be drawn whole, and no file
// may appear outside the run's folder nor a temporary file stay inside it.
// A resize is checked entry by entry against the names screens as they
// stood when accepted (which entries stay, under which names, with which
// bounds and coefficients), and a row or column edit against the entries its
// screens showed. The verdict a solve shows is the status it leaves, an
// optimum lies within the bounds (or, overflowed, is warned off as not
// usable), and a dump reads back as the problem.
// Each run ends with a save, a retrieve of what was saved and a comparison
// with the problem in memory, as far as a matrix file keeps it.
//
// ORVANTIS_SOAK_SEEDS ("1,2,3" or ranges such as "1-20") and
// ORVANTIS_SOAK_KEYS (keys per seed) choose the run; CTest runs one seed a
// test (soak.seed1 ...) of 50000 keys. tests/soak/long.sh runs a long one.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.hpp"
#include "core/blanks.hpp"
#include "core/file_names.hpp"
#include "core/input_items.hpp"
#include "core/matrix_file.hpp"
#include "core/names.hpp"
#include "core/number_text.hpp"
#include "interchange/dif_reader.hpp"
#include "interchange/dif_writer.hpp"
#include "platform/scripted/scripted_console.hpp"
#include "support/directory.hpp"
#include "support/lp_fixtures.hpp"
#include "support/numbered_problem.hpp"
#include "support/seeded_problems.hpp"

namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- settings

std::vector<unsigned> seedsToRun()
{
    const char* text = std::getenv("ORVANTIS_SOAK_SEEDS");
    std::vector<unsigned> seeds;
    std::stringstream list(text && *text ? text : "1,2,3");
    std::string part;
    while (std::getline(list, part, ',')) {
        const std::size_t dash = part.find('-');
        const unsigned first = static_cast<unsigned>(std::stoul(part.substr(0, dash)));
        const unsigned last =
            dash == std::string::npos ? first : static_cast<unsigned>(std::stoul(part.substr(dash + 1)));
        for (unsigned seed = first; seed <= last; ++seed) seeds.push_back(seed);
    }
    return seeds;
}

long keysPerSeed()
{
    const char* text = std::getenv("ORVANTIS_SOAK_KEYS");
    return text && *text ? std::atol(text) : 50000;
}

// ------------------------------------------------------------------- keys

using Tokens = std::vector<std::string>;

// Every key the program knows, and texts typed anywhere: the noise. No token
// holds a "/", so no edit of a typed name can make it leave the run's folder.
const Tokens kNoise = {
    "N", "R", "B", "S", "P", "1", "2", "3", "C", "U", "A", "L", "D", "Q", "n", "r", "s", "l",
    "q", "X", "Y", "{ENTER}", "{ENTER}", "{ENTER}", "{ESC}", "{INS}", "{TAB}", "{S-TAB}",
    "{UP}", "{DOWN}", "{LEFT}", "{RIGHT}", "{HOME}", "{END}", "{BS}", "{DEL}", "{C-HOME}",
    "{PGUP}", "{PGDN}", "{F1}", "{F2}", "{F5}", "{F10}", "N{ENTER}", "0", "5", "-3", "100",
    "1E+07", "99999", "0.5", ",", "\"", " ", "CORNER.MAT{ENTER}", "P3X2.DIF{ENTER}",
    "NEW.MAT{ENTER}", "BAD.MAT{ENTER}", "SCRN:{ENTER}", "LPT1:{ENTER}", "X1", "ROW", "plan",
    "{#200}", "{#129}", "{#1}", "{#255}", "{#127}", "{LBRACE}", "}", "'", ":",
};

const std::string kMenuKeys = "NRBSPCUALD123";

// Names to read and to write, all inside the run's folder (see the fixtures).
const Tokens kReadNames = {
    "CORNER.MAT", "MIXED.MAT", "TRANSP.MAT", "BIG.MAT", "BAD.MAT", "RO.MAT", "P3X2.DIF",
    "SHEET.DIF",  "PLAN.DIF",  "plan.dif",   "PLAN.MAT", "SOAK.MAT", "B:CORNER.MAT",
    "MISSING.MAT", "SUB.MAT",  "XDIF",       "",
};
const Tokens kWriteNames = {
    "PLAN", "plan", "SOAK.MAT", "B:SOAK", "A:NEW.MAT", "plan.mat", "RO.MAT", "SUB.MAT",
    "RES.TXT", "OUT.LST", "SCRN:", "LPT1:", "TMP.MAT", "", "", "",
};
const Tokens kNames = {"X1", "X2", "Y", "ROW1", "COST", "PROFIT", "plan", "A B", "C1", "R2", "OBJ"};
const Tokens kNumbers = {"0", "1", "2", "5", "-1", "-2.5", "100", "0.5", "1E+07", "1E+38",
                         "-1E+38", "3.4E+39", ".25", "7", "12", "", "40 STEPS",
                         // values an 8-cell field shows only in part
                         "3.141592", "-.123456", "1234.567", ".3333333"};
const Tokens kSizes = {"0", "0", "1", "1", "2", "2", "3", "4", "6", "", "-1", "2.5", "21", "45", "121", "1E+07", "x"};
const Tokens kLimits = {"25", "1", "3", "100", "0", "-3", "2.5", "0.4", "40 STEPS", "99999", ""};
const Tokens kTitles = {"PLAN", "SOAK TEST", "\"QUOTED\"", "", "A,B", "TITLE WITH, COMMA",
                        "LOWER case"};
const Tokens kFieldKeys = {"{TAB}", "{TAB}", "{DOWN}", "{DOWN}", "{UP}", "{S-TAB}", "{HOME}",
                           "{END}", "{LEFT}", "{RIGHT}", "{BS}", "{DEL}", "{ENTER}", "{PGDN}",
                           "{PGUP}", " "};

const Tokens kMovingKeys = {"{TAB}", "{S-TAB}", "{DOWN}", "{UP}", "{LEFT}", "{RIGHT}", "{HOME}",
                            "{END}", "{ENTER}", "{PGUP}", "{PGDN}", "{F2}"};

// What the screen asks for, read from the prompt on the cursor's row or from
// the heading of the screen that is up.
enum class Ask {
    Menu, ReadName, WriteName, NewName, Title, Limit, Size, EntryName, Orientation, YesNo,
    Number, ListingChoice, NameScreen, EntryScreen, AnyKey, Other,
};

bool contains(const std::string& text, std::string_view part)
{
    return text.find(part) != std::string::npos;
}

Ask askOf(const platform::VirtualScreen& screen)
{
    const std::string here = screen.text(screen.row());
    const auto anywhere = [&](std::string_view part) {
        for (int row = 1; row <= platform::VirtualScreen::kRows; ++row) {
            if (contains(screen.text(row), part)) return true;
        }
        return false;
    };
    if (contains(here, "ROW OR COLUMN (R OR C)")) return Ask::Orientation;
    if (contains(here, "DOUBLE LIMIT?")) return Ask::YesNo;
    if (contains(here, "NEW MAXIMUM =") || contains(here, "NEW MINIMUM =")) return Ask::Number;
    if (contains(here, "FILENAME FOR MATRIX SAVE") || contains(here, "DISK FILE NAME TO USE") ||
        contains(here, "ENTER FILENAME (")) {
        return Ask::WriteName;
    }
    if (screen.row() == 18 && contains(screen.text(16), "ENTER FILE NAME, INCLUDE")) return Ask::ReadName;
    if (screen.row() == 18 && contains(screen.text(15), "ENTER FILENAME FOR SAVE")) return Ask::NewName;
    if (contains(here, "ENTER NEW TITLE")) return Ask::Title;
    if (contains(here, "MAXIMUM ITERATIONS")) return Ask::Limit;
    if (contains(here, "TO ADD (NOW =")) return Ask::Size;
    if (contains(here, "NAME TO MODIFY")) return Ask::EntryName;
    if (contains(here, "NUMBER OF SPREADSHEET")) return Ask::Number;
    if (anywhere("ENTER P,S OR D")) return Ask::ListingChoice;
    if (contains(screen.text(23), "NAMES - ADD OR MODIFY")) return Ask::NameScreen;
    if (anywhere("CHANGING ROW ") || anywhere("CHANGING COLUMN ")) return Ask::EntryScreen;
    if (anywhere("TOUCH ANY KEY") || anywhere("DISK IS WRITE PROTECTED")) return Ask::AnyKey;
    return Ask::Other;
}

// --------------------------------------------------------- the problem held

// A value as the matrix file keeps it: written in the file form, read back.
float keptNumber(float value)
{
    return core::readNumber(core::fileForm(value));
}

std::string keptText(std::string text)
{
    std::replace(text.begin(), text.end(), '"', '\'');
    return text;
}

// The problem as a save and a retrieve of it leave it: the counts, entries,
// coefficients, text block and orientation through the file, every other field
// as it was (the reader reads into the record it replaces).
core::Problem keptByMatrixFile(const core::Problem& problem)
{
    core::Problem kept = problem;
    for (int k = 1; k <= kept.entryCount(); ++k) {
        kept.entryName[k] = keptText(kept.entryName[k]);
        kept.entryMinimum[k] = keptNumber(kept.entryMinimum[k]);
        kept.entryMaximum[k] = keptNumber(kept.entryMaximum[k]);
    }
    for (int n = 1; n <= kept.coefficientCount(); ++n) kept.coefficient[n] = keptNumber(kept.coefficient[n]);
    for (int i = 1; i <= core::kTextBlockRows; ++i) {
        for (int j = 1; j <= core::kTextBlockColumns; ++j) kept.textCell(i, j) = keptText(kept.textCell(i, j));
    }
    kept.spreadsheetOrientation = keptNumber(kept.spreadsheetOrientation);
    return kept;
}

bool same(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;  // NaN equals itself, -0 differs from 0
}

std::string shown(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// Which fields a command may change; everything else must stay bit for bit.
struct MayChange {
    bool counts = false;
    bool names = false;
    bool columnBounds = false;
    bool rowBounds = false;
    bool coefficients = false;
    bool textBlock = false;
    bool limit = false;
    bool orientation = false;
    bool results = false;  // activity, reduced cost, solution status
    bool newMatrixFlag = false;
    bool problemFileName = false;
    bool scratchFileName = false;
};

constexpr MayChange kNothing{};
constexpr MayChange kEverything{true, true, true, true, true, true, true, true, true, true, true, true};

// The first field that changed though it may not, or "".
std::string forbiddenChange(const core::Problem& before, const core::Problem& after, MayChange may)
{
    std::ostringstream out;
    if (!may.counts && (before.columnCount != after.columnCount || before.rowCount != after.rowCount)) {
        out << "counts " << before.columnCount << "x" << before.rowCount << " became "
            << after.columnCount << "x" << after.rowCount;
        return out.str();
    }
    for (int k = 1; k <= core::kEntryCapacity; ++k) {
        const bool column = k <= before.columnCount;
        const bool row = !column && k <= before.entryCount();
        const bool bounds = (column && may.columnBounds) || (row && may.rowBounds) ||
                            (may.counts && !column && !row);
        if (!may.names && before.entryName[k] != after.entryName[k]) {
            out << "entry name " << k << " \"" << before.entryName[k] << "\" became \""
                << after.entryName[k] << "\"";
            return out.str();
        }
        if (!bounds && (!same(before.entryMinimum[k], after.entryMinimum[k]) ||
                        !same(before.entryMaximum[k], after.entryMaximum[k]))) {
            out << "bounds of entry " << k << " " << shown(before.entryMinimum[k]) << ".."
                << shown(before.entryMaximum[k]) << " became " << shown(after.entryMinimum[k])
                << ".." << shown(after.entryMaximum[k]);
            return out.str();
        }
        if (!may.results &&
            (!same(before.activity[k], after.activity[k]) || !same(before.reducedCost[k], after.reducedCost[k]))) {
            out << "results of entry " << k << " changed";
            return out.str();
        }
    }
    if (!may.coefficients) {
        for (int n = 1; n <= core::kCoefficientCapacity; ++n) {
            if (!same(before.coefficient[n], after.coefficient[n])) {
                out << "coefficient " << n << " " << shown(before.coefficient[n]) << " became "
                    << shown(after.coefficient[n]);
                return out.str();
            }
        }
    }
    if (!may.textBlock) {
        for (int i = 1; i <= core::kTextBlockRows; ++i) {
            for (int j = 1; j <= core::kTextBlockColumns; ++j) {
                if (before.textCell(i, j) != after.textCell(i, j)) {
                    out << "text cell (" << i << "," << j << ") \"" << before.textCell(i, j)
                        << "\" became \"" << after.textCell(i, j) << "\"";
                    return out.str();
                }
            }
        }
    }
    if (!may.limit && before.iterationLimit != after.iterationLimit) return "iteration limit changed";
    if (!may.orientation && !same(before.spreadsheetOrientation, after.spreadsheetOrientation))
        return "spreadsheet orientation changed";
    if (!may.results && before.solutionStatus != after.solutionStatus) return "solution status changed";
    if (!may.newMatrixFlag && before.newMatrixFlag != after.newMatrixFlag) return "new matrix flag changed";
    if (!may.problemFileName && before.problemFileName != after.problemFileName) {
        return "problem file name \"" + before.problemFileName + "\" became \"" + after.problemFileName + "\"";
    }
    if (!may.scratchFileName && before.scratchFileName != after.scratchFileName)
        return "scratch file name changed";
    return "";
}

// What the program guarantees of the problem between commands.
std::string unsoundProblem(const core::Problem& p)
{
    if (!core::fitsCapacity(p.columnCount, p.rowCount)) {
        return "counts " + std::to_string(p.columnCount) + "x" + std::to_string(p.rowCount) +
               " beyond the capacities";
    }
    for (int k = 1; k <= p.entryCount(); ++k) {
        if (!std::isfinite(p.entryMinimum[k]) || !std::isfinite(p.entryMaximum[k]))
            return "entry " + std::to_string(k) + " has a bound that is not a finite number";
    }
    for (int n = 1; n <= p.coefficientCount(); ++n) {
        if (!std::isfinite(p.coefficient[n]))
            return "coefficient " + std::to_string(n) + " is not a finite number";
    }
    if (p.spreadsheetOrientation != -1 && p.spreadsheetOrientation != 0)
        return "spreadsheet orientation " + shown(p.spreadsheetOrientation);
    if (p.solutionStatus != core::SolutionStatus::Optimum && p.solutionStatus != core::SolutionStatus::Infeasible)
        return "solution status out of its two values";
    return "";
}

// Whether a key on an entry screen can change a field's text: typing and
// rubbing out; moving, accepting and abandoning cannot.
bool changesAField(platform::Key key)
{
    namespace keys = platform::keys;
    if (key == keys::Del) return true;
    return !key.extended && key != keys::Enter && key != keys::Tab && key != keys::Esc;
}

// ------------------------------------------------------ the names screens

// One name field as the screen shows it. The editor marks an empty cell with
// a dim underscore (colour 7) and shows typed keys bright (colour 15), so a
// dim underscore is a blank, or an underscore of the name as it was drawn.
struct ShownField {
    std::string cells;
    std::vector<bool> dimUnderscore;
};

// The name fields of a names screen, by entry number: each entry is its
// number right-aligned in three cells, a blank and an 8-cell field, in blocks
// twelve columns apart. Empty when the numbers do not run 1, 2, 3 ... without
// a gap.
std::vector<ShownField> shownNameFields(const platform::VirtualScreen& screen)
{
    std::map<int, ShownField> fields;
    for (int column = 2; column + 11 <= platform::VirtualScreen::kColumns; column += 12) {
        for (int row = 2; row <= 22; ++row) {
            const std::string number = screen.at(row, column, 3);
            if (screen.at(row, column + 3, 1) != " ") continue;
            const std::size_t digits = number.find_first_not_of(' ');
            if (digits == std::string::npos ||
                number.find_first_not_of("0123456789", digits) != std::string::npos) {
                continue;
            }
            ShownField field;
            field.cells = screen.at(row, column + 4, 8);
            for (int cell = 0; cell < 8; ++cell) {
                field.dimUnderscore.push_back(field.cells[static_cast<std::size_t>(cell)] == '_' &&
                                              screen.cell(row, column + 4 + cell).fg == 7);
            }
            fields[std::stoi(number)] = field;
        }
    }
    std::vector<ShownField> inOrder;
    for (const auto& [entry, field] : fields) {
        if (entry != static_cast<int>(inOrder.size()) + 1) return {};
        inOrder.push_back(field);
    }
    return inOrder;
}

// The characters one cell of a field can hold, given what it shows and the
// text the field was drawn with.
bool cellCouldHold(const ShownField& field, const std::string& drawn, std::size_t i, char c)
{
    if (!field.dimUnderscore[i]) return c == field.cells[i];
    return c == ' ' || (c == '_' && drawn[i] == '_');
}

bool couldHold(const ShownField& field, const std::string& drawn, const std::string& text)
{
    if (text.size() != field.cells.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!cellCouldHold(field, drawn, i, text[i])) return false;
    }
    return true;
}

// What accepting a names screen does to one entry, judged from its field as
// shown: an existing entry whose field still holds what was drawn keeps its
// whole stored name; any other field keeps its entry under the field's text
// unless that begins with a blank. Unknown when the screen cannot tell.
struct NameOutcome {
    enum Kind { Keep, Remove, Unknown } kind = Unknown;
    ShownField field;
    std::string drawn;
    std::string stored;  // the existing entry's name, empty for an added one
    bool mayBeStored = false;
};

NameOutcome nameOutcome(const ShownField& field, bool existing, const std::string& stored)
{
    NameOutcome outcome;
    outcome.field = field;
    outcome.stored = stored;
    outcome.drawn = core::textField(stored, 8);
    const std::string& drawn = outcome.drawn;
    outcome.mayBeStored = existing && couldHold(field, drawn, drawn);
    const bool mayBeginBlank = cellCouldHold(field, drawn, 0, ' ');
    const bool mayBeginOther = !field.dimUnderscore[0] ? field.cells[0] != ' ' : drawn[0] == '_';
    if (outcome.mayBeStored) {
        bool onlyTheDrawnText = true;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            if (field.dimUnderscore[i] && drawn[i] == '_') onlyTheDrawnText = false;
        }
        if (!mayBeginBlank || onlyTheDrawnText) outcome.kind = NameOutcome::Keep;
        return outcome;
    }
    if (mayBeginBlank != mayBeginOther) outcome.kind = mayBeginBlank ? NameOutcome::Remove : NameOutcome::Keep;
    return outcome;
}

bool nameFits(const NameOutcome& outcome, const std::string& name)
{
    return (outcome.mayBeStored && name == outcome.stored) || couldHold(outcome.field, outcome.drawn, name);
}

std::string shownText(const NameOutcome& outcome)
{
    return outcome.field.cells;
}

// -------------------------------------------------------------- the folder

// The run's folder: a watched folder that holds only the working folder the
// program's files go to, and is the process's working directory while the
// program runs, so that a file written anywhere but through the program's
// folder shows up beside the working folder.
class Folder {
public:
    Folder()
    {
        std::string pattern = (fs::temp_directory_path() / "orvantis-soak-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make the soak folder");
        watched_ = pattern;
        work_ = watched_ / "work";
        fs::create_directory(work_);
    }
    ~Folder()
    {
        std::error_code ignored;
        fs::permissions(work_ / "RO.MAT", fs::perms::owner_all, ignored);
        fs::remove_all(watched_, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    const fs::path& watched() const { return watched_; }
    const fs::path& work() const { return work_; }

    void write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream out(work_ / name, std::ios::binary);
        out << bytes;
    }

private:
    fs::path watched_;
    fs::path work_;
};

void writeFixtures(const Folder& folder)
{
    const core::Problem corner = support::twoConstraintCorner();
    folder.write("CORNER.MAT", core::writeMatrixFile(corner));
    folder.write("MIXED.MAT", core::writeMatrixFile(support::seeded::mixed(7, 6, 0.6f, 11)));
    folder.write("TRANSP.MAT", core::writeMatrixFile(support::seeded::transportation(3, 4, 12)));
    // Too many columns for the name screens and for the solve.
    folder.write("BIG.MAT", core::writeMatrixFile(support::numberedProblem(125, 4)));
    folder.write("BAD.MAT", "2,2\r\n\"X\",0\r\n");
    folder.write("P3X2.DIF", "TABLE\r\n0,1\r\n\"\"\r\nEOD\r\n0,0\r\n\"\"\r\n");
    folder.write("SHEET.DIF", interchange::writeDif(corner));
    folder.write("plan.dif", interchange::writeDif(support::seeded::mixed(4, 3, 1, 13)));
    // A file no save may replace, and a name that is a folder.
    folder.write("RO.MAT", core::writeMatrixFile(corner));
    fs::permissions(folder.work() / "RO.MAT", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_directory(folder.work() / "SUB.MAT");
}

// ---------------------------------------------------------------- one run

struct Figures {
    long keys = 0;
    long commands = 0;
    long programRuns = 0;
    double seconds = 0;
    std::map<char, long> reached;   // commands started from the menu
    std::map<char, long> finished;  // commands that came back to it
    long solves = 0;                // solves that passed the size checks
    // Resizes whose outcome was checked entry by entry against what the
    // names screens showed, and those whose screens could not tell.
    long resizesChecked = 0;
    long resizesUnclear = 0;
    // Row and column edits checked against the entries they showed.
    long editsChecked = 0;
    long editsUnclear = 0;
    long untouchedEdits = 0;        // of those, screens accepted as drawn
    long optimaChecked = 0;         // optimum verdicts checked against the bounds
    long dumpsReadBack = 0;         // dumps read back and compared with the problem
    long overflowsWarned = 0;       // optima that overflowed, warned as not usable
    int largestProblem = 0;         // most entries seen between commands
    int largestResized = 0;         // most entries a resize ended with
};

constexpr std::string_view kClosingName = "SOAKEND";
constexpr std::string_view kClosingFile = "SOAKEND.MAT";

class SoakRun : public app::MenuWatcher {
public:
    SoakRun(unsigned seed, long keyBudget, std::atomic<long>& progress)
        : seed_(seed), budget_(keyBudget), progress_(progress), random_(seed)
    {
        writeFixtures(folder_);
    }

    // The first fault seen, or "".
    std::string run(Figures& figures)
    {
        std::error_code error;
        const fs::path started = fs::current_path();
        fs::current_path(folder_.watched());
        const auto start = std::chrono::steady_clock::now();
        console_.whenKeysRunOut([this] { refill(); });
        console_.beforeEachKey([this] { beforeKey(); });
        try {
            while (phase_ != Phase::Done && fault_.empty()) {
                app::App app(console_, devices_);
                app_ = &app;
                flagSeen_ = false;
                app.watch(this);
                app.run();
                app_ = nullptr;
                ++figures.programRuns;
                afterQuit();
            }
        } catch (const platform::ScriptExhausted&) {
            if (fault_.empty() && phase_ != Phase::Done) {
                fault_ = "the run stopped before its closing save (phase " +
                         std::to_string(static_cast<int>(phase_)) + ")";
                for (int row = 1; row <= 25; ++row) fault_ += "\n|" + console_.screen().text(row);
            }
        } catch (const std::exception& failure) {
            note(std::string("exception: ") + failure.what());
        }
        app_ = nullptr;
        figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        fs::current_path(started, error);
        figures.keys = static_cast<long>(console_.keysHandedOut());
        figures.commands = commands_;
        for (const auto& [key, count] : reached_) figures.reached[key] += count;
        for (const auto& [key, count] : finished_) figures.finished[key] += count;
        figures.solves = solves_;
        figures.resizesChecked = resizesChecked_;
        figures.resizesUnclear = resizesUnclear_;
        figures.editsChecked = editsChecked_;
        figures.editsUnclear = editsUnclear_;
        figures.untouchedEdits = untouchedEditsChecked_;
        figures.optimaChecked = optimaChecked_;
        figures.dumpsReadBack = dumpsReadBack_;
        figures.overflowsWarned = overflowsWarned_;
        figures.largestProblem = largestProblem_;
        figures.largestResized = largestResized_;
        return fault_;
    }

    void choosing() override
    {
        atMenu_ = true;
        checkBetweenCommands();
        if (!fault_.empty() || console_.keysLeft() > 0) return;
        switch (phase_) {
        case Phase::Random:
            break;
        case Phase::Closing:
            console_.addKeys("S" + std::string(kClosingName) + "{ENTER}");
            phase_ = Phase::Saving;
            break;
        case Phase::Saved:
            console_.addKeys("R" + std::string(kClosingFile) + "{ENTER}");
            phase_ = Phase::Retrieving;
            break;
        case Phase::Retrieved:
            console_.addKeys("Q");
            phase_ = Phase::Quitting;
            break;
        default:
            note("the closing save or retrieve came back to the menu early");
        }
    }

    void starting(char key) override
    {
        ++reached_[key];
        ++commands_;
        before_ = problem();
        if (key == 'Q') lastScratch_ = before_.scratchFileName;
        if (key == 'D') dumpBefore_ = files_.read(core::derivedName(before_.problemFileName, ".SSI", "MATRIX.SSI"));
        command_ = key;
        columnNamesShown_.clear();
        rowNamesShown_.clear();
        columnScreenSeen_ = rowScreenSeen_ = false;
        editedNames_.clear();
        editedUnclear_ = false;
        typedOnEntryScreen_ = false;
        lookOnly_ = chance(0.3);
        verdict_.reset();
        unusableWarned_ = false;
    }

    void finished(char key) override
    {
        ++finished_[key];
        if (key != 'Q') checkCommand(key);
        if (phase_ == Phase::Saving && key == 'S') closingSaveDone();
        if (phase_ == Phase::Retrieving && key == 'R') closingRetrieveDone();
        command_ = 0;
    }

private:
    enum class Phase { Random, Closing, Saving, Saved, Retrieving, Retrieved, Quitting, Done };

    const core::Problem& problem() const { return app_->session().problem; }

    void note(const std::string& fault)
    {
        if (!fault_.empty()) return;
        std::ostringstream out;
        out << "seed " << seed_ << ", key " << console_.keysHandedOut();
        if (command_) out << ", command " << command_;
        out << ": " << fault;
        fault_ = out.str();
    }

    // ---- keys

    const std::string& pick(const Tokens& tokens)
    {
        return tokens[std::uniform_int_distribution<std::size_t>(0, tokens.size() - 1)(random_)];
    }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }

    // A name of the problem's rows or columns as one would type it, or another.
    std::string entryName()
    {
        const core::Problem& p = problem();
        if (p.entryCount() > 0 && chance(0.7)) {
            const int k = std::uniform_int_distribution<int>(1, p.entryCount())(random_);
            std::string name(core::withoutTrailingBlanks(core::withoutLeadingBlanks(p.entryName[k])));
            // Names from files may hold what a typed line splits or cannot type.
            std::replace(name.begin(), name.end(), '/', 'X');
            if (!name.empty()) return name;
        }
        return pick(kNames);
    }

    std::string fileName(const Tokens& names)
    {
        std::string name = pick(names);
        if (chance(0.1)) name = "{ESC}" + name;
        return name + "{ENTER}";
    }

    std::string answerFor(Ask ask)
    {
        switch (ask) {
        case Ask::Menu: {
            if (chance(0.02)) return chance(0.5) ? "Q" : "q";
            const char key = kMenuKeys[std::uniform_int_distribution<std::size_t>(0, kMenuKeys.size() - 1)(random_)];
            return std::string(1, chance(0.2) ? static_cast<char>(std::tolower(key)) : key);
        }
        case Ask::ReadName:
            return fileName(kReadNames);
        case Ask::WriteName:
        case Ask::NewName:
            return fileName(kWriteNames);
        case Ask::Title:
            return pick(kTitles) + "{ENTER}";
        case Ask::Limit:
            return pick(kLimits) + "{ENTER}";
        case Ask::Size:
            return pick(kSizes) + "{ENTER}";
        case Ask::EntryName:
            return chance(0.25) ? "{ENTER}" : entryName() + "{ENTER}";
        case Ask::Orientation:
            return chance(0.9) ? std::string(1, "RCrc"[random_() % 4]) : pick(kNoise);
        case Ask::YesNo:
            return chance(0.8) ? (chance(0.5) ? "Y{ENTER}" : "N{ENTER}") : "{ENTER}";
        case Ask::Number:
            return pick(kNumbers) + "{ENTER}";
        case Ask::ListingChoice:
            return chance(0.9) ? std::string(1, "PSDpsd"[random_() % 6]) : pick(kNoise);
        case Ask::NameScreen:
            // Mostly names, each taken to the next field, so that problems
            // grow to several blocks of the screens.
            if (chance(0.06)) return "{INS}";
            if (chance(0.01)) return chance(0.5) ? "{ESC}" : "{C-HOME}";
            if (chance(0.03)) {
                std::string block;  // a block of twenty fields named at a stretch
                for (int field = 0; field < 20; ++field) block += entryName() + "{TAB}";
                return block;
            }
            if (chance(0.5)) return entryName() + (chance(0.7) ? "{TAB}" : "");
            return chance(0.1) ? " " : pick(kFieldKeys);
        case Ask::EntryScreen:
            if (lookOnly_) {
                if (chance(0.15)) return "{INS}";
                if (chance(0.03)) return "{ESC}";
                return pick(kMovingKeys);
            }
            if (chance(0.1)) return "{INS}";
            if (chance(0.03)) return "{ESC}";
            return chance(0.45) ? pick(kNumbers) : pick(kFieldKeys);
        case Ask::AnyKey:
            return chance(0.3) ? "{ESC}" : "{ENTER}";
        case Ask::Other:
            break;
        }
        return pick(kNoise);
    }

    void refill()
    {
        if (!fault_.empty() || app_ == nullptr) return;
        if (phase_ != Phase::Random && phase_ != Phase::Closing) {
            // The closing keys were all taken and the program still asks.
            note("the closing save or retrieve did not come back to the menu");
            return;
        }
        if (phase_ == Phase::Random && static_cast<long>(console_.keysHandedOut()) >= budget_)
            phase_ = Phase::Closing;
        const Ask ask = atMenu_ ? Ask::Menu : askOf(console_.screen());
        const bool quiet = lookOnly_ && ask == Ask::EntryScreen;
        while (console_.keysLeft() == 0) console_.addKeys(!quiet && chance(0.25) ? pick(kNoise) : answerFor(ask));
    }

    void beforeKey()
    {
        atMenu_ = false;
        progress_.store(static_cast<long>(console_.keysHandedOut()), std::memory_order_relaxed);
        if (app_ == nullptr) return;
        const core::Problem& p = problem();
        if (!core::fitsCapacity(p.columnCount, p.rowCount)) note("counts beyond the capacities");
        const platform::VirtualScreen& screen = console_.screen();
        if (screen.row() < 1 || screen.row() > platform::VirtualScreen::kRows || screen.column() < 1 ||
            screen.column() > platform::VirtualScreen::kColumns) {
            note("the cursor is off the screen");
        }
        watchEditingScreens(screen);
    }

    // What the editing screens show just before each key: the last picture of
    // a names screen is the one its acceptance took, and an entry screen's
    // heading names the row or column it may change.
    void watchEditingScreens(const platform::VirtualScreen& screen)
    {
        const std::string heading = screen.text(23);
        if (command_ == 'A' || command_ == 'N') {
            if (contains(heading, "COLUMN NAMES - ADD OR MODIFY")) {
                columnScreenSeen_ = true;
                columnNamesShown_ = shownNameFields(screen);
            } else if (contains(heading, "ROW NAMES - ADD OR MODIFY")) {
                rowScreenSeen_ = true;
                rowNamesShown_ = shownNameFields(screen);
            }
        } else if (command_ == 'L') {
            if (screen.at(23, 20, 25) == "TOUCH ANY KEY TO CONTINUE") {
                if (screen.at(18, 3, 22) == "OPTIMUM SOLUTION FOUND") verdict_ = core::SolutionStatus::Optimum;
                if (screen.at(18, 3, 25) == "INFEASIBLE SOLUTION FOUND") verdict_ = core::SolutionStatus::Infeasible;
                unusableWarned_ = contains(screen.text(22), "ANSWER PROBABLY NOT USABLE");
            }
        } else if (command_ == 'U' || command_ == 'C') {
            const std::string opening = command_ == 'U' ? "CHANGING ROW " : "CHANGING COLUMN ";
            const std::size_t from = 4 + opening.size();
            if (heading.compare(4, opening.size(), opening) != 0) return;
            const std::size_t end = heading.find("     , -INS- TO ACCEPT CHANGES", from);
            if (end == std::string::npos) editedUnclear_ = true;
            else editedNames_.insert(heading.substr(from, end - from));
            if (const std::optional<platform::Key> key = console_.nextKey(); key && changesAField(*key))
                typedOnEntryScreen_ = true;
        }
    }

    // ---- checks

    void checkBetweenCommands()
    {
        const core::Problem& p = problem();
        if (const std::string fault = unsoundProblem(p); !fault.empty()) note(fault);
        largestProblem_ = std::max(largestProblem_, p.entryCount());
        if (flagSeen_ && !p.newMatrixFlag) note("the new matrix flag went back");
        flagSeen_ = p.newMatrixFlag;

        const platform::VirtualScreen& screen = console_.screen();
        if (!contains(screen.text(3), "ORVANTIS LINEAR PROGRAMMING SYSTEM") ||
            screen.at(18, 33, 7) != "CHOICE?" || !contains(screen.text(8), "QUIT -") ||
            !contains(screen.text(10), "BEGIN FROM SS FILE")) {
            note("the menu is not drawn whole");
        }
        if (screen.row() != 18 || screen.column() != 40 || !screen.cursorVisible())
            note("the cursor is not after CHOICE?");
        for (int column = 33; column < 40; ++column) {
            if (screen.cell(18, column).bg != 0) note("the menu is drawn on a coloured background");
        }

        std::error_code error;
        if (fs::current_path(error) != folder_.watched()) note("the working directory changed");
        if (support::entries(folder_.watched()) != std::set<std::string>{"work"}) {
            std::string found;
            for (const std::string& name : support::entries(folder_.watched())) found += " " + name;
            note("files beside the working folder:" + found);
        }
        // A listing or report stays open between commands, its file written
        // when it is closed; with neither open no temporary file may stay.
        const core::Session& session = app_->session();
        if (!session.listingChannel && !session.reportChannel) checkNoTemporaries();
    }

    void checkNoTemporaries()
    {
        for (const std::string& name : support::entries(folder_.work())) {
            if (name.rfind(".orvantis-", 0) == 0) note("a temporary file was left: " + name);
        }
    }

    void checkCommand(char key)
    {
        const core::Problem& after = problem();
        MayChange may;
        switch (key) {
        case 'D':
            checkDump(after);
            may = kNothing;
            break;
        case 'S':
        case 'P':
        case '1':
        case '2':
        case '3':
            may = kNothing;
            break;
        case 'U':
            may.rowBounds = may.coefficients = true;
            break;
        case 'C':
            may.columnBounds = may.coefficients = true;
            break;
        case 'L':
            checkSolve(after);
            return;
        case 'A':
        case 'N':
            checkResize(key, after);
            return;
        case 'R':
        case 'B':
            checkRetrieve(after);
            return;
        default:
            note(std::string("an unknown command ran: ") + key);
            return;
        }
        if (const std::string change = forbiddenChange(before_, after, may); !change.empty()) return note(change);
        if (key == 'U' || key == 'C') checkEdits(key, after);
    }

    // An entry screen changes the bounds and coefficients of the row (or
    // column) it shows, and nothing of the others; coefficients beyond the
    // problem's count stay as they were.
    void checkEdits(char key, const core::Problem& after)
    {
        if (editedUnclear_) {
            ++editsUnclear_;
            return;
        }
        ++editsChecked_;
        // Screens accepted as they were drawn write back every value exactly.
        if (!typedOnEntryScreen_ && !editedNames_.empty()) {
            ++untouchedEditsChecked_;
            if (const std::string change = forbiddenChange(before_, after, kNothing); !change.empty())
                return note("entry screens accepted as drawn, yet " + change);
        }
        const bool rows = key == 'U';
        const int count = rows ? after.rowCount : after.columnCount;
        const int across = rows ? after.columnCount : after.rowCount;
        for (int line = 1; line <= count; ++line) {
            const int entry = rows ? after.entryOfRow(line) : line;
            if (editedNames_.count(after.entryName[entry]) > 0) continue;
            const std::string what = (rows ? "row " : "column ") + std::to_string(line);
            if (!same(after.entryMinimum[entry], before_.entryMinimum[entry]) ||
                !same(after.entryMaximum[entry], before_.entryMaximum[entry])) {
                return note("the bounds of " + what + ", never on the screen, changed");
            }
            for (int other = 1; other <= across; ++other) {
                const int n = rows ? after.coefficientIndex(other, line) : after.coefficientIndex(line, other);
                if (!same(after.coefficient[n], before_.coefficient[n]))
                    return note("a coefficient of " + what + ", never on the screen, changed");
            }
        }
        for (int n = after.coefficientCount() + 1; n <= core::kCoefficientCapacity; ++n) {
            if (!same(after.coefficient[n], before_.coefficient[n]))
                return note("coefficient " + std::to_string(n) + ", beyond the problem, changed");
        }
    }

    // A dump, read back in the problem's orientation, gives the problem's
    // counts, bounds and coefficients as their file forms keep them, and its
    // names without their surrounding blanks.
    void checkDump(const core::Problem& after)
    {
        const std::string name = core::derivedName(after.problemFileName, ".SSI", "MATRIX.SSI");
        const std::optional<std::string> bytes = files_.read(name);
        if (!bytes || bytes == dumpBefore_) return;  // not written, or written alike
        ++dumpsReadBack_;
        core::Problem back;
        const interchange::DifReading reading = interchange::readDif(
            *bytes, after.orientation(), [] { return interchange::SheetCounts{}; }, back);
        if (reading.outcome != interchange::DifOutcome::Complete) return note("the dump " + name + " does not read back whole");
        if (back.columnCount != after.columnCount || back.rowCount != after.rowCount)
            return note("the dump " + name + " reads back with other counts");
        const auto trimmed = [](const std::string& text) {
            return std::string(core::withoutTrailingBlanks(core::withoutLeadingBlanks(keptText(text))));
        };
        for (int k = 1; k <= after.entryCount(); ++k) {
            if (trimmed(back.entryName[k]) != trimmed(after.entryName[k]))
                return note("the dump reads back entry " + std::to_string(k) + " named \"" + back.entryName[k] + "\"");
            if (!same(back.entryMinimum[k], keptNumber(after.entryMinimum[k])) ||
                !same(back.entryMaximum[k], keptNumber(after.entryMaximum[k])))
                return note("the dump reads back other bounds for entry " + std::to_string(k));
        }
        for (int n = 1; n <= after.coefficientCount(); ++n) {
            if (!same(back.coefficient[n], keptNumber(after.coefficient[n])))
                return note("the dump reads back coefficient " + std::to_string(n) + " as " + shown(back.coefficient[n]) +
                            ", not " + shown(after.coefficient[n]));
        }
    }

    // The solve reloads the problem from its scratch copy: the data may have
    // gone through the matrix file; bounds are corrected at its prompts.
    void checkSolve(const core::Problem& after)
    {
        if (before_.rowCount > 0 && before_.entryCount() <= core::kSolveEntryLimit &&
            before_.coefficientCount() <= core::kSolveCoefficientLimit) {
            ++solves_;
        }
        MayChange may;
        may.names = may.columnBounds = may.rowBounds = may.coefficients = may.textBlock = true;
        may.limit = may.results = may.scratchFileName = true;
        if (const std::string change = forbiddenChange(before_, after, may); !change.empty()) return note(change);
        for (int k = 1; k <= after.entryCount(); ++k) {
            const std::string& name = after.entryName[k];
            if (name != before_.entryName[k] && name != keptText(before_.entryName[k]))
                return note("the solve renamed entry " + std::to_string(k));
            const bool boundsMoved = !same(after.entryMinimum[k], before_.entryMinimum[k]) ||
                                     !same(after.entryMaximum[k], before_.entryMaximum[k]);
            const bool boundsKept = same(after.entryMinimum[k], keptNumber(before_.entryMinimum[k])) &&
                                    same(after.entryMaximum[k], keptNumber(before_.entryMaximum[k]));
            if (boundsMoved && !boundsKept && after.entryMaximum[k] - after.entryMinimum[k] < 0)
                return note("the solve left entry " + std::to_string(k) + " with its maximum below its minimum");
        }
        for (int n = 1; n <= after.coefficientCount(); ++n) {
            const float c = before_.coefficient[n];
            if (!same(after.coefficient[n], c) && !same(after.coefficient[n], keptNumber(c)))
                return note("the solve changed coefficient " + std::to_string(n));
        }
        for (int i = 1; i <= core::kTextBlockRows; ++i) {
            for (int j = 1; j <= core::kTextBlockColumns; ++j) {
                if (i == 4 && j <= 2) continue;  // the iterations done and the limit
                const std::string& text = after.textCell(i, j);
                if (text != before_.textCell(i, j) && text != keptText(before_.textCell(i, j)))
                    return note("the solve changed a text cell");
            }
        }
        if (!after.scratchFileName.empty() && !core::endsWith(after.scratchFileName, "TMP.MAT"))
            note("scratch file " + after.scratchFileName);
        if (verdict_) checkVerdict(after);
    }

    // The verdict shown is the status left; an optimum is a point within the
    // bounds of every column and constraint row, to the method's tolerance.
    // Bounds or coefficients near the float limit can overflow the tableau:
    // an activity that is not a finite number must come with the warning that
    // the answer is not usable. (A reduced cost may overflow at a true
    // optimum: it can lie beyond the float range.)
    void checkVerdict(const core::Problem& after)
    {
        if (after.solutionStatus != *verdict_) return note("the verdict shown is not the status left");
        if (*verdict_ != core::SolutionStatus::Optimum) return;
        ++optimaChecked_;
        constexpr float kTolerance = 0.001f;
        for (int k = 1; k <= after.entryCount(); ++k) {
            const float activity = after.activity[k];
            if (!std::isfinite(activity)) {
                if (!unusableWarned_)
                    return note("an optimum with entry " + std::to_string(k) + " at " + shown(activity) +
                                ", and no warning that the answer is not usable");
                ++overflowsWarned_;
                return;
            }
            if (k == after.entryCount()) break;  // the objective row is bounded by nothing
            if (activity > after.entryMaximum[k] + kTolerance || activity < after.entryMinimum[k] - kTolerance)
                return note("an optimum with entry " + std::to_string(k) + " at " + shown(activity) + ", outside " +
                            shown(after.entryMinimum[k]) + ".." + shown(after.entryMaximum[k]));
        }
    }

    void checkResize(char key, const core::Problem& after)
    {
        const bool fits = before_.columnCount <= core::kNameScreenCapacity &&
                          before_.rowCount <= core::kNameScreenCapacity;
        if (!fits) {
            if (const std::string change = forbiddenChange(before_, after, kNothing); !change.empty())
                note("refused to resize, yet " + change);
            return;
        }
        MayChange may = kEverything;
        may.results = may.scratchFileName = may.orientation = false;
        may.newMatrixFlag = may.problemFileName = key == 'N';
        if (const std::string change = forbiddenChange(before_, after, may); !change.empty()) return note(change);
        if (after.columnCount > core::kNameScreenCapacity || after.rowCount > core::kNameScreenCapacity)
            note("more entries than the name screens hold");
        if (after.iterationLimit < 1) note("the iteration limit is below 1 after its question");
        if (key == 'N' && (!after.newMatrixFlag || !core::endsWith(after.problemFileName, ".MAT")))
            note("a new matrix without its flag or its .MAT name");
        checkLayout(after);
    }

    // Where each entry of the problem came from, by what the names screens
    // showed when they were accepted: a kept column or row carries its name
    // from the screen and its bounds and coefficients from before; an added
    // one starts with bounds 0 and coefficients 0.
    void checkLayout(const core::Problem& after)
    {
        const int oldColumns = before_.columnCount;
        const int oldRows = before_.rowCount;
        if ((columnScreenSeen_ && columnNamesShown_.empty()) || (rowScreenSeen_ && rowNamesShown_.empty()))
            return note("a names screen does not show its entries numbered in order");
        const int newColumns = static_cast<int>(columnNamesShown_.size());
        const int newRows = static_cast<int>(rowNamesShown_.size());
        if (newColumns < oldColumns || newRows < oldRows)
            return note("a names screen shows fewer entries than the problem had");
        const int rowsAdded = newRows - oldRows;

        struct Kept {
            int from;  // the entry's column or row before, 0 when added
            NameOutcome outcome;
        };
        const auto judge = [&](const std::vector<ShownField>& shown, int existingFrom, int existingTo,
                               int firstOldEntry, std::vector<Kept>& kept) {
            for (int e = 1; e <= static_cast<int>(shown.size()); ++e) {
                const bool existing = e >= existingFrom && e <= existingTo;
                const int from = existing ? e - existingFrom + 1 : 0;
                const std::string stored = existing ? before_.entryName[firstOldEntry + from - 1] : "";
                NameOutcome outcome = nameOutcome(shown[static_cast<std::size_t>(e - 1)], existing, stored);
                if (outcome.kind == NameOutcome::Unknown) return false;
                if (outcome.kind == NameOutcome::Keep) kept.push_back({from, outcome});
            }
            return true;
        };
        std::vector<Kept> columns;
        std::vector<Kept> rows;
        if (!judge(columnNamesShown_, 1, oldColumns, 1, columns) ||
            !judge(rowNamesShown_, rowsAdded + 1, newRows, oldColumns + 1, rows)) {
            ++resizesUnclear_;
            return;
        }
        ++resizesChecked_;
        largestResized_ = std::max(largestResized_, after.entryCount());

        if (after.columnCount != static_cast<int>(columns.size()) || after.rowCount != static_cast<int>(rows.size())) {
            std::ostringstream out;
            out << "the names screens kept " << columns.size() << " columns and " << rows.size()
                << " rows, the problem has " << after.columnCount << "x" << after.rowCount;
            return note(out.str());
        }
        const auto checkEntry = [&](const Kept& kept, int entry, int oldEntry, const std::string& what) {
            if (!nameFits(kept.outcome, after.entryName[entry])) {
                note(what + " is named \"" + after.entryName[entry] + "\", its field showed \"" +
                     shownText(kept.outcome) + "\"");
                return false;
            }
            const float minimum = kept.from ? before_.entryMinimum[oldEntry] : 0.0f;
            const float maximum = kept.from ? before_.entryMaximum[oldEntry] : 0.0f;
            if (!same(after.entryMinimum[entry], minimum) || !same(after.entryMaximum[entry], maximum)) {
                note(what + " has bounds " + shown(after.entryMinimum[entry]) + ".." +
                     shown(after.entryMaximum[entry]) + ", not " + shown(minimum) + ".." + shown(maximum));
                return false;
            }
            return true;
        };
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const int column = static_cast<int>(c) + 1;
            if (!checkEntry(columns[c], column, columns[c].from, "column " + std::to_string(column))) return;
        }
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const int row = static_cast<int>(r) + 1;
            if (!checkEntry(rows[r], after.entryOfRow(row), oldColumns + rows[r].from, "row " + std::to_string(row)))
                return;
        }
        for (std::size_t c = 0; c < columns.size(); ++c) {
            for (std::size_t r = 0; r < rows.size(); ++r) {
                const int oldColumn = columns[c].from;
                const int oldRow = rows[r].from;
                const float expected =
                    oldColumn && oldRow ? before_.coefficient[before_.coefficientIndex(oldColumn, oldRow)] : 0.0f;
                const int column = static_cast<int>(c) + 1;
                const int row = static_cast<int>(r) + 1;
                const float found = after.coefficient[after.coefficientIndex(column, row)];
                if (!same(found, expected)) {
                    std::ostringstream out;
                    out << "coefficient of column " << column << " in row " << row << " is " << shown(found)
                        << ", not " << shown(expected) << " (column " << oldColumn << ", row " << oldRow
                        << " before; 0 is an added one)";
                    return note(out.str());
                }
            }
        }
        for (int i = 1; i <= core::kTextBlockRows; ++i) {
            for (int j = 1; j <= core::kTextBlockColumns; ++j) {
                if (j == 1 && (i == 1 || i == 4)) continue;  // the title and the limit as typed
                if (after.textCell(i, j) != before_.textCell(i, j)) return note("a text cell besides the title and the limit changed");
            }
        }
    }

    // A retrieve changes nothing of the results; a matrix file it reads gives
    // exactly what the matrix file reader makes of that file.
    void checkRetrieve(const core::Problem& after)
    {
        MayChange may = kEverything;
        may.results = may.newMatrixFlag = may.scratchFileName = false;
        if (const std::string change = forbiddenChange(before_, after, may); !change.empty()) return note(change);
        if (forbiddenChange(before_, after, kNothing).empty()) return;
        const std::string& name = after.problemFileName;
        const std::optional<std::string> bytes = files_.read(name);
        if (!bytes) return note("the problem changed, but its file \"" + name + "\" cannot be read");
        if (core::endsWith(name, ".DIF")) return;
        core::Problem expected = before_;
        if (!core::readMatrixFile(*bytes, expected)) return note("a refused matrix file changed the problem");
        expected.problemFileName = name;
        if (const std::string change = forbiddenChange(expected, after, kNothing); !change.empty())
            note("retrieved \"" + name + "\" differs from the file: " + change);
    }

    void closingSaveDone()
    {
        const std::optional<std::string> bytes = files_.read(kClosingFile);
        if (!bytes) return note("the closing save wrote no file");
        if (*bytes != core::writeMatrixFile(problem())) note("the saved file is not the problem's matrix file");
        saved_ = problem();
        phase_ = Phase::Saved;
    }

    void closingRetrieveDone()
    {
        core::Problem expected = keptByMatrixFile(saved_);
        expected.problemFileName = kClosingFile;
        if (const std::string change = forbiddenChange(expected, problem(), kNothing); !change.empty())
            note("the problem saved and retrieved differs from the one in memory: " + change);
        phase_ = Phase::Retrieved;
    }

    void afterQuit()
    {
        const platform::VirtualScreen& screen = console_.screen();
        for (int row = 1; row <= platform::VirtualScreen::kRows; ++row) {
            if (screen.text(row) != std::string(platform::VirtualScreen::kColumns, ' '))
                note("the screen is not clear after quit");
        }
        if (!lastScratch_.empty() && files_.read(lastScratch_)) note("the scratch file stays after quit");
        lastScratch_.clear();
        checkNoTemporaries();
        if (phase_ == Phase::Quitting) phase_ = Phase::Done;
    }

    unsigned seed_;
    long budget_;
    std::atomic<long>& progress_;
    std::mt19937 random_;
    Folder folder_;
    platform::ScriptedConsole console_;
    platform::CapturedPrinter printer_;
    platform::FixedClock clock_;
    platform::Files files_{folder_.work()};
    platform::Devices devices_{console_.screen(), files_, printer_, clock_};

    app::App* app_ = nullptr;
    Phase phase_ = Phase::Random;
    bool atMenu_ = false;
    bool flagSeen_ = false;
    char command_ = 0;
    long commands_ = 0;
    std::map<char, long> reached_;
    std::map<char, long> finished_;
    long solves_ = 0;
    int largestProblem_ = 0;
    int largestResized_ = 0;
    core::Problem before_;
    core::Problem saved_;
    std::string lastScratch_;
    std::string fault_;
    // What the editing screens of the running command showed.
    std::vector<ShownField> columnNamesShown_;
    std::vector<ShownField> rowNamesShown_;
    bool columnScreenSeen_ = false;
    bool rowScreenSeen_ = false;
    std::set<std::string> editedNames_;
    bool editedUnclear_ = false;
    bool typedOnEntryScreen_ = false;
    bool lookOnly_ = false;
    std::optional<std::string> dumpBefore_;  // the dump's file as it was
    long dumpsReadBack_ = 0;
    std::optional<core::SolutionStatus> verdict_;  // what the solve's screen said
    bool unusableWarned_ = false;                   // and whether it warned the answer off
    long overflowsWarned_ = 0;
    long optimaChecked_ = 0;  // this command's entry screens only moved about and accepted
    long untouchedEditsChecked_ = 0;
    long resizesChecked_ = 0;
    long resizesUnclear_ = 0;
    long editsChecked_ = 0;
    long editsUnclear_ = 0;
};

// ------------------------------------------------------------------ test

const std::string kCommandOrder = "NRBSPCUALD123Q";

std::string table(const Figures& figures)
{
    std::ostringstream out;
    out << "  command  reached  back at the menu\n";
    for (char key : kCommandOrder) {
        const auto count = [key](const std::map<char, long>& counts) {
            const auto found = counts.find(key);
            return found == counts.end() ? 0L : found->second;
        };
        char line[64];
        std::snprintf(line, sizeof line, "  %c        %7ld  %7ld\n", key, count(figures.reached),
                      count(figures.finished));
        out << line;
    }
    return out.str();
}

TEST(Soak, RandomSessionsKeepTheProblemSound)
{
    const long keys = keysPerSeed();
    Figures total;
    for (const unsigned seed : seedsToRun()) {
        std::atomic<long> progress{-1};
        Figures figures;
        auto result = std::async(std::launch::async, [&] {
            SoakRun run(seed, keys, progress);
            return run.run(figures);
        });
        // A program that stops asking for keys (a loop that never reads one)
        // cannot be stopped from here: say which seed and end.
        long seen = -2;
        auto lastProgress = std::chrono::steady_clock::now();
        while (result.wait_for(std::chrono::seconds(1)) != std::future_status::ready) {
            const long now = progress.load(std::memory_order_relaxed);
            if (now != seen) {
                seen = now;
                lastProgress = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - lastProgress > std::chrono::seconds(60)) {
                std::fprintf(stderr, "soak seed %u hangs after key %ld\n", seed, now);
                std::abort();
            }
        }
        EXPECT_EQ(result.get(), "");
        std::printf("soak seed %u: %ld keys, %ld commands, %ld program runs, %.2f s, %.0f keys/s\n", seed,
                    figures.keys, figures.commands, figures.programRuns, figures.seconds,
                    figures.keys / std::max(figures.seconds, 1e-9));
        std::fflush(stdout);  // a long run shows each seed as it ends
        total.keys += figures.keys;
        total.commands += figures.commands;
        total.programRuns += figures.programRuns;
        total.seconds += figures.seconds;
        for (const auto& [key, count] : figures.reached) total.reached[key] += count;
        for (const auto& [key, count] : figures.finished) total.finished[key] += count;
        total.solves += figures.solves;
        total.resizesChecked += figures.resizesChecked;
        total.resizesUnclear += figures.resizesUnclear;
        total.editsChecked += figures.editsChecked;
        total.editsUnclear += figures.editsUnclear;
        total.untouchedEdits += figures.untouchedEdits;
        total.optimaChecked += figures.optimaChecked;
        total.dumpsReadBack += figures.dumpsReadBack;
        total.overflowsWarned += figures.overflowsWarned;
        total.largestProblem = std::max(total.largestProblem, figures.largestProblem);
        total.largestResized = std::max(total.largestResized, figures.largestResized);
    }
    const double keysPerSecond = total.keys / std::max(total.seconds, 1e-9);
    std::printf("soak total: %ld keys, %ld commands, %ld program runs, %.2f s, %.0f keys/s, %.0f commands/s\n"
                "  %ld solves past the size checks, %ld optima checked against the bounds (%ld overflowed, warned),"
                " largest problem %d entries (%d made by a resize)\n"
                "  resizes checked entry by entry %ld (screens unclear %ld), row and column edits checked %ld"
                " (unclear %ld, accepted as drawn %ld)\n"
                "  dumps read back %ld\n%s",
                total.keys, total.commands, total.programRuns, total.seconds, keysPerSecond,
                total.commands / std::max(total.seconds, 1e-9), total.solves, total.optimaChecked, total.overflowsWarned, total.largestProblem, total.largestResized,
                total.resizesChecked, total.resizesUnclear, total.editsChecked, total.editsUnclear, total.untouchedEdits, total.dumpsReadBack,
                table(total).c_str());
    RecordProperty("keys", static_cast<int>(total.keys));
    RecordProperty("keys_per_second", static_cast<int>(keysPerSecond));
    for (char key : kCommandOrder) RecordProperty(std::string("reached_") + key, static_cast<int>(total.reached[key]));
    // Every command must have been reached, or the keys do not reach deep.
    for (char key : kCommandOrder) EXPECT_GT(total.reached[key], 0) << "command " << key << " never ran";
}

}  // namespace
