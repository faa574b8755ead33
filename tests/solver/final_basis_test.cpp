#include "solver/final_basis.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/lp_fixtures.hpp"
#include "support/seeded_problems.hpp"
#ifdef ORVANTIS_HAVE_GLPK
#include "support/glpk_lp.hpp"
#endif

namespace {

using solver::Standing;

struct Solved {
    core::Problem problem;
    solver::FinalLabels labels{};
    solver::DoubleAnswer answer;
};

Solved solve(core::Problem problem)
{
    Solved out{std::move(problem), {}, {}};
    support::seeded::Silent observer;
    solver::runSimplex(out.problem, observer, &out.labels);
    out.answer = solver::answerInDouble(out.problem, out.labels);
    return out;
}

double relative(double a, double b) { return std::fabs(a - b) / std::max(1.0, std::fabs(b)); }

std::vector<support::seeded::Case> problems()
{
    std::vector<support::seeded::Case> cases = support::seeded::sizeClasses();
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        cases.push_back({"mixed 7x9 seed " + std::to_string(seed),
                         support::seeded::mixed(7, 9, 0.6f, seed)});
    }
    cases.push_back({"one column at its maximum", support::singleColumnAtItsMaximum()});
    cases.push_back({"row repaired then leaves", support::rowRepairedThenLeaves()});
    cases.push_back({"two-constraint corner", support::twoConstraintCorner()});
    return cases;
}

// The examples worked by hand: which entries are basic, where the others
// stand, and the answer with the report's signs.
TEST(FinalBasis, TheWorkedExamplesComeOutAsTheReportGivesThem)
{
    const Solved atMaximum = solve(support::singleColumnAtItsMaximum());
    EXPECT_FALSE(atMaximum.answer.singular);
    EXPECT_EQ(atMaximum.answer.standing[1], Standing::AtMaximum);
    EXPECT_EQ(atMaximum.answer.standing[2], Standing::Basic);
    EXPECT_DOUBLE_EQ(atMaximum.answer.activity[1], 10);
    EXPECT_DOUBLE_EQ(atMaximum.answer.reducedCost[1], 2);
    EXPECT_DOUBLE_EQ(atMaximum.answer.activity[2], -20);

    const Solved repaired = solve(support::rowRepairedThenLeaves());
    EXPECT_EQ(repaired.answer.standing[1], Standing::Basic);
    EXPECT_EQ(repaired.answer.standing[2], Standing::AtMinimum);
    EXPECT_DOUBLE_EQ(repaired.answer.activity[1], 3);
    EXPECT_DOUBLE_EQ(repaired.answer.activity[2], 3);
    EXPECT_DOUBLE_EQ(repaired.answer.reducedCost[2], 1);
    EXPECT_DOUBLE_EQ(repaired.answer.activity[3], 3);
}

// The double answer is the engine's own, to its single precision: the same
// basis, read the same way.
TEST(FinalBasis, AgreesWithTheEnginesSinglePrecisionAnswer)
{
    for (const support::seeded::Case& c : problems()) {
        SCOPED_TRACE(c.name);
        const Solved s = solve(c.problem);
        ASSERT_FALSE(s.answer.singular);
        for (int entry = 1; entry <= s.problem.entryCount(); ++entry) {
            SCOPED_TRACE(entry);
            // A row's activity is formed beside its maximum, so it is as
            // coarse as the float resolution of its limits.
            const double scale = std::max({1.0, static_cast<double>(std::fabs(s.problem.entryMinimum[entry])),
                                           static_cast<double>(std::fabs(s.problem.entryMaximum[entry]))});
            EXPECT_LT(std::fabs(s.answer.activity[entry] - s.problem.activity[entry]),
                      std::max(1e-3 * std::fabs(s.answer.activity[entry]), 1e-5 * scale));
            EXPECT_LT(relative(s.answer.reducedCost[entry], s.problem.reducedCost[entry]), 1e-3);
            if (s.answer.standing[entry] == Standing::Basic) {
                EXPECT_EQ(s.answer.reducedCost[entry], 0);
            }
        }
    }
}

