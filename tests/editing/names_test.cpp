#include "editing/names.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/names.hpp"
#include "support/lp_fixtures.hpp"

namespace {

TEST(EditingNames, UpperCasingLowersEachCodeAbove96Once)
{
    const struct {
        std::string typed;
        std::string upperCased;
    } cases[] = {
        {"", ""},
        {"profit", "PROFIT"},
        {"Row 1a", "ROW 1A"},
        {"`@Z", "`@Z"},            // 96 and below stay
        {"{|}~\x7f", "[\\]^_"},    // 123..127
        {"\x82", "b"},             // 130 is lowered once only, to a small b
        {"\xff\xc1", "\xdf\xa1"},  // and so is the top of the code page
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::upperCasedOnce(c.typed), c.upperCased) << c.typed;
    }
}

TEST(EditingNames, AnEntryNameMatchesTheTypedNameFollowedByBlanks)
{
    const struct {
        std::string typed;
        std::string entryName;
        bool matches;
    } cases[] = {
        {"X1", "X1", true},    {"X1", "X1      ", true}, {"PROFIT", "PROFIT  ", true},
        {"A B", "A B ", true}, {"X1", "X12", false},     {"X12", "X1", false},
        {"X1", " X1", false},  // no blanks are removed from the front
        {"X1 ", "X1", false},  // the typed name is never longer than the entry name
        {"x1", "X1", false},   // exact: upper-casing is the caller's step
        {"X1", "X1 A", false}, {"", "", true},           {"", "   ", true},
        {"", "X", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(editing::nameMatches(c.typed, c.entryName), c.matches)
            << '"' << c.typed << "\" against \"" << c.entryName << '"';
    }
}

TEST(EditingNames, LookupFindsTheFirstMatchInTheRange)
{
    // Entries 1..2 are the columns X1, X2; entries 3..5 the rows R1, "R1  ", OBJ.
    const core::Problem problem =
        support::makeLp({{"X1", 0, 1}, {"X2", 0, 1}}, {{"R1", 0, 1}, {"R1  ", 0, 1}, {"OBJ", 0, 1}},
                        {{1, 1}, {1, 1}, {1, 1}});
    const struct {
        std::string typed;
        int first;
        int last;
        std::optional<int> entry;
    } cases[] = {
        {"R1", 3, 5, 3},  // the lower of two alike names
        {"R1", 4, 5, 4},  // counted from the first entry of the range
        {"OBJ", 3, 5, 5},
        {"X2", 1, 2, 2},
        {"X1", 3, 5, std::nullopt},  // a column is not a row
        {"R1", 1, 2, std::nullopt},
        {"R", 3, 5, std::nullopt},
        {"R1", 3, 2, std::nullopt},  // no rows at all
    };
    for (const auto& c : cases) {
        EXPECT_EQ(editing::lookUpName(problem, c.typed, c.first, c.last), c.entry)
            << c.typed << " in " << c.first << ".." << c.last;
    }
}

TEST(EditingNames, LookupFallsBackToTheFirstNameThatDiffersOnlyInCase)
{
    // Rows cap1, Cap2, CAP2, "r 3", OBJ after the column x1.
    const core::Problem problem = support::makeLp(
        {{"x1", 0, 1}},
        {{"cap1", 0, 1}, {"Cap2", 0, 1}, {"CAP2", 0, 1}, {"r 3  ", 0, 1}, {"OBJ", 0, 1}},
        {{1}, {1}, {1}, {1}, {1}});
    const struct {
        std::string typed;
        std::optional<int> entry;
    } cases[] = {
        {"CAP1", 2},
        {"CAP2", 4},  // an exact match wins over an earlier caseless one
        {"R 3", 5},
        {"X1", std::nullopt},  // a column is not a row
        {"CAP", std::nullopt},
        {"CAP1 X", std::nullopt},
        {"[AP1", std::nullopt},  // only letters have a case
    };
    for (const auto& c : cases) {
        EXPECT_EQ(editing::lookUpName(problem, c.typed, 2, 6), c.entry) << c.typed;
    }
}

}  // namespace
