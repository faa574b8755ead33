/*
 * Checks interchange::readLp by handing it LP text and comparing what comes back: either a Model
 * or a ModelRefusal with a line and a reason. For small inputs the Model is flattened to text by
 * one helper, so an expected model is a plain string and a failure shows both sides whole.
 * Refusals are matched on exact line and wording. Larger problems go through interchange::writeLp
 * and back, and are then compared number by number with the core::Problem they came from. Where
 * GLPK is built in, its own reader and simplex solver serve as a second opinion on the same files.
 */
#include "interchange/lp_reader.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/matrix_file.hpp"
#include "interchange/lp_export.hpp"
#include "support/glpk_model.hpp"
#include "support/lp_fixtures.hpp"
#include "support/programs.hpp"
#include "support/seeded_problems.hpp"

#ifdef ORVANTIS_HAVE_GLPK
#include <glpk.h>
#endif

namespace {

using interchange::kUnbounded;
using interchange::Model;
using interchange::ModelRefusal;
using interchange::ModelVariable;
using support::contentsOf;

// Without a format argument std::to_chars writes the shortest decimal that reads back to the same
// double. So 10 prints as "10", and two values that differ in the last bit print differently. It
// puts no terminating zero, hence the string is cut at end.ptr.
std::string numberText(double value)
{
    if (value == kUnbounded) return "inf";
    if (value == -kUnbounded) return "-inf";
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end.ptr);
}

std::string termText(double value, const std::string& name)
{
    // The sign is written here and the magnitude goes through fabs, so -1 on y gives " -1 y" and
    // not " +-1 y".
    return (value < 0 ? " -" : " +") + numberText(std::fabs(value)) + " " + name;
}

// The model in a few lines: the objective, each row with its limits and
// terms, each variable with its bounds and kind.
std::string described(const Model& model)
{
    std::string text = (model.maximise ? "max " : "min ") + model.objectiveName + ":";
    // The objective is dense, one coefficient per variable at the same index, so zeros have to be
    // skipped. Constraint coefficients are a sparse list instead.
    for (std::size_t v = 0; v < model.variables.size(); ++v) {
        if (model.objective[v] != 0) text += termText(model.objective[v], model.variables[v].name);
    }
    if (model.objectiveConstant != 0) text += " const " + numberText(model.objectiveConstant);
    text += "\n";
    // Each row scans the whole term list, which is fine for the small models described. Terms
    // appear in the order the model lists them, so expected strings pin that order too. A row
    // without terms comes out as "R1: 1 <= <= 2".
    for (std::size_t r = 0; r < model.rows.size(); ++r) {
        const interchange::ModelRow& row = model.rows[r];
        text += row.name + ": " + numberText(row.lower) + " <=";
        for (const interchange::ModelTerm& term : model.terms) {
            if (term.row == static_cast<int>(r)) {
                text += termText(term.value, model.variables[term.variable].name);
            }
        }
        text += " <= " + numberText(row.upper) + "\n";
    }
    for (const ModelVariable& variable : model.variables) {
        // Indexed by the numeric value of Kind, so this list has to follow the order of the
        // enumeration. A continuous variable adds nothing to its line.
        static constexpr const char* kinds[] = {"", " integer", " binary", " semi"};
        text += variable.name + " " + numberText(variable.lower) + ".." +
                numberText(variable.upper) + kinds[static_cast<int>(variable.kind)] + "\n";
    }
    return text;
}

// Records a failure and goes on with an empty Model, since gtest's fatal macros cannot be used in
// a function that returns a value. Callers therefore check sizes before they index into rows or
// variables.
Model readOrFail(const std::string& text)
{
    interchange::ModelReading reading = interchange::readLp(text);
    if (const auto* refusal = std::get_if<ModelRefusal>(&reading)) {
        ADD_FAILURE() << "refused at line " << refusal->line << ": " << refusal->reason;
        return {};
    }
    // The variant is passed as an rvalue so that the model is moved out of it and not copied. That
    // is why the reading above is not const.
    return std::get<Model>(std::move(reading));
}

// ---- What a file states -------------------------------------------------------

