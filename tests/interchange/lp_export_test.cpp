#include "interchange/lp_export.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/matrix_file.hpp"
#include "support/lp_fixtures.hpp"
#include "support/programs.hpp"
#include "support/seeded_problems.hpp"

#ifdef ORVANTIS_HAVE_GLPK
#include "support/glpk_lp.hpp"
#endif

namespace {

using support::contentsOf;
using support::makeLp;
using support::run;
using testing::HasSubstr;
using testing::Not;

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// The lines that are not comments.
std::string withoutComments(const std::string& text, char mark)
{
    std::string kept;
    for (const std::string& line : linesOf(text)) {
        if (line.empty() || line[0] != mark) kept += line + "\n";
    }
    return kept;
}

// ---- The text of the files ---------------------------------------------

// Minimise -x - y with x + 2y <= 4 and 3x + y <= 6 (both rows from -100).
TEST(LpExport, CornerProblemAsLp)
{
    // The whole text is compared, so a change in spacing, section order or comment wording fails
    // here. Each row has two different limits and therefore appears twice, as NAME with its
    // minimum and NAME~max with its maximum.
    EXPECT_EQ(interchange::writeLp(support::twoConstraintCorner()),
              "\\ ORVANTIS problem \"\"\n"
              "\\ Minimise row OBJ; its own minimum -1000 and maximum 1000 constrain nothing.\n"
              "\\ A row with a range is two constraints: NAME for its minimum, NAME~max for its "
              "maximum.\n"
              "\\ ORVANTIS objective limits -1000 1000\n"
              "\\ ORVANTIS columns X Y\n"
              "Minimize\n"
              " OBJ: - 1 X - 1 Y\n"
              "Subject To\n"
              " R1: + 1 X + 2 Y >= -100\n"
              " R1~max: + 1 X + 2 Y <= 4\n"
              " R2: + 3 X + 1 Y >= -100\n"
              " R2~max: + 3 X + 1 Y <= 6\n"
              "Bounds\n"
              " 0 <= X <= 10\n"
              " 0 <= Y <= 10\n"
              "End\n");
}

TEST(LpExport, CornerProblemAsFreeMps)
{
    core::Problem problem = support::twoConstraintCorner();
    problem.textCell(1, 1) = "CORNER";
    // MPS needs no second row for a range: a G row has its minimum in RHS, and RANGES gives the
    // distance up to the maximum. R1 from -100 to 4 has 4 - (-100) = 104, and R2 has 6 - (-100) =
    // 106.
    EXPECT_EQ(interchange::writeFreeMps(problem),
              "* ORVANTIS problem \"CORNER\"\n"
              "* Minimise row OBJ; its own minimum -1000 and maximum 1000 constrain nothing.\n"
              "* ORVANTIS objective limits -1000 1000\n"
              "* ORVANTIS columns X Y\n"
              "NAME CORNER\n"
              "ROWS\n"
              " N OBJ\n"
              " G R1\n"
              " G R2\n"
              "COLUMNS\n"
              " X OBJ -1\n"
              " X R1 1\n"
              " X R2 3\n"
              " Y OBJ -1\n"
              " Y R1 2\n"
              " Y R2 1\n"
              "RHS\n"
              " RHS R1 -100\n"
              " RHS R2 -100\n"
              "RANGES\n"
              " RNG R1 104\n"
              " RNG R2 106\n"
              "BOUNDS\n"
              " LO BND X 0\n"
              " UP BND X 10\n"
              " LO BND Y 0\n"
              " UP BND Y 10\n"
              "ENDATA\n");
}

// Equal bounds make a fixed column and an equality row; a zero coefficient
// is left out; negative and awkward numbers keep every digit they need.
core::Problem fixedAndRanged()
{
    return makeLp({{"X", -5, 5}, {"Y", -3, -1}, {"Z", 2, 2}},
                  {{"R1", -2, 3}, {"R2", 1, 1}, {"COST", -1e6f, 1e6f}},
                  {{1, 1, 1}, {1, -1, 0}, {1, 2, -1}});
}

// R2 has both limits at 1, so it is one equality without a ~max partner in LP, and an E row
// without a RANGES line in MPS. R1 from -2 to 3 keeps its range of 5. Z has coefficient 0 in R2,
// so neither format mentions the pair.
TEST(LpExport, FixedColumnsEqualityRowsAndZeroCoefficients)
{
    const std::string lp = interchange::writeLp(fixedAndRanged());
    EXPECT_THAT(lp, HasSubstr("\n R2: + 1 X - 1 Y = 1\n"));
    EXPECT_THAT(lp, Not(HasSubstr("R2~max")));
    EXPECT_THAT(lp, HasSubstr("\n -5 <= X <= 5\n -3 <= Y <= -1\n Z = 2\n"));

    const std::string mps = interchange::writeFreeMps(fixedAndRanged());
    EXPECT_THAT(mps, HasSubstr("\n N COST\n G R1\n E R2\n"));
    EXPECT_THAT(mps, HasSubstr("\n RHS R1 -2\n RHS R2 1\nRANGES\n RNG R1 5\nBOUNDS\n"));
    EXPECT_THAT(mps, HasSubstr("\n FX BND Z 2\n"));
    EXPECT_THAT(mps, Not(HasSubstr("Z R2")));
}

// The numbers are the shortest that read back as the same float: 0.1f is written 0.1 and not with
// the digits of its double value. The cases include the largest float, the smallest positive one
// (1e-45), 2^24 = 16777216 and a negative zero, whose sign is kept.
TEST(LpExport, NumbersInTheirShortestExactForm)
{
    const core::Problem problem = makeLp({{"X", -0.0f, 1e6f}, {"Y", 0.1f, 123456.79f}},
                                         {{"R1", 3.4028235e38f, 3.4028235e38f}, {"OBJ", 0, 0}},
                                         {{1.0f / 3, -1e-45f}, {0.001f, 16777216}});
    const std::string lp = interchange::writeLp(problem);
    EXPECT_THAT(lp, HasSubstr(" R1: + 0.33333334 X - 1e-45 Y = 3.4028235e+38\n"));
    EXPECT_THAT(lp, HasSubstr(" OBJ: + 0.001 X + 16777216 Y\n"));
    EXPECT_THAT(lp, HasSubstr(" -0 <= X <= 1e+06\n 0.1 <= Y <= 123456.79\n"));

    const std::string mps = interchange::writeFreeMps(problem);
    EXPECT_THAT(mps, HasSubstr(" Y R1 -1e-45\n"));
    EXPECT_THAT(mps, HasSubstr(" LO BND X -0\n UP BND X 1e+06\n"));
    EXPECT_THAT(mps, HasSubstr(" LO BND Y 0.1\n UP BND Y 123456.79\n"));
}

// A reader adds the range to the minimum in double; the range is written so
// that it gives back the float maximum exactly.
TEST(LpExport, RangesGiveBackTheMaximum)
{
    const float minimum = 0.1f;
    const float maximum = 1000.3f;
    const core::Problem problem =
        makeLp({{"X", 0, 1}}, {{"R1", minimum, maximum}, {"OBJ", 0, 0}}, {{1}, {1}});
    const std::string mps = interchange::writeFreeMps(problem);
    // The search text is 8 characters long, so at + 8 is where the number starts; strtod stops at
    // the line end.
    const std::size_t at = mps.find(" RNG R1 ");
    ASSERT_NE(at, std::string::npos);
    const double range = std::strtod(mps.c_str() + at + 8, nullptr);
    // No tolerance is allowed. 1000.3f is a multiple of 2^-14 but 0.1f needs steps of 2^-27, so
    // the exact difference takes 37 bits: more than the 24 of a float, well within the 53 of a
    // double. A range rounded to float would miss the maximum.
    EXPECT_EQ(static_cast<double>(minimum) + range, static_cast<double>(maximum));
}

// The limits of the objective row must be readable in a comment but must not act on the model. So
// the same numbers are looked for twice: in the full text, and in what is left once the comment
// lines are taken out.
TEST(LpExport, ObjectiveBoundsOnlyInAComment)
{
    const core::Problem problem =
        makeLp({{"X", 0, 10}}, {{"R1", 1, 2}, {"OBJ", -1234.5f, 6789}}, {{1}, {1}});
    for (const auto& [text, mark] : {std::pair{interchange::writeLp(problem), '\\'},
                                     std::pair{interchange::writeFreeMps(problem), '*'}}) {
        EXPECT_THAT(text, HasSubstr(std::string(1, mark) +
                                    " Minimise row OBJ; its own minimum -1234.5 and maximum 6789 "
                                    "constrain nothing.\n"));
        EXPECT_THAT(withoutComments(text, mark), Not(HasSubstr("1234.5")));
        EXPECT_THAT(withoutComments(text, mark), Not(HasSubstr("6789")));
    }
}

TEST(LpExport, LongFormsWrapOntoLinesOfTheirOwn)
{
    const core::Problem problem = support::seeded::mixed(40, 5, 1, 7);
    std::string section;
    int continued = 0;
    for (const std::string& line : linesOf(interchange::writeLp(problem))) {
        // A line without indent is a heading or a comment. Either one replaces the section, which
        // does no harm because the next heading sets it again before any indented line.
        if (line[0] != ' ') {
            section = line;
            continue;
        }
        EXPECT_LE(line.size(), 78u) << line;
        // Bounds lines begin with a number or a name by design, and a line with a colon starts a
        // new form. What remains are continued lines.
        if (section == "Bounds" || line.find(": ") != std::string::npos) continue;
        // A continued line starts with a sign or a relation, never with a name
        // that a reader could take for a keyword.
        EXPECT_THAT(line, testing::MatchesRegex(" ([-+]|>=|<=|=) .*")) << line;
        ++continued;
    }
    // Guards against a test that passes because nothing wrapped: without continued lines the check
    // in the loop would never run.
    EXPECT_GT(continued, 5 * 2);
}

// ---- Names ----------------------------------------------------------------

// The column names as the Bounds section of an LP file writes them.
std::vector<std::string> lpColumnNames(const std::string& lp)
{
    std::vector<std::string> names;
    const std::vector<std::string> lines = linesOf(lp);
    auto line = std::find(lines.begin(), lines.end(), "Bounds");
    for (++line; line != lines.end() && *line != "End"; ++line) {
        std::istringstream words(*line);
        std::string first, relation, name;
        words >> first >> relation;
        // Two shapes occur: in "Z = 2" the name is the first word, in "0 <= X <= 10" it is the
        // third.
        if (relation == "=") {
            names.push_back(first);
        } else {
            words >> name;
            names.push_back(name);
        }
    }
    return names;
}

// The column names as the BOUNDS section of a free MPS file writes them.
std::vector<std::string> mpsColumnNames(const std::string& mps)
{
    std::vector<std::string> names;
    for (const std::string& line : linesOf(mps)) {
        std::istringstream words(line);
        std::string type, set, name;
        words >> type >> set >> name;
        // A column has either an LO and a UP line or one FX line. Taking LO and FX but not UP
        // yields each name once, in column order.
        if ((type == "LO" || type == "FX") && set == "BND") names.push_back(name);
    }
    return names;
}

// The limits 0 and 1 differ, so the columns are not written as fixed, and the coefficient 1 puts
// each of them in the objective.
core::Problem withColumnNames(const std::vector<std::string>& names)
{
    std::vector<support::Bounded> columns;
    for (const std::string& name : names) columns.push_back({name, 0, 1});
    return makeLp(columns, {{"OBJ", 0, 0}}, {std::vector<float>(names.size(), 1)});
}

// Names as given, then as expected in each format, matched by position.
struct NameCase {
    std::vector<std::string> names;
    std::vector<std::string> lp;
    std::vector<std::string> mps;
};

// Trailing spaces go, and characters a format cannot take become underscores. LP is stricter: it
// also refuses names that start with a digit or a period, operators such as - and +, and its
// keywords in either case. An unnamed column takes C and its number, and if that is in use a
// suffix as well: beside a real C2, the second column becomes C2_2. Names are cut to 255
// characters with the suffix included, so a repeated long name keeps 253 letters before "_2".
TEST(LpExportNames, InvalidAndRepeatedNamesAreReplaced)
{
    const std::string a255(255, 'A');
    const std::string a300(300, 'A');
    const NameCase cases[] = {
        {{"X1      "}, {"X1"}, {"X1"}},
        {{"MY COL"}, {"MY_COL"}, {"MY_COL"}},
        {{"A\"B"}, {"A_B"}, {"A_B"}},
        {{"A'B`C"}, {"A_B_C"}, {"A_B_C"}},
        {{"1ST"}, {"_1ST"}, {"1ST"}},
        {{".5"}, {"_.5"}, {".5"}},
        {{"$X"}, {"$X"}, {"_$X"}},
        {{"A-B+C*D:E"}, {"A_B_C_D_E"}, {"A-B+C*D:E"}},
        {{"A~B"}, {"A_B"}, {"A~B"}},
        {{"P&L(1)/2,{3}|4;5?6@7!8#9%"},
         {"P&L(1)/2,{3}|4;5?6@7!8#9%"},
         {"P&L(1)/2,{3}|4;5?6@7!8#9%"}},
        {{"\x82T\x09"}, {"_T_"}, {"_T_"}},
        {{"end", "ST", "Inf", "free", "Subject", "bounds"},
         {"_end", "_ST", "_Inf", "_free", "_Subject", "_bounds"},
         {"end", "ST", "Inf", "free", "Subject", "bounds"}},
        {{""}, {"C1"}, {"C1"}},
        {{"X", "    "}, {"X", "C2"}, {"X", "C2"}},
        {{"C2", ""}, {"C2", "C2_2"}, {"C2", "C2_2"}},
        {{a255}, {a255}, {a255}},
        {{a300}, {a255}, {a255}},
        {{a300, a300}, {a255, std::string(253, 'A') + "_2"}, {a255, std::string(253, 'A') + "_2"}},
        // Repeated names: the first keeps it; a later name that is valid
        // keeps its own, so the replacement looks further.
        {{"X", "X"}, {"X", "X_2"}, {"X", "X_2"}},
        {{"X", "X   "}, {"X", "X_2"}, {"X", "X_2"}},
        {{"X", "X", "X_2"}, {"X", "X_3", "X_2"}, {"X", "X_3", "X_2"}},
        // Repeated only once replaced.
        {{"A B", "A_B"}, {"A_B_2", "A_B"}, {"A_B_2", "A_B"}},
        {{"A-B", "A_B"}, {"A_B_2", "A_B"}, {"A-B", "A_B"}},
        // Both formats tell capitals from small letters.
        {{"x", "X"}, {"x", "X"}, {"x", "X"}},
    };
    for (const NameCase& c : cases) {
        const core::Problem problem = withColumnNames(c.names);
        EXPECT_EQ(lpColumnNames(interchange::writeLp(problem)), c.lp) << c.names[0];
        EXPECT_EQ(mpsColumnNames(interchange::writeFreeMps(problem)), c.mps) << c.names[0];
    }
}

// Row names and column names are two separate sets. A row X and a column X both keep the name, and
// _2 is only given for a repeat within the same set, so "X_2 X_2 1" is column X_2 in row X_2.
TEST(LpExportNames, RowsAndColumnsAreNamedApart)
{
    const core::Problem problem =
        makeLp({{"X", 0, 1}, {"X", 0, 1}}, {{"X", 0, 1}, {"X", 0, 2}, {"OBJ", 0, 0}},
               {{1, 1}, {1, 1}, {1, 1}});
    EXPECT_THAT(interchange::writeLp(problem), HasSubstr(" X: + 1 X + 1 X_2 >= 0\n"));
    EXPECT_THAT(interchange::writeLp(problem), HasSubstr(" X_2: + 1 X + 1 X_2 >= 0\n"));
    EXPECT_THAT(interchange::writeFreeMps(problem), HasSubstr(" X_2 X_2 1\n"));
}

// An LP row keeps room for the "~max" of its second constraint.
TEST(LpExportNames, LongRowNamesLeaveRoomForTheUpperSide)
{
    // In LP the name is cut to 251 letters, so that with the 4 of "~max" it reaches 255. MPS adds
    // no suffix and uses all 255. The label alone overfills the line, which is why the relation
    // follows on a line of its own.
    const std::string name(300, 'R');
    const core::Problem problem = makeLp({{"X", 0, 1}}, {{name, 0, 1}, {"OBJ", 0, 0}}, {{1}, {1}});
    EXPECT_THAT(interchange::writeLp(problem),
                HasSubstr("\n " + std::string(251, 'R') + "~max: + 1 X\n <= 1\n"));
    EXPECT_THAT(interchange::writeFreeMps(problem),
                HasSubstr("\n G " + std::string(255, 'R') + "\n"));
}

// The original is quoted with escapes, so a tab shows as \x09 and quotes and backslashes stay
// unambiguous. Losing only trailing spaces does not count as a change, so column 1 is not listed.
// The row "st" is listed for LP, where it is a keyword, but not for MPS, which keeps it.
TEST(LpExportNames, ReplacedNamesAreListedBesideTheirOriginals)
{
    const core::Problem problem = makeLp({{"X1   ", 0, 1}, {"MY COL", 0, 1}, {"TAB\tA\"\\", 0, 1}},
                                         {{"st", 0, 1}, {"", 0, 0}}, {{1, 1, 1}, {1, 1, 1}});
    const std::string lp = interchange::writeLp(problem);
    EXPECT_THAT(lp, HasSubstr("\\ Names changed to fit the format (original in quotes):\n"
                              "\\   column 2 \"MY COL\" is MY_COL\n"
                              "\\   column 3 \"TAB\\x09A\\\"\\\\\" is TAB_A__\n"
                              "\\   row 1 \"st\" is _st\n"
                              "\\   row 2 \"\" is R2\n"));
    EXPECT_THAT(lp, Not(HasSubstr("column 1")));
    EXPECT_THAT(lp, HasSubstr(" 0 <= X1 <= 1\n"));
    const std::string mps = interchange::writeFreeMps(problem);
    EXPECT_THAT(mps, HasSubstr("*   column 2 \"MY COL\" is MY_COL\n"));
    EXPECT_THAT(mps, Not(HasSubstr("\"st\"")));

    EXPECT_THAT(interchange::writeLp(support::twoConstraintCorner()), Not(HasSubstr("Names")));
}

// ---- Problems the formats find awkward ------------------------------------

TEST(LpExport, StandInsWhereTheLpFormatNeedsATermOrAConstraint)
{
    const std::string noConstraint =
        interchange::writeLp(makeLp({{"X", 0, 1}}, {{"OBJ", 0, 0}}, {{0}}));
    EXPECT_THAT(noConstraint, HasSubstr("Minimize\n OBJ: + 0 X\nSubject To\n ~none: + 0 X >= 0\n"));

    const std::string noColumn =
        interchange::writeLp(makeLp({}, {{"R1", 1, 2}, {"OBJ", 0, 0}}, {{}, {}}));
    EXPECT_THAT(noColumn, HasSubstr(" OBJ: + 0 ~zero\n"));
    EXPECT_THAT(noColumn, HasSubstr(" R1: + 0 ~zero >= 1\n R1~max: + 0 ~zero <= 2\n"));
    EXPECT_THAT(noColumn, HasSubstr("Bounds\n ~zero = 0\nEnd\n"));

    const std::string nothing = interchange::writeLp(core::Problem{});
    EXPECT_THAT(nothing, HasSubstr("Minimize\n ~objective: + 0 ~zero\nSubject To\n"
                                   " ~none: + 0 ~zero >= 0\nBounds\n ~zero = 0\nEnd\n"));
    EXPECT_THAT(interchange::writeFreeMps(core::Problem{}),
                HasSubstr("NAME PROBLEM\nROWS\n N ~objective\nCOLUMNS\nRHS\nBOUNDS\nENDATA\n"));
}

// In MPS a column exists only through its lines in COLUMNS. With its zero left out, Y would first
// turn up in BOUNDS as an unknown name, so one explicit zero is written for it.
TEST(LpExport, AColumnWithoutCoefficientsIsStillDeclaredInMps)
{
    const std::string mps =
        interchange::writeFreeMps(makeLp({{"X", 0, 1}, {"Y", 0, 1}}, {{"OBJ", 0, 0}}, {{1, 0}}));
    EXPECT_THAT(mps, HasSubstr("COLUMNS\n X OBJ 1\n Y OBJ 0\nRHS\n"));
}

// ---- Read by glpsol, solved by GLPK -------------------------------------

struct Verdict {
    bool feasible = false;
    double objective = 0;
};

// Lets a failed EXPECT_PRED2 print readable verdicts.
std::ostream& operator<<(std::ostream& out, const Verdict& verdict)
{
    if (!verdict.feasible) return out << "infeasible";
    return out << "optimum " << verdict.objective;
}

// Two infeasible verdicts agree whatever their objectives. Otherwise the difference may be 1e-5 of
// the larger size, but never less than 1e-5 itself: about 2.8e-5 for an optimum of -2.8, and 1e-5
// near zero, where a purely relative test would be too strict.
bool agree(const Verdict& a, const Verdict& b)
{
    if (a.feasible != b.feasible) return false;
    const double scale = std::max({1.0, std::fabs(a.objective), std::fabs(b.objective)});
    return !a.feasible || std::fabs(a.objective - b.objective) <= 1e-5 * scale;
}

using support::Counts;

int nonzerosOfRow(const core::Problem& problem, int row)
{
    int count = 0;
    for (int c = 1; c <= problem.columnCount; ++c) {
        if (problem.coefficient[problem.coefficientIndex(c, row)] != 0) ++count;
    }
    return count;
}

bool isEquality(const core::Problem& problem, int row)
{
    const int entry = problem.entryOfRow(row);
    return problem.entryMinimum[entry] == problem.entryMaximum[entry];
}

// An LP file has no objective among its rows, a constraint for each side of
// a range, and its stand-ins.
Counts lpCounts(const core::Problem& problem)
{
    // The corner problem gives 4 rows, 2 columns and 2 * 2 + 2 * 2 = 8 nonzeros. At least one
    // column is expected, for ~zero, and at least one row, for ~none; their coefficients are zeros
    // and add nothing to the nonzeros.
    Counts counts{0, std::max<int>(problem.columnCount, 1), 0};
    // Stops before the last row, which is the objective.
    for (int row = 1; row < problem.rowCount; ++row) {
        const int sides = isEquality(problem, row) ? 1 : 2;
        counts.rows += sides;
        counts.nonzeros += sides * nonzerosOfRow(problem, row);
    }
    counts.rows = std::max(counts.rows, 1);
    return counts;
}

// An MPS file counts the objective row and its coefficients.
Counts mpsCounts(const core::Problem& problem)
{
    // The corner problem gives 3 rows, 2 columns and 6 nonzeros, as a range adds no row here. The
    // minimum of one row stands for ~objective; no column is made up in this format.
    Counts counts{std::max<int>(problem.rowCount, 1), problem.columnCount, 0};
    for (int row = 1; row <= problem.rowCount; ++row)
        counts.nonzeros += nonzerosOfRow(problem, row);
    return counts;
}

#ifdef ORVANTIS_HAVE_GLPK
// The same problem given to GLPK's library directly, in double precision.
Verdict solvedByGlpk(const core::Problem& problem)
{
    peer::GlpkLp lp(problem);
    // Any outcome without a solution counts as infeasible, which is how it is then compared with
    // glpsol's verdict.
    if (!lp.solved(peer::Method::Dual)) return {false, 0};
    return {true, lp.objective()};
}
#endif

struct Exported {
    std::string what;
    core::Problem problem;
    // The optimum known by hand; nothing for the larger problems.
    std::optional<Verdict> known;
};

// The numbers of the corner problem under difficult names: a repeat, a leading digit, a keyword,
// quotes and an empty name. The optimum must therefore stay at -2.8.
core::Problem awkwardlyNamed()
{
    return makeLp({{"1ST COL", 0, 10}, {"1ST COL", 0, 10}},
                  {{"end", -100, 4}, {"R \"2\"", -100, 6}, {"", -1000, 1000}},
                  {{1, 2}, {3, 1}, {-1, -1}});
}

std::vector<Exported> exportedProblems()
{
    std::vector<Exported> problems;
    // Both rows are at their maximum at x = 1.6, y = 1.2: 1.6 + 2.4 = 4 and 4.8 + 1.2 = 6, which
    // gives -2.8.
    problems.push_back({"corner", support::twoConstraintCorner(), Verdict{true, -2.8}});
    // X is at most 1 while R1 asks for at least 5.
    problems.push_back({"infeasible",
                        makeLp({{"X", 0, 1}}, {{"R1", 5, 10}, {"OBJ", -10, 10}}, {{1}, {1}}),
                        Verdict{false, 0}});
    problems.push_back({"awkward names", awkwardlyNamed(), Verdict{true, -2.8}});
    // z = 2, x = y + 1, 2y + 3 in [-2, 3]: the objective 3y - 1 is least at y = -2.5.
    problems.push_back({"ranged rows and fixed columns", fixedAndRanged(), Verdict{true, -8.5}});
    problems.push_back({"negative lower bounds",
                        makeLp({{"X", -7.5f, -2}, {"Y", -1e3f, 1e3f}},
                               {{"R1", -4, 4}, {"OBJ", 0, 0}}, {{1, 1}, {2, 1}}),
                        // The objective x + (x + y) is least at x = -7.5 with x + y = -4.
                        Verdict{true, -11.5}});
    problems.push_back(
        {"no constraint rows", support::singleColumnAtItsMaximum(), Verdict{true, -20}});
    // Without columns each row has the value 0, so the limits alone decide: -1 to 1 admits it, 1
    // to 2 in the next case does not.
    problems.push_back({"no columns, feasible",
                        makeLp({}, {{"R1", -1, 1}, {"OBJ", 0, 0}}, {{}, {}}), Verdict{true, 0}});
    problems.push_back({"no columns, infeasible",
                        makeLp({}, {{"R1", 1, 2}, {"OBJ", 0, 0}}, {{}, {}}), Verdict{false, 0}});
    problems.push_back({"no rows", makeLp({{"X", 1, 2}}, {}, {}), Verdict{true, 0}});
    problems.push_back({"nothing at all", core::Problem{}, Verdict{true, 0}});
    // R1 has the value 0, which its limits allow, and -x is least at x = 1.
    problems.push_back({"a row without coefficients",
                        makeLp({{"X", 0, 1}}, {{"R1", 0, 1}, {"OBJ", 0, 0}}, {{0}, {-1}}),
                        Verdict{true, -1}});
    problems.push_back({"mixed 30 by 20", support::seeded::mixed(30, 20, 0.3f, 11), std::nullopt});
    problems.push_back({"mixed 60 by 40", support::seeded::mixed(60, 40, 0.5f, 12), std::nullopt});
    problems.push_back({"transportation", support::seeded::transportation(5, 8, 13), std::nullopt});
    // Every matrix file of the tests and of the examples the program installs.
    for (const char* folder : {ORVANTIS_TEST_DATA, ORVANTIS_EXAMPLES}) {
        std::vector<std::filesystem::path> files;
        if (!std::filesystem::is_directory(folder)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension == ".mat" || extension == ".MAT") files.push_back(entry.path());
        }
        // A directory is listed in no fixed order; sorting gives the same order of problems on
        // each run.
        std::sort(files.begin(), files.end());
        for (const std::filesystem::path& file : files) {
            core::Problem problem;
            if (!core::readMatrixFile(contentsOf(file), problem)) {
                // An unreadable file is a failure of the test, but the remaining files are still
                // tried.
                ADD_FAILURE() << file << " is not a matrix file";
                continue;
            }
            problems.push_back({file.filename().string(), problem, std::nullopt});
        }
    }
    return problems;
}

