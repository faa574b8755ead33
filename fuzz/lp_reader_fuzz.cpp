// Any bytes as an LP file: the reader refuses with a line of the file and a
// reason, or gives a model that holds together: every term's row and
// variable exist, each pair once and never zero (but for a negative zero
// our export's comments give), every row and variable
// named, row names apart, every value within the float range, and no lower
// limit of +infinity nor upper limit of -infinity.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "interchange/lp_reader.hpp"
#include "line_count.hpp"

namespace {

bool withinFloat(double value)
{
    return !std::isnan(value) && !interchange::isBeyondFloat(value);
}

bool limitsHold(double lower, double upper)
{
    return withinFloat(lower) && withinFloat(upper) && lower != interchange::kUnbounded &&
           upper != -interchange::kUnbounded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const interchange::ModelReading reading = interchange::readLp(text);
    if (const auto* refusal = std::get_if<interchange::ModelRefusal>(&reading)) {
        if (refusal->reason.empty() || refusal->line < 0 || static_cast<std::size_t>(refusal->line) > lineCount(text))
            __builtin_trap();
        return 0;
    }
    const interchange::Model& model = std::get<interchange::Model>(reading);
    if (model.objective.size() != model.variables.size() || model.objectiveName.empty()) __builtin_trap();
    if (!withinFloat(model.objectiveConstant) || std::isinf(model.objectiveConstant)) __builtin_trap();
    std::set<std::string> names;
    for (const interchange::ModelVariable& variable : model.variables) {
        if (variable.name.empty() || variable.name.size() > 255 || !names.insert(variable.name).second)
            __builtin_trap();
        if (!limitsHold(variable.lower, variable.upper)) __builtin_trap();
    }
    for (const double coefficient : model.objective) {
        if (!withinFloat(coefficient) || std::isinf(coefficient)) __builtin_trap();
    }
    names.clear();
    for (const interchange::ModelRow& row : model.rows) {
        if (row.name.empty() || !names.insert(row.name).second) __builtin_trap();
        if (!limitsHold(row.lower, row.upper)) __builtin_trap();
    }
    std::set<std::pair<int, int>> pairs;
    for (const interchange::ModelTerm& term : model.terms) {
        if (term.row < 0 || term.row >= static_cast<int>(model.rows.size())) __builtin_trap();
        if (term.variable < 0 || term.variable >= static_cast<int>(model.variables.size())) __builtin_trap();
        if ((term.value == 0 && !std::signbit(term.value)) || !withinFloat(term.value) || std::isinf(term.value)) __builtin_trap();
        if (!pairs.insert({term.row, term.variable}).second) __builtin_trap();
    }
    return 0;
}
