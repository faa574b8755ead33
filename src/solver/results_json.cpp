/*
 * Turns a solve into one JSON object through a single JsonWriter that the helpers append to, so
 * the order of the calls is the order of the members. resultsJson writes the solve's own facts
 * first, then the columns and rows through one shared lambda, then the warnings, and last the
 * model and the conflict, which appear only on request. Reported numbers come from the problem and
 * those in double precision from the answer; ranges, when given, are nested in each entry. Entry
 * names and warning texts pass through utf8Text on the way.
 */
#include "solver/results_json.hpp"

#include "core/blanks.hpp"
#include "core/json_writer.hpp"
#include "platform/terminal/cp437.hpp"
#include "solver/simplex.hpp"

namespace solver {

namespace {

using platform::cp437::utf8Text;

std::string nameOf(const core::Problem& problem, int entry)
{
    return utf8Text(problem.trimmedName(entry));
}


// A range's two ends, each a value, the objective there and the entry that
// limits it (entering or leaving); all three null at an open end.
void writeEnds(core::JsonWriter& json, const core::Problem& problem, const RangeEnd& down,
               const RangeEnd& up, std::string_view limiting)
{
    // Each of the three lambdas tests the value, not its own field: an open end still holds
    // objective 0 and entry 0, which would otherwise be written as if they were results.
    const auto value = [&](const RangeEnd& end) {
        if (!end.value) return json.null();
        json.value(*end.value);
    };
    const auto objective = [&](const RangeEnd& end) {
        if (!end.value) return json.null();
        json.value(end.objective);
    };
    const auto entry = [&](const RangeEnd& end) {
        if (!end.value) return json.null();
        json.value(nameOf(problem, end.entry));
    };
    json.key("down");
    value(down);
    json.key("up");
    value(up);
    json.key("objective_down");
    objective(down);
    json.key("objective_up");
    objective(up);
    // The caller's word makes the key: "entering" gives entering_down, "leaving" gives
    // leaving_down.
    json.key(std::string(limiting) + "_down");
    entry(down);
    json.key(std::string(limiting) + "_up");
    entry(up);
}

// "cost" for a column only; "limit" null for a basic entry.
void writeRanges(core::JsonWriter& json, const core::Problem& problem, const EntryRanges& entry,
                 bool column)
{
    json.beginObject();
    if (column) {
        json.key("cost").beginObject();
        // A column must have its cost range by now; rangesOf leaves it empty for a singular basis,
        // so such ranges must not be passed in.
        writeEnds(json, problem, entry.cost->down, entry.cost->up, "entering");
        json.endObject();
    }
    json.key("limit");
    if (entry.limit) {
        json.beginObject();
        json.key("which").value(standingName(entry.limit->which));
        writeEnds(json, problem, entry.limit->down, entry.limit->up, "leaving");
        json.endObject();
    } else {
        json.null();
    }
    // An entry with neither range, such as the objective row, gives false.
    json.key("degenerate").value(entry.degenerate());
    json.endObject();
}

}  // namespace

std::string resultsJson(const core::Problem& problem, const JsonSolve& solve)
{
    // The answer is required, unlike the pointers to ranges, model and conflict, which are tested
    // before use.
    const DoubleAnswer& answer = *solve.answer;
    core::JsonWriter json;
    // A value of the final basis in double precision: nothing where it is singular.
    const auto doubled = [&](const std::vector<double>& values, int entry) {
        if (answer.singular) return json.null();
        json.value(values[static_cast<std::size_t>(entry)]);
    };
    // Columns and rows differ only in the two key names passed in: a row's dual activity is read
    // from the same reducedCost arrays, at the row's entry number.
    const auto entry = [&](int p, const char* rate, const char* rateDouble) {
        json.beginObject();
        json.key("name").value(nameOf(problem, p));
        json.key("minimum").value(problem.entryMinimum[p]);
        json.key("maximum").value(problem.entryMaximum[p]);
        json.key("activity").value(problem.activity[p]);
        json.key(rate).value(problem.reducedCost[p]);
        // The position is written for a singular basis too, so standing must cover every entry
        // even then.
        json.key("position").value(standingName(answer.standing[static_cast<std::size_t>(p)]));
        json.key("activity_double");
        doubled(answer.activity, p);
        json.key(rateDouble);
        doubled(answer.reducedCost, p);
        if (solve.ranges) {
            json.key("ranges");
            writeRanges(json, problem, solve.ranges->entries[static_cast<std::size_t>(p)],
                        p <= problem.columnCount);
        }
        json.endObject();
    };

    json.beginObject();
    json.key("file").value(utf8Text(solve.file));
    json.key("title").value(utf8Text(core::withoutTrailingBlanks(problem.textCell(1, 1))));
    json.key("status").value(solve.status);
    json.key("iterations").value(solve.passes);
    json.key("iteration_limit").value(static_cast<int>(problem.iterationLimit));
    json.key("roundoff_rms").value(roundoffRms(problem));
    const int objective = problem.objectiveEntry();
    json.key("objective").beginObject();
    json.key("reported").value(problem.activity[objective]);
    json.key("double");
    doubled(answer.activity, objective);
    json.endObject();
    json.key("columns").beginArray();
    for (int j = 1; j <= problem.columnCount; ++j) entry(j, "reduced_cost", "reduced_cost_double");
    json.endArray();
    json.key("rows").beginArray();
    // Rows continue the numbering of the columns: with 3 columns and 4 rows they are entries 4 to
    // 7.
    for (int p = problem.columnCount + 1; p <= problem.entryCount(); ++p) {
        entry(p, "dual_activity", "dual_activity_double");
    }
    json.endArray();
    json.key("warnings").beginArray();
    for (const AnswerWarning& warning : solve.warnings) {
        json.beginObject();
        json.key("kind").value(warning.kind);
        json.key("entry");
        // Entries are numbered from 1, so 0 means the warning names none.
        if (warning.entry == 0) {
            json.null();
        } else {
            json.value(nameOf(problem, warning.entry));
        }
        json.key("text").value(utf8Text(warning.text));
        json.endObject();
    }
    json.endArray();
    if (solve.model) {
        const JsonModel& model = *solve.model;
        json.key("model").beginObject();
        json.key("format").value(model.format);
        json.key("sense").value(model.maximise ? "maximise" : "minimise");
        json.key("objective_constant").value(model.objectiveConstant);
        json.key("objective").value(model.objective);
        json.key("no_limit").value(model.noLimit);
        json.key("substituted").beginArray();
        for (const std::string& name : model.substituted) json.value(utf8Text(name));
        json.endArray();
        json.key("relaxed").beginArray();
        for (const std::string& name : model.relaxed) json.value(utf8Text(name));
        json.endArray();
        json.endObject();
    }
    // Three cases stay apart: no member when no explanation was asked for, null when one was asked
    // for but there is no conflict or its outcome is not Found, and the array of limits when it
    // is.
    if (solve.explain) {
        json.key("conflict");
        if (solve.conflict && solve.conflict->outcome == Conflict::Outcome::Found) {
            json.beginArray();
            for (const Limit& limit : solve.conflict->limits) {
                const bool minimum = limit.side == Limit::Side::Minimum;
                json.beginObject();
                json.key("entry").value(nameOf(problem, limit.entry));
                json.key("kind").value(problem.entryKind(limit.entry));
                json.key("limit").value(minimum ? "minimum" : "maximum");
                // The number is looked up in the problem, so its limits must still be those the
                // conflict was found for.
                json.key("value").value(minimum ? problem.entryMinimum[limit.entry]
                                                : problem.entryMaximum[limit.entry]);
                json.endObject();
            }
            json.endArray();
        } else {
            json.null();
        }
    }
    json.endObject();
    return json.text() + "\n";
}

}  // namespace solver
