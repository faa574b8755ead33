#include "editing/names.hpp"

#include "core/names.hpp"

namespace editing {

std::string upperCasedName(std::string_view typed)
{
    return core::upperCasedOnce(typed);
}

bool nameMatches(std::string_view typed, std::string_view entryName)
{
    return entryName.substr(0, typed.size()) == typed &&
           entryName.find_first_not_of(' ', typed.size()) == std::string_view::npos;
}

std::optional<int> lookUpName(const core::Problem& problem, std::string_view typed, int first,
                              int last)
{
    for (int entry = first; entry <= last; ++entry) {
        if (nameMatches(typed, problem.entryName[entry])) return entry;
    }
    return std::nullopt;
}

}  // namespace editing