TEST(LpReader, ReadsTheFormsAndSectionsOfTheFormat)
{
    // The last string of a case is the exact output of described. Constants beside the variables
    // are taken off both limits: 1 <= x + 3 <= 6 becomes -2 <= x <= 3, and x + 2 + y - 1 >= 4
    // becomes x + y >= 3. An unnamed row is numbered by its position, and a suffix keeps it clear
    // of names given anywhere in the file: the first row becomes R1_2 because the second is called
    // R1, and the third is R3. Strict < and > read as <= and >=.
    const struct {
        const char* what;
        const char* text;
        const char* model;
    } cases[] = {
        {"named objective with a constant, every operator",
         "Minimize\n COST: 2 x + 3.5 y - 4\nSubject To\n a: x + y <= 10\n b: x =< 9\n c: x < 8\n"
         " d: y >= 1\n e: y => 2\n f: y > 3\n g: x - y = 0\nEnd\n",
         "min COST: +2 x +3.5 y const -4\n"
         "a: -inf <= +1 x +1 y <= 10\nb: -inf <= +1 x <= 9\nc: -inf <= +1 x <= 8\n"
         "d: 1 <= +1 y <= inf\ne: 2 <= +1 y <= inf\nf: 3 <= +1 y <= inf\ng: 0 <= +1 x -1 y <= 0\n"
         "x 0..inf\ny 0..inf\n"},
        {"unnamed objective and rows, numbered clear of the names given",
         "MAXIMIZE\n x + y\nst\n x <= 1\n R1: y <= 2\n x + y <= 3\n obj: x >= 0\nend\n",
         "max obj: +1 x +1 y\nR1_2: -inf <= +1 x <= 1\nR1: -inf <= +1 y <= 2\n"
         "R3: -inf <= +1 x +1 y <= 3\nobj: 0 <= +1 x <= inf\nx 0..inf\ny 0..inf\n"},
        {"ranges both ways, a constant on the left, constants moved right",
         "min\n obj: x\nsubject to\n r1: -5 <= x + y <= 10\n r2: 10 >= x - y >= -5\n"
         " r3: 3 <= x\n r4: x + 2 + y - 1 >= 4\n r5: 1 <= x + 3 <= 6\nend\n",
         "min obj: +1 x\nr1: -5 <= +1 x +1 y <= 10\nr2: -5 <= +1 x -1 y <= 10\n"
         "r3: 3 <= +1 x <= inf\nr4: 3 <= +1 x +1 y <= inf\nr5: -2 <= +1 x <= 3\n"
         "x 0..inf\ny 0..inf\n"},
        {"a variable twice in a form is summed; a zero sum leaves no term",
         "Minimize\n obj: x + 2 x - y + y\nSubject To\n c: 3 x - x + y - y + z >= 1\nEnd\n",
         "min obj: +3 x\nc: 1 <= +2 x +1 z <= inf\nx 0..inf\ny 0..inf\nz 0..inf\n"},
        {"our export's NAME and NAME~max are one row; other pairs stay two",
         "Minimize\n obj: x\nSubject To\n R1: + 1 x + 2 y >= -100\n R1~max: + 2 y + 1 x <= 4\n"
         " R2: x >= 1\n R2~max: x + y <= 5\n R3: x <= 2\n R3~max: x <= 3\n"
         " R4~max: y <= 7\nEnd\n",
         "min obj: +1 x\nR1: -100 <= +1 x +2 y <= 4\nR2: 1 <= +1 x <= inf\n"
         "R2~max: -inf <= +1 x +1 y <= 5\nR3: -inf <= +1 x <= 2\nR3~max: -inf <= +1 x <= 3\n"
         "R4~max: -inf <= +1 y <= 7\nx 0..inf\ny 0..inf\n"},
        {"every form of a bound; a negative upper bound keeps the lower 0",
         "Minimize\n obj: a + b + c + d + e + f + g + h + i + j\nSubject To\n c1: a >= 0\nBounds\n"
         " a >= 1\n b <= 5\n -3 <= c <= 5\n d = 3\n e free\n -inf <= f <= +inf\n"
         " g >= -infinity\n h <= -2\n 4 >= i\n 7 >= j >= -Inf\nEnd\n",
         "min obj: +1 a +1 b +1 c +1 d +1 e +1 f +1 g +1 h +1 i +1 j\nc1: 0 <= +1 a <= inf\n"
         "a 1..inf\nb 0..5\nc -3..5\nd 3..3\ne -inf..inf\nf -inf..inf\ng -inf..inf\n"
         "h 0..-2\ni 0..4\nj -inf..7\n"},
        {"integer, binary and semi-continuous kinds; a binary is 0..1",
         "Minimize\n obj: x + y + z + w\nSubject To\n c: x + y + z + w >= 1\nBounds\n y <= 9\n"
         " z <= 8\nGenerals\n x\nBinaries\n y\nSemi-continuous\n z\nInteger\n w v\nEnd\n",
         "min obj: +1 x +1 y +1 z +1 w\nc: 1 <= +1 x +1 y +1 z +1 w <= inf\nx 0..inf integer\n"
         "y 0..1 binary\nz 0..8 semi\nw 0..inf integer\nv 0..inf integer\n"},
        {"other spellings of the section words, in any case",
         "MAXIMISE\n obj: x\nSUCH THAT\n c: x <= 1\nBOUND\n x <= 2\nGEN\n x\nBIN\n y\nSEMIS\n z\n"
         "End\n",
         "max obj: +1 x\nc: -inf <= +1 x <= 1\nx 0..2 integer\ny 0..1 binary\nz 0..inf semi\n"},
        {"s.t., maximum, general, binary",
         "maximum\n obj: x\ns.t.\n c: x <= 1\ngeneral\n x\nbinary\n y\nend\n",
         "max obj: +1 x\nc: -inf <= +1 x <= 1\nx 0..inf integer\ny 0..1 binary\n"},
        {"lines wrap between any tokens; comments anywhere; 3x is 3 x",
         "\\ a comment\nMinimize \\ another\n obj\n :\n 3x\n +\n 2\n y \\ here too\nSubject\n To\n"
         " c\n:\n x\n >=\n -\n 1.5e1\nEnd \\ last\n",
         "min obj: +3 x +2 y\nc: -15 <= +1 x <= inf\nx 0..inf\ny 0..inf\n"},
        {"section words inside a line are names; names take the LP characters",
         "Minimize\n obj: bounds + free + end + x.1 + a!\"#$%&()/,;?@_`'{}|~\nSubject To\n"
         " c: bounds - free >= 1\nEnd\n",
         "min obj: +1 bounds +1 free +1 end +1 x.1 +1 a!\"#$%&()/,;?@_`'{}|~\n"
         "c: 1 <= +1 bounds -1 free <= inf\nbounds 0..inf\nfree 0..inf\nend 0..inf\nx.1 0..inf\n"
         "a!\"#$%&()/,;?@_`'{}|~ 0..inf\n"},
        {"variables in the order the file first names them, sections in any order",
         "Minimize\n obj: b\nSubject To\n c: a + b >= 1\nBounds\n d <= 4\nGenerals\n e\n"
         "Subject To\n c2: f >= 0\nEnd\n",
         "min obj: +1 b\nc: 1 <= +1 a +1 b <= inf\nc2: 0 <= +1 f <= inf\nb 0..inf\na 0..inf\n"
         "d 0..4\ne 0..inf integer\nf 0..inf\n"},
        {"an empty objective, no constraints, infinite row limits",
         "Minimize\n obj:\nSubject To\n c: x <= inf\n d: -inf <= x <= 3\nEnd\n",
         "min obj:\nc: -inf <= +1 x <= inf\nd: -inf <= +1 x <= 3\nx 0..inf\n"},
    };
    // The texts all end with an End line, so an empty list of notes is expected throughout. The
    // trace puts the case's description into a failure message, as the loop has only one set of
    // expectations.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Model model = readOrFail(c.text);
        EXPECT_EQ(described(model), c.model);
        EXPECT_EQ(model.format, "lp");
        EXPECT_TRUE(model.notes.empty());
    }
}

