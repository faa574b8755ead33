#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/problem.hpp"

namespace editing {

// Whether a typed name names an entry: the entry name is the typed name
// followed by nothing but blanks. Nothing is trimmed from the entry name, so
// a typed X1 names "X1" and "X1      " but not "X12", and an empty typed
// name names only an all-blank entry name.
bool nameMatches(std::string_view typed, std::string_view entryName);

// The first entry from `first` up to `last` that the typed name names, or
// nothing (always nothing when last < first). Entry names may repeat; the
// lowest index wins. When no entry matches exactly, the first entry whose name
// matches without regard to the case of its letters is taken.
std::optional<int> lookUpName(const core::Problem& problem, std::string_view typed, int first,
                              int last);

}  // namespace editing
