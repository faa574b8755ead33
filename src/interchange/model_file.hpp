#pragma once

#include <optional>
#include <string_view>
#include <variant>

#include "core/problem.hpp"
#include "interchange/model_layout.hpp"

namespace interchange {

// The model files read: CPLEX LP, and MPS in its fixed or free form (or
// either, told apart by the file itself).
enum class ModelFormat { Lp, Mps, FixedMps, FreeMps };

// A name ending in .lp or .mps (any case) is a model file of that format.
std::optional<ModelFormat> modelFormatOfName(std::string_view name);

// Reads a model file and lays it out in `problem`, which it changes only on
// success; a refusal has the file's line where there is one.
std::variant<ModelLayout, LayoutRefusal> readModel(std::string_view bytes, ModelFormat format,
                                                   const LayoutOptions& options, core::Problem& problem);

}  // namespace interchange