// Solves with the basis and its transpose are what they say: B z = b and
// B'w = c, checked by multiplying out.
TEST(FinalBasis, SolvesWithTheBasisAndItsTranspose)
{
    const Solved s = solve(support::seeded::mixed(12, 15, 0.7f, 77));
    const core::Problem& p = s.problem;
    const int n = p.columnCount;
    const int m = p.rowCount;
    const solver::FinalBasis basis(p, s.labels);
    ASSERT_FALSE(basis.singular());
    // The column of entry k in [-A | I], at row i.
    const auto column = [&](int k, int i) -> double {
        if (k <= n) return -static_cast<double>(p.coefficient[p.coefficientIndex(k, i)]);
        return k - n == i ? 1.0 : 0.0;
    };
    std::vector<double> b(static_cast<std::size_t>(m + 1));
    for (int i = 1; i <= m; ++i) b[static_cast<std::size_t>(i)] = 0.5 * i - 3;
    const std::vector<double> z = basis.solve(b);
    for (int i = 1; i <= m; ++i) {
        double sum = 0;
        for (int k = 1; k <= n + m; ++k) {
            if (basis.standing(k) != Standing::Basic) {
                EXPECT_EQ(z[static_cast<std::size_t>(k)], 0);
                continue;
            }
            sum += column(k, i) * z[static_cast<std::size_t>(k)];
        }
        EXPECT_NEAR(sum, b[static_cast<std::size_t>(i)], 1e-9);
    }
    std::vector<double> c(static_cast<std::size_t>(n + m + 1));
    for (int k = 1; k <= n + m; ++k) c[static_cast<std::size_t>(k)] = std::sin(k);
    const std::vector<double> w = basis.solveTransposed(c);
    for (int k = 1; k <= n + m; ++k) {
        if (basis.standing(k) != Standing::Basic) continue;
        double sum = 0;
        for (int i = 1; i <= m; ++i) sum += column(k, i) * w[static_cast<std::size_t>(i)];
        EXPECT_NEAR(sum, c[static_cast<std::size_t>(k)], 1e-9);
    }
}

TEST(FinalBasis, ABasisSingularInDoublePrecisionIsSaidSo)
{
    // Two equal columns, both basic in rows at their limits: B is singular.
    core::Problem p = support::makeLp({{"X", 0, 10}, {"Y", 0, 10}},
                                      {{"R1", 2, 2}, {"R2", 2, 2}, {"OBJ", -100, 100}},
                                      {{1, 1}, {1, 1}, {1, 1}});
    solver::FinalLabels labels{};
    labels[1] = 3;  // R1 and R2 at their maximums
    labels[2] = 4;
    labels[3] = 1;  // X and Y basic
    labels[4] = 2;
    labels[5] = 5;
    EXPECT_TRUE(solver::answerInDouble(p, labels).singular);
    labels[4] = 4;  // Y at its minimum in R2's place
    labels[2] = 2;
    EXPECT_FALSE(solver::answerInDouble(p, labels).singular);
}

#ifdef ORVANTIS_HAVE_GLPK
// GLPK, handed the same problem and the same basis, computes the same
// answer in its own double precision.
TEST(FinalBasis, MatchesGlpkGivenTheSameBasis)
{
    int compared = 0;
    for (const support::seeded::Case& c : problems()) {
        SCOPED_TRACE(c.name);
        const Solved s = solve(c.problem);
        const core::Problem& p = s.problem;
        const int n = p.columnCount;
        const int m = p.rowCount;
        peer::GlpkLp glpk(p);
        glp_prob* lp = glpk.get();
        const auto status = [&](int entry) {
            if (p.entryMinimum[entry] == p.entryMaximum[entry] &&
                s.answer.standing[entry] != Standing::Basic) {
                return GLP_NS;
            }
            switch (s.answer.standing[entry]) {
                case Standing::Basic:
                    return GLP_BS;
                case Standing::AtMinimum:
                    return GLP_NL;
                default:
                    return GLP_NU;
            }
        };
        ASSERT_EQ(s.answer.standing[n + m], Standing::Basic);  // the objective row never leaves
        for (int j = 1; j <= n; ++j) glp_set_col_stat(lp, j, status(j));
        for (int i = 1; i < m; ++i) glp_set_row_stat(lp, i, status(n + i));
        ASSERT_EQ(glp_warm_up(lp), 0);
        for (int j = 1; j <= n; ++j) {
            EXPECT_LT(relative(s.answer.activity[j], glp_get_col_prim(lp, j)), 1e-9) << "column " << j;
            EXPECT_LT(relative(s.answer.reducedCost[j], -glp_get_col_dual(lp, j)), 1e-9) << "column " << j;
        }
        for (int i = 1; i < m; ++i) {
            EXPECT_LT(relative(s.answer.activity[n + i], glp_get_row_prim(lp, i)), 1e-9) << "row " << i;
            EXPECT_LT(relative(s.answer.reducedCost[n + i], glp_get_row_dual(lp, i)), 1e-9) << "row " << i;
        }
        EXPECT_LT(relative(s.answer.activity[n + m], glp_get_obj_val(lp)), 1e-9);
        ++compared;
    }
    EXPECT_GE(compared, 40);
}
#endif

}  // namespace
