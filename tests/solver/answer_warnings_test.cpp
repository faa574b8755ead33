/*
 * Plants infinities and NaNs in a small problem that is never solved, then checks how
 * solver::notFiniteValues counts them and which one it names first. Each case builds its own
 * problem, so no planted value reaches the next.
 */
#include "solver/answer_warnings.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include "support/lp_fixtures.hpp"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

// The first value that is not finite is found in entry order, an entry's
// activity before its rate, and every one of them is counted.
TEST(NotFiniteValues, TheFirstInEntryOrderActivityBeforeRateAndTheCount)
{
    struct Value {
        int entry;
        bool rate;
        float value;
    };
    const struct {
        const char* what;
        std::vector<Value> values;
        // With nothing to find, the entry is 0, which no column or row has, since entries count
        // from 1.
        solver::NotFiniteValues want;
    } cases[] = {
        {"none", {}, {0, 0, false, false}},
        {"an infinite activity", {{2, false, -kInf}}, {1, 2, false, false}},
        {"a rate that is not a number", {{3, true, kNan}}, {1, 3, true, true}},
        {"activity before the same entry's rate", {{2, true, kNan}, {2, false, kInf}}, {2, 2, false, false}},
        {"an earlier entry's rate before a later activity", {{4, false, kNan}, {1, true, kInf}}, {2, 1, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        core::Problem problem = support::makeLp({{"X", 0, 10}, {"Y", 0, 10}},
                                                {{"R1", 0, 4}, {"OBJ", -100, 100}}, {{1, 2}, {-1, -1}});
        // Entries 1 and 2 are the columns, 3 and 4 the rows, R1 then OBJ. Planting order must not
        // matter: one case writes entry 2's NaN rate before its infinite activity, yet expects the
        // activity, so isNan is false.
        for (const Value& v : c.values) (v.rate ? problem.reducedCost : problem.activity)[v.entry] = v.value;
        const solver::NotFiniteValues found = solver::notFiniteValues(problem);
        EXPECT_EQ(found.count, c.want.count);
        EXPECT_EQ(found.entry, c.want.entry);
        EXPECT_EQ(found.isRate, c.want.isRate);
        EXPECT_EQ(found.isNan, c.want.isNan);
    }
}

}  // namespace
