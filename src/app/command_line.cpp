#include "app/command_line.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <functional>
#include <cmath>
#include <memory>
#include <string_view>

#include "core/blanks.hpp"
#include "core/limits.hpp"
#include "core/matrix_file.hpp"
#include "core/number_text.hpp"
#include "interchange/dif_reader.hpp"
#include "interchange/dif_writer.hpp"
#include "interchange/lp_export.hpp"
#include "interchange/model_file.hpp"
#include "interchange/spreadsheet_retrieve.hpp"
#include "platform/file_sink.hpp"
#include "platform/files.hpp"
#include "platform/io_error.hpp"
#include "platform/write_all.hpp"
#include "solver/answer_warnings.hpp"
#include "solver/conflict.hpp"
#include "solver/final_basis.hpp"
#include "solver/ranges.hpp"
#include "solver/ranges_report.hpp"
#include "solver/results_json.hpp"
#include "solver/results_report.hpp"
#include "solver/simplex.hpp"
#include "solver/solve_command.hpp"

#ifndef ORVANTIS_VERSION
#error "ORVANTIS_VERSION is set by the build"
#endif

namespace app {

namespace {

// A problem the program refuses: the reason, for "orvantis: FILE: reason",
// or "orvantis: FILE:LINE: reason" where the file's line is known.
struct Refused {
    std::string reason;
    int line = 0;
};

// The problem file as messages name it; "-" is standard input.
std::string displayName(const Invocation& invocation)
{
    return *invocation.file == "-" ? "standard input" : *invocation.file;
}

// How the problem file is read: as --from says, else by its name.
InputFormat formatOf(const Invocation& invocation)
{
    if (invocation.from) return *invocation.from;
    if (const auto model = interchange::modelFormatOfName(*invocation.file)) {
        return *model == interchange::ModelFormat::Lp ? InputFormat::Lp : InputFormat::Mps;
    }
    return interchange::isSpreadsheetName(*invocation.file) ? InputFormat::Spreadsheet : InputFormat::Matrix;
}
// An output that could not be written, for "orvantis: NAME: reason".
struct OutputFailed {
    std::string name;
    std::string reason;
};

// Writes the output file `name` as a whole with `write`. Throws OutputFailed.
void writeOutputFile(const std::string& name, const std::function<void(platform::OutputSink&)>& write)
{
    try {
        platform::FileSink file(name);
        write(file);
        file.close();
    } catch (const platform::IoError& error) {
        throw OutputFailed{name, error.reason().empty() ? std::string(error.what()) : error.reason()};
    }
}

// Refuses an output that is the problem file itself, under whatever name
// (another spelling of the path, a link): writing it would destroy the input.
void refuseOutputOverInput(const Invocation& invocation)
{
    for (const std::optional<std::string>& output :
         {invocation.reportFile, invocation.exportFile, invocation.importFile}) {
        if (output && platform::sameFile(*invocation.file, *output)) {
            throw Refused{"the output would replace the problem file"};
        }
    }
}

// A number as the program writes it without a format, without its blanks.
std::string plainNumber(float value)
{
    return std::string(core::withoutTrailingBlanks(core::withoutLeadingBlanks(core::displayForm(value))));
}

std::string_view outcomeReason(interchange::DifOutcome outcome)
{
    switch (outcome) {
        case interchange::DifOutcome::TooManyEntries:
            return "ROWS PLUS COLUMNS TOO MUCH";
        case interchange::DifOutcome::TooManyCoefficients:
            return "MATRIX TOO BIG";
        case interchange::DifOutcome::TooFewHeadings:
            return "SHEET SMALLER THAN ITS 6 HEADING ROWS AND 5 HEADING COLUMNS";
        default:
            return "";
    }
}

// Why a file is not read: a file too large says its length and the limit; a
// pipe, whose length is not known, only that it gave more than the limit.
std::string cannotReadReason(const platform::PathRead& read)
{
    if (!read.tooLarge()) return "cannot read: " + read.reason;
    const std::string limit = std::to_string(platform::kFileReadLimit);
    return std::string(platform::kFileTooLarge) +
           (read.size ? " (" + std::to_string(*read.size) + " bytes; at most " + limit + ")"
                      : " (more than " + limit + " bytes)");
}

std::optional<interchange::ModelFormat> modelFormatOf(InputFormat format)
{
    switch (format) {
        case InputFormat::Lp:
            return interchange::ModelFormat::Lp;
        case InputFormat::Mps:
            return interchange::ModelFormat::Mps;
        case InputFormat::FixedMps:
            return interchange::ModelFormat::FixedMps;
        case InputFormat::FreeMps:
            return interchange::ModelFormat::FreeMps;
        default:
            return std::nullopt;
    }
}

// Reads the problem file as the retrieve would, asking nothing; a model file
// is laid out in the record, and what the record holds differently from the
// file goes to `err`, a warning a line, and is given back. Throws Refused.
std::optional<interchange::ModelLayout> loadProblem(const Invocation& invocation, core::Problem& problem,
                                                    std::ostream& err)
{
    const std::string& file = *invocation.file;
    const platform::PathRead read = platform::readPath(file == "-" ? "/dev/stdin" : file);
    if (!read.bytes) throw Refused{cannotReadReason(read)};
    const InputFormat format = formatOf(invocation);
    if (const std::optional<interchange::ModelFormat> model = modelFormatOf(format)) {
        const auto laid = interchange::readModel(*read.bytes, *model, {invocation.relax, invocation.noLimit},
                                                 problem);
        if (const auto* refused = std::get_if<interchange::LayoutRefusal>(&laid)) {
            throw Refused{refused->reason, refused->line};
        }
        const auto& layout = std::get<interchange::ModelLayout>(laid);
        for (const std::string& warning : layout.warnings) err << "orvantis: warning: " << warning << '\n';
        return layout;
    }
    if (format == InputFormat::Matrix) {
        const core::ReadResult result = core::readMatrixFile(*read.bytes, problem);
        if (!result) throw Refused{"not a matrix file the program reads: " + result.reason()};
        return std::nullopt;
    }
    struct NoSize {};
    problem.setOrientation(invocation.orientation);
    interchange::DifReading reading;
    try {
        reading = interchange::readDif(
            *read.bytes, invocation.orientation, []() -> interchange::SheetCounts { throw NoSize{}; },
            problem);
    } catch (const NoSize&) {
        throw Refused{"the sheet does not give its number of rows and columns"};
    }
    switch (reading.outcome) {
        case interchange::DifOutcome::Complete:
            return std::nullopt;
        case interchange::DifOutcome::StoppedAtBadItem:
        case interchange::DifOutcome::BadHeader:
        case interchange::DifOutcome::Damaged:
            throw Refused{"error in file: type " + plainNumber(reading.badItem.type) + ", number " +
                          plainNumber(reading.badItem.number) + ", string \"" +
                          reading.badItem.text + "\""};
        default:
            throw Refused{std::string(outcomeReason(reading.outcome))};
    }
}

// The limit question answered without a screen: Y doubles the limit, N (or a
// limit that can double no further) stops where the tableau stands.
class BatchObserver : public solver::SolveObserver {
public:
    BatchObserver(const core::Problem& problem, bool doubleAtLimit)
        : problem_(problem), doubleAtLimit_(doubleAtLimit)
    {
    }

