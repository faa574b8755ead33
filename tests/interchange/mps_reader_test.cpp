/*
 * Reads MPS texts with readMps and checks the Model or the ModelRefusal that comes back, first on
 * small texts written in the tests, then on whole files beside glpsol. The small texts cover the
 * sections, ranges, bounds, objective, both forms, refusals, line ends and titles, mostly through
 * readOrFail(), which turns a refusal into a test failure. The BesideGlpsol fixture writes a text
 * to a temporary directory, runs glpsol on it and compares the row, column and non-zero counts;
 * with GLPK's library built in, it also solves our Model and compares the two verdicts. Without
 * glpsol installed those tests are skipped.
 */
#include "interchange/mps_reader.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "core/matrix_file.hpp"
#include "interchange/lp_export.hpp"
#include "support/glpk_model.hpp"
#include "support/lp_fixtures.hpp"
#include "support/programs.hpp"

#ifdef ORVANTIS_HAVE_GLPK
#include <glpk.h>
#endif

namespace {

using interchange::kUnbounded;
using interchange::Model;
using interchange::ModelRefusal;
using interchange::ModelVariable;
using interchange::MpsForm;
using interchange::readMps;
using support::contentsOf;
using testing::HasSubstr;

// The model read, failing the test with the refusal when there is one.
Model readOrFail(const std::string& text, MpsForm form = MpsForm::Detect)
{
    const interchange::ModelReading reading = readMps(text, form);
    if (const auto* refusal = std::get_if<ModelRefusal>(&reading)) {
        ADD_FAILURE() << "refused at line " << refusal->line << ": " << refusal->reason << "\n" << text;
        // ADD_FAILURE does not stop the test, so the caller goes on with an empty model. Callers
        // that index variables or rows should first assert their size, or they would read past the
        // end of an empty vector.
        return {};
    }
    return std::get<Model>(reading);
}

// The pointer leads into the model's own rows, so it holds only while the model lives and its rows
// do not change. It is null when no row has the name, so callers assert that before they follow
// it.
const interchange::ModelRow* rowNamed(const Model& model, const std::string& name)
{
    for (const auto& row : model.rows) {
        if (row.name == name) return &row;
    }
    return nullptr;
}

// ---- The sections ---------------------------------------------------------

TEST(MpsReader, ReadsEverySectionOfAFreeFile)
{
    const Model model = readOrFail(
        "NAME  little one\n"
        "ROWS\n"
        " N COST\n"
        " L LIM1\n"
        " G LIM2\n"
        " E MYEQN\n"
        "COLUMNS\n"
        " X COST 1 LIM1 1\n"
        " X LIM2 1\n"
        " Y COST 2 LIM1 1\n"
        " Y MYEQN -1\n"
        " Z COST -1 MYEQN 1\n"
        "RHS\n"
        " RHS LIM1 4 LIM2 1\n"
        " RHS MYEQN 7 COST 2.5\n"
        "BOUNDS\n"
        " UP BND X 4\n"
        " LO BND Y -1\n"
        " UP BND Y 1\n"
        "ENDATA\n");
    EXPECT_EQ(model.format, "free-mps");
    EXPECT_EQ(model.title, "little one");
    EXPECT_EQ(model.objectiveName, "COST");
    EXPECT_FALSE(model.maximise);
    // A right-hand side on the objective row is minus its constant.
    EXPECT_EQ(model.objectiveConstant, -2.5);
    ASSERT_EQ(model.variables.size(), 3u);
    EXPECT_EQ(model.variables[0].name, "X");
    EXPECT_EQ(model.variables[1].name, "Y");
    EXPECT_EQ(model.variables[2].name, "Z");
    // Lines count from 1 over the whole text, and a column takes the line on which it first
    // appears: X has two lines, 8 and 9, Y has 10 and 11, and Z follows on 12.
    EXPECT_EQ(model.variables[2].line, 12);
    EXPECT_EQ(model.objective, (std::vector<double>{1, 2, -1}));
    EXPECT_EQ(model.variables[0].lower, 0);
    EXPECT_EQ(model.variables[0].upper, 4);
    EXPECT_EQ(model.variables[1].lower, -1);
    EXPECT_EQ(model.variables[1].upper, 1);
    EXPECT_EQ(model.variables[2].upper, kUnbounded);
    // COST is the objective and no row of the model, so LIM1, LIM2 and MYEQN get the indices 0, 1
    // and 2 that the terms refer to.
    ASSERT_EQ(model.rows.size(), 3u);
    EXPECT_EQ(model.rows[0].name, "LIM1");
    EXPECT_EQ(model.rows[0].line, 4);
    // The kind decides which limit the right-hand side sets: L gives the upper one, G the lower
    // one and E both, with the other side left infinite.
    EXPECT_EQ(model.rows[0].lower, -kUnbounded);
    EXPECT_EQ(model.rows[0].upper, 4);
    EXPECT_EQ(model.rows[1].lower, 1);
    EXPECT_EQ(model.rows[1].upper, kUnbounded);
    EXPECT_EQ(model.rows[2].lower, 7);
    EXPECT_EQ(model.rows[2].upper, 7);
    // COLUMNS holds eight values; the three for COST go into model.objective and the other five
    // become terms.
    ASSERT_EQ(model.terms.size(), 5u);
    // Looks for a term wherever it stands, so the test does not tie the reader to an order of
    // terms.
    const auto has = [&](int row, int variable, double value) {
        return std::any_of(model.terms.begin(), model.terms.end(), [&](const interchange::ModelTerm& t) {
            return t.row == row && t.variable == variable && t.value == value;
        });
    };
    EXPECT_TRUE(has(0, 0, 1));
    EXPECT_TRUE(has(1, 0, 1));
    EXPECT_TRUE(has(0, 1, 1));
    EXPECT_TRUE(has(2, 1, -1));
    EXPECT_TRUE(has(2, 2, 1));
    EXPECT_TRUE(model.notes.empty());
}

// A model of one row R (kind given) and one column X, with the lines given
// for RHS, RANGES and BOUNDS; in the free form.
std::string oneRow(const std::string& kind, const std::string& sections)
{
    return "NAME T\nROWS\n N OBJ\n " + kind + " R\nCOLUMNS\n X OBJ 1 R 1\n" + sections + "ENDATA\n";
}

// A range widens the row from its right-hand side: G goes up by its size and L goes down by it,
// whatever the sign, while for E the sign gives the direction. With 4 and -3, G gives 4 to 7, L
// gives 1 to 4 and E gives 1 to 4, where E with +3 gives 4 to 7.
TEST(MpsReader, RangesGiveTheRowBothLimits)
{
    const struct {
        const char* kind;
        double rhs;
        double range;
        double lower;
        double upper;
    } cases[] = {
        {"G", 4, 3, 4, 7},    {"G", 4, -3, 4, 7},  {"L", 4, 3, 1, 4},   {"L", 4, -3, 1, 4},
        {"E", 4, 3, 4, 7},    {"E", 4, -3, 1, 4},  {"E", 4, 0, 4, 4},   {"G", -2, 0.5, -2, -1.5},
    };
    for (const auto& c : cases) {
        // std::to_string writes six decimals, which is exact for these numbers, so the limits can
        // be compared without a tolerance.
        const std::string text = oneRow(c.kind, "RHS\n RHS R " + std::to_string(c.rhs) + "\nRANGES\n RNG R " +
                                                    std::to_string(c.range) + "\n");
        SCOPED_TRACE(text);
        const Model model = readOrFail(text);
        ASSERT_EQ(model.rows.size(), 1u);
        EXPECT_EQ(model.rows[0].lower, c.lower);
        EXPECT_EQ(model.rows[0].upper, c.upper);
    }
    // A range before any right-hand side is taken from 0; a range on the
    // objective row constrains nothing and is said so.
    const Model model = readOrFail(oneRow("G", "RANGES\n RNG R 2 OBJ 5\n"));
    // With no right-hand side in the text, the G row runs from 0 to 0 + 2. The same line also
    // carries the range on OBJ, so a range that is ignored must not spoil the other on its line.
    EXPECT_EQ(model.rows[0].lower, 0);
    EXPECT_EQ(model.rows[0].upper, 2);
    EXPECT_THAT(model.notes, testing::ElementsAre("range on row OBJ of kind N ignored"));
}

// The bounds of X are applied in the order of their lines, starting from 0 to infinity, or from 0
// to 1 between the markers. The order counts for a negative upper bound: alone it takes the lower
// bound to -infinity, but after an explicit LO of 0 the column keeps 0 and -3, even though that
// range is empty.
TEST(MpsReader, BoundsOfEveryType)
{
    using Kind = ModelVariable::Kind;
    const double inf = kUnbounded;
    const struct {
        const char* bounds;  // BOUNDS lines for column X (between markers when `integer`)
        bool integer;
        double lower;
        double upper;
        Kind kind;
        bool noted;
    } cases[] = {
        {"", false, 0, inf, Kind::Continuous, false},
        {" UP B X 4\n", false, 0, 4, Kind::Continuous, false},
        {" LO B X -2\n", false, -2, inf, Kind::Continuous, false},
        {" FX B X 3\n", false, 3, 3, Kind::Continuous, false},
        {" FR B X\n", false, -inf, inf, Kind::Continuous, false},
        {" MI B X\n", false, -inf, inf, Kind::Continuous, false},
        {" UP B X 5\n PL B X\n", false, 0, inf, Kind::Continuous, false},
        {" BV B X\n", false, 0, 1, Kind::Binary, false},
        {" LI B X 2\n", false, 2, inf, Kind::Integer, false},
        {" UI B X 7\n", false, 0, 7, Kind::Integer, false},
        {" SC B X 9\n", false, 0, 9, Kind::SemiContinuous, false},
        {" SC B X\n", false, 0, inf, Kind::SemiContinuous, false},
        // An upper bound below 0 with the lower bound still the default:
        // the lower bound is -inf, as CPLEX reads it, with a note.
        {" UP B X -3\n", false, -inf, -3, Kind::Continuous, true},
        {" UI B X -3\n", false, -inf, -3, Kind::Integer, true},
        {" LO B X 0\n UP B X -3\n", false, 0, -3, Kind::Continuous, false},
        {" LO B X -5\n UP B X -3\n", false, -5, -3, Kind::Continuous, false},
        {" UP B X 0\n", false, 0, 0, Kind::Continuous, false},
        // Integer columns between markers start at 0..1 as glpsol has them;
        // a bound changes its own side, LI leaves the column unbounded above.
        {"", true, 0, 1, Kind::Integer, false},
        {" UP B X 5\n", true, 0, 5, Kind::Integer, false},
        {" LO B X 2\n UP B X 5\n", true, 2, 5, Kind::Integer, false},
        {" LI B X 2\n", true, 2, inf, Kind::Integer, false},
        {" UP B X 6\n LI B X 2\n", true, 2, 6, Kind::Integer, false},
        {" PL B X\n", true, 0, inf, Kind::Integer, false},
        // The set name may be left out in the free form.
        {" UP X 4\n", false, 0, 4, Kind::Continuous, false},
        {" MI X\n", false, -inf, inf, Kind::Continuous, false},
        {" SC X 9\n", false, 0, 9, Kind::SemiContinuous, false},
        {" UP B X inf\n", false, 0, inf, Kind::Continuous, false},
    };
    for (const auto& c : cases) {
        // Y stands after the closing marker, so it shows that the integer kind and the 0 to 1
        // range end there.
        const std::string column = c.integer ? " M1 'MARKER' 'INTORG'\n X OBJ 1 R 1\n M2 'MARKER' 'INTEND'\n"
                                             : " X OBJ 1 R 1\n";
        const std::string text = "NAME\nROWS\n N OBJ\n L R\nCOLUMNS\n" + column + " Y R 1\nBOUNDS\n" +
                                 c.bounds + "ENDATA\n";
        SCOPED_TRACE(text);
        const Model model = readOrFail(text);
        // The lines M1 and M2 only switch the kind and must not be counted as columns.
        ASSERT_EQ(model.variables.size(), 2u);
        const ModelVariable& x = model.variables[0];
        EXPECT_EQ(x.lower, c.lower);
        EXPECT_EQ(x.upper, c.upper);
        EXPECT_EQ(x.kind, c.kind);
        // Y, after the markers, is continuous again.
        EXPECT_EQ(model.variables[1].kind, Kind::Continuous);
        EXPECT_EQ(model.variables[1].upper, inf);
        if (c.noted) {
            // ElementsAre also checks that this is the only note, so the change of the lower bound
            // is reported once.
            EXPECT_THAT(model.notes, testing::ElementsAre(HasSubstr("column X: upper bound -3")));
        } else {
            EXPECT_TRUE(model.notes.empty());
        }
    }
}

// OBJSENSE and OBJNAME may have their value on the same line or on the next one. The text has two
// rows of kind N, so the cases show which one becomes the objective: the first, or the one OBJNAME
// names.
TEST(MpsReader, TheObjectiveItsSenseAndExtraObjectiveRows)
{
    const struct {
        const char* before;  // between NAME and ROWS
        bool maximise;
        const char* objective;
        std::vector<std::string> notes;
    } cases[] = {
        {"", false, "OBJ", {"row SECOND of kind N dropped: only the first is the objective"}},
        {"OBJSENSE\n    MAX\n", true, "OBJ", {"row SECOND of kind N dropped: only the first is the objective"}},
        {"OBJSENSE\n MAXIMIZE\n", true, "OBJ", {"row SECOND of kind N dropped: only the first is the objective"}},
        {"OBJSENSE MAX\n", true, "OBJ", {"row SECOND of kind N dropped: only the first is the objective"}},
        {"OBJSENSE\n MIN\n", false, "OBJ", {"row SECOND of kind N dropped: only the first is the objective"}},
        {"OBJSENSE MINIMIZE\n", false, "OBJ", {"row SECOND of kind N dropped: only the first is the objective"}},
        {"OBJSENSE MAX\nOBJNAME SECOND\n", true, "SECOND", {"row OBJ of kind N dropped: OBJNAME names SECOND as the objective"}},
        {"OBJNAME\n SECOND\n", false, "SECOND", {"row OBJ of kind N dropped: OBJNAME names SECOND as the objective"}},
    };
    for (const auto& c : cases) {
        const std::string text = std::string("NAME T\n") + c.before +
                                 "ROWS\n N OBJ\n L R\n N SECOND\nCOLUMNS\n X OBJ 1 R 1\n X SECOND 5\n"
                                 " Y SECOND 2 R 1\nRHS\n RHS R 4 SECOND 3\nENDATA\n";
        SCOPED_TRACE(text);
        const Model model = readOrFail(text);
        EXPECT_EQ(model.maximise, c.maximise);
        EXPECT_EQ(model.objectiveName, c.objective);
        ASSERT_EQ(model.rows.size(), 1u);
        // The two terms are X and Y in R. They get row index 0, since neither N row is counted
        // among the constraints.
        EXPECT_EQ(model.terms.size(), 2u);  // the dropped row's values are no terms
        const bool second = std::string(c.objective) == "SECOND";
        // Y has no value in OBJ, and the objective still has an entry for it, 0, because the
        // vector runs parallel to the variables.
        EXPECT_EQ(model.objective, second ? (std::vector<double>{5, 2}) : (std::vector<double>{1, 0}));
        EXPECT_EQ(model.objectiveConstant, second ? -3 : 0);
        std::vector<std::string> notes = c.notes;
        // The right-hand side of 3 belongs to SECOND. When that row is the objective, it becomes
        // the constant -3; when it is dropped, the value goes with it and a second note says so.
        // OBJ has no right-hand side, so dropping OBJ gives one note only.
        if (!second) notes.push_back("right-hand side of dropped row SECOND ignored");
        EXPECT_EQ(model.notes, notes);
    }
}

// ---- The fixed form and telling the forms apart ---------------------------

// Fields in columns 2-3, 5-12, 15-22, 25-36, 40-47 and 50-61.
const char* const kFixed =
    "* a remark\n"
    "NAME          TWO WORDS\n"
    "ROWS\n"
    " N  PROFIT    $ what we make\n"
    " L  LIMIT A\n"
    " G  FLOOR\n"
    "COLUMNS\n"
    "    MAKE X    PROFIT            -3.0   LIMIT A            1.0\n"
    "              FLOOR              1.0\n"
    "    MARKER    'MARKER'                 'INTORG'\n"
    "    MAKE Y    PROFIT            -2.0   LIMIT A            2.0\n"
    "    MARKER    'MARKER'                 'INTEND'\n"
    "RHS\n"
    "              LIMIT A            8.0   FLOOR              1.0\n"
    "RANGES\n"
    "    RNG       FLOOR              2.0\n"
    "BOUNDS\n"
    " UP BND       MAKE X             5.0                                    sequence\n"
    " UP           MAKE Y            10.0\n"
    "ENDATA\n";

// The names here hold blanks, the set name is left out of the RHS line, and there is text beyond
// the last field, so the text reads properly only when cut by column. Detection has to reach the
// same model as naming the form does.
TEST(MpsReader, FixedFormFieldsByColumnWithBlankNamesAndRemarks)
{
    for (const MpsForm form : {MpsForm::Detect, MpsForm::Fixed}) {
        const Model model = readOrFail(kFixed, form);
        EXPECT_EQ(model.format, "fixed-mps");
        EXPECT_EQ(model.title, "TWO WORDS");
        ASSERT_EQ(model.variables.size(), 2u);
        EXPECT_EQ(model.variables[0].name, "MAKE X");
        EXPECT_EQ(model.variables[1].name, "MAKE Y");
        EXPECT_EQ(model.variables[1].kind, ModelVariable::Kind::Integer);
        EXPECT_EQ(model.variables[0].upper, 5);
        EXPECT_EQ(model.variables[1].upper, 10);
        EXPECT_EQ(model.objective, (std::vector<double>{-3, -2}));
        ASSERT_NE(rowNamed(model, "LIMIT A"), nullptr);
        EXPECT_EQ(rowNamed(model, "LIMIT A")->upper, 8);
        ASSERT_NE(rowNamed(model, "FLOOR"), nullptr);
        EXPECT_EQ(rowNamed(model, "FLOOR")->lower, 1);
        // FLOOR is a G row with right-hand side 1 and range 2, so it runs from 1 to 3.
        EXPECT_EQ(rowNamed(model, "FLOOR")->upper, 3);
        // LIMIT A has a value from both columns and FLOOR from one. The two PROFIT values are the
        // objective and the marker lines are no values at all.
        EXPECT_EQ(model.terms.size(), 3u);
    }
    // Read as free, the same file has names cut at their blanks.
    const interchange::ModelReading free = readMps(kFixed, MpsForm::Free);
    ASSERT_TRUE(std::holds_alternative<ModelRefusal>(free));
}

// One field out of place before ENDATA is enough to make a file free, and a file that fits the
// columns is taken as fixed even if it would read as free too. Text past column 72 is left out of
// this decision.
TEST(MpsReader, DetectsTheFormFromTheFile)
{
    const struct {
        const char* what;
        std::string text;
        const char* format;
    } cases[] = {
        {"aligned in the fixed columns", kFixed, "fixed-mps"},
        {"a name in column 4", "NAME\nROWS\n N OBJ\n G R1\nCOLUMNS\n X OBJ 1 R1 1\nENDATA\n", "free-mps"},
        {"a name past column 12",
         "NAME\nROWS\n N  OBJ\n G  LONGROWNAME\nCOLUMNS\n    X         OBJ       1\nENDATA\n", "free-mps"},
        {"a tab", "NAME\nROWS\n N  OBJ\nCOLUMNS\n    X\tOBJ 1\nENDATA\n", "free-mps"},
        {"free tokens that happen to fit", "NAME\nROWS\n N  OBJ\nCOLUMNS\n    X         OBJ       1\nENDATA\n",
         "fixed-mps"},
        {"text past column 72 only", std::string("NAME\nROWS\n N  OBJ") + std::string(70, ' ') + "SEQ1\n" +
                                         "COLUMNS\n    X         OBJ       1\nENDATA\n",
         "fixed-mps"},
        {"a free line after ENDATA does not count",
         "NAME\nROWS\n N  OBJ\nCOLUMNS\n    X         OBJ       1\nENDATA\n X OBJ 1 R1 1\n", "fixed-mps"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // readOrFail leaves the form to be detected and also needs the whole text to read in that
        // form, so a wrong choice can show as a refusal as well as a wrong format.
        EXPECT_EQ(readOrFail(c.text).format, c.format);
    }
}

// ---- Refusals -------------------------------------------------------------

TEST(MpsReader, RefusesWithTheLineAndWhatIsWrong)
{
    const std::string head = "NAME T\nROWS\n N OBJ\n L R\nCOLUMNS\n X OBJ 1 R 1\n";  // lines 1-6
    const struct {
        std::string text;
        MpsForm form;
        int line;
        const char* reason;
    } cases[] = {
        {"", MpsForm::Detect, 0, "nothing read"},
        {"* only a remark\n\n", MpsForm::Detect, 0, "nothing read"},
        {"NAME T\nROWS\n X OBJ\nENDATA\n", MpsForm::Free, 3, "expected a row kind N, E, L or G, found \"X\""},
        {"NAME T\nROWS\n N\nENDATA\n", MpsForm::Free, 3, "expected a row name after the kind, found nothing"},
        {"NAME T\nROWS\n N OBJ extra\nENDATA\n", MpsForm::Free, 3, "expected nothing after the row name, found \"extra\""},
        {"NAME T\nROWS\n N OBJ\n L OBJ\nENDATA\n", MpsForm::Free, 4, "a second row named \"OBJ\" (the first is on line 3)"},
        {head + " Y NOROW 1\nENDATA\n", MpsForm::Free, 7, "unknown row \"NOROW\""},
        {head + " Y R one\nENDATA\n", MpsForm::Free, 7, "expected a number, found \"one\""},
        {head + " Y R\nENDATA\n", MpsForm::Free, 7, "expected a value after row \"R\", found nothing"},
        {head + " Y R 1e39\nENDATA\n", MpsForm::Free, 7, "value 1e39 is beyond the float range"},
        {head + " Y R -1e400\nENDATA\n", MpsForm::Free, 7, "value -1e400 is beyond the float range"},
        {head + " Y R inf\nENDATA\n", MpsForm::Free, 7, "expected a finite coefficient, found \"inf\""},
        {head + " X R 2\nENDATA\n", MpsForm::Free, 7, "a second value of column \"X\" in row \"R\""},
        {head + " Y R 1\n X OBJ 2\nENDATA\n", MpsForm::Free, 8, "column \"X\" again after column \"Y\""},
        {head + " M 'MARKER' 'INTBEG'\nENDATA\n", MpsForm::Free, 7,
         "expected 'INTORG' or 'INTEND' after 'MARKER', found \"'INTBEG'\""},
        {head + "RHS\n RHS R 1\n RHS R 2\nENDATA\n", MpsForm::Free, 9, "a second right-hand side for row \"R\""},
        {head + "RHS\n RHS R 1\n OTHER R 2\nENDATA\n", MpsForm::Free, 9,
         "expected one RHS set, found a second, \"OTHER\" (the first is \"RHS\")"},
        {head + "RANGES\n RNG R 1\n RNG R 2\nENDATA\n", MpsForm::Free, 9, "a second range for row \"R\""},
        {head + "RHS\n RHS R -3e38\nRANGES\n RNG R 3e38\nENDATA\n", MpsForm::Free, 10,
         "the range takes row \"R\" beyond the float range"},
        {head + "RHS\n RHS OBJ inf\nENDATA\n", MpsForm::Free, 8, "expected a finite objective constant"},
        {head + "BOUNDS\n UX BND X 1\nENDATA\n", MpsForm::Free, 8, "expected a bound type UP, LO, FX, FR, MI, PL, BV, LI, UI or SC, found \"UX\""},
        {head + "BOUNDS\n UP BND Q 1\nENDATA\n", MpsForm::Free, 8, "unknown column \"Q\""},
        {head + "BOUNDS\n UP BND X\nENDATA\n", MpsForm::Free, 8, "unknown column \"BND\""},
        {head + "BOUNDS\n LO BND X 1 2\nENDATA\n", MpsForm::Free, 8, "expected nothing after the bound's value, found \"2\""},
        {head + "RHS\nCOLUMNS\nENDATA\n", MpsForm::Free, 8, "section COLUMNS out of place: it comes after RHS"},
        {head + "RHS\nRHS\nENDATA\n", MpsForm::Free, 8, "section RHS out of place: it comes after RHS"},
        {"NAME T\nCOLUMNS\nENDATA\n", MpsForm::Free, 2, "section COLUMNS out of place: ROWS comes first"},
        {"NAME T\nENDATA\n", MpsForm::Free, 2, "expected a ROWS section before ENDATA"},
        {"NAME T\nROWS\n N OBJ\nOBJSENSE\n MAX\nENDATA\n", MpsForm::Free, 4, "section OBJSENSE out of place"},
        {"NAME T\nOBJSENSE\n UP\nROWS\nENDATA\n", MpsForm::Free, 3, "expected an objective sense MAX or MIN, found \"UP\""},
        {"NAME T\nOBJNAME NONE\nROWS\n N OBJ\nCOLUMNS\nENDATA\n", MpsForm::Free, 2,
         "OBJNAME names row \"NONE\", which ROWS does not hold"},
        {"NAME T\nOBJNAME R\nROWS\n N OBJ\n L R\nCOLUMNS\nENDATA\n", MpsForm::Free, 2,
         "OBJNAME names row \"R\" of kind L: the objective is a row of kind N"},
        {"NAME T\nSECTION\nENDATA\n", MpsForm::Free, 2, "expected a section (NAME, ROWS, COLUMNS, RHS, RANGES, BOUNDS or ENDATA), found \"SECTION\""},
        {" X OBJ 1\n", MpsForm::Free, 1, "expected a section such as NAME or ROWS, found the data \"X OBJ 1\""},
        // A file cut short: glpsol refuses it too ("unexpected end of file").
        {head + "RHS\n RHS R 4\n", MpsForm::Free, 8, "expected ENDATA, found the end of the file"},
        {head + "RHS\n RHS R 4\n \n* end\n", MpsForm::Free, 8, "expected ENDATA, found the end of the file"},
        {std::string("NAME T\nROWS\n N OBJ\0\nENDATA\n", 26), MpsForm::Free, 3, "a NUL byte"},
        // The fixed form: its blank columns and its fields.
        {"NAME\nROWS\n N  OBJ\n G  LONGROWNAME\nENDATA\n", MpsForm::Fixed, 4,
         "expected a blank in column 13 (the fixed form places its fields by column), found \"A\""},
        {"NAME\nROWS\n N  OBJ\nCOLUMNS\n    X\tOBJ 1\nENDATA\n", MpsForm::Fixed, 5, "expected a blank in column 6 (the fixed form places its fields by column), found a tab"},
        {"NAME\nROWS\n N  OBJ\nCOLUMNS\n XY           OBJ       1\nENDATA\n", MpsForm::Fixed, 5, "expected blank columns 2-3 in COLUMNS, found \"XY\""},
        {"NAME\nROWS\n N  OBJ\nCOLUMNS\n              OBJ       1\nENDATA\n", MpsForm::Fixed, 5, "expected a column name, found nothing"},
        {"NAME\nROWS\n N  OBJ       X\nENDATA\n", MpsForm::Fixed, 3, "expected nothing after the row name, found \"X\""},
        {"NAME\nROWS\n N  OBJ\nCOLUMNS\n    X         OBJ       1                        2\nENDATA\n", MpsForm::Fixed, 5,
         "expected a row name before the value \"2\", found nothing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const interchange::ModelReading reading = readMps(c.text, c.form);
        const auto* refusal = std::get_if<ModelRefusal>(&reading);
        // Stops the test here when the text was read after all, as the two checks below follow the
        // pointer.
        ASSERT_NE(refusal, nullptr);
        EXPECT_EQ(refusal->line, c.line);
        // Only a part of the reason has to match, so the message may say more around it; the line
        // must match exactly.
        EXPECT_THAT(refusal->reason, HasSubstr(c.reason));
    }
}

// ---- Numbers, lines and titles ----------------------------------------------

TEST(MpsReader, CountsValuesWithMoreDigitsThanAFloatHolds)
{
    const Model model = readOrFail(oneRow("L", "RHS\n RHS R 3.14159265\nBOUNDS\n UP B X 123456789\n"));
    // The two values counted are 3.14159265 and 123456789, one in RHS and one in BOUNDS. The count
    // does not round them: the row's limit below is still the full double.
    EXPECT_EQ(model.overPrecise, 2);
    EXPECT_GT(model.largestChange, 0);
    EXPECT_EQ(model.rows[0].upper, 3.14159265);
    EXPECT_EQ(readOrFail(oneRow("L", "RHS\n RHS R 3.5\n")).overPrecise, 0);
}

TEST(MpsReader, AnyLineEndAndAByteOrderMark)
{
    const std::string lf = oneRow("L", "RHS\n RHS R 4\n");
    std::string crlf;
    std::string cr;
    // Both variants are made from the same text, one character at a time, so they differ from it
    // in their line ends alone.
    for (const char c : lf) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        cr += c == '\n' ? '\r' : c;
    }
    // The last two texts put a UTF-8 byte order mark before NAME and a 0x1A byte with more text
    // after ENDATA. Neither may change the model or the title.
    for (const std::string& text : {crlf, cr, "\xEF\xBB\xBF" + lf, lf + "\x1a garbage"}) {
        const Model model = readOrFail(text);
        ASSERT_EQ(model.rows.size(), 1u);
        EXPECT_EQ(model.rows[0].upper, 4);
        EXPECT_EQ(model.title, "T");
    }
}

TEST(MpsReader, OurExportsOpeningCommentGivesTheTrueTitle)
{
    const struct {
        const char* opening;
        const char* title;
    } cases[] = {
        {"* ORVANTIS problem \"PIPES \\\"A\\\" \\\\ B\"\n", "PIPES \"A\" \\ B"},
        {"* ORVANTIS problem \"CAF\\xC3\\xA9  \"\n", "CAF\xC3\xA9  "},
        {"* ORVANTIS problem \"\"\n", ""},
        // Not one of ours: the NAME stands.
        {"* ORVANTIS problem \"open\n", "T"},
        {"* ORVANTIS problem \"bad \\q escape\"\n", "T"},
        {"* another remark\n", "T"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opening);
        EXPECT_EQ(readOrFail(c.opening + oneRow("L", "")).title, c.title);
    }
    // Only before the first section.
    EXPECT_EQ(readOrFail("NAME T\n* ORVANTIS problem \"LATE\"\nROWS\n N OBJ\nENDATA\n").title, "T");
}

// ---- Every file we know, beside glpsol --------------------------------------

enum class Outcome { Optimum, Infeasible, Unbounded };

// The objective has a meaning only for an optimum; for the other two outcomes it stays 0 and
// agree() does not look at it.
struct Verdict {
    Outcome outcome = Outcome::Optimum;
    double objective = 0;
};

// GoogleTest finds this operator through the type's namespace and uses it to print both verdicts
// when EXPECT_PRED2 fails.
std::ostream& operator<<(std::ostream& out, const Verdict& verdict)
{
    if (verdict.outcome == Outcome::Infeasible) return out << "infeasible";
    if (verdict.outcome == Outcome::Unbounded) return out << "unbounded";
    return out << "optimum " << verdict.objective;
}

bool agree(const Verdict& a, const Verdict& b)
{
    if (a.outcome != b.outcome) return false;
    // The tolerance is relative for large values and never less than 1e-6 in absolute terms.
    // Optima of 1000 and 1000.0005 agree, as about 0.001 is allowed, and so do 0 and 5e-7, where a
    // purely relative tolerance would fail.
    const double scale = std::max({1.0, std::fabs(a.objective), std::fabs(b.objective)});
    return a.outcome != Outcome::Optimum || std::fabs(a.objective - b.objective) <= 1e-6 * scale;
}

using support::Counts;

// What glpsol counts reading the file: every row with the objective, and
// the objective's non-zeros among the matrix's. None of the files compared
// has an N row beyond the objective.
Counts countsOf(const Model& model)
{
    // Zeros in the objective have to be left out, as the vector has an entry for each variable
    // whether or not the file gave one. The first model of these tests has 5 terms and 3 objective
    // values, which makes 8 non-zeros in 4 rows and 3 columns.
    const int objectiveNonzeros = static_cast<int>(
        std::count_if(model.objective.begin(), model.objective.end(), [](double v) { return v != 0; }));
    return {static_cast<int>(model.rows.size()) + (model.objectiveName.empty() ? 0 : 1),
            static_cast<int>(model.variables.size()), static_cast<int>(model.terms.size()) + objectiveNonzeros};
}

#ifdef ORVANTIS_HAVE_GLPK
// The model's linear relaxation solved by GLPK's library, kinds aside.
Verdict solvedByGlpk(const Model& model)
{
    glp_prob* lp = glp_create_prob();
    support::loadIntoGlpk(model, lp);
    glp_smcp parm;
    // Fills the parameters with GLPK's defaults, so it has to come before msg_lev is set.
    glp_init_smcp(&parm);
    parm.msg_lev = GLP_MSG_OFF;
    const int failed = glp_simplex(lp, &parm);
    Verdict verdict;
    const int status = glp_get_status(lp);
    if (failed != 0) {
        // The verdict keeps its default, an optimum of 0, but the test has failed by now whatever
        // the comparison says.
        ADD_FAILURE() << "GLPK's simplex failed";
    } else if (status == GLP_UNBND || glp_get_dual_stat(lp) == GLP_NOFEAS) {
        // A problem with no dual feasible solution may be unbounded or may have no feasible point
        // at all, so the primal status decides. Reporting it as unbounded at once would call some
        // infeasible models unbounded.
        verdict.outcome = glp_get_prim_stat(lp) == GLP_NOFEAS ? Outcome::Infeasible : Outcome::Unbounded;
    } else if (status == GLP_NOFEAS || glp_get_prim_stat(lp) == GLP_NOFEAS) {
        verdict.outcome = Outcome::Infeasible;
    } else {
        verdict.objective = glp_get_obj_val(lp);
    }
    // The status and the objective value are read from the problem object, so it can be freed only
    // after them.
    glp_delete_prob(lp);
    return verdict;
}
#endif

// Each test gets a temporary directory of its own, which SetUp creates, compare() fills and
// TearDown deletes. A test in this fixture is skipped without glpsol, even one that never calls
// compare().
class BesideGlpsol : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvantis-mps-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place and creates the directory, so it needs the string's
        // own writable buffer, and the path is taken from the string afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
        // The output goes to a file in the new directory, so the directory must exist before this
        // call. An empty result means there is no exit status to look at and the tests are
        // skipped; TearDown runs all the same and removes the directory.
        if (!support::run({"glpsol", "--version"}, directory_ / "version")) {
            GTEST_SKIP() << "glpsol (GLPK, package glpk-utils) is not installed";
        }
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    // Reads `text` with our reader and with glpsol (`options` such as
    // "--mps", "--nomip"), and checks the two agree on the counts and the
    // linear relaxation's optimum. glpsol takes a right-hand side on the
    // objective row as the constant itself, we as minus it: its optimum is
    // ours less twice our constant.
    void compare(const std::string& text, std::vector<std::string> options, const Model& model)
    {
        const std::filesystem::path problem = directory_ / "problem.mps";
        const std::filesystem::path log = directory_ / "log";
        const std::filesystem::path solution = directory_ / "solution";
        // The stream is a temporary that is closed at the end of this statement, so the text is
        // complete on disk before glpsol opens it.
        std::ofstream(problem, std::ios::binary) << text;
        // Tests call compare() in a loop with the same paths. Without this, a run that wrote no
        // report could be judged by the report of the file before it.
        std::filesystem::remove(solution);
        std::vector<std::string> words{"glpsol"};
        words.insert(words.end(), options.begin(), options.end());
        // --nomip makes glpsol solve the linear relaxation, which is what solvedByGlpk() solves
        // too; with integer columns the optima could otherwise differ.
        words.insert(words.end(), {problem.string(), "--nomip", "-o", solution.string()});
        const std::optional<int> status = support::run(words, log);
        const std::string said = contentsOf(log);
        ASSERT_EQ(status, 0) << said;
        const std::optional<Counts> read = support::glpsolCounts(said);
        // The counts come from the text glpsol prints, so they must be found before they are
        // compared with those of our model.
        ASSERT_TRUE(read) << said;
        EXPECT_EQ(*read, countsOf(model));
        Verdict glpsol;
        std::smatch objective;
        const std::string report = contentsOf(solution);
        // The outcome is told from what glpsol prints, and only if neither message is there is an
        // optimum looked for in the solution report.
        if (said.find("UNBOUNDED") != std::string::npos) {
            glpsol.outcome = Outcome::Unbounded;
        } else if (std::regex_search(said, std::regex("NO (PRIMAL )?FEASIBLE SOLUTION"))) {
            glpsol.outcome = Outcome::Infeasible;
        } else {
            // The objective's name is matched as one word, so a file whose objective row has a
            // blank in its name would fail here. The match refers to the characters of the report,
            // which therefore has to be a named string that outlives it.
            ASSERT_TRUE(std::regex_search(report, objective, std::regex("Objective: +\\S+ = (\\S+)"))) << report;
            // For a right-hand side of 2.5 our constant is -2.5 and glpsol's is +2.5. If the rest
            // of the objective comes to -3, glpsol reports -0.5, and -0.5 + 2 * -2.5 = -5.5 is our
            // optimum.
            glpsol.objective = std::stod(objective[1]) + 2 * model.objectiveConstant;
        }
#ifdef ORVANTIS_HAVE_GLPK
        EXPECT_PRED2(agree, solvedByGlpk(model), glpsol);
#else
        (void)glpsol;
#endif
    }

    std::filesystem::path directory_;
};

// Looks in the folder itself and not in those below it. Extensions include their dot and are
// compared with case, so a caller who wants both .mat and .MAT has to list both.
std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder, const std::vector<std::string>& extensions)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        if (std::find(extensions.begin(), extensions.end(), extension) != extensions.end())
            files.push_back(entry.path());
    }
    // A directory is listed in no fixed order; sorting makes the tests take the files in the same
    // order on each run.
    std::sort(files.begin(), files.end());
    return files;
}

