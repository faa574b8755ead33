#include "solver/conflict.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/blanks.hpp"
#include "solver/final_basis.hpp"
#include "solver/solve_command.hpp"
#include "support/example_problems.hpp"
#include "support/lp_fixtures.hpp"
#include "support/seeded_problems.hpp"
#ifdef ORVANTIS_HAVE_GLPK
#include "support/glpk_lp.hpp"
#endif

namespace {

using solver::Conflict;
using solver::Limit;
using support::makeLp;
constexpr Limit::Side kMin = Limit::Side::Minimum;
constexpr Limit::Side kMax = Limit::Side::Maximum;

struct Solved {
    core::Problem problem;
    solver::FinalLabels labels{};
};

// The shell's road: the engine, then the verdict judged again in double.
Solved solve(core::Problem problem)
{
    Solved out{std::move(problem), {}};
    support::seeded::Silent observer;
    const int passes = solver::runSimplex(out.problem, observer, &out.labels);
    solver::recordSolve(out.problem, passes, solver::answerInDouble(out.problem, out.labels));
    return out;
}

std::vector<bool> heldOf(const core::Problem& p, const std::vector<Limit>& limits)
{
    std::vector<bool> held(static_cast<std::size_t>(2 * (p.entryCount() - 1)), false);
    for (const Limit& limit : limits) held[static_cast<std::size_t>(solver::limitIndex(limit))] = true;
    return held;
}

std::string describe(const core::Problem& p, const std::vector<Limit>& limits)
{
    std::string text;
    for (const Limit& limit : limits) {
        text += std::string(core::withoutTrailingBlanks(p.entryName[limit.entry])) +
                (limit.side == kMin ? " min, " : " max, ");
    }
    return text;
}

// Whether `x` (the columns) meets every limit of `limits` but `skipped`, to
// the verdict's 0.001, the rows formed here in double precision.
bool meetsAllBut(const core::Problem& p, const std::vector<double>& x, const std::vector<Limit>& limits,
                 std::size_t skipped)
{
    const int n = p.columnCount;
    if (x.size() != static_cast<std::size_t>(n + 1)) return false;
    for (std::size_t k = 0; k < limits.size(); ++k) {
        if (k == skipped) continue;
        const int v = limits[k].entry;
        double value = 0;
        if (v <= n) {
            value = x[static_cast<std::size_t>(v)];
        } else {
            for (int j = 1; j <= n; ++j) value += p.coefficient[p.coefficientIndex(j, v - n)] * x[static_cast<std::size_t>(j)];
        }
        if (limits[k].side == kMin && value < p.entryMinimum[v] - 0.001) return false;
        if (limits[k].side == kMax && value > p.entryMaximum[v] + 0.001) return false;
    }
    return true;
}

#ifdef ORVANTIS_HAVE_GLPK
// GLPK's answer to whether the problem holding only `limits` (every other
// column and row free, the objective 0) has a point.
bool glpkFeasible(const core::Problem& p, const std::vector<Limit>& limits)
{
    peer::GlpkLp lp(p);
    glp_prob* g = lp.get();
    const int n = p.columnCount;
    const std::vector<bool> held = heldOf(p, limits);
    const auto bounds = [&](int v, auto set) {
        const bool low = held[static_cast<std::size_t>(solver::limitIndex({v, kMin}))];
        const bool high = held[static_cast<std::size_t>(solver::limitIndex({v, kMax}))];
        const int type = low && high ? (p.entryMinimum[v] == p.entryMaximum[v] ? GLP_FX : GLP_DB)
                         : low       ? GLP_LO
                         : high      ? GLP_UP
                                     : GLP_FR;
        set(type, p.entryMinimum[v], p.entryMaximum[v]);
    };
    for (int j = 1; j <= n; ++j) {
        glp_set_obj_coef(g, j, 0);
        bounds(j, [&](int type, double lo, double hi) { glp_set_col_bnds(g, j, type, lo, hi); });
    }
    for (int i = 1; i < p.rowCount; ++i) {
        bounds(n + i, [&](int type, double lo, double hi) { glp_set_row_bnds(g, i, type, lo, hi); });
    }
    glp_smcp parm;
    glp_init_smcp(&parm);
    parm.msg_lev = GLP_MSG_OFF;
    parm.presolve = GLP_OFF;
    glp_std_basis(g);
    EXPECT_EQ(glp_simplex(g, &parm), 0);
    const int status = glp_get_status(g);
    EXPECT_TRUE(status == GLP_OPT || status == GLP_NOFEAS) << status;
    return status == GLP_OPT;
}
#endif

// Everything a conflict claims, checked from outside: its certificate proves
// its limits cannot all hold, each limit's point meets the others, and GLPK
// agrees on both.
void expectConfirmed(const core::Problem& p, const Conflict& conflict)
{
    ASSERT_EQ(conflict.outcome, Conflict::Outcome::Found);
    ASSERT_FALSE(conflict.limits.empty());
    const std::vector<bool> held = heldOf(p, conflict.limits);
    EXPECT_EQ(solver::certifiedLimits(p, conflict.multipliers, held), conflict.limits);
    ASSERT_EQ(conflict.pointsWithout.size(), conflict.limits.size());
    for (std::size_t k = 0; k < conflict.limits.size(); ++k) {
        EXPECT_TRUE(meetsAllBut(p, conflict.pointsWithout[k], conflict.limits, k)) << "without limit " << k;
    }
#ifdef ORVANTIS_HAVE_GLPK
    EXPECT_FALSE(glpkFeasible(p, conflict.limits)) << "GLPK finds the conflict's limits can all hold";
    for (std::size_t k = 0; k < conflict.limits.size(); ++k) {
        std::vector<Limit> rest = conflict.limits;
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(k));
        EXPECT_TRUE(glpkFeasible(p, rest)) << "GLPK finds no point without limit " << k;
    }
#endif
}

