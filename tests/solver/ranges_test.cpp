#include "solver/ranges.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "support/lp_fixtures.hpp"
#include "support/seeded_problems.hpp"
#ifdef ORVANTIS_HAVE_GLPK
#include "support/glpk_lp.hpp"
#endif

namespace {

using solver::RangeEnd;
using solver::Standing;

struct Solved {
    core::Problem problem;
    solver::FinalLabels labels{};
    solver::DoubleAnswer answer;
    solver::Ranges ranges;
};

Solved solve(core::Problem problem)
{
    Solved out{std::move(problem), {}, {}, {}};
    support::seeded::Silent observer;
    solver::runSimplex(out.problem, observer, &out.labels);
    out.answer = solver::answerInDouble(out.problem, out.labels);
    out.ranges = solver::rangesOf(out.problem, out.labels);
    return out;
}

double relative(double a, double b) { return std::fabs(a - b) / std::max(1.0, std::fabs(b)); }

// An end as a test writes it: open, or value, objective and limiting entry.
struct End {
    std::optional<double> value;
    double objective = 0;
    int entry = 0;
};
constexpr End kOpen{};

void expectEnd(const RangeEnd& got, const End& want, const char* side)
{
    SCOPED_TRACE(side);
    ASSERT_EQ(got.value.has_value(), want.value.has_value());
    if (!want.value) {
        EXPECT_EQ(got.entry, 0);
        return;
    }
    EXPECT_NEAR(*got.value, *want.value, 1e-6);
    EXPECT_NEAR(got.objective, want.objective, 1e-6);
    EXPECT_EQ(got.entry, want.entry);
}

// Minimise -x - y with R1 = x + 2y <= 4 and R2 = 3x + y <= 6: the optimum
// x = 1.6, y = 1.2 lies where the objective's slope is between the two
// rows'. Worked on paper: x's cost may go from -3 (the objective parallel to
// R2: R1 leaves its limit and enters) to -1/2 (parallel to R1: R2 enters);
// R1's maximum from 2 (y reaches 0) to 12 (x reaches 0), at the slope -0.4.
TEST(Ranges, TheWorkedCornerComesOutAsOnPaper)
{
    const Solved s = solve(support::twoConstraintCorner());
    ASSERT_FALSE(s.ranges.singular);
    const int x = 1, y = 2, r1 = 3, r2 = 4, objective = 5;
    struct Cost {
        int column;
        End down, up;
    };
    const Cost costs[] = {
        {x, {-3, -6.0, r1}, {-0.5, -2.0, r2}},
        {y, {-2, -4.0, r2}, {-1.0 / 3, -2.0, r1}},
    };
    for (const Cost& c : costs) {
        SCOPED_TRACE(c.column);
        const solver::EntryRanges& entry = s.ranges.entries[static_cast<std::size_t>(c.column)];
        ASSERT_TRUE(entry.cost);
        EXPECT_FALSE(entry.limit);  // basic: at no limit
        EXPECT_FALSE(entry.degenerate());
        EXPECT_EQ(entry.cost->cost, -1);
        expectEnd(entry.cost->down, c.down, "down");
        expectEnd(entry.cost->up, c.up, "up");
    }
    struct Limit {
        int entry;
        double limit;
        End down, up;
    };
    const Limit limits[] = {
        {r1, 4, {2, -2.0, y}, {12, -6.0, x}},
        {r2, 6, {2, -2.0, x}, {12, -4.0, y}},
    };
    for (const Limit& l : limits) {
        SCOPED_TRACE(l.entry);
        const solver::EntryRanges& entry = s.ranges.entries[static_cast<std::size_t>(l.entry)];
        EXPECT_FALSE(entry.cost);  // a row has no cost
        ASSERT_TRUE(entry.limit);
        EXPECT_EQ(entry.limit->which, Standing::AtMaximum);
        EXPECT_EQ(entry.limit->limit, l.limit);
        EXPECT_FALSE(entry.degenerate());
        expectEnd(entry.limit->down, l.down, "down");
        expectEnd(entry.limit->up, l.up, "up");
    }
    const solver::EntryRanges& objectiveRow = s.ranges.entries[static_cast<std::size_t>(objective)];
    EXPECT_FALSE(objectiveRow.cost);
    EXPECT_FALSE(objectiveRow.limit);
}

// Non-basic columns: the cost range is open on the side that keeps the
// column where it is (both sides for a fixed one), and ends where its own
// reduced cost reaches zero, the column entering; with no basic entry to
// stop it, its limit may move without end. A zero reduced cost, or a basic
// entry at a limit, ends a range at a step of zero: degenerate.
TEST(Ranges, NonBasicAndDegenerateEntries)
{
    struct Case {
        const char* name;
        core::Problem problem;
        int entry;
        Standing standing;
        End costDown, costUp;
        End limitDown, limitUp;
        bool degenerate;
    };
    const Case cases[] = {
        // Minimise -2x, 0 <= x <= 10: x at its maximum, rate -2.
        {"at its maximum", support::singleColumnAtItsMaximum(), 1, Standing::AtMaximum, kOpen,
         {0, 0, 1}, kOpen, kOpen, false},
        // Minimise x + y with x + y >= 2, y <= 10, x fixed at 1: y basic, x at its
        // limit (the engine's label says its maximum) with rate 0 (y makes up what x gives), between -8 and 2 (y at 10, at 0).
        {"fixed", support::makeLp({{"X", 1, 1}, {"Y", 0, 10}}, {{"R", 2, 100}, {"OBJ", -100, 100}},
                                  {{1, 1}, {1, 1}}),
         1, Standing::AtMaximum, kOpen, kOpen, {-8, 2, 0}, {2, 2, 0}, false},
        // Minimise x + 3y with x + y >= 4, x <= 10: x basic 4, y at 0 with rate 2.
        {"at its minimum", support::makeLp({{"X", 0, 10}, {"Y", 0, 10}}, {{"R", 4, 100}, {"OBJ", -100, 100}},
                                           {{1, 1}, {1, 3}}),
         2, Standing::AtMinimum, {1, 4, 2}, kOpen, {-6, -8, 0}, {4, 12, 0}, false},
        // Minimise x + y with x + y >= 4: y at 0 with rate 0.
        {"zero reduced cost", support::makeLp({{"X", 0, 10}, {"Y", 0, 10}}, {{"R", 4, 100}, {"OBJ", -100, 100}},
                                              {{1, 1}, {1, 1}}),
         2, Standing::AtMinimum, {1, 4, 2}, kOpen, {-6, 4, 0}, {4, 4, 0}, true},
        // Minimise -x with R1 = x <= 5 and R2 = x <= 5: one row at its limit, the
        // other basic at its limit too.
        {"basic at a limit", support::makeLp({{"X", 0, 10}}, {{"R1", -100, 5}, {"R2", -100, 5}, {"OBJ", -100, 100}},
                                             {{1}, {1}, {-1}}),
         0, Standing::AtMaximum, kOpen, kOpen, {0, 0, 0}, {5, -5, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Solved s = solve(c.problem);
        const int n = s.problem.columnCount;
        int entry = c.entry;
        if (entry == 0) {  // the one row at its limit, whichever the engine chose
            for (int k = n + 1; k < s.problem.objectiveEntry(); ++k) {
                if (s.answer.standing[static_cast<std::size_t>(k)] != Standing::Basic) entry = k;
            }
        }
        ASSERT_NE(entry, 0);
        const solver::EntryRanges& ranges = s.ranges.entries[static_cast<std::size_t>(entry)];
        ASSERT_TRUE(ranges.limit);
        EXPECT_EQ(ranges.limit->which, c.standing);
        EXPECT_EQ(ranges.degenerate(), c.degenerate);
        if (entry <= n) {
            ASSERT_TRUE(ranges.cost);
            expectEnd(ranges.cost->down, c.costDown, "cost down");
            expectEnd(ranges.cost->up, c.costUp, "cost up");
        }
        // The limiting basic entry is the only one there is, but for the row case.
        End limitDown = c.limitDown, limitUp = c.limitUp;
        for (End* end : {&limitDown, &limitUp}) {
            if (end->value && end->entry == 0) {
                const auto& got = end == &limitDown ? ranges.limit->down : ranges.limit->up;
                end->entry = got.entry;
                EXPECT_EQ(s.answer.standing[static_cast<std::size_t>(got.entry)], Standing::Basic);
            }
        }
        expectEnd(ranges.limit->down, limitDown, "limit down");
        expectEnd(ranges.limit->up, limitUp, "limit up");
    }
}

std::vector<support::seeded::Case> problems()
{
    std::vector<support::seeded::Case> cases = support::seeded::sizeClasses();
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        cases.push_back({"mixed 7x9 seed " + std::to_string(seed), support::seeded::mixed(7, 9, 0.6f, seed)});
    }
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        cases.push_back({"transport 3x4 seed " + std::to_string(seed), support::seeded::transportation(3, 4, seed)});
    }
    cases.push_back({"two-constraint corner", support::twoConstraintCorner()});
    return cases;
}

#ifdef ORVANTIS_HAVE_GLPK
// GLPK, handed the same problem and the same basis, ranges every cost and
// every limit at a limit as glpsol --ranges prints them (glp_analyze_coef,
// glp_analyze_bound), on every problem whose optimum is not degenerate: the
// same ends and the same limiting entries.
TEST(Ranges, MatchGlpksGivenTheSameBasis)
{
    int ends = 0;
    int problemsCompared = 0;
    for (const support::seeded::Case& c : problems()) {
        SCOPED_TRACE(c.name);
        const Solved s = solve(c.problem);
        ASSERT_FALSE(s.ranges.singular);
        // At a degenerate optimum the two may choose differently between
        // entries that tie: the re-solve below judges those.
        if (std::any_of(s.ranges.entries.begin(), s.ranges.entries.end(),
                        [](const solver::EntryRanges& e) { return e.degenerate(); })) {
            continue;
        }
        ++problemsCompared;
        const core::Problem& p = s.problem;
        const int n = p.columnCount;
        const int m = p.rowCount - 1;  // GLPK's rows: the constraint rows
        peer::GlpkLp glpk(p);
        glp_prob* lp = glpk.get();
        const auto status = [&](int entry) {
            const Standing standing = s.answer.standing[static_cast<std::size_t>(entry)];
            if (standing == Standing::Basic) return GLP_BS;
            if (p.entryMinimum[entry] == p.entryMaximum[entry]) return GLP_NS;
            return standing == Standing::AtMinimum ? GLP_NL : GLP_NU;
        };
        for (int j = 1; j <= n; ++j) glp_set_col_stat(lp, j, status(j));
        for (int i = 1; i <= m; ++i) glp_set_row_stat(lp, i, status(n + i));
        ASSERT_EQ(glp_warm_up(lp), 0);
        // GLPK numbers its rows 1 .. m, then its columns.
        const auto entryOf = [&](int k) { return k == 0 ? 0 : k <= m ? n + k : k - m; };
        const auto compare = [&](const RangeEnd& ours, double value, int by, const char* side) {
            SCOPED_TRACE(side);
            const bool open = value == -DBL_MAX || value == DBL_MAX;
            ASSERT_EQ(ours.value.has_value(), !open);
            if (open) return;
            EXPECT_LT(relative(*ours.value, value), 1e-6);
            EXPECT_EQ(ours.entry, entryOf(by));
            ++ends;
        };
        for (int k = 1; k <= n + m; ++k) {
            SCOPED_TRACE(k);
            const solver::EntryRanges& ranges = s.ranges.entries[static_cast<std::size_t>(k)];
            const int glpkIndex = k <= n ? m + k : k - n;
            if (k <= n && status(k) != GLP_NS) {
                double coef1, value1, coef2, value2;
                int var1 = glpkIndex, var2 = glpkIndex;
                if (status(k) == GLP_BS) {
                    glp_analyze_coef(lp, glpkIndex, &coef1, &var1, &value1, &coef2, &var2, &value2);
                } else {
                    // A non-basic column's range glpsol prints from its marginal,
                    // the column itself entering at the one end.
                    const double end = glp_get_obj_coef(lp, k) - glp_get_col_dual(lp, k);
                    coef1 = status(k) == GLP_NL ? end : -DBL_MAX;
                    coef2 = status(k) == GLP_NL ? DBL_MAX : end;
                }
                compare(ranges.cost->down, coef1, var1, "cost down");
                compare(ranges.cost->up, coef2, var2, "cost up");
            }
            if (status(k) != GLP_BS) {
                double value1, value2;
                int var1, var2;
                glp_analyze_bound(lp, glpkIndex, &value1, &var1, &value2, &var2);
                compare(ranges.limit->down, value1, var1, "limit down");
                compare(ranges.limit->up, value2, var2, "limit up");
            }
        }
    }
    EXPECT_GE(problemsCompared, 30);
    EXPECT_GT(ends, 500);
}

// Every range we print holds, degenerate or not: the problem solved again
// with the cost or the limit moved 99% of the way to either end has its
// optimum on the line the range predicts (the objective there, the basis
// unchanged). A limit moved past the entry's other limit takes that along.
TEST(Ranges, ASolveWithinEveryRangeStaysOnItsLine)
{
    int checked = 0;
    int degenerate = 0;
    for (const support::seeded::Case& c : problems()) {
        SCOPED_TRACE(c.name);
        const Solved s = solve(c.problem);
        const core::Problem& p = s.problem;
        const int n = p.columnCount;
        const double z = s.answer.activity[static_cast<std::size_t>(p.objectiveEntry())];
        const auto resolve = [&](const RangeEnd& end, double from, auto&& move) {
            if (!end.value) return;
            peer::GlpkLp glpk(p);
            move(glpk.get(), from + 0.99 * (*end.value - from));
            ASSERT_TRUE(glpk.solved(peer::Method::Dual));
            const double predicted = z + 0.99 * (end.objective - z);
            EXPECT_LT(std::fabs(glpk.objective() - predicted), 1e-6 * std::max({1.0, std::fabs(z), std::fabs(predicted)}))
                << "moved to " << from + 0.99 * (*end.value - from);
            ++checked;
            if (end.zeroStep) ++degenerate;
        };
        for (int k = 1; k < p.objectiveEntry(); ++k) {
            SCOPED_TRACE(k);
            const solver::EntryRanges& ranges = s.ranges.entries[static_cast<std::size_t>(k)];
            if (ranges.cost) {
                for (const RangeEnd* end : {&ranges.cost->down, &ranges.cost->up}) {
                    resolve(*end, ranges.cost->cost, [&](glp_prob* lp, double cost) { glp_set_obj_coef(lp, k, cost); });
                }
            }
            if (!ranges.limit) continue;
            const bool minimum = ranges.limit->which == Standing::AtMinimum;
            for (const RangeEnd* end : {&ranges.limit->down, &ranges.limit->up}) {
                resolve(*end, ranges.limit->limit, [&](glp_prob* lp, double limit) {
                    double low = p.entryMinimum[k], high = p.entryMaximum[k];
                    if (minimum) {
                        low = limit;
                        high = std::max(high, limit);
                    } else {
                        high = limit;
                        low = std::min(low, limit);
                    }
                    const int type = low == high ? GLP_FX : GLP_DB;
                    if (k <= n) {
                        glp_set_col_bnds(lp, k, type, low, high);
                    } else {
                        glp_set_row_bnds(lp, k - n, type, low, high);
                    }
                });
            }
        }
    }
    EXPECT_GT(checked, 1000);
    EXPECT_GT(degenerate, 10);  // the transportation problems' ties
}
#endif

}  // namespace
