/*
 * Searches a range of entries for a typed name in two full passes, so an exact match further on
 * beats an earlier one that differs only in case.
 */
#include "editing/names.hpp"

#include "platform/ascii_case.hpp"

namespace editing {

namespace {

// A length past the end of the entry name also gives true, so callers must compare the prefix too:
// typed "X12" against "X1" fails there, because substr yields just "X1".
bool followedByBlanks(std::string_view entryName, std::size_t length)
{
    return entryName.find_first_not_of(' ', length) == std::string_view::npos;
}

bool nameMatchesIgnoringCase(std::string_view typed, std::string_view entryName)
{
    return platform::sameIgnoringAsciiCase(entryName.substr(0, typed.size()), typed) &&
           followedByBlanks(entryName, typed.size());
}

}  // namespace

bool nameMatches(std::string_view typed, std::string_view entryName)
{
    return entryName.substr(0, typed.size()) == typed && followedByBlanks(entryName, typed.size());
}

std::optional<int> lookUpName(const core::Problem& problem, std::string_view typed, int first,
                              int last)
{
    for (int entry = first; entry <= last; ++entry) {
        if (nameMatches(typed, problem.entryName[entry])) return entry;
    }
    // Names from files and sheets may be in lower case, which a typed name
    // (always upper-cased) can never equal.
    for (int entry = first; entry <= last; ++entry) {
        if (nameMatchesIgnoringCase(typed, problem.entryName[entry])) return entry;
    }
    return std::nullopt;
}

}  // namespace editing