TEST(LpReader, RowsAndVariablesKeepTheLineThatFirstNamesThem)
{
    const Model model = readOrFail("Minimize\n obj: x\nSubject To\n c: x\n + y >= 1\n\n -2 <= z\nBounds\n"
                                   " w <= 1\nEnd\n");
    ASSERT_EQ(model.rows.size(), 2u);
    EXPECT_EQ(model.rows[0].line, 4);
    EXPECT_EQ(model.rows[1].line, 7);
    ASSERT_EQ(model.variables.size(), 4u);
    const int lines[] = {2, 5, 7, 9};
    for (int v = 0; v < 4; ++v) EXPECT_EQ(model.variables[v].line, lines[v]) << v;
}

// A file as editors and transfers leave it reads as the plain one: CR LF,
// CR CR LF and bare CR line ends (a comment ends with its line, whatever the
// line end), a byte-order mark before the first line, a Ctrl-Z after the
// last. The lines are counted the same way.
TEST(LpReader, TakesEveryLineEndAByteOrderMarkAndACtrlZ)
{
    // The comments stand before and between the statements on purpose. If a bare CR did not end a
    // comment, the first one would swallow the rest of the file and the reader would find no
    // objective section.
    const std::string plain =
        "\\ A plan\nMinimize\n obj: x + y\nSubject To\n c: x + y >= 1\n\\ d is new\n d: x <= 4\nEnd\n";
    const std::string expected = described(readOrFail(plain));
    // Swaps each newline of the plain text for the given line end, so the variants differ in
    // nothing else and must give the same description.
    const auto withLineEnd = [&](std::string_view end) {
        std::string text;
        for (const char c : plain) text += c == '\n' ? std::string(end) : std::string(1, c);
        return text;
    };
    // The word after the Ctrl-Z shows that reading stops there: after End, further text is
    // otherwise refused.
    const struct {
        const char* what;
        std::string text;
    } files[] = {
        {"CR LF", withLineEnd("\r\n")},
        {"CR CR LF", withLineEnd("\r\r\n")},
        {"bare CR", withLineEnd("\r")},
        {"a byte-order mark", "\xEF\xBB\xBF" + plain},
        {"a Ctrl-Z", plain + "\x1a" + "garbage"},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.what);
        const Model model = readOrFail(file.text);
        EXPECT_EQ(described(model), expected);
        if (model.rows.size() == 2) {
            EXPECT_EQ(model.rows[1].line, 7);
        }
    }
    const auto refused = interchange::readLp("Minimize\r obj: x\r\rSubject To\r c: x >= y\rEnd\r");
    ASSERT_TRUE(std::holds_alternative<ModelRefusal>(refused));
    EXPECT_EQ(std::get<ModelRefusal>(refused).line, 5);
}

TEST(LpReader, TheTitleOfOurOwnExportAndNoEnd)
{
    const Model model = readOrFail(
        "\\ ORVANTIS problem \"A \\\"B\\\" C\\\\D\\x09E\"\n"
        "\\ Minimise row COST; its own minimum -1000 and maximum 1000 constrain nothing.\n"
        "\\ ORVANTIS problem \"LATER\"\nMinimize\n COST: x\nSubject To\n c: x >= 1\n");
    EXPECT_EQ(model.title, "A \"B\" C\\D\tE");
    EXPECT_EQ(model.objectiveName, "COST");
    ASSERT_EQ(model.notes.size(), 1u);
    EXPECT_EQ(model.notes[0], "the file has no End line: it may be cut short");
    // Another tool's first comment is no title.
    EXPECT_EQ(readOrFail("\\* Problem: plan *\\\nMinimize\n x\nEnd\n").title, "");
}

