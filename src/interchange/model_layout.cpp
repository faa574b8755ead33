#include "interchange/model_layout.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "core/blanks.hpp"
#include "core/limits.hpp"
#include "core/number_text.hpp"

namespace interchange {

namespace {

using Kind = ModelVariable::Kind;

std::string number(double value) { return core::fileForm(static_cast<float>(value)); }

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
std::vector<std::string> alikeOnScreen(const core::Problem& problem)
{
    std::map<std::string, std::vector<std::string>> byShown;
    for (int p = 1; p <= problem.entryCount(); ++p) {
        const std::string name(core::withoutTrailingBlanks(problem.entryName[p]));
        if (name.size() > core::kNameFieldWidth) byShown[name.substr(0, core::kNameFieldWidth)].push_back(name);
    }
    std::vector<std::string> groups;
    for (int p = 1; p <= problem.entryCount(); ++p) {
        const std::string name(core::withoutTrailingBlanks(problem.entryName[p]));
        const auto found = byShown.find(name.substr(0, core::kNameFieldWidth));
        if (found == byShown.end()) continue;
        std::vector<std::string> names = found->second;
        if (name.size() <= core::kNameFieldWidth) names.insert(names.begin(), name);
        if (names.size() > 1) groups.push_back(listed(names));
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

}  // namespace

std::string standInName(const core::Problem& problem, const StandIn& standIn)
{
    return std::string(core::withoutTrailingBlanks(problem.entryName[standIn.entry])) +
           (standIn.maximum ? " max" : " min");
}

std::variant<ModelLayout, LayoutRefusal> layOut(const Model& model, const LayoutOptions& options,
                                                core::Problem& problem)
{
    const int n = static_cast<int>(model.variables.size());
    // The constraints and the objective row; a problem our export wrote
    // without any row has none.
    const bool objectiveRow = model.objectiveRow || !model.rows.empty();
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
    if (!(noLimit > largest.size) && (options.noLimit || hasInfiniteLimit(model))) {
        return LayoutRefusal{0, "the no-limit value " + number(noLimit) + " is not above the model's limit " +
                                    number(largest.size) + " (" + largest.whose +
                                    "): give a larger one with --no-limit"};
    }

    // Every member of the record has its start value written in: `new`
    // without value initialisation, which would zero all of it first.
    std::unique_ptr<core::Problem> laid(new core::Problem);
    core::Problem& p = *laid;
    p.columnCount = static_cast<std::int16_t>(n);
    p.rowCount = static_cast<std::int16_t>(m);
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
        if (v.kind != Kind::Continuous) layout.relaxed.push_back(v.name);
        p.entryName[j] = v.recordName.value_or(v.name);
        p.entryMinimum[j] = limit(lower, j, false);
        p.entryMaximum[j] = limit(upper, j, true);
    }
    for (int i = 1; i < m; ++i) {
        const ModelRow& r = model.rows[static_cast<std::size_t>(i - 1)];
        p.entryName[n + i] = r.recordName.value_or(r.name);
        p.entryMinimum[n + i] = limit(r.lower, n + i, false);
        p.entryMaximum[n + i] = limit(r.upper, n + i, true);
    }
    // A coefficient is its terms' sum, the first term as it stands: 0 + -0
    // would turn a negative zero our export's comments give into 0.
    std::vector<double> sums(static_cast<std::size_t>(n) * static_cast<std::size_t>(m), 0.0);
    std::vector<bool> summed(sums.size(), false);
    for (const ModelTerm& t : model.terms) {
        const std::size_t at =
            static_cast<std::size_t>(t.variable) * static_cast<std::size_t>(m) + static_cast<std::size_t>(t.row);
        sums[at] = summed[at] ? sums[at] + t.value : t.value;
        summed[at] = true;
    }
    const double sense = model.maximise ? -1 : 1;
    double least = 0;
    double greatest = 0;
    for (int j = 1; j <= n; ++j) {
        for (int i = 1; i < m; ++i) {
            p.coefficient[p.coefficientIndex(j, i)] =
                static_cast<float>(sums[static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(m) +
                                        static_cast<std::size_t>(i - 1)]);
        }
        if (!objectiveRow) continue;
        const float cost = static_cast<float>(sense * model.objective[static_cast<std::size_t>(j - 1)]);
        p.coefficient[p.coefficientIndex(j, m)] = cost;
        const double atMinimum = static_cast<double>(cost) * p.entryMinimum[j];
        const double atMaximum = static_cast<double>(cost) * p.entryMaximum[j];
        least += std::min(atMinimum, atMaximum);
        greatest += std::max(atMinimum, atMaximum);
    }
    const std::string objectiveName = model.objectiveName.empty() ? "obj" : model.objectiveName;
    if (objectiveRow) {
        p.entryName[n + m] = model.objectiveRecordName.value_or(objectiveName);
        if (model.objectiveLimits) {
            p.entryMinimum[n + m] = static_cast<float>(model.objectiveLimits->minimum);
            p.entryMaximum[n + m] = static_cast<float>(model.objectiveLimits->maximum);
        } else {
            p.entryMinimum[n + m] = static_cast<float>(least);
            p.entryMaximum[n + m] = std::max(static_cast<float>(greatest), p.entryMinimum[n + m]);
        }
    }
    p.textCell(1, 1) = model.title.substr(0, core::kFileTextLimit);
    p.setOrientation(core::Orientation::ColumnOrder);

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
    if (!layout.standIns.empty()) {
        std::vector<std::string> names;
        for (const StandIn& s : layout.standIns) names.push_back(standInName(p, s));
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
    for (const std::string& group : alikeOnScreen(p)) {
        said.push_back("names the screens show alike (by their first 8 characters): " + group);
    }

    problem = std::move(*laid);
    return layout;
}

}  // namespace interchange
