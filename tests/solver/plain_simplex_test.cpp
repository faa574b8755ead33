#include "solver/plain_simplex.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/lp_fixtures.hpp"
#include "support/seeded_problems.hpp"

// What the plain engine tells its steps observer, which the differential
// tests' tallies and the pivot census read: each step once, in turn, and the
// pivot row as the pivot finds it, after the flips.
namespace {

using support::makeLp;

class StepLog : public solver::PlainSteps {
public:
    void rowRepaired(int row) override { events.push_back("repair " + std::to_string(row)); }
    void columnFlipped(int column) override { events.push_back("flip " + std::to_string(column)); }
    void pivoting(const solver::PlainTableau& t, int row, int column) override
    {
        std::string event = "pivot " + std::to_string(row) + " " + std::to_string(column) + ":";
        char value[32];
        for (int k = 1; k <= t.n(); ++k) {
            std::snprintf(value, sizeof value, " %g", static_cast<double>(t.a(row, k)));
            event += value;
        }
        std::snprintf(value, sizeof value, " | %g", static_cast<double>(t.b(row)));
        events.push_back(event + value);
    }

    std::vector<std::string> events;
};

TEST(PlainSimplexSteps, EachStepIsToldInTurnWithThePivotRowAfterTheFlips)
{
    const float wide = 1000.0f;
    struct Case {
        const char* name;
        core::Problem problem;
        int passes;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        // Row 1 starts at 1000 in a range of 997: complemented to -3, it
        // leaves, and x enters on its entry of -1.
        {"repaired row leaves", support::rowRepairedThenLeaves(), 2, {"repair 1", "pivot 1 1: -1 | -3"}},
        // -x - y <= -3 with x in [0, 1]: x, the better ratio, would overshoot
        // its range and flips (taking 1 of the 3), then y enters.
        {"flip before the pivot",
         makeLp({{"X", 0, 1}, {"Y", 0, 5}}, {{"R", -10, -3}, {"OBJ", -wide, wide}}, {{-1, -1}, {1, 2}}), 2,
         {"flip 1", "pivot 1 2: 1 -1 | -2"}},
        {"feasible start", makeLp({{"X", 0, 5}}, {{"R", -10, 10}, {"OBJ", -wide, wide}}, {{1}, {1}}), 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::Problem problem = c.problem;
        support::seeded::Silent observer;
        StepLog log;
        EXPECT_EQ(solver::runPlainSimplex(problem, observer, nullptr, &log), c.passes);
        EXPECT_EQ(log.events, c.events);
    }
}

}  // namespace