TEST(LpReader, CountsValuesWithMoreDigitsThanAFloatHolds)
{
    // A float has 24 significant bits, about seven decimal digits. Three numbers here need more:
    // 0.1234567891, 1.00000001 and 123456789, whose nearest float is 123456792. The plain 2 and 3
    // are held exactly and are not counted.
    const Model model = readOrFail(
        "Minimize\n obj: 0.1234567891 x + 2 y\nSubject To\n c: x + 1.00000001 y >= 3\nBounds\n"
        " x <= 123456789\nEnd\n");
    EXPECT_EQ(model.overPrecise, 3);
    EXPECT_GT(model.largestChange, 0);
}

TEST(LpReader, NamesUpTo255Characters)
{
    // Tests both sides of the limit: 255 characters are kept whole, and one more is refused.
    // Cutting a long name short instead could make two variables into one.
    const std::string longest(255, 'n');
    const Model model = readOrFail("Minimize\n obj: " + longest + "\nEnd\n");
    ASSERT_EQ(model.variables.size(), 1u);
    EXPECT_EQ(model.variables[0].name, longest);
    const auto reading = interchange::readLp("Minimize\n obj: " + longest + "n\nEnd\n");
    ASSERT_TRUE(std::holds_alternative<ModelRefusal>(reading));
    EXPECT_EQ(std::get<ModelRefusal>(reading).line, 2);
    EXPECT_EQ(std::get<ModelRefusal>(reading).reason, "a name longer than 255 characters");
}

// ---- What it refuses ------------------------------------------------------------