class Glpsol : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so it needs a string it may change, and the
        // name is copied to directory_ only after the call.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orvantis-lp-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
        if (!run({"glpsol", "--version"}, directory_ / "version")) {
            // A skip in SetUp keeps the test body from running; TearDown still removes the
            // directory.
            GTEST_SKIP() << "glpsol (GLPK, package glpk-utils) is not installed";
        }
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    // glpsol's verdict on `text` read as `format` ("--lp" or "--freemps"),
    // after checking that it read the file without complaint and found
    // `counts`.
    std::optional<Verdict> solved(const std::string& text, const std::string& format,
                                  const Counts& counts)
    {
        const std::filesystem::path problem = directory_ / "problem";
        const std::filesystem::path log = directory_ / "log";
        const std::filesystem::path solution = directory_ / "solution";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before glpsol opens it.
        std::ofstream(problem) << text;
        // The path is reused for each problem and format. A solution left from the previous run
        // could otherwise be taken for the answer to this one.
        std::filesystem::remove(solution);
        if (run({"glpsol", format, problem.string(), "-o", solution.string()}, log) != 0) {
            ADD_FAILURE() << "glpsol " << format << " failed:\n" << contentsOf(log) << text;
            return std::nullopt;
        }
        const std::string said = contentsOf(log);
        EXPECT_THAT(said, Not(testing::ContainsRegex("[Ww]arning"))) << said;
        const std::optional<Counts> read = support::glpsolCounts(said);
        if (!read) {
            ADD_FAILURE() << "no counts in:\n" << said;
            return std::nullopt;
        }
        EXPECT_EQ(*read, counts) << said;
        // Infeasibility is looked for in the log, before the solution file is read, because the
        // report is only accepted below when its status is OPTIMAL.
        if (std::regex_search(said, std::regex("NO (PRIMAL )?FEASIBLE SOLUTION"))) {
            return Verdict{false, 0};
        }

        const std::string report = contentsOf(solution);
        std::smatch objective;
        if (report.find("Status:     OPTIMAL") == std::string::npos ||
            !std::regex_search(report, objective, std::regex("Objective: +\\S+ = (\\S+)"))) {
            ADD_FAILURE() << "no optimum in:\n" << said << report;
            return std::nullopt;
        }
        return Verdict{true, std::stod(objective[1])};
    }

