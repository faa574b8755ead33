/*
 * Checks in one table that each function strips blanks from its own end of a text, leaving inner
 * blanks and tabs alone.
 */
#include "core/blanks.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Blanks, OnlyTheBlanksAtOneEndGo)
{
    const struct {
        std::string text;
        std::string withoutLeading;
        std::string withoutTrailing;
    } cases[] = {
        {"", "", ""},
        {"   ", "", ""},
        {"X1", "X1", "X1"},
        {"  A B  ", "A B  ", "  A B"},
        {" \tA\t ", "\tA\t ", " \tA\t"},  // only blanks, not tabs
        {"A", "A", "A"},
    };
    for (const auto& c : cases) {
        // A text of nothing but blanks comes back empty from both.
        EXPECT_EQ(core::withoutLeadingBlanks(c.text), c.withoutLeading) << '"' << c.text << '"';
        EXPECT_EQ(core::withoutTrailingBlanks(c.text), c.withoutTrailing) << '"' << c.text << '"';
    }
}

}  // namespace