TEST(LpReader, RefusesWithTheLineAndTheReason)
{
    const struct {
        const char* text;
        int line;
        const char* reason;
    } cases[] = {
        {"", 0, "no objective section: the file holds no model"},
        {"\\ only a comment\n\n", 0, "no objective section: the file holds no model"},
        {"Subject To\n c: x >= 1\nEnd\n", 1, "expected Minimize or Maximize, found \"Subject\""},
        {"Minimize\n obj: x\nSubject To\n c: x + y x >= 2\nEnd\n", 4,
         "expected a constraint operator, found \"x\""},
        {"Minimize\n obj: x\nSubject To\n c: x + y\nEnd\n", 5,
         "expected a constraint operator, found \"End\""},
        {"Minimize\n obj: x\nSubject To\n c: x >= 1\n d: x <= 3\n c: x <= 2\nEnd\n", 6,
         "a second constraint named \"c\""},
        {"Minimize\n obj: x\nSubject To\n c: x >= 1.2.3\nEnd\n", 4, "\"1.2.3\" is not a number"},
        {"Minimize\n obj: x\nSubject To\n c: 1e39 x >= 1\nEnd\n", 4,
         "\"1e39\" is beyond the float range"},
        {"Minimize\n obj: x\nBounds\n x <= -1e400\nEnd\n", 4, "\"1e400\" is beyond the float range"},
        {"Minimize\n obj: x\nBounds\n 3 <= 4\nEnd\n", 4, "expected a variable name, found \"4\""},
        {"Minimize\n obj: x\nBounds\n <= x\nEnd\n", 4, "expected a bound, found \"<=\""},
        {"Minimize\n obj: x\nBounds\n x 5\nEnd\n", 4, "expected a bound operator or free, found \"5\""},
        {"Minimize\n obj: x\nBounds\n x >= y\nEnd\n", 4, "expected a number, found \"y\""},
        {"Minimize\n obj: x\nBounds\n x >= inf\nEnd\n", 4, "a lower limit of +infinity"},
        {"Minimize\n obj: x\nBounds\n x <= -inf\nEnd\n", 4, "an upper limit of -infinity"},
        {"Minimize\n obj: x\nBounds\n x = inf\nEnd\n", 4, "a variable fixed at an infinite value"},
        {"Minimize\n obj: x\nBounds\n 1 <= x >= 0\nEnd\n", 4,
         "a range needs two operators of one direction, <= or >="},
        {"Minimize\n obj: x\nSubject To\n c: 1 <= x = 2\nEnd\n", 4,
         "a range needs two operators of one direction, <= or >="},
        {"Minimize\n obj: x\nSubject To\n c: x >= inf\nEnd\n", 4, "a lower limit of +infinity"},
        {"Minimize\n obj: x\nSubject To\n c: x = -inf\nEnd\n", 4, "an infinite equality"},
        {"Minimize\n obj: inf x\nEnd\n", 2, "an infinite coefficient"},
        {"Minimize\n obj: x + inf\nEnd\n", 2, "an infinite constant"},
        {"Minimize\n obj: +infinity\n -inf + x\nEnd\n", 3, "an infinite constant"},
        {"Minimize\n obj: x\nSubject To\n c: inf - inf <= x\nEnd\n", 4, "an infinite constant"},
        {"Minimize\n obj: x\nSubject To\n c: 2 <= 3\nEnd\n", 4, "a constraint without a variable"},
        {"Minimize\n obj: x\nSubject To\n c: x >= y\nEnd\n", 4, "expected a number, found \"y\""},
        {"Minimize\n obj: x\nSubject To\n c: >= 1\nEnd\n", 4, "expected a constraint, found \">=\""},
        {"Minimize\n obj: x + - y\nEnd\n", 2, "expected a number or a variable name, found \"-\""},
        {"Minimize\n obj: x y\nEnd\n", 2, "expected a sign or the next section, found \"y\""},
        {"Minimize\n obj: x\nGenerals\n x 3\nEnd\n", 4, "expected a variable name, found \"3\""},
        {"Minimize\n obj: x\nSubject To\n c: x >= 1\nMaximize\n x\nEnd\n", 5,
         "a second objective section"},
        {"Minimize\n obj: x\nSOS\n s1: S1:: x:1\nEnd\n", 3,
         "an SOS section, which this reader does not take"},
        {"Minimize\n obj: x + [ x ^ 2 ]\nEnd\n", 2, "unexpected character \"[\""},
        {"Minimize\n obj: x\x01\nEnd\n", 2, "unexpected byte 0x01"},
        {"Minimize\n obj: caf\xC3\xA9\nEnd\n", 2, "unexpected byte 0xC3"},
        {"Minimize\n obj: x\nEnd\n x >= 1\n", 4, "expected the end of the file after End, found \"x\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const interchange::ModelReading reading = interchange::readLp(c.text);
        // The model is streamed only when the assertion fails, that is when the text was accepted.
        // On a refusal std::get<Model> would throw, but then it is not evaluated. The assertion
        // also protects the two lookups below, and ends the test at the first text accepted.
        ASSERT_TRUE(std::holds_alternative<ModelRefusal>(reading)) << described(std::get<Model>(reading));
        EXPECT_EQ(std::get<ModelRefusal>(reading).line, c.line);
        EXPECT_EQ(std::get<ModelRefusal>(reading).reason, c.reason);
    }
}

// ---- Our own export, read back -------------------------------------------------

struct Problem {
    // A label for failure traces, such as a file name, beside the problem it names. Inside this
    // namespace the bare name means this struct, so the library's type has to be written
    // core::Problem.
    std::string what;
    std::shared_ptr<core::Problem> problem;
};

// Every matrix file of the tests and the examples, and problems with ranged,
// fixed and negative limits.
std::vector<Problem> exportableProblems()
{
    std::vector<Problem> problems;
    // Copies the problem to the heap, so temporaries can be passed in.
    const auto add = [&](std::string what, const core::Problem& problem) {
        problems.push_back({std::move(what), std::make_shared<core::Problem>(problem)});
    };
    add("corner", support::twoConstraintCorner());
    // The coefficients are given row by row, with the objective last. Y has a zero there, so the
    // export first names it in a constraint and the variables are read back in another order than
    // the columns. X has a negative upper bound, Y and E are fixed, and R1 is a true range.
    add("fixed, negative and ranged",
        support::makeLp({{"X", -7.5f, -2}, {"Y", 3, 3}, {"Z", -1e30f, 1e30f}},
                        {{"R1", -4, 4}, {"E", 2, 2}, {"OBJ", 0, 0}},
                        {{1, 1, 0}, {0, 2, -0.1f}, {1, 0, 3}}));
    add("mixed 30 by 20", support::seeded::mixed(30, 20, 0.3f, 11));
    add("transportation", support::seeded::transportation(5, 8, 13));
    // directory_iterator does not descend into subfolders, which is why the trust folder is listed
    // by itself.
    for (const std::string& folder : {std::string(ORVANTIS_TEST_DATA), std::string(ORVANTIS_TEST_DATA) + "/trust",
                                     std::string(ORVANTIS_EXAMPLES)}) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension == ".mat" || extension == ".MAT") files.push_back(entry.path());
        }
        // The order of a directory listing is unspecified. Sorting makes the problems, and so any
        // failures, come in the same order on each run.
        std::sort(files.begin(), files.end());
        for (const std::filesystem::path& file : files) {
            auto problem = std::make_shared<core::Problem>();
            // A file that cannot be read is reported and left out, so that the remaining ones are
            // still tested.
            if (!core::readMatrixFile(contentsOf(file), *problem)) {
                ADD_FAILURE() << file << " is not a matrix file";
                continue;
            }
            problems.push_back({file.filename().string(), problem});
        }
    }
    return problems;
}

// The name the export writes for an entry: its own without trailing blanks
// and with "_" for a character the format takes in no name ("SEA-NY" is
// SEA_NY), or for an empty one (the seeded problems') its kind's letter and
// number.
std::string writtenName(const core::Problem& p, int entry)
{
    const std::string& name = p.entryName[entry];
    // For a name that is empty or all blanks find_last_not_of returns npos, and adding 1 wraps it
    // to 0, so the result is empty. For "AB  " it returns 1, and two characters are kept.
    std::string trimmed = name.substr(0, name.find_last_not_of(' ') + 1);
    for (char& c : trimmed) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can have. The list is narrower than what the reader accepts: "~" becomes "_", so a
        // problem's own name cannot look like the export's R1~max.
        if (!std::isalnum(static_cast<unsigned char>(c)) &&
            std::string_view("!#$%&()/,.;?@_{}|").find(c) == std::string_view::npos) {
            c = '_';
        }
    }
    if (!trimmed.empty()) return trimmed;
    // Entries number the columns first, from 1, and then the rows. With three columns entry 2 is
    // C2 and entry 5 is R2.
    return entry <= p.columnCount ? "C" + std::to_string(entry) : "R" + std::to_string(entry - p.columnCount);
}