struct Case {
    const char* name;
    core::Problem problem;
    std::vector<Limit> expected;
};

std::vector<Case> infeasibleCases()
{
    const float wide = 1e6f;
    return {
        // 4 NURSES + 2 AIDES >= 48 needs AIDES >= 24 - 2 NURSES; the budget
        // 20 NURSES + 12 AIDES <= 200 then needs NURSES >= 22, above 8.
        {"the example plan", support::exampleProblem("INFEAS.MAT"), {{1, kMax}, {3, kMax}, {4, kMin}}},
        // The row's minimum is beyond both columns' maximums; the other row
        // plays no part. The engine ends at its final bound check.
        {"a row no column reaches",
         makeLp({{"X", 0, 1}, {"Y", 0, 1}}, {{"R", 3, 100}, {"S", -10, 10}, {"OBJ", -wide, wide}},
                {{1, 1}, {1, -1}, {1, 1}}),
         {{1, kMax}, {2, kMax}, {3, kMin}}},
        // Two rows on the same sum: at least 5 and at most 4.
        {"two rows against each other",
         makeLp({{"X", 0, 10}, {"Y", 0, 10}}, {{"R1", 5, 100}, {"R2", -100, 4}, {"OBJ", -wide, wide}},
                {{1, 1}, {1, 1}, {1, -1}}),
         {{3, kMin}, {4, kMax}}},
        // A row without a coefficient cannot reach its minimum of 1.
        {"an empty row", makeLp({{"X", 0, 1}}, {{"R", 1, 10}, {"OBJ", -wide, wide}}, {{0}, {1}}), {{2, kMin}}},
        // X = Y = Z through two equality rows, X at least 2, Z at most 1: only
        // the maximum of each equality is needed.
        {"a chain of equalities",
         makeLp({{"X", 2, 10}, {"Y", -10, 10}, {"Z", -10, 1}},
                {{"E1", 0, 0}, {"E2", 0, 0}, {"OBJ", -wide, wide}}, {{1, -1, 0}, {0, 1, -1}, {1, 1, 1}}),
         {{1, kMin}, {3, kMax}, {4, kMax}, {5, kMax}}},
        // Infeasible by exactly the engine's 0.001.
        {"a miss of 0.001",
         makeLp({{"X", 0, 0}}, {{"R", -10, -0.001f}, {"OBJ", -wide, wide}}, {{-1}, {1}}),
         {{1, kMax}, {2, kMax}}},
    };
}

TEST(Conflict, EachHandMadeInfeasibleProblemGivesTheLimitsThatConflict)
{
    for (const Case& c : infeasibleCases()) {
        SCOPED_TRACE(c.name);
        const Solved s = solve(c.problem);
        ASSERT_EQ(s.problem.solutionStatus, core::SolutionStatus::Infeasible);
        const Conflict conflict = solver::findConflict(s.problem, s.labels);
        EXPECT_EQ(conflict.limits, c.expected) << describe(s.problem, conflict.limits);
        expectConfirmed(s.problem, conflict);
    }
}

