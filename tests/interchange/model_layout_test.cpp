/*
 * Lays small hand-built models out with interchange::layOut into a core::Problem and checks the
 * entries, the warnings and the refusals that come of it. A test starts from twoVariables(),
 * exported() or a Model filled in place, changes the fields it is about, then looks at which
 * alternative of the returned variant it got: ModelLayout or LayoutRefusal. The problem's entries
 * count from 1, columns first, then constraints, then the objective row, so entryName[5] of a
 * model with two variables and two constraints is its objective. Warnings are matched by a part of
 * their text through says().
 */
#include "interchange/model_layout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <variant>

namespace {

using interchange::kUnbounded;
using interchange::Model;
using interchange::ModelVariable;

// maximise 3x + 2y + 1 subject to c1: x + y <= 4, c2: x + 3y >= -inf.. 6,
// x in [0, inf), y in [-inf, 5].
Model twoVariables()
{
    Model model;
    model.format = "lp";
    model.title = "a small plan";
    model.objectiveName = "profit";
    model.maximise = true;
    model.objectiveConstant = 1;
    // The number after the kind is the variable's line in its source file, the one a refusal can
    // report. The last {} leaves the record name unset, so the layout takes the variable's own
    // name.
    model.variables = {{"x", 0, kUnbounded, ModelVariable::Kind::Continuous, 3, {}},
                       {"y", -kUnbounded, 5, ModelVariable::Kind::Continuous, 3, {}}};
    model.objective = {3, 2};
    model.rows = {{"c1", -kUnbounded, 4, 4, {}}, {"c2", 2, 6, 5, {}}};
    // Each term is row, variable, value, counted from 0: {1, 1, 3} is the 3y of c2 and arrives at
    // column 2, row 2 of the problem.
    model.terms = {{0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 3}};
    return model;
}

bool says(const interchange::ModelLayout& layout, const std::string& part)
{
    // One warning has to hold the whole part; text spread over two warnings does not match.
    return std::any_of(layout.warnings.begin(), layout.warnings.end(),
                       [&](const std::string& w) { return w.find(part) != std::string::npos; });
}

TEST(ModelLayout, EachVariableAColumnEachConstraintARowTheObjectiveLastAndNegatedForAMaximum)
{
    core::Problem problem;
    const auto laid = interchange::layOut(twoVariables(), {}, problem);
    ASSERT_TRUE(std::holds_alternative<interchange::ModelLayout>(laid));
    const auto& layout = std::get<interchange::ModelLayout>(laid);
    EXPECT_EQ(problem.columnCount, 2);
    EXPECT_EQ(problem.rowCount, 3);
    EXPECT_EQ(problem.entryName[1], "x");
    EXPECT_EQ(problem.entryName[3], "c1");
    EXPECT_EQ(problem.entryName[5], "profit");
    EXPECT_EQ(problem.textCell(1, 1), "a small plan");
    // coefficientIndex takes the column first, then the row, both from 1, so this is y in c2. The
    // objective is row 3, after the two constraints.
    EXPECT_EQ(problem.coefficient[problem.coefficientIndex(2, 2)], 3.0f);
    EXPECT_EQ(problem.coefficient[problem.coefficientIndex(1, 3)], -3.0f);  // the maximum negated
    EXPECT_EQ(problem.coefficient[problem.coefficientIndex(2, 3)], -2.0f);
    // The infinite bounds stand at the no-limit value, each listed once.
    EXPECT_EQ(problem.entryMaximum[1], 1e5f);
    EXPECT_EQ(problem.entryMinimum[2], -1e5f);
    EXPECT_EQ(problem.entryMinimum[3], -1e5f);
    ASSERT_EQ(layout.standIns.size(), 3u);
    EXPECT_EQ(interchange::standInName(problem, layout.standIns[0]), "x max");
    EXPECT_EQ(interchange::standInName(problem, layout.standIns[2]), "c1 min");
    // The objective row's limits: the least and greatest -3x - 2y over the box.
    EXPECT_EQ(problem.entryMinimum[5], -3e5f - 10);
    EXPECT_EQ(problem.entryMaximum[5], 2e5f);
    EXPECT_TRUE(says(layout, "maximised"));
    EXPECT_TRUE(says(layout, "constant 1 is not held"));
    EXPECT_TRUE(says(layout, "100000 stands in for 3 infinite limits: x max, y min, c1 min"));
    EXPECT_TRUE(layout.maximise);
}

TEST(ModelLayout, WhatTheRecordCannotTakeIsRefusedAndThePreviousProblemKept)
{
    Model integer = twoVariables();
    integer.variables[1].kind = ModelVariable::Kind::Integer;
    integer.variables[1].line = 11;
    // 200 columns and 41 rows make 241 entries, one over the limit, but only 8200 coefficients, so
    // this model breaks the entry limit alone. The default names and values do not matter, as the
    // refusal rests on the sizes.
    Model wide;
    wide.variables.resize(200);
    wide.objective.resize(200);
    wide.rows.resize(40);
    // 100 columns and 101 rows make 201 entries, within the 240, while 100 x 101 = 10100 passes
    // the 10000 coefficients. Together with the model above, each limit is tested without the
    // other.
    Model dense;
    dense.variables.resize(100);
    dense.objective.resize(100);
    dense.rows.resize(100);
    const struct {
        const char* name;
        Model model;
        interchange::LayoutOptions options;
        int line;
        const char* reason;
    } cases[] = {
        {"integer", integer, {}, 11,
         "integer variables are not supported (y); --relax reads the linear relaxation"},
        {"too many entries", wide, {}, 0,
         "the model has 200 variables and 40 constraints besides the objective: 241 rows and "
         "columns, more than the 240 a problem holds"},
        {"too many coefficients", dense, {}, 0,
         "the model needs 100 x 101 = 10100 coefficients, more than the 10000 a problem holds"},
        {"a given no-limit value too small", twoVariables(), {false, 5.0}, 0,
         "the no-limit value 5 is not above the model's limit 6 (c2 max): give a larger one with "
         "--no-limit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core::Problem problem;
        // No model here has 7 variables, so a layout that wrote into the problem before refusing
        // would show in the check at the end of the loop.
        problem.columnCount = 7;
        const auto laid = interchange::layOut(c.model, c.options, problem);
        ASSERT_TRUE(std::holds_alternative<interchange::LayoutRefusal>(laid));
        EXPECT_EQ(std::get<interchange::LayoutRefusal>(laid).line, c.line);
        EXPECT_EQ(std::get<interchange::LayoutRefusal>(laid).reason, c.reason);
        EXPECT_EQ(problem.columnCount, 7);
    }
}

// The default stand-in rises above the model's largest limit; one given
// that does not is refused (above).
TEST(ModelLayout, TheDefaultNoLimitValueRisesAboveTheModelsLimits)
{
    Model tight = twoVariables();
    tight.variables[1].upper = 100000;
    core::Problem problem;
    const auto laid = interchange::layOut(tight, {}, problem);
    ASSERT_TRUE(std::holds_alternative<interchange::ModelLayout>(laid));
    EXPECT_EQ(std::get<interchange::ModelLayout>(laid).noLimit, 1e6);
    EXPECT_EQ(problem.entryMaximum[1], 1e6f);
    EXPECT_TRUE(says(std::get<interchange::ModelLayout>(laid),
                     "1000000 stands in for 3 infinite limits (raised from 100000 above the limit 100000 of y max)"));
}

TEST(ModelLayout, RelaxingAndTheWarningsOfWhatTheRecordHoldsDifferently)
{
    Model model = twoVariables();
    model.variables[0].kind = ModelVariable::Kind::Binary;
    model.variables[1].kind = ModelVariable::Kind::SemiContinuous;
    // The semi-continuous lower limit of 2 is not carried over: the relaxed variable must be able
    // to reach 0 as well as its range up to 5, so its minimum becomes 0.
    model.variables[1].lower = 2;
    // This name and the row's below share the eight characters LONGNAME. One belongs to a column
    // and one to a row, so the check for names that look alike has to span both.
    model.variables[0].name = "LONGNAME_A";
    model.rows[0].name = "LONGNAME_B";
    // These counts and the note would come from a reader; set by hand here, they show that the
    // layout passes them on as warnings.
    model.overPrecise = 2;
    model.largestChange = 3e-8;
    model.notes = {"row spare of kind N dropped: only the first is the objective"};
    core::Problem problem;
    // The options are the relaxation flag and the no-limit value. Without the flag the same model
    // would be refused, as an integer variable is in the refusal test.
    const auto laid = interchange::layOut(model, {true, 1e6}, problem);
    ASSERT_TRUE(std::holds_alternative<interchange::ModelLayout>(laid));
    const auto& layout = std::get<interchange::ModelLayout>(laid);
    EXPECT_EQ(problem.entryMinimum[1], 0);  // binary: 0 .. 1
    EXPECT_EQ(problem.entryMaximum[1], 1);
    EXPECT_EQ(problem.entryMinimum[2], 0);  // semi-continuous: 0 .. its maximum
    EXPECT_EQ(problem.entryMaximum[2], 5);
    EXPECT_EQ(problem.entryMinimum[3], -1e6f);  // the no-limit value given
    EXPECT_EQ(layout.relaxed, (std::vector<std::string>{"LONGNAME_A", "y"}));
    EXPECT_TRUE(says(layout, "row spare of kind N dropped"));
    EXPECT_TRUE(says(layout, "read as continuous (the linear relaxation): LONGNAME_A, y"));
    EXPECT_TRUE(says(layout, "2 values have more digits than 32-bit floats hold; the largest change 3E-08 relative"));
    EXPECT_TRUE(says(layout, "names the screens show alike (by their first 8 characters): LONGNAME_A, LONGNAME_B"));
}

// Minimise x - y over x + y between 1 and 2: our export's comments give the
// record's names and the objective row's limits, which the layout takes as
// they are.
Model exported()
{
    Model model;
    model.format = "lp";
    model.objectiveName = "COST";
    model.variables = {{"x", 0, 10, ModelVariable::Kind::Continuous, 2, {}},
                       {"y", 0, 10, ModelVariable::Kind::Continuous, 2, {}}};
    model.objective = {1, -1};
    model.rows = {{"R1", 1, 2, 4, {}}};
    model.terms = {{0, 0, 1}, {0, 1, 1}};
    return model;
}

TEST(ModelLayout, TheRecordsNamesAndTheObjectiveRowsLimitsWhereTheModelGivesThem)
{
    const struct {
        const char* what;
        bool given;
    } cases[] = {{"chosen", false}, {"given", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Model model = exported();
        if (c.given) {
            model.variables[0].recordName = "MY X    ";
            model.rows[0].recordName = "R 1";
            model.objectiveRecordName = "";
            // The minimum is a negative zero, which a plain comparison would take for 0; that is
            // why the minimum is compared by its bits below. The maximum is the largest float,
            // written as a double.
            model.objectiveLimits = Model::Limits{-0.0, 3.4028234663852886e38};
        }
        core::Problem problem;
        const auto laid = interchange::layOut(model, {}, problem);
        ASSERT_TRUE(std::holds_alternative<interchange::ModelLayout>(laid));
        const auto& layout = std::get<interchange::ModelLayout>(laid);
        EXPECT_EQ(problem.entryName[1], c.given ? "MY X    " : "x");
        EXPECT_EQ(problem.entryName[2], "y");
        EXPECT_EQ(problem.entryName[3], c.given ? "R 1" : "R1");
        EXPECT_EQ(problem.entryName[4], c.given ? "" : "COST");
        // 0xC1200000 is -10 as a float: with both variables in 0 to 10, x - y runs from 0 - 10 to
        // 10 - 0. Limits given by the model replace this calculation, and the warning about the
        // calculated limits goes with it.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(problem.entryMinimum[4]), c.given ? 0x80000000u : 0xC1200000u);
        EXPECT_EQ(problem.entryMaximum[4], c.given ? 3.4028235e38f : 10.0f);
        EXPECT_EQ(says(layout, "has the limits"), !c.given);
        // A limit of 1E37 or more needs no no-limit value above it when no
        // bound is infinite.
        EXPECT_TRUE(layout.standIns.empty());
    }
}

// Without rows the problem our export wrote had none: no objective row.
TEST(ModelLayout, NoObjectiveRowWhereTheProblemHadNoRows)
{
    Model model;
    model.objectiveName = "~objective";
    // The flag counts only while there are no constraints, so this model is laid out with no rows
    // at all. The same flag is still set when a constraint is added below, and the count is then
    // 2: the constraint and the objective.
    model.objectiveRow = false;
    model.variables = {{"x", 1, 2, ModelVariable::Kind::Continuous, 2, {}}};
    model.objective = {0};
    core::Problem problem;
    const auto laid = interchange::layOut(model, {}, problem);
    ASSERT_TRUE(std::holds_alternative<interchange::ModelLayout>(laid));
    EXPECT_EQ(problem.columnCount, 1);
    EXPECT_EQ(problem.rowCount, 0);
    EXPECT_EQ(problem.entryMinimum[1], 1);
    EXPECT_FALSE(says(std::get<interchange::ModelLayout>(laid), "objective row"));
    // Constraints need their objective row whatever the flag says.
    model.rows = {{"R1", 0, 1, 3, {}}};
    ASSERT_TRUE(std::holds_alternative<interchange::ModelLayout>(interchange::layOut(model, {}, problem)));
    EXPECT_EQ(problem.rowCount, 2);
}

// A coefficient is the sum of its terms, and a single term stands as it is,
// a negative zero too.
TEST(ModelLayout, ACoefficientIsItsTermsSumAndANegativeZeroStays)
{
    const struct {
        std::vector<double> terms;
        std::uint32_t bits;
    } cases[] = {
        {{}, 0x00000000u},
        {{-0.0}, 0x80000000u},
        {{-0.0, -0.0}, 0x80000000u},
        {{-0.0, 0.0}, 0x00000000u},
        {{2.5}, 0x40200000u},
        {{1, -1}, 0x00000000u},
        {{0.1, 0.2}, std::bit_cast<std::uint32_t>(static_cast<float>(0.1 + 0.2))},
    };
    // The terms all go to y in R1, which is column 2, row 1. Comparing bits is what tells -0 from
    // 0. A sum started from 0 would lose the sign, since 0 + -0 is 0, so a coefficient has to
    // start from its first term.
    for (const auto& c : cases) {
        Model model = exported();
        model.terms = {};
        for (const double value : c.terms) model.terms.push_back({0, 1, value});
        // The objective's coefficients keep a negative zero too: x's is read back from row 2, the
        // objective row. x has no term in R1, and that coefficient must be a plain 0.
        model.objective = {-0.0, 0};
        core::Problem problem;
        ASSERT_TRUE(std::holds_alternative<interchange::ModelLayout>(interchange::layOut(model, {}, problem)));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(problem.coefficient[problem.coefficientIndex(2, 1)]), c.bits)
            << c.terms.size();
        EXPECT_EQ(std::bit_cast<std::uint32_t>(problem.coefficient[problem.coefficientIndex(1, 2)]), 0x80000000u);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(problem.coefficient[problem.coefficientIndex(1, 1)]), 0u);
    }
}

// A limit beyond the highest no-limit value (1E37) is taken as it is where
// no bound is infinite; with an infinite bound it is refused.
TEST(ModelLayout, HugeLimitsNeedANoLimitValueOnlyForAnInfiniteBound)
{
    Model model = exported();
    model.rows[0].upper = 3e38;
    core::Problem problem;
    ASSERT_TRUE(std::holds_alternative<interchange::ModelLayout>(interchange::layOut(model, {}, problem)));
    EXPECT_EQ(problem.entryMaximum[3], 3e38f);
    model.variables[1].upper = kUnbounded;
    const auto refused = interchange::layOut(model, {}, problem);
    ASSERT_TRUE(std::holds_alternative<interchange::LayoutRefusal>(refused));
    EXPECT_EQ(std::get<interchange::LayoutRefusal>(refused).reason,
              "the no-limit value 1E+38 is not above the model's limit 3E+38 (R1 max): give a larger one with "
              "--no-limit");
}

}  // namespace