TEST_F(BesideGlpsol, GlpksExamplesReadAsGlpsolReadsThem)
{
    const auto files = filesIn(std::filesystem::path(ORVANTIS_TEST_DATA) / "models", {".mps"});
    // The exact count keeps the test from passing with an empty or incomplete folder, where the
    // loop would check too little.
    ASSERT_EQ(files.size(), 7u);
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string text = contentsOf(file);
        const Model model = readOrFail(text);
        EXPECT_EQ(model.format, "fixed-mps");
        EXPECT_TRUE(model.notes.empty());
        compare(text, {"--mps"}, model);
    }
}

TEST_F(BesideGlpsol, SamplesIntegerColumnsAsGlpsolHasThem)
{
    const Model samp1 = readOrFail(contentsOf(std::filesystem::path(ORVANTIS_TEST_DATA) / "models/samp1.mps"));
    const Model samp2 = readOrFail(contentsOf(std::filesystem::path(ORVANTIS_TEST_DATA) / "models/samp2.mps"));
    using Kind = ModelVariable::Kind;
    // glpsol: X1 0..4, X2 integer 2..5, X3 integer 0..1, X4 3..8 in both.
    for (const Model* model : {&samp1, &samp2}) {
        ASSERT_EQ(model->variables.size(), 4u);
        EXPECT_EQ(model->variables[0].kind, Kind::Continuous);
        EXPECT_EQ(model->variables[1].kind, Kind::Integer);
        EXPECT_EQ(model->variables[1].lower, 2);
        EXPECT_EQ(model->variables[1].upper, 5);
        EXPECT_EQ(model->variables[2].lower, 0);
        EXPECT_EQ(model->variables[2].upper, 1);
        EXPECT_EQ(model->variables[3].kind, Kind::Continuous);
    }
    // X3 runs from 0 to 1 in both files, so the limits alone would not show the difference: the
    // kind tells a binary column from an integer one.
    EXPECT_EQ(samp1.variables[2].kind, Kind::Integer);
    EXPECT_EQ(samp2.variables[2].kind, Kind::Binary);
}

