// Any bytes as an MPS file, in the form the first byte chooses: the reader
// refuses or reads, never touches memory outside what it holds, and a model
// it reads is whole: every term names a row and a variable it holds, one
// objective coefficient a variable, no finite value beyond the float range,
// every refusal a line of the file.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "interchange/mps_reader.hpp"
#include "line_count.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    const interchange::MpsForm forms[] = {interchange::MpsForm::Detect, interchange::MpsForm::Fixed,
                                          interchange::MpsForm::Free};
    const interchange::MpsForm form = forms[data[0] % 3];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const interchange::ModelReading reading = interchange::readMps(text, form);
    if (const auto* refusal = std::get_if<interchange::ModelRefusal>(&reading)) {
        if (refusal->line < 0 || static_cast<std::size_t>(refusal->line) > lineCount(text))
            __builtin_trap();
        if (refusal->reason.empty()) __builtin_trap();
        return 0;
    }
    const interchange::Model& model = std::get<interchange::Model>(reading);
    const int rows = static_cast<int>(model.rows.size());
    const int variables = static_cast<int>(model.variables.size());
    if (model.objective.size() != model.variables.size()) __builtin_trap();
    for (const interchange::ModelTerm& term : model.terms) {
        if (term.row < 0 || term.row >= rows || term.variable < 0 || term.variable >= variables) __builtin_trap();
        if (interchange::isBeyondFloat(term.value) || term.value != term.value) __builtin_trap();
    }
    for (const interchange::ModelVariable& variable : model.variables) {
        if (interchange::isBeyondFloat(variable.lower) || interchange::isBeyondFloat(variable.upper)) __builtin_trap();
    }
    for (const interchange::ModelRow& row : model.rows) {
        if (interchange::isBeyondFloat(row.lower) || interchange::isBeyondFloat(row.upper)) __builtin_trap();
    }
    if (interchange::isBeyondFloat(model.objectiveConstant)) __builtin_trap();
    return 0;
}
