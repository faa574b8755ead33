#include "interchange/model_layout.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/blanks.hpp"
#include "core/limits.hpp"
#include "core/matrix_file.hpp"
#include "core/number_text.hpp"

namespace interchange {

namespace {

using Kind = ModelVariable::Kind;

std::string number(double value) { return core::fileForm(value); }

// "A, B, C" of at most `most` names, and how many more.
std::string listed(const std::vector<std::string>& names, std::size_t most = 20)
{
    std::string text;
    for (std::size_t i = 0; i < names.size() && i < most; ++i) {
        if (i > 0) text += ", ";
        text += names[i];
    }
    if (names.size() > most) text += " and " + std::to_string(names.size() - most) + " more";
    return text;
}

// The largest finite bound or limit of the model, and whose it is.
struct Largest {
    double size = 0;
    std::string whose;
};

Largest largestFiniteLimit(const Model& model)
{
    Largest largest;
    // The comparison takes equal sizes too, so that even a limit of 0 gets its owner named for the
    // refusal in layOut; among equals the last one looked at stays.
    const auto consider = [&](double value, const std::string& name, const char* side) {
        if (std::isfinite(value) && std::fabs(value) >= largest.size) {
            largest = {std::fabs(value), name + " " + side};
        }
    };
    for (const ModelVariable& v : model.variables) {
        consider(v.lower, v.name, "min");
        consider(v.upper, v.name, "max");
    }
    for (const ModelRow& r : model.rows) {
        consider(r.lower, r.name, "min");
        consider(r.upper, r.name, "max");
    }
    return largest;
}

// Names the screens, which show 8 characters, cannot tell apart.
std::vector<std::string> alikeOnScreen(const std::vector<std::string>& entryNames)
{
    // The first pass files only names longer than the field under their shown part, since names
    // that fit are shown whole and two different ones cannot look alike.
    std::map<std::string, std::vector<std::string>> byShown;
    for (const std::string& entryName : entryNames) {
        const std::string name(core::withoutTrailingBlanks(entryName));
        if (name.size() > core::kNameFieldWidth) byShown[name.substr(0, core::kNameFieldWidth)].push_back(name);
    }
    std::vector<std::string> groups;
    for (const std::string& entryName : entryNames) {
        const std::string name(core::withoutTrailingBlanks(entryName));
        const auto found = byShown.find(name.substr(0, core::kNameFieldWidth));
        if (found == byShown.end()) continue;
        std::vector<std::string> names = found->second;
        if (name.size() <= core::kNameFieldWidth) names.insert(names.begin(), name);
        if (names.size() > 1) groups.push_back(listed(names));
        // A group is dropped once handled, so that later names with the same start do not report
        // it again.
        byShown.erase(found);
    }
    return groups;
}

bool hasInfiniteLimit(const Model& model)
{
    const auto infinite = [](double lower, double upper) { return std::isinf(lower) || std::isinf(upper); };
    return std::any_of(model.variables.begin(), model.variables.end(),
                       [&](const ModelVariable& v) { return infinite(v.lower, v.upper); }) ||
           std::any_of(model.rows.begin(), model.rows.end(),
                       [&](const ModelRow& r) { return infinite(r.lower, r.upper); });
}

std::string standInNameOf(std::string_view entryName, const StandIn& standIn)
{
    return std::string(core::withoutTrailingBlanks(entryName)) + (standIn.maximum ? " max" : " min");
}

}  // namespace

// standIn.entry is numbered from 1, columns before rows, as layOut recorded it, so it fits only
// the problem that was laid out along with it.
std::string standInName(const core::Problem& problem, const StandIn& standIn)
{
    return standInNameOf(problem.entryName[standIn.entry], standIn);
}

std::variant<ModelLayout, LayoutRefusal> layOut(const Model& model, const LayoutOptions& options,
                                                core::Problem& problem)
{
    const int n = static_cast<int>(model.variables.size());
    // The constraints and the objective row; a problem our export wrote
    // without any row has none.
    const bool objectiveRow = model.objectiveRow || !model.rows.empty();
    // With 3 constraints m is 4 and row 4 is the objective; m is 0 only when there is no row at
    // all, and then the row loops below do not run.
    const int m = static_cast<int>(model.rows.size()) + (objectiveRow ? 1 : 0);

    std::vector<std::string> discrete;
    int firstDiscreteLine = 0;
    for (const ModelVariable& v : model.variables) {
        if (v.kind == Kind::Continuous) continue;
        if (discrete.empty()) firstDiscreteLine = v.line;
        discrete.push_back(v.name);
    }
    if (!discrete.empty() && !options.relax) {
        return LayoutRefusal{firstDiscreteLine, "integer variables are not supported (" + listed(discrete) +
                                                    "); --relax reads the linear relaxation"};
    }
    // Both size checks come before anything is allocated or narrowed to 16 bits, and this one
    // bounds n and m before the next multiplies them as int.
    if (n + m > core::kEntryCapacity) {
        return LayoutRefusal{0, "the model has " + std::to_string(n) + " variables and " +
                                    std::to_string(m - 1) + " constraints besides the objective: " +
                                    std::to_string(n + m) + " rows and columns, more than the " +
                                    std::to_string(core::kEntryCapacity) + " a problem holds"};
    }
    if (n * m > core::kCoefficientCapacity) {
        return LayoutRefusal{0, "the model needs " + std::to_string(n) + " x " + std::to_string(m) + " = " +
                                    std::to_string(n * m) + " coefficients, more than the " +
                                    std::to_string(core::kCoefficientCapacity) + " a problem holds"};
    }

    ModelLayout layout;
    layout.format = model.format;
    layout.maximise = model.maximise;
    layout.objectiveConstant = model.objectiveConstant;
    // Every infinite bound gets the stand-in, which must lie beyond the
    // rest: a value given that does not is refused; the default is raised to
    // the first power of ten above the model's largest limit, and stands
    // where it stops when no bound needs it.
    const Largest largest = largestFiniteLimit(model);
    layout.noLimit = options.noLimit.value_or(kDefaultNoLimit);
    bool raised = false;
    while (!options.noLimit && !(layout.noLimit > largest.size) && layout.noLimit < 1e37) {
        layout.noLimit *= 10;
        raised = true;
    }
    const double noLimit = layout.noLimit;
    // The default may stay too small when no limit is infinite, but a given value is checked
    // regardless. As largest.size is at least 0, a given zero, negative number or, through the
    // negated comparison, NaN is refused here as well.
    if (!(noLimit > largest.size) && (options.noLimit || hasInfiniteLimit(model))) {
        return LayoutRefusal{0, "the no-limit value " + number(noLimit) + " is not above the model's limit " +
                                    number(largest.size) + " (" + largest.whose +
                                    "): give a larger one with --no-limit"};
    }

    // The model is laid out in what a matrix file holds, apart from the
    // record: put in `problem` whole at the end, with no copy of the 50 KB
    // record made on the way.
    core::MatrixContents laid;
    laid.columnCount = static_cast<std::int16_t>(n);
    laid.rowCount = static_cast<std::int16_t>(m);
    laid.entryName.resize(static_cast<std::size_t>(n + m));
    laid.entryMinimum.resize(static_cast<std::size_t>(n + m));
    laid.entryMaximum.resize(static_cast<std::size_t>(n + m));
    laid.coefficient.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(m), 0.0f);
    // Entry k and coefficient (j, i), numbered from 1 as in the record.
    const auto name = [&](int k) -> std::string& { return laid.entryName[static_cast<std::size_t>(k - 1)]; };
    const auto minimum = [&](int k) -> float& { return laid.entryMinimum[static_cast<std::size_t>(k - 1)]; };
    const auto maximum = [&](int k) -> float& { return laid.entryMaximum[static_cast<std::size_t>(k - 1)]; };
    // The coefficients lie column after column, m to each: with m = 4, coefficient (2, 1) is at
    // index 4, right after the first column's objective entry.
    const auto coefficient = [&](int j, int i) -> float& {
        return laid.coefficient[static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(m) +
                                static_cast<std::size_t>(i - 1)];
    };
    // Records an infinite limit as it replaces it, so it must be called once per limit; the calls
    // run entry by entry, minimum before maximum, and the warning lists them in that order. The
    // sign comes from the side, not from the value.
    const auto limit = [&](double value, int entry, bool maximum) {
        if (std::isfinite(value)) return static_cast<float>(value);
        layout.standIns.push_back({entry, maximum});
        return static_cast<float>(maximum ? noLimit : -noLimit);
    };
    for (int j = 1; j <= n; ++j) {
        const ModelVariable& v = model.variables[static_cast<std::size_t>(j - 1)];
        double lower = v.lower;
        double upper = v.upper;
        if (v.kind == Kind::Binary) {
            lower = std::max(lower, 0.0);
            upper = std::min(upper, 1.0);
        } else if (v.kind == Kind::SemiContinuous) {
            lower = 0;  // the relaxation of 0 or [lower, upper]
        }
        // Such a variable gets this far only under options.relax, because layOut has refused it
        // otherwise.
        if (v.kind != Kind::Continuous) layout.relaxed.push_back(v.name);
        name(j) = v.recordName.value_or(v.name);
        minimum(j) = limit(lower, j, false);
        maximum(j) = limit(upper, j, true);
    }
    // Row i is constraint i and entry n + i; the loop stops short of m because the last row is the
    // objective, filled in further down.
    for (int i = 1; i < m; ++i) {
        const ModelRow& r = model.rows[static_cast<std::size_t>(i - 1)];
        name(n + i) = r.recordName.value_or(r.name);
        minimum(n + i) = limit(r.lower, n + i, false);
        maximum(n + i) = limit(r.upper, n + i, true);
    }
    // A coefficient is its terms' sum, the first term as it stands: 0 + -0
    // would turn a negative zero our export's comments give into 0.
    std::vector<double> sums(static_cast<std::size_t>(n) * static_cast<std::size_t>(m), 0.0);
    std::vector<bool> summed(sums.size(), false);
    for (const ModelTerm& t : model.terms) {
        // The indices count from 0 here, in the same column-by-column order as laid.coefficient.
        // The slots of the last row stay 0 and are not copied, as the objective is kept apart in
        // model.objective.
        const std::size_t at =
            static_cast<std::size_t>(t.variable) * static_cast<std::size_t>(m) + static_cast<std::size_t>(t.row);
        sums[at] = summed[at] ? sums[at] + t.value : t.value;
        summed[at] = true;
    }
    // Maximising is turned into minimising by negation: a cost of 3 is stored as -3.
    const double sense = model.maximise ? -1 : 1;
    double least = 0;
    double greatest = 0;
    for (int j = 1; j <= n; ++j) {
        for (int i = 1; i < m; ++i) {
            coefficient(j, i) =
                static_cast<float>(sums[static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(m) +
                                        static_cast<std::size_t>(i - 1)]);
        }
        // Without rows m is 0, and coefficient(j, m) would lie outside the array.
        if (!objectiveRow) continue;
        const float cost = static_cast<float>(sense * model.objective[static_cast<std::size_t>(j - 1)]);
        coefficient(j, m) = cost;
        const double atMinimum = static_cast<double>(cost) * minimum(j);
        const double atMaximum = static_cast<double>(cost) * maximum(j);
        least += std::min(atMinimum, atMaximum);
        greatest += std::max(atMinimum, atMaximum);
    }
    const std::string objectiveName = model.objectiveName.empty() ? "obj" : model.objectiveName;
    if (objectiveRow) {
        name(n + m) = model.objectiveRecordName.value_or(objectiveName);
        // Limits given back by an export's comments win over those computed from the columns.
        if (model.objectiveLimits) {
            minimum(n + m) = static_cast<float>(model.objectiveLimits->minimum);
            maximum(n + m) = static_cast<float>(model.objectiveLimits->maximum);
        } else {
            minimum(n + m) = static_cast<float>(least);
            maximum(n + m) = std::max(static_cast<float>(greatest), minimum(n + m));
        }
    }
    laid.textBlock[0] = model.title.substr(0, core::kFileTextLimit);  // sheet cell (1, 1)
    laid.spreadsheetOrientation = core::kFalse;                        // column order