TEST_F(BesideGlpsol, ASenseAndAnObjectiveConstant)
{
    // murtagh.mps is a maximisation; glpsol reads no OBJSENSE, so its --max
    // stands beside ours.
    const std::string murtagh = contentsOf(std::filesystem::path(ORVANTIS_TEST_DATA) / "models/murtagh.mps");
    // The search includes the newline before ROWS so that it matches the section line; adding 1
    // steps over that newline, and OBJSENSE goes in at the start of the line.
    const std::size_t rows = murtagh.find("\nROWS\n") + 1;
    const Model maximised = readOrFail(murtagh.substr(0, rows) + "OBJSENSE\n    MAX\n" + murtagh.substr(rows));
    EXPECT_TRUE(maximised.maximise);
    // glpsol gets the file as it is, with the sense on its command line, while our model comes
    // from the text with OBJSENSE added. Both should then maximise the same objective.
    compare(murtagh, {"--mps", "--max"}, maximised);
    EXPECT_EQ(maximised.title, "OIL REFINERY  EXAMPLE");

    // The least x - y with y at most 3 is at x = 0, y = 3, which gives -3. With the constant, our
    // optimum is -5.5 and glpsol's is -0.5, the difference compare() makes up for.
    const std::string constant =
        "NAME C\nROWS\n N OBJ\n L R1\nCOLUMNS\n X OBJ 1 R1 1\n Y OBJ -1 R1 1\nRHS\n RHS R1 4 OBJ 2.5\n"
        "BOUNDS\n UP BND Y 3\nENDATA\n";
    const Model model = readOrFail(constant);
    EXPECT_EQ(model.objectiveConstant, -2.5);
    compare(constant, {"--freemps"}, model);
}

