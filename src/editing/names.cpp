#include "editing/names.hpp"

namespace editing {

namespace {

// A look-up that ignores case folds a to z and nothing else: the other codes
// of a name from a file stand for themselves.
char withLetterUpperCased(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (withLetterUpperCased(a[i]) != withLetterUpperCased(b[i])) return false;
    }
    return true;
}

bool followedByBlanks(std::string_view entryName, std::size_t length)
{
    return entryName.find_first_not_of(' ', length) == std::string_view::npos;
}

bool nameMatchesIgnoringCase(std::string_view typed, std::string_view entryName)
{
    return sameIgnoringCase(entryName.substr(0, typed.size()), typed) &&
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
