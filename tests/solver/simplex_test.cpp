#include "solver/simplex.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "support/lp_fixtures.hpp"

namespace {

using support::makeLp;

class RecordingObserver : public solver::SolveObserver {
public:
    explicit RecordingObserver(std::deque<bool> answers = {}) : answers_(std::move(answers)) {}
    void showIteration(int counter) override { shown.push_back(counter); }
    bool doubleLimit() override
    {
        ++questions;
        if (answers_.empty()) return true;
        const bool answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    std::vector<int> shown;
    int questions = 0;

private:
    std::deque<bool> answers_;
};

struct Solved {
    core::Problem problem;
    int passes;
    RecordingObserver observer;
};

// Solves as the solve command does: the engine, then the problem as entered
// restored around the results, and the final bound check.
Solved solve(core::Problem problem, std::deque<bool> answers = {})
{
    Solved out{problem, 0, RecordingObserver(std::move(answers))};
    out.passes = solver::runSimplex(out.problem, out.observer);
    out.problem.coefficient = problem.coefficient;
    if (!solver::withinBounds(out.problem)) out.problem.solutionStatus = core::SolutionStatus::Infeasible;
    return out;
}

TEST(Simplex, ColumnWithNegativeObjectiveStartsAtItsMaximumAndNeedsNoPivot)
{
    const Solved s = solve(support::singleColumnAtItsMaximum());
    EXPECT_EQ(s.passes, 1);
    EXPECT_EQ(s.observer.shown, std::vector<int>{1});
    EXPECT_EQ(s.problem.activity[1], 10.0f);
    EXPECT_EQ(s.problem.reducedCost[1], 2.0f);
    EXPECT_EQ(s.problem.activity[2], -20.0f);
    EXPECT_EQ(s.problem.solutionStatus, core::SolutionStatus::Optimum);
    EXPECT_EQ(s.problem.iterationLimit, 2);  // defaulted to twice the column count
    EXPECT_EQ(solver::roundoffRms(s.problem), 0.0f);
}

TEST(Simplex, RowBeyondItsRangeIsRepairedAndLeavesInTheFirstPass)
{
    const Solved s = solve(support::rowRepairedThenLeaves());
    EXPECT_EQ(s.passes, 2);
    EXPECT_EQ(s.problem.activity[1], 3.0f);
    EXPECT_EQ(s.problem.reducedCost[1], 0.0f);
    EXPECT_EQ(s.problem.activity[2], 3.0f);
    EXPECT_EQ(s.problem.reducedCost[2], 1.0f);
    EXPECT_EQ(s.problem.activity[3], 3.0f);
    EXPECT_EQ(s.problem.solutionStatus, core::SolutionStatus::Optimum);
    EXPECT_EQ(solver::roundoffRms(s.problem), 0.0f);
}

// Small LPs whose optimum was worked out by hand. Row activities are taken
// from the row maximum in single precision, hence the tolerance.
struct KnownOptimum {
    const char* name;
    core::Problem problem;
    std::vector<float> activity;     // every entry, columns then rows
    std::vector<float> reducedCost;  // every entry
};

TEST(Simplex, SolvesSmallProblemsToTheirKnownOptimum)
{
    const KnownOptimum cases[] = {
        {"two constraints meet at the optimum",
         support::twoConstraintCorner(),
         {1.6f, 1.2f, 4, 6, -2.8f},
         {0, 0, -0.4f, -0.2f, 0}},
        {"covering rows",
         makeLp({{"X", 0, 100}, {"Y", 0, 100}},
                {{"R1", 4, 100}, {"R2", 6, 100}, {"OBJ", -1000, 1000}}, {{1, 1}, {1, 3}, {2, 3}}),
         {3, 1, 4, 6, 9},
         {0, 0, 1.5f, 0.5f, 0}},
        {"a column held at its maximum",
         makeLp({{"X", 0, 3}, {"Y", 0, 10}}, {{"R1", -100, 4}, {"OBJ", -1000, 1000}},
                {{1, 1}, {-3, -2}}),
         {3, 1, 4, -11},
         {1, 0, -2, 0}},
        {"an equality row",
         makeLp({{"X", 0, 10}, {"Y", 0, 10}}, {{"R1", 1, 1}, {"OBJ", -1000, 1000}},
                {{1, -1}, {1, 1}}),
         {1, 0, 1, 1},
         {0, -2, 1, 0}},
        {"shifted minimums",
         makeLp({{"X", 2, 10}, {"Y", -5, 5}}, {{"R1", 0, 8}, {"OBJ", -1000, 1000}},
                {{1, 1}, {1, 2}}),
         {5, -5, 0, -5},
         {0, -1, 1, 0}},
    };
    for (const KnownOptimum& c : cases) {
        SCOPED_TRACE(c.name);
        const Solved s = solve(c.problem);
        EXPECT_EQ(s.problem.solutionStatus, core::SolutionStatus::Optimum);
        for (int k = 1; k <= c.problem.entryCount(); ++k) {
            EXPECT_NEAR(s.problem.activity[k], c.activity[k - 1], 1e-4) << "activity " << k;
            EXPECT_NEAR(s.problem.reducedCost[k], c.reducedCost[k - 1], 1e-5)
                << "reduced cost " << k;
        }
        EXPECT_EQ(solver::roundoffRms(s.problem), 0.0f);
    }
}

// The engine measures every entry over its range but keeps that to itself:
// columns stood at their maximum, repaired rows, flips and pivots all leave
// the record's bounds and coefficients as entered.
TEST(Simplex, BoundsAndCoefficientsAreLeftAsEntered)
{
    struct Case {
        const char* name;
        core::Problem problem;
    };
    const Case cases[] = {
        {"a repaired row", support::rowRepairedThenLeaves()},
        {"two pivots", support::twoConstraintCorner()},
        {"a column held at its maximum",
         makeLp({{"X", 0, 3}, {"Y", 0, 10}}, {{"R1", -100, 4}, {"OBJ", -1000, 1000}},
                {{1, 1}, {-3, -2}})},
        {"shifted minimums",
         makeLp({{"X", 2, 10}, {"Y", -5, 5}}, {{"R1", 0, 8}, {"OBJ", -1000, 1000}},
                {{1, 1}, {1, 2}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::Problem solved = c.problem;
        RecordingObserver observer;
        solver::runSimplex(solved, observer);
        for (int p = 1; p <= c.problem.entryCount(); ++p) {
            EXPECT_EQ(solved.entryMinimum[p], c.problem.entryMinimum[p]) << "minimum " << p;
            EXPECT_EQ(solved.entryMaximum[p], c.problem.entryMaximum[p]) << "maximum " << p;
        }
        for (int k = 1; k <= c.problem.coefficientCount(); ++k) {
            EXPECT_EQ(solved.coefficient[k], c.problem.coefficient[k]) << "coefficient " << k;
        }
    }
}

TEST(Simplex, AFeasibleStartEndsInTheFirstPassWithColumnsAtTheirPreferredBound)
{
    // X has a negative objective entry and a real range: it starts at its
    // maximum. Z's range is too small to complement it. Y stays at its minimum.
    const Solved s =
        solve(makeLp({{"X", 1, 4}, {"Y", 2, 9}, {"Z", 5, 5.00005f}},
                     {{"R1", -100, 100}, {"OBJ", -1000, 1000}}, {{1, 1, 1}, {-1, 2, -3}}));
    EXPECT_EQ(s.passes, 1);
    EXPECT_EQ(s.problem.solutionStatus, core::SolutionStatus::Optimum);
    EXPECT_EQ(s.problem.activity[1], 4.0f);
    EXPECT_EQ(s.problem.activity[2], 2.0f);
    EXPECT_EQ(s.problem.activity[3], 5.0f);
    EXPECT_EQ(s.problem.reducedCost[3], 3.0f);  // never complemented: its rate stays negative
}

TEST(Simplex, UnreachableRowIsReportedInfeasible)
{
    struct Case {
        const char* name;
        core::Problem problem;
    };
    const Case cases[] = {
        // The chosen row has an entry but the column cannot go far enough.
        {"through the final bound check",
         makeLp({{"X", 0, 1}}, {{"R1", 5, 100}, {"OBJ", -1000, 1000}}, {{1}, {1}})},
        // The row needs x to fall, but no entry of it is negative after repair.
        {"through a row without an entering column",
         makeLp({{"X", 0, 1}}, {{"R1", -100, -5}, {"OBJ", -1000, 1000}}, {{1}, {1}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(solve(c.problem).problem.solutionStatus, core::SolutionStatus::Infeasible);
    }
}

TEST(Simplex, TiesChooseTheLowerNumberedRowAndColumn)
{
    // Both rows need 2 and both columns help equally: R1 leaves, X enters.
    const Solved s = solve(makeLp({{"X", 0, 10}, {"Y", 0, 10}},
                                  {{"R1", 2, 100}, {"R2", 2, 100}, {"OBJ", -1000, 1000}},
                                  {{1, 1}, {1, 1}, {1, 1}}));
    EXPECT_EQ(s.passes, 2);
    EXPECT_EQ(s.problem.activity[1], 2.0f);
    EXPECT_EQ(s.problem.activity[2], 0.0f);
    EXPECT_EQ(s.problem.reducedCost[3], 1.0f);  // R1 left the basis
    EXPECT_EQ(s.problem.reducedCost[4], 0.0f);
}

TEST(Simplex, ARatioOfAMillionIsNeverChosen)
{
    // The only candidate has ratio 1000000 / 1: the row has no entering column.
    const Solved s =
        solve(makeLp({{"X", 0, 10}}, {{"R1", 1, 100}, {"OBJ", -1e7f, 1e7f}}, {{1}, {1000000}}));
    EXPECT_EQ(s.passes, 1);
    EXPECT_EQ(s.problem.solutionStatus, core::SolutionStatus::Infeasible);
}

TEST(Simplex, TheLimitQuestionComesAfterTheLimitAndOnlyNoStops)
{
    core::Problem twoPivots = support::twoConstraintCorner();
    twoPivots.iterationLimit = 1;
    const Solved stopped = solve(twoPivots, {false});
    EXPECT_EQ(stopped.observer.questions, 1);
    EXPECT_EQ(stopped.passes, 2);  // the question comes in the second pass
    EXPECT_EQ(stopped.problem.iterationLimit, 1);

    const Solved doubled = solve(twoPivots, {true, true});
    EXPECT_EQ(doubled.problem.solutionStatus, core::SolutionStatus::Optimum);
    EXPECT_NEAR(doubled.problem.activity[5], -2.8f, 1e-4);
    EXPECT_GE(doubled.problem.iterationLimit, 2);
}

TEST(Simplex, RoundoffThresholds)
{
    // One column, one row: the residual is the row activity itself when the
    // column's activity is 0, so the mean square is the residual squared.
    struct Case {
        float residual;
        float rms;
    };
    const Case cases[] = {{0.00316f, 0}, {2.5f, 2.5f}, {11, 11}};
    for (const Case& c : cases) {
        core::Problem p = makeLp({{"X", 0, 0}}, {{"OBJ", -100, 100}}, {{1}});
        p.activity[1] = 0;
        p.activity[2] = c.residual;
        EXPECT_FLOAT_EQ(solver::roundoffRms(p), c.rms) << c.residual;
    }
}

}  // namespace