// The export writes each float in the shortest text that gives it back;
// read as a double, that text rounds to the float again.
float asFloat(double value)
{
    // The problem holds floats and the model doubles, so comparing them directly would fail for a
    // value such as 0.1, whose double and float differ.
    return static_cast<float>(value);
}

// Every matrix file of the tests and examples, exported as free MPS and read
// back: the very floats of the problem, and the same optimum as glpsol.
TEST_F(BesideGlpsol, OurFreeExportReadsBackAsTheProblem)
{
    std::vector<std::filesystem::path> files;
    // filesIn() does not look into subfolders, so the trust folder is listed beside its parent.
    for (const std::filesystem::path& folder : {std::filesystem::path(ORVANTIS_EXAMPLES),
                                               std::filesystem::path(ORVANTIS_TEST_DATA),
                                               std::filesystem::path(ORVANTIS_TEST_DATA) / "trust"}) {
        for (const auto& file : filesIn(folder, {".mat", ".MAT"})) files.push_back(file);
    }
    // A lower bound instead of an exact count lets files be added, yet still fails when a folder
    // turns up empty.
    ASSERT_GE(files.size(), 8u);
    struct Exported {
        std::string what;
        core::Problem problem;
    };
    std::vector<Exported> problems;
    for (const auto& file : files) {
        core::Problem problem;
        ASSERT_TRUE(core::readMatrixFile(contentsOf(file), problem)) << file;
        problems.push_back({file.filename().string(), problem});
    }
    // Two columns share a name with a blank in it, one row name has quotes and the objective row's
    // name is empty. None of these can stand as they are in a free file, where blanks separate the
    // fields, so the export has to write names that read back as separate rows and columns. The
    // names themselves are not compared below, only the title and the numbers.
    problems.push_back({"awkward names", support::makeLp({{"1ST COL", 0, 10}, {"1ST COL", -5, 10}},
                                                          {{"end", -100, 4}, {"R \"2\"", 6, 6}, {"", -1000, 1000}},
                                                          {{1, 2}, {3, 1}, {-1, -1}})});
    problems.back().problem.textCell(1, 1) = "A \"Q\" TITLE";
    for (const Exported& exported : problems) {
        SCOPED_TRACE(exported.what);
        const core::Problem& problem = exported.problem;
        const std::string text = interchange::writeFreeMps(problem);
        const Model model = readOrFail(text);
        EXPECT_EQ(model.format, "free-mps");
        EXPECT_EQ(model.title, problem.textCell(1, 1));
        ASSERT_EQ(model.variables.size(), static_cast<std::size_t>(problem.columnCount));
        // The problem's last row is the objective, which the model keeps apart from its rows. The
        // max covers a problem without rows, where the difference would be -1.
        ASSERT_EQ(model.rows.size(), static_cast<std::size_t>(std::max(problem.rowCount - 1, 0)));
        // The problem counts columns and rows from 1 and the model from 0, hence the c - 1 and r -
        // 1 below.
        for (int c = 1; c <= problem.columnCount; ++c) {
            EXPECT_EQ(asFloat(model.variables[c - 1].lower), problem.entryMinimum[c]);
            EXPECT_EQ(asFloat(model.variables[c - 1].upper), problem.entryMaximum[c]);
            EXPECT_EQ(asFloat(model.objective[c - 1]), problem.coefficient[problem.coefficientIndex(c, problem.rowCount)]);
        }
        // The terms are spread over a full matrix, so that a coefficient the export left out is
        // compared as 0 and a term in the wrong place is noticed. It is stored column by column:
        // with 3 rows, the term of variable 1 in row 1 goes to 1 * 3 + 1 = 4, the place read below
        // for c = 2 and r = 2. The objective's slot in each column stays unused.
        std::vector<double> matrix(static_cast<std::size_t>(problem.columnCount) * problem.rowCount, 0);
        for (const auto& term : model.terms) matrix[term.variable * problem.rowCount + term.row] = term.value;
        for (int r = 1; r < problem.rowCount; ++r) {
            const int entry = problem.entryOfRow(r);
            EXPECT_EQ(asFloat(model.rows[r - 1].lower), problem.entryMinimum[entry]);
            EXPECT_EQ(asFloat(model.rows[r - 1].upper), problem.entryMaximum[entry]);
            for (int c = 1; c <= problem.columnCount; ++c) {
                EXPECT_EQ(asFloat(matrix[(c - 1) * problem.rowCount + r - 1]),
                          problem.coefficient[problem.coefficientIndex(c, r)]);
            }
        }
        EXPECT_TRUE(model.notes.empty());
        // Matching numbers show that our reader undoes our export; glpsol reading the same text
        // shows that the export means the same to another program.
        compare(text, {"--freemps"}, model);
    }
}

}  // namespace