    // What the user should hear, in the order it matters.
    std::vector<std::string>& said = layout.warnings;
    for (const std::string& note : model.notes) said.push_back(note);
    if (!layout.relaxed.empty()) {
        said.push_back("read as continuous (the linear relaxation): " + listed(layout.relaxed));
    }
    if (model.maximise) {
        said.push_back("the objective " + objectiveName +
                       " is maximised: the last row holds it negated, so the objective value the "
                       "solve gives is minus the maximum");
    }
    if (model.objectiveConstant != 0) {
        said.push_back("the objective's constant " + number(model.objectiveConstant) +
                       " is not held by the problem: add it to the objective value");
    }
    // Named from the laid out entries, so that a record's own name appears where there is one.
    // Unlike the other lists this one is not cut at 20, and a raised default is mentioned only
    // here, when something uses it.
    if (!layout.standIns.empty()) {
        std::vector<std::string> names;
        for (const StandIn& s : layout.standIns) names.push_back(standInNameOf(name(s.entry), s));
        said.push_back(number(noLimit) + " stands in for " + std::to_string(names.size()) +
                       " infinite limits" +
                       (raised ? " (raised from " + number(kDefaultNoLimit) + " above the limit " +
                                     number(largest.size) + " of " + largest.whose + ")"
                               : std::string()) +
                       ": " + listed(names, names.size()));
    }
    if (objectiveRow && !model.objectiveLimits) {
        said.push_back("the objective row " + objectiveName + " has the limits " + number(least) + " .. " +
                       number(greatest) +
                       ", the least and the greatest it can take over the columns' limits");
    }
    if (model.overPrecise > 0) {
        said.push_back(std::to_string(model.overPrecise) +
                       (model.overPrecise == 1 ? " value has" : " values have") +
                       " more digits than 32-bit floats hold; the largest change " +
                       number(model.largestChange) + " relative");
    }
    for (const std::string& group : alikeOnScreen(laid.entryName)) {
        said.push_back("names the screens show alike (by their first 8 characters): " + group);
    }

    // Stored last, after every refusal has returned, so that a refused model leaves the caller's
    // problem as it was.
    laid.storeIn(problem);
    return layout;
}

}  // namespace interchange