// A value read from the file is the float the problem holds.
float asFloat(double value)
{
    // The decimal -0.1 read as a double is not the float -0.1f widened to double. Comparing
    // without this narrowing would report differences that the problem cannot even hold.
    return static_cast<float>(value);
}

// The model states the problem as it was: every column a variable with its
// bounds, every row but the last a constraint with its limits, the last the
// objective, the coefficients, and the title.
TEST(LpReader, ReadsBackEveryProblemOurExportWrites)
{
    const std::vector<Problem> problems = exportableProblems();
    // Keeps the test from passing on next to nothing if the data folders lose their files.
    EXPECT_GE(problems.size(), 12u);
    for (const Problem& each : problems) {
        SCOPED_TRACE(each.what);
        const core::Problem& p = *each.problem;
        ASSERT_GT(p.columnCount, 0);
        ASSERT_GT(p.rowCount, 1);
        const Model model = readOrFail(interchange::writeLp(p));
        EXPECT_EQ(model.title, p.textCell(1, 1));
        EXPECT_FALSE(model.maximise);
        EXPECT_EQ(model.objectiveName, writtenName(p, p.objectiveEntry()));
        EXPECT_EQ(model.objectiveConstant, 0);
        EXPECT_TRUE(model.notes.empty());
        // Both sizes are asserted because the loops below index variables and rows by them.
        ASSERT_EQ(model.variables.size(), static_cast<std::size_t>(p.columnCount));
        ASSERT_EQ(model.rows.size(), static_cast<std::size_t>(p.rowCount - 1));
        // The file names a column without an objective coefficient first in
        // a constraint, so the variables come in an order of their own.
        std::vector<int> columnOf(model.variables.size(), 0);
        // Finds each column by the name the export gives it and notes in columnOf which column,
        // counted from 1, each variable is. The terms further down refer to variables by their
        // position in the model, so this map has to be complete before they are placed.
        for (int c = 1; c <= p.columnCount; ++c) {
            const auto found = std::find_if(
                model.variables.begin(), model.variables.end(),
                [&](const ModelVariable& variable) { return variable.name == writtenName(p, c); });
            // Must be fatal: the iterator is dereferenced right after it.
            ASSERT_NE(found, model.variables.end()) << p.entryName[c];
            const std::size_t v = found - model.variables.begin();
            columnOf[v] = c;
            EXPECT_EQ(asFloat(found->lower), p.entryMinimum[c]) << found->name;
            EXPECT_EQ(asFloat(found->upper), p.entryMaximum[c]) << found->name;
            EXPECT_EQ(found->kind, ModelVariable::Kind::Continuous);
            EXPECT_EQ(asFloat(model.objective[v]), p.coefficient[p.coefficientIndex(c, p.rowCount)]);
        }
        // Spreads the sparse terms into a table, row by row and counted from 0, so that a
        // coefficient missing from the terms shows as a zero where the problem has a value. The
        // objective's row has space but stays empty, since its coefficients were compared above.
        std::vector<double> dense(static_cast<std::size_t>(p.columnCount) * p.rowCount, 0);
        for (const interchange::ModelTerm& term : model.terms) {
            EXPECT_NE(term.value, 0);
            dense[static_cast<std::size_t>(term.row) * p.columnCount + columnOf[term.variable] - 1] +=
                term.value;
        }
        // Constraints keep their order, unlike the variables, so row r of the problem is simply
        // row r - 1 of the model.
        for (int r = 1; r < p.rowCount; ++r) {
            const interchange::ModelRow& row = model.rows[r - 1];
            const int entry = p.entryOfRow(r);
            EXPECT_EQ(row.name, writtenName(p, entry));
            EXPECT_EQ(asFloat(row.lower), p.entryMinimum[entry]) << row.name;
            EXPECT_EQ(asFloat(row.upper), p.entryMaximum[entry]) << row.name;
            for (int c = 1; c <= p.columnCount; ++c) {
                EXPECT_EQ(asFloat(dense[static_cast<std::size_t>(r - 1) * p.columnCount + c - 1]),
                          p.coefficient[p.coefficientIndex(c, r)])
                    << row.name << " " << c;
            }
        }
        // The table adds up terms that fall on one cell, so a coefficient split into two terms
        // would pass the comparison above. Requiring as many terms as there are nonzero
        // coefficients catches that. The objective row is left out, as it has no terms.
        std::size_t nonzeros = 0;
        for (int r = 1; r < p.rowCount; ++r) {
            for (int c = 1; c <= p.columnCount; ++c) nonzeros += p.coefficient[p.coefficientIndex(c, r)] != 0;
        }
        EXPECT_EQ(model.terms.size(), nonzeros);
    }
}