    void showIteration(int counter) override { lastPass_ = counter; }
    bool doubleLimit() override
    {
        if (doubleAtLimit_ && problem_.iterationLimit < core::kLargestCount) return true;
        stopped_ = true;
        return false;
    }

    // The engine also stops by itself when its 16-bit counter is used up.
    bool stopped() const { return stopped_ || lastPass_ >= core::kLargestCount; }

private:
    const core::Problem& problem_;
    bool doubleAtLimit_;
    bool stopped_ = false;
    int lastPass_ = 0;
};

// Report lines for standard output: line ends are LF, nothing wraps.
class StreamSink : public platform::OutputSink {
public:
    explicit StreamSink(std::ostream& out) : out_(out) {}
    void write(std::string_view text) override { out_ << text; }
    void writeItem(std::string_view item) override { out_ << item; }
    void lineEnd() override { out_ << '\n'; }
    void close() override { out_.flush(); }

private:
    std::ostream& out_;
};

// The limits that stand in for a model's infinite bounds, as the warnings
// of the answer take them.
std::vector<std::pair<int, bool>> standInsOf(const std::optional<interchange::ModelLayout>& layout)
{
    std::vector<std::pair<int, bool>> standIns;
    if (layout) {
        for (const interchange::StandIn& s : layout->standIns) standIns.emplace_back(s.entry, s.maximum);
    }
    return standIns;
}

// What the JSON says of a model file read: its objective in its own sense,
// with its constant, from the final basis in double precision where it holds.
solver::JsonModel modelOf(const core::Problem& problem, const interchange::ModelLayout& layout,
                          const solver::DoubleAnswer& answer)
{
    solver::JsonModel model;
    model.format = layout.format;
    model.maximise = layout.maximise;
    model.objectiveConstant = layout.objectiveConstant;
    const int objective = problem.objectiveEntry();
    const double value = answer.singular ? problem.activity[objective]
                                         : answer.activity[static_cast<std::size_t>(objective)];
    model.objective = (layout.maximise ? -value : value) + layout.objectiveConstant;
    model.noLimit = layout.noLimit;
    for (const interchange::StandIn& s : layout.standIns) {
        model.substituted.push_back(interchange::standInName(problem, s));
    }
    model.relaxed = layout.relaxed;
    return model;
}

// The JSON's word for an exit status of the solve.
std::string_view statusName(int status)
{
    switch (status) {
        case kExitOptimum:
            return "optimum";
        case kExitInfeasible:
            return "infeasible";
        case kExitStoppedAtLimit:
            return "stopped";
        default:
            return "unusable";
    }
}

// An entry whose maximum is below its minimum: the screen program asks for
// both again before it solves. Throws Refused.
void refuseInvertedEntry(const core::Problem& problem)
{
    if (const int p = solver::firstInvertedEntry(problem)) {
        throw Refused{"MAX LESS THAN MIN FOR " +
                      std::string(core::withoutTrailingBlanks(problem.entryName[p])) +
                      ": MAX = " + plainNumber(problem.entryMaximum[p]) +
                      "  MIN = " + plainNumber(problem.entryMinimum[p])};
    }
}

// The conflict as text, a limit a line: "ROW BUDGET maximum 200", followed for
// a row by its coefficients on the conflict's columns (those with a limit in
// it, and those two of its rows share) where the line still fits 80 columns.
std::vector<std::string> conflictLines(const core::Problem& problem, const solver::Conflict& conflict)
{
    const int n = problem.columnCount;
    const auto name = [&](int entry) { return std::string(core::withoutTrailingBlanks(problem.entryName[entry])); };
    std::vector<int> rowsOf(static_cast<std::size_t>(n + 1), 0);
    std::vector<bool> limited(static_cast<std::size_t>(n + 1), false);
    for (const solver::Limit& limit : conflict.limits) {
        if (limit.entry <= n) {
            limited[static_cast<std::size_t>(limit.entry)] = true;
        } else if (limit.side == solver::Limit::Side::Minimum ||
                   std::find(conflict.limits.begin(), conflict.limits.end(),
                             solver::Limit{limit.entry, solver::Limit::Side::Minimum}) == conflict.limits.end()) {
            for (int j = 1; j <= n; ++j) {
                if (problem.coefficient[problem.coefficientIndex(j, limit.entry - n)] != 0) {
                    ++rowsOf[static_cast<std::size_t>(j)];
                }
            }
        }
    }
    std::vector<std::string> lines{"CONFLICT: these limits cannot all hold"};
    for (const solver::Limit& limit : conflict.limits) {
        const bool minimum = limit.side == solver::Limit::Side::Minimum;
        const int entry = limit.entry;
        std::string line = (entry <= n ? "COLUMN " : "ROW ") + name(entry) + (minimum ? " minimum " : " maximum ") +
                           plainNumber(minimum ? problem.entryMinimum[entry] : problem.entryMaximum[entry]);
        if (entry > n) {
            std::string sum;
            for (int j = 1; j <= n; ++j) {
                const float a = problem.coefficient[problem.coefficientIndex(j, entry - n)];
                const auto jj = static_cast<std::size_t>(j);
                if (a == 0 || (!limited[jj] && rowsOf[jj] < 2)) continue;
                const std::string size = std::fabs(a) == 1 ? "" : plainNumber(std::fabs(a)) + " ";
                sum += (sum.empty() ? (a < 0 ? "-" : "") : (a < 0 ? " - " : " + ")) + size + name(j);
            }
            if (!sum.empty() && line.size() + 2 + sum.size() <= 80) line += ": " + sum;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// Why --explain shows no conflict, for standard error; nothing at an optimum.
std::optional<std::string> noConflictReason(int status, const std::optional<solver::Conflict>& conflict)
{
    switch (status) {
        case kExitStoppedAtLimit:
            return "no conflict: the solve stopped at the iteration limit";
        case kExitUnusable:
            return "no conflict: the answer is probably not usable";
        case kExitInfeasible:
            break;
        default:
            return std::nullopt;
    }
    switch (conflict->outcome) {
        case solver::Conflict::Outcome::NotInfeasible:
            return "warning: the problem is feasible in double precision; the 32-bit solve could not find the "
                   "point (see the roundoff measure)";
        case solver::Conflict::Outcome::NotIrreducible:
            return "warning: no conflict: limits that cannot all hold were found, but not a set of them from "
                   "which every limit is needed";
        default:
            return std::nullopt;
    }
}

// The solve road of the screen program, asking nothing. Throws Refused and
// OutputFailed.
int solve(const Invocation& invocation, core::Problem& problem, std::ostream& out,
          std::ostream& err, const platform::Clock& clock)
{
    const std::optional<interchange::ModelLayout> layout = loadProblem(invocation, problem, err);
    if (invocation.iterationLimit) {
        problem.iterationLimit = static_cast<std::int16_t>(*invocation.iterationLimit);
    }
    if (const auto refusal = solver::sizeRefusal(problem)) {
        throw Refused{std::string(core::withoutLeadingBlanks(*refusal))};
    }
    refuseInvertedEntry(problem);
    // The scratch copy the screen program writes to TMP.MAT and reads back,
    // kept in memory as the problem that file reads back as: the same problem
    // after the solve, without writing and reading the text.
    const core::MatrixImage scratch(problem);
    BatchObserver observer(problem, invocation.doubleAtLimit);
    solver::FinalLabels labels{};
    const int passes = solver::runSimplex(problem, observer, &labels);
    (void)scratch.restore(problem);  // what the file would read back as
    const solver::FinalBasis basis(problem, labels);
    const solver::DoubleAnswer answer = solver::answerInDouble(problem, basis);
    const solver::BoundCheck check = solver::recordSolve(problem, passes, answer);
    const solver::Verdict verdict = solver::verdictOf(problem);
    const std::vector<solver::AnswerWarning> warnings =
        solver::answerWarnings(problem, answer, {check, observer.stopped(), standInsOf(layout)});

    // Roundoff excessive (or a value that is not a number, which brings it)
    // makes the answer unusable whatever the verdict.
    const bool unusable = verdict.warnings.size() > 1;
    const bool infeasible = problem.solutionStatus == core::SolutionStatus::Infeasible;
    const int status = unusable             ? kExitUnusable
                       : observer.stopped() ? kExitStoppedAtLimit
                       : infeasible         ? kExitInfeasible
                                            : kExitOptimum;

    // --ranges: only at an optimum whose final basis stands in double
    // precision; else why not, on standard error. The status stays.
    std::optional<solver::Ranges> ranges;
    std::string noRanges;
    if (invocation.ranges) {
        if (status != kExitOptimum) {
            noRanges = status == kExitInfeasible      ? "the problem is infeasible"
                       : status == kExitStoppedAtLimit ? "the solve stopped at the iteration limit"
                                                       : "the answer is not usable";
        } else if (answer.singular) {
            noRanges = "the final basis is singular in double precision";
        } else {
            ranges = solver::rangesOf(problem, basis, answer);
        }
    }
    // --explain: why an infeasible problem is infeasible.
    std::optional<solver::Conflict> conflict;
    if (invocation.explain && status == kExitInfeasible) conflict = solver::findConflict(problem, labels);
    const bool conflictFound = conflict && conflict->outcome == solver::Conflict::Outcome::Found;

    const auto writeAnswer = [&](platform::OutputSink& sink) {
        if (!invocation.json) {
            solver::writeResults(problem, clock, sink);
            if (ranges) solver::writeRanges(problem, *ranges, sink);
            if (conflictFound) {
                for (const std::string& line : conflictLines(problem, *conflict)) {
                    sink.write(line);
                    sink.lineEnd();
                }
            }
            return;
        }
        solver::JsonSolve json{*invocation.file, statusName(status), passes, &answer, {}};
        if (ranges) json.ranges = &*ranges;
        std::optional<solver::JsonModel> model;
        if (layout) {
            model = modelOf(problem, *layout, answer);
            json.model = &*model;
        }
        json.explain = invocation.explain;
        json.conflict = conflict ? &*conflict : nullptr;
        constexpr std::string_view kRoundoffKinds[] = {"roundoff large", "roundoff excessive"};
        for (std::size_t i = 0; i < verdict.warnings.size(); ++i) {
            json.warnings.push_back({kRoundoffKinds[i], 0, std::string(verdict.warnings[i])});
        }
        json.warnings.insert(json.warnings.end(), warnings.begin(), warnings.end());
        sink.write(solver::resultsJson(problem, json));
    };
    if (invocation.reportFile) {
        writeOutputFile(*invocation.reportFile, writeAnswer);
    } else {
        StreamSink stream(out);
        writeAnswer(stream);
        stream.close();
    }

    // The rows the screen shows when the solve ends, an item a line.
    const auto row = [&err](std::string_view text) {
        err << "orvantis: " << core::withoutTrailingBlanks(text) << '\n';
    };
    row(verdict.found);
    row("ITERATION " + core::displayForm(static_cast<float>(passes)));
    row(verdict.objective);
    row(verdict.roundoff);
    for (std::string_view warning : verdict.warnings) row(warning);
    for (const solver::AnswerWarning& warning : warnings) row("warning: " + warning.text);
    if (!noRanges.empty()) row("no ranges: " + noRanges);
    if (invocation.explain) {
        if (const auto reason = noConflictReason(status, conflict)) row(*reason);
    }
    return status;
}


// Writes the problem read as a matrix file, or as a sheet where the output's
// name ends in .DIF. Throws Refused and OutputFailed.
int importProblem(const Invocation& invocation, core::Problem& problem, std::ostream& err)
{
    loadProblem(invocation, problem, err);
    const std::string& output = *invocation.importFile;
    const std::string text = interchange::isSpreadsheetName(output) ? interchange::writeDif(problem)
                                                                     : core::writeMatrixFile(problem);
    writeOutputFile(output, [&](platform::OutputSink& file) { file.write(text); });
    return kExitOptimum;
}

// Throws Refused and OutputFailed.
int exportProblem(const Invocation& invocation, core::Problem& problem, std::ostream& err)
{
    loadProblem(invocation, problem, err);
    // A row whose maximum is below its minimum has no faithful form in MPS,
    // whose readers take a negative range as the interval above the limit.
    refuseInvertedEntry(problem);
    const std::string text =
        invocation.exportAsMps ? interchange::writeFreeMps(problem) : interchange::writeLp(problem);
    writeOutputFile(*invocation.exportFile, [&](platform::OutputSink& file) { file.write(text); });
    return 0;
}

std::optional<InputFormat> formatNamed(std::string_view name)
{
    const std::pair<std::string_view, InputFormat> formats[] = {
        {"lp", InputFormat::Lp},           {"mps", InputFormat::Mps},
        {"fixed-mps", InputFormat::FixedMps}, {"free-mps", InputFormat::FreeMps},
        {"mat", InputFormat::Matrix},      {"dif", InputFormat::Spreadsheet},
    };
    for (const auto& [text, format] : formats) {
        if (text == name) return format;
    }
    return std::nullopt;
}

std::optional<int> wholeNumberArgument(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

Parsed usageError(std::string reason) { return Parsed{std::nullopt, std::move(reason)}; }

}  // namespace

Parsed parseArguments(const std::vector<std::string>& arguments)
{
    Invocation invocation;
    if (arguments.empty()) return Parsed{invocation, ""};
    const std::string& first = arguments[0];
    const auto isHelp = [](const std::string& a) { return a == "--help" || a == "-h" || a == "help"; };
    if (arguments.size() == 1 && isHelp(first)) {
        invocation.kind = Invocation::Kind::Help;
        return Parsed{invocation, ""};
    }
    if (arguments.size() == 1 && (first == "--version" || first == "-V")) {
        invocation.kind = Invocation::Kind::Version;
        return Parsed{invocation, ""};
    }
    if (first != "solve" && first != "export" && first != "import") {
        if (first.empty() || first[0] == '-') return usageError("unknown option " + first);
        if (arguments.size() > 1) return usageError("unknown command " + first);
        invocation.file = first;
        return Parsed{invocation, ""};
    }
    // "solve --help" and the like: the help, whatever else was given.
    if (std::any_of(arguments.begin() + 1, arguments.end(),
                    [](const std::string& a) { return a == "--help" || a == "-h"; })) {
        invocation.kind = Invocation::Kind::Help;
        return Parsed{invocation, ""};
    }

    invocation.kind = first == "solve"    ? Invocation::Kind::Solve
                      : first == "export" ? Invocation::Kind::Export
                                          : Invocation::Kind::Import;
    const bool solving = invocation.kind == Invocation::Kind::Solve;
    const bool exporting = invocation.kind == Invocation::Kind::Export;
    bool formatGiven = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= arguments.size()) return std::nullopt;
            return arguments[++i];
        };
        if (argument == "--rows") {
            invocation.orientation = core::Orientation::RowOrder;
        } else if (argument == "--columns") {
            invocation.orientation = core::Orientation::ColumnOrder;
        } else if (argument == "--from") {
            const std::optional<std::string> format = value();
            invocation.from = format ? formatNamed(*format) : std::nullopt;
            if (!invocation.from) return usageError("--from needs one of lp, mps, fixed-mps, free-mps, mat, dif");
        } else if (argument == "--relax") {
            invocation.relax = true;
        } else if (argument == "--no-limit") {
            const std::optional<std::string> text = value();
            double limit = 0;
            const bool read = text && std::from_chars(text->data(), text->data() + text->size(), limit).ptr ==
                                          text->data() + text->size() && !text->empty();
            if (!read || !(limit > 0) || !std::isfinite(limit) || limit > 3.4e38) {
                return usageError("--no-limit needs a positive number");
            }
            invocation.noLimit = limit;
        } else if ((solving || !exporting) && argument == "-o") {
            std::optional<std::string>& target = solving ? invocation.reportFile : invocation.importFile;
            target = value();
            if (!target) return usageError("-o needs a file name");
        } else if (solving && argument == "--limit") {
            const std::optional<std::string> text = value();
            const std::optional<int> limit = text ? wholeNumberArgument(*text) : std::nullopt;
            if (!limit || *limit < 1 || *limit > core::kLargestCount) {
                return usageError("--limit needs a whole number from 1 to " +
                                  core::limitText(core::kLargestCount));
            }
            invocation.iterationLimit = limit;
        } else if (solving && argument == "--json") {
            invocation.json = true;
        } else if (solving && argument == "--ranges") {
            invocation.ranges = true;
        } else if (solving && argument == "--explain") {
            invocation.explain = true;
        } else if (solving && argument == "--no-double") {
            invocation.doubleAtLimit = false;
        } else if (exporting && (argument == "--lp" || argument == "--mps")) {
            if (formatGiven) return usageError("give one of --lp and --mps");
            formatGiven = true;
            invocation.exportAsMps = argument == "--mps";
        } else if (argument != "-" && !argument.empty() && argument[0] == '-') {
            return usageError("unknown option " + argument);
        } else if (!invocation.file) {
            invocation.file = argument;
        } else if (exporting && !invocation.exportFile) {
            invocation.exportFile = argument;
        } else {
            return usageError("too many arguments");
        }
    }
    if (!invocation.file) return usageError(first + " needs a problem file");
    if (exporting) {
        if (!formatGiven) return usageError("export needs --lp or --mps");
        if (!invocation.exportFile) return usageError("export needs an output file");
    }
    if (invocation.kind == Invocation::Kind::Import && !invocation.importFile) {
        return usageError("import needs -o and the matrix or spreadsheet file to write");
    }
    return Parsed{invocation, ""};
}

int runFromShell(const Invocation& invocation, std::ostream& out, std::ostream& err,
                 const platform::Clock& clock)
{
    switch (invocation.kind) {
        case Invocation::Kind::Help:
            out << kUsage;
            return 0;
        case Invocation::Kind::Version:
            out << "orvantis " << ORVANTIS_VERSION << '\n';
            return 0;
        default:
            break;
    }
    // Large: kept off the stack. Every member of the record has its start
    // value written in, so `new Problem` (not make_unique's value
    // initialisation, which zeroes all 50 KB first) already gives Problem{}.
    std::unique_ptr<core::Problem> problem(new core::Problem);
    try {
        refuseOutputOverInput(invocation);
        if (invocation.kind == Invocation::Kind::Export) return exportProblem(invocation, *problem, err);
        if (invocation.kind == Invocation::Kind::Import) return importProblem(invocation, *problem, err);
        return solve(invocation, *problem, out, err, clock);
    } catch (const Refused& refused) {
        err << "orvantis: " << displayName(invocation)
            << (refused.line > 0 ? ":" + std::to_string(refused.line) : std::string()) << ": "
            << refused.reason << '\n';
        return kExitRefused;
    } catch (const OutputFailed& failed) {
        err << "orvantis: " << failed.name << ": " << failed.reason << '\n';
        return kExitOutputFailed;
    }
}

int deliverStandardOutput(std::string_view text, int status, std::ostream& err)
{
    const int error = platform::writeStandardOutput(text);
    if (error == 0) return status;
    // A reader that has gone (head, a closed pipe) wants no more: no message.
    if (error != EPIPE) err << "orvantis: standard output: " << std::strerror(error) << '\n';
    return kExitOutputFailed;
}

}  // namespace app