private:
    std::filesystem::path directory_;
};

TEST_F(Glpsol, ReadsBothFormatsToTheSameOptimumAsGlpk)
{
    for (const Exported& exported : exportedProblems()) {
        SCOPED_TRACE(exported.what);
        const std::optional<Verdict> lp =
            solved(interchange::writeLp(exported.problem), "--lp", lpCounts(exported.problem));
        const std::optional<Verdict> mps = solved(interchange::writeFreeMps(exported.problem),
                                                  "--freemps", mpsCounts(exported.problem));
        // solved has already recorded the failure, so the other problems can still be tried.
        if (!lp || !mps) continue;
        EXPECT_PRED2(agree, *lp, *mps);
        // Comparing the two files with each other would miss an error made alike in both; the
        // optimum worked out by hand, or GLPK's own solution of the problem, catches that.
        if (exported.known) {
            EXPECT_PRED2(agree, *lp, *exported.known);
        }
#ifdef ORVANTIS_HAVE_GLPK
        EXPECT_PRED2(agree, *lp, solvedByGlpk(exported.problem));
#endif
    }
}

#ifndef ORVANTIS_HAVE_GLPK
// Stands in the test results as skipped, so that a build without the library shows that the direct
// comparison did not take place.
TEST(Glpk, LibraryComparison)
{
    GTEST_SKIP() << "GLPK's library (glpk.h, libglpk) was not found when building";
}
#endif

}  // namespace