// Where the problem has no constraint row or no column, the export writes
// stand-ins, which its comments name: they read as nothing, and a problem
// without rows has no objective row. Without the comments (another tool's
// file) they are a row that holds at zero and a variable fixed at 0.
TEST(LpReader, ReadsTheStandInsOfOurExport)
{
    const Model noRows = readOrFail(interchange::writeLp(support::singleColumnAtItsMaximum()));
    EXPECT_EQ(described(noRows), "min OBJ: -2 X\nX 0..10\n");
    EXPECT_TRUE(noRows.objectiveRow);
    const Model nothing = readOrFail(interchange::writeLp(core::Problem{}));
    EXPECT_EQ(described(nothing), "min ~objective:\n");
    EXPECT_FALSE(nothing.objectiveRow);
    const Model noColumns = readOrFail(interchange::writeLp(support::makeLp({}, {{"R1", 1, 2}, {"OBJ", 0, 0}}, {{}, {}})));
    EXPECT_EQ(described(noColumns), "min OBJ:\nR1: 1 <= <= 2\n");

    // Cuts off the first line and leaves the rest as it is. That alone turns ~none and ~zero into
    // an ordinary row and variable, and the objective into a real one.
    const std::string text = interchange::writeLp(core::Problem{});
    const Model notOurs = readOrFail(text.substr(text.find('\n') + 1));
    EXPECT_EQ(described(notOurs), "min ~objective:\n~none: 0 <= <= inf\n~zero 0..0\n");
    EXPECT_TRUE(notOurs.objectiveRow);
}

#ifdef ORVANTIS_HAVE_GLPK

// ---- Beside GLPK -------------------------------------------------------------------

struct GlpkProblem {
    // Owns the GLPK problem, so it is freed also when a failed assertion leaves the test early.
    // Copying is deleted because two owners would free it twice.
    glp_prob* lp = glp_create_prob();
    GlpkProblem() = default;
    GlpkProblem(const GlpkProblem&) = delete;
    GlpkProblem& operator=(const GlpkProblem&) = delete;
    ~GlpkProblem() { glp_delete_prob(lp); }
};

// GLPK gives a missing bound as plus or minus DBL_MAX, which is not how the model states it. The
// bound's type therefore decides: free and upper-only have no lower limit.
double lowerOf(int type, double value)
{
    return type == GLP_FR || type == GLP_UP ? -kUnbounded : value;
}
// The counterpart for upper limits: free and lower-only have none. Fixed and double-bounded types
// have both, and their values pass through unchanged.
double upperOf(int type, double value)
{
    return type == GLP_FR || type == GLP_LO ? kUnbounded : value;
}

// The optimum of the continuous problem, or NaN where GLPK finds none.
double optimum(glp_prob* lp)
{
    // Solves with the simplex method only, so integer kinds are ignored and a model with integers
    // gives the optimum of its relaxation. Terminal output is switched off as a whole because
    // msg_lev governs only the solver and not the building of the starting basis.
    glp_smcp parm;
    glp_init_smcp(&parm);
    parm.msg_lev = GLP_MSG_OFF;
    glp_term_out(GLP_OFF);
    glp_adv_basis(lp, 0);
    // Both checks are needed: glp_simplex returns 0 when it ran to its end, which includes finding
    // the problem infeasible or unbounded. Those cases end up as NaN.
    const bool solved = glp_simplex(lp, &parm) == 0 && glp_get_status(lp) == GLP_OPT;
    glp_term_out(GLP_ON);
    if (!solved) return std::nan("");
    return glp_get_obj_val(lp);
}

bool glpkRead(const std::string& path, glp_prob* lp)
{
    glp_term_out(GLP_OFF);
    const bool read = glp_read_lp(lp, nullptr, path.c_str()) == 0;
    glp_term_out(GLP_ON);
    return read;
}

