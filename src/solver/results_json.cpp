#include "solver/results_json.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "core/blanks.hpp"
#include "platform/terminal/cp437.hpp"
#include "solver/simplex.hpp"

namespace solver {

namespace {

using Json = nlohmann::ordered_json;

// The double nearest the float's shortest decimal text, which the writer
// prints back as that same text.
Json single(float value)
{
    if (!std::isfinite(value)) return nullptr;
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text - 1, value);
    *written.ptr = '\0';
    return std::strtod(text, nullptr);
}

Json wide(double value)
{
    if (!std::isfinite(value)) return nullptr;
    return value;
}

std::string utf8(std::string_view text)
{
    std::string out;
    for (const char byte : text) out += platform::cp437::utf8(static_cast<std::uint8_t>(byte));
    return out;
}

std::string nameOf(const core::Problem& problem, int entry)
{
    return utf8(core::withoutTrailingBlanks(problem.entryName[entry]));
}

std::string_view positionOf(Standing standing)
{
    switch (standing) {
        case Standing::Basic:
            return "basic";
        case Standing::AtMinimum:
            return "minimum";
        default:
            return "maximum";
    }
}

}  // namespace

std::string resultsJson(const core::Problem& problem, const JsonSolve& solve)
{
    const DoubleAnswer& answer = *solve.answer;
    const auto doubled = [&](const std::vector<double>& values, int entry) {
        return answer.singular ? Json(nullptr) : wide(values[static_cast<std::size_t>(entry)]);
    };
    const auto entry = [&](int p, const char* rate, const char* rateDouble) {
        Json e;
        e["name"] = nameOf(problem, p);
        e["minimum"] = single(problem.entryMinimum[p]);
        e["maximum"] = single(problem.entryMaximum[p]);
        e["activity"] = single(problem.activity[p]);
        e[rate] = single(problem.reducedCost[p]);
        e["position"] = positionOf(answer.standing[static_cast<std::size_t>(p)]);
        e["activity_double"] = doubled(answer.activity, p);
        e[rateDouble] = doubled(answer.reducedCost, p);
        return e;
    };

    Json out;
    out["file"] = utf8(solve.file);
    out["title"] = utf8(core::withoutTrailingBlanks(problem.textCell(1, 1)));
    out["status"] = solve.status;
    out["iterations"] = solve.passes;
    out["iteration_limit"] = static_cast<int>(problem.iterationLimit);
    out["roundoff_rms"] = single(roundoffRms(problem));
    const int objective = problem.objectiveEntry();
    out["objective"] = {{"reported", single(problem.activity[objective])},
                        {"double", doubled(answer.activity, objective)}};
    Json columns = Json::array();
    for (int j = 1; j <= problem.columnCount; ++j) {
        columns.push_back(entry(j, "reduced_cost", "reduced_cost_double"));
    }
    out["columns"] = std::move(columns);
    Json rows = Json::array();
    for (int p = problem.columnCount + 1; p <= problem.entryCount(); ++p) {
        rows.push_back(entry(p, "dual_activity", "dual_activity_double"));
    }
    out["rows"] = std::move(rows);
    Json warnings = Json::array();
    for (const AnswerWarning& warning : solve.warnings) {
        warnings.push_back({{"kind", warning.kind},
                            {"entry", warning.entry == 0 ? Json(nullptr) : Json(nameOf(problem, warning.entry))},
                            {"text", utf8(warning.text)}});
    }
    out["warnings"] = std::move(warnings);
    return out.dump(1) + "\n";
}

}  // namespace solver