// Columns with random limits and rows asking for narrow bands of activity
// that often no point of the box meets; the first 20 the engine finds
// infeasible, from a few columns to near the engine's capacity.
std::vector<core::Problem> generatedInfeasible()
{
    const int shapes[][2] = {{3, 3}, {5, 4}, {8, 6}, {12, 10}, {20, 14}, {40, 40}};
    std::vector<core::Problem> found;
    for (std::uint32_t seed = 1; found.size() < 20 && seed < 2000; ++seed) {
        support::seeded::Draws draw(seed);
        const auto step = [&](float low, float high) { return std::round(draw.uniform(low, high) * 2) / 2; };
        const int n = shapes[seed % 6][0];
        const int m = shapes[seed % 6][1] + 1;
        core::Problem p;
        p.columnCount = static_cast<std::int16_t>(n);
        p.rowCount = static_cast<std::int16_t>(m);
        std::vector<float> point(static_cast<std::size_t>(n + 1));
        for (int j = 1; j <= n; ++j) {
            p.entryName[j] = "X" + std::to_string(j);
            p.entryMinimum[j] = step(-5, 5);
            p.entryMaximum[j] = p.entryMinimum[j] + step(0, 10);
            point[static_cast<std::size_t>(j)] = draw.uniform(p.entryMinimum[j], p.entryMaximum[j]);
        }
        for (int i = 1; i <= m; ++i) {
            float activity = 0;
            for (int j = 1; j <= n; ++j) {
                const float a = draw.chance(0.6f) || i == m ? step(-5, 5) : 0;
                p.coefficient[p.coefficientIndex(j, i)] = a;
                activity += a * point[static_cast<std::size_t>(j)];
            }
            const int v = n + i;
            p.entryName[v] = i == m ? "COST" : "R" + std::to_string(i);
            const float middle = std::round(activity + draw.uniform(-4, 4) * static_cast<float>(n));
            const float half = i == m ? 1e6f : step(0, 3);
            p.entryMinimum[v] = middle - half;
            p.entryMaximum[v] = middle + half;
        }
        Solved s = solve(p);
        if (s.problem.solutionStatus == core::SolutionStatus::Infeasible) found.push_back(std::move(p));
    }
    return found;
}

TEST(Conflict, GeneratedInfeasibleProblemsGiveConflictsGlpkConfirms)
{
    const std::vector<core::Problem> problems = generatedInfeasible();
    ASSERT_EQ(problems.size(), 20u);
    for (std::size_t k = 0; k < problems.size(); ++k) {
        SCOPED_TRACE("generated problem " + std::to_string(k) + ", " +
                     std::to_string(problems[k].columnCount) + " columns");
        const Solved s = solve(problems[k]);
        expectConfirmed(s.problem, solver::findConflict(s.problem, s.labels));
    }
}

TEST(Conflict, AProblemTheEngineCouldNotSolveButIsFeasibleHasNoConflict)
{
    // The only candidate's ratio is a million: the engine ends infeasible,
    // yet X = 1 meets every limit.
    const Solved engineFails = solve(makeLp({{"X", 0, 5}}, {{"R", -10, -1}, {"OBJ", -1e7f, 1e7f}}, {{-1}, {1000000}}));
    ASSERT_EQ(engineFails.problem.solutionStatus, core::SolutionStatus::Infeasible);
    // A feasible problem at its optimum, handed over all the same.
    const Solved optimum = solve(support::twoConstraintCorner());
    ASSERT_EQ(optimum.problem.solutionStatus, core::SolutionStatus::Optimum);
    for (const Solved* s : {&engineFails, &optimum}) {
        const Conflict conflict = solver::findConflict(s->problem, s->labels);
        EXPECT_EQ(conflict.outcome, Conflict::Outcome::NotInfeasible);
        EXPECT_TRUE(conflict.limits.empty());
        EXPECT_GT(conflict.engineRuns, 0);
    }
}

TEST(Conflict, ACertificateHoldsOnlyWithEveryLimitItUsesAndAMissBeyondRounding)
{
    // R1 = X + Y in [5, 100], R2 = X + Y in [-100, R2max]: R1 - R2 = 0 always.
    const auto rows = [](float r2max) {
        return makeLp({{"X", 0, 10}, {"Y", 0, 10}}, {{"R1", 5, 100}, {"R2", -100, r2max}, {"OBJ", -1e6f, 1e6f}},
                      {{1, 1}, {1, 1}, {1, 1}});
    };
    const std::vector<Limit> both = {{3, kMin}, {4, kMax}};
    const std::vector<Limit> all = {{1, kMin}, {1, kMax}, {2, kMin}, {2, kMax}, {3, kMin}, {3, kMax},
                                    {4, kMin}, {4, kMax}};
    struct Row {
        const char* name;
        float r2max;
        std::vector<double> w;
        std::vector<Limit> held;
        std::vector<Limit> expected;
    };
    const Row table[] = {
        {"R1 - R2 with every limit", 4, {0, 1, -1, 0}, all, both},
        {"R2 - R1, the same proof", 4, {0, -1, 1, 0}, all, both},
        {"only the two limits it uses", 4, {0, 1, -1, 0}, both, both},
        {"without R1's minimum", 4, {0, 1, -1, 0}, {{4, kMax}}, {}},
        {"a miss of 0 is no proof", 5, {0, 1, -1, 0}, all, {}},
        {"a miss of 0.0001 is", 4.9999f, {0, 1, -1, 0}, all, both},
        {"R1 alone can hold", 4, {0, 1, 0, 0}, all, {}},
        {"the objective row constrains nothing", 4, {0, 1, -1, 1}, all, {}},
        {"no combination at all", 4, {0, 0, 0, 0}, all, {}},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        const core::Problem p = rows(row.r2max);
        EXPECT_EQ(solver::certifiedLimits(p, row.w, heldOf(p, row.held)), row.expected);
    }
}

}  // namespace