std::vector<std::filesystem::path> glpkModels()
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(ORVANTIS_TEST_DATA) + "/models")) {
        if (entry.path().extension() == ".lp") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// GLPK's LP files read as GLPK's own reader reads them: the same rows and
// columns in the same order, names, bounds, kinds, coefficients and
// objective, and so the same optimum.
TEST(LpReaderBesideGlpk, ReadsGlpksFilesAsGlpkDoes)
{
    const std::vector<std::filesystem::path> files = glpkModels();
    EXPECT_GE(files.size(), 10u);
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        GlpkProblem glpk;
        ASSERT_TRUE(glpkRead(file.string(), glpk.lp));
        const Model model = readOrFail(contentsOf(file));
        glp_prob* lp = glpk.lp;
        ASSERT_EQ(model.rows.size(), static_cast<std::size_t>(glp_get_num_rows(lp)));
        ASSERT_EQ(model.variables.size(), static_cast<std::size_t>(glp_get_num_cols(lp)));
        // GLPK counts only the constraint coefficients here, which matches terms, as the objective
        // is held apart in both.
        EXPECT_EQ(model.terms.size(), static_cast<std::size_t>(glp_get_num_nz(lp)));
        EXPECT_EQ(model.maximise, glp_get_obj_dir(lp) == GLP_MAX);
        const char* objective = glp_get_obj_name(lp);
        // GLPK returns null for an objective without a name, where this reader supplies "obj".
        EXPECT_EQ(model.objectiveName, objective ? objective : "obj");
        // Coefficient 0 of GLPK's objective is its constant term. Its columns and rows count from
        // 1, hence the + 1 on the indices below.
        EXPECT_EQ(model.objectiveConstant, glp_get_obj_coef(lp, 0));
        for (std::size_t v = 0; v < model.variables.size(); ++v) {
            const int j = static_cast<int>(v) + 1;
            const ModelVariable& variable = model.variables[v];
            EXPECT_EQ(variable.name, glp_get_col_name(lp, j));
            const int type = glp_get_col_type(lp, j);
            EXPECT_EQ(variable.lower, lowerOf(type, glp_get_col_lb(lp, j))) << variable.name;
            EXPECT_EQ(variable.upper, upperOf(type, glp_get_col_ub(lp, j))) << variable.name;
            // Compares only whether a variable is continuous. GLPK reports any integer column with
            // bounds 0 and 1 as binary, so it cannot tell a declared binary from an integer
            // bounded that way.
            EXPECT_EQ(variable.kind != ModelVariable::Kind::Continuous, glp_get_col_kind(lp, j) != GLP_CV)
                << variable.name;
            EXPECT_EQ(model.objective[v], glp_get_obj_coef(lp, j)) << variable.name;
        }
        // Gathers the terms by row with GLPK's column numbers, so that each row can be compared as
        // a whole with what GLPK returns for it.
        std::vector<std::vector<std::pair<int, double>>> byRow(model.rows.size());
        for (const interchange::ModelTerm& term : model.terms) {
            byRow[term.row].emplace_back(term.variable + 1, term.value);
        }
        for (std::size_t r = 0; r < model.rows.size(); ++r) {
            const int i = static_cast<int>(r) + 1;
            const interchange::ModelRow& row = model.rows[r];
            // GLPK leaves an unnamed row without a name.
            // GLPK names an unnamed row r.LINE; this reader R and its number.
            const char* name = glp_get_row_name(lp, i);
            ASSERT_NE(name, nullptr);
            if (std::string_view(name).substr(0, 2) == "r.") {
                EXPECT_EQ(row.name, "R" + std::to_string(i));
                EXPECT_EQ(std::string_view(name).substr(2), std::to_string(row.line));
            } else {
                EXPECT_EQ(row.name, name);
            }
            const int type = glp_get_row_type(lp, i);
            EXPECT_EQ(row.lower, lowerOf(type, glp_get_row_lb(lp, i))) << row.name;
            EXPECT_EQ(row.upper, upperOf(type, glp_get_row_ub(lp, i))) << row.name;
            // With null arrays the call returns just the number of coefficients. The second call
            // fills the arrays from index 1, so they need one element more, and element 0 stays
            // unused.
            const int length = glp_get_mat_row(lp, i, nullptr, nullptr);
            std::vector<int> index(length + 1);
            std::vector<double> value(length + 1);
            glp_get_mat_row(lp, i, index.data(), value.data());
            std::vector<std::pair<int, double>> theirs;
            for (int k = 1; k <= length; ++k) theirs.emplace_back(index[k], value[k]);
            // The order of coefficients within a row carries no meaning, so both lists are sorted
            // by column. The values must then be exactly equal, as both readers turn the same
            // decimal text into doubles.
            std::sort(theirs.begin(), theirs.end());
            std::sort(byRow[r].begin(), byRow[r].end());
            EXPECT_EQ(byRow[r], theirs) << row.name;
        }
        GlpkProblem ours;
        support::loadIntoGlpk(model, ours.lp);
        const double expected = optimum(lp);
        // The files compared here must have an optimum, otherwise there would be nothing to hold
        // the second solution against.
        ASSERT_FALSE(std::isnan(expected));
        // The tolerance is relative for large optima and absolute below 1: for 5000 it is 5e-6,
        // for 0 it is 1e-9.
        EXPECT_NEAR(optimum(ours.lp), expected, 1e-9 * std::max(1.0, std::fabs(expected)));
    }
}

// Our export read back and solved reaches the optimum GLPK reaches reading
// the same file, where each range is two constraints.
TEST(LpReaderBesideGlpk, OurExportReadBackHasGlpksOptimum)
{
    // mkstemp creates the file and writes its name over the X's, so this must be a writable array;
    // from then on it is the path. Only the name is needed, so the descriptor is closed at once.
    char pattern[] = "/tmp/orvantis-lp-reader-XXXXXX";
    const int descriptor = mkstemp(pattern);
    ASSERT_GE(descriptor, 0);
    close(descriptor);
    for (const Problem& each : exportableProblems()) {
        SCOPED_TRACE(each.what);
        const std::string text = interchange::writeLp(*each.problem);
        // The stream is a temporary, closed and so flushed at the end of this statement, before
        // GLPK opens the file. Opening it again for the next problem truncates it.
        std::ofstream(pattern, std::ios::binary) << text;
        GlpkProblem glpk;
        ASSERT_TRUE(glpkRead(pattern, glpk.lp));
        GlpkProblem ours;
        support::loadIntoGlpk(readOrFail(text), ours.lp);
        const double expected = optimum(glpk.lp);
        const double found = optimum(ours.lp);
        // A problem without an optimum must have none on either side. NaN is near nothing, itself
        // included, so the values are compared only where an optimum exists. The tolerance is
        // wider than for GLPK's own files, as here the two problems solved can differ in their
        // rows.
        EXPECT_EQ(std::isnan(found), std::isnan(expected));
        if (!std::isnan(expected)) {
            EXPECT_NEAR(found, expected, 1e-7 * std::max(1.0, std::fabs(expected)));
        }
    }
    std::filesystem::remove(pattern);
}

#else

// Stands in for the comparisons in a build without GLPK, so that the test run reports them as
// skipped and does not silently leave them out.
TEST(LpReaderBesideGlpk, LibraryComparison)
{
    GTEST_SKIP() << "GLPK's library (glpk.h, libglpk) was not found when building";
}

#endif

}  // namespace
