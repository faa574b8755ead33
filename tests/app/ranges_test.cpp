// `orvantis solve FILE --ranges`: the text section after the report, the
// "ranges" member of --json, the solves that have none, and the ranges
// beside glpsol's --ranges report for the same problem.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "core/matrix_file.hpp"
#include "platform/scripted/scripted_console.hpp"
#include "support/example_problems.hpp"
#include "support/lp_fixtures.hpp"
#include "support/programs.hpp"
#include "support/recorded.hpp"
#include "support/shell.hpp"
#include "support/seeded_problems.hpp"

namespace {

using support::lines;
using support::Outcome;
using support::Shell;

// Minimise -x - y with x + 2y <= 4 and 3x + y <= 6; and a copy of it in
// which Y has a long name and the objective runs parallel to R1 (a zero
// reduced cost: degenerate).
core::Problem corner() { return support::twoConstraintCorner(); }

TEST(RangesFromTheShell, TheTextSectionFollowsTheReportWithinEightyColumns)
{
    Shell shell;
    shell.write("corner.mat", corner());
    core::Problem longNames = support::makeLp(
        {{"X", 0, 10}, {"A_NAME_LONGER_THAN_ITS_FIELD", 0, 10}},
        {{"R1", -100, 4}, {"R2", -100, 6}, {"OBJ", -1000, 1000}}, {{1, 2}, {3, 1}, {-1, -2}});
    shell.write("long.mat", longNames);

    const Outcome plain = shell.run({"solve", "@corner.mat"});
    const Outcome ranged = shell.run({"solve", "@corner.mat", "--ranges"});
    EXPECT_EQ(ranged.status, plain.status);
    EXPECT_EQ(ranged.err, plain.err);
    // The report as it was, then the section.
    ASSERT_EQ(ranged.out.compare(0, plain.out.size(), plain.out), 0);
    const std::vector<std::string> section = lines(ranged.out.substr(plain.out.size()));
    const auto has = [&](const std::string& line) {
        return std::find(section.begin(), section.end(), line) != section.end();
    };
    // The paper's numbers (see the solver's test), in the number text.
    for (const char* expected : {
             "X          basic   -1            down -3            -6            R1",
             "                                 up   -.5           -2            R2",
             "Y          basic   -1            down -2            -4            R2",
             "                                 up   -.3333333     -2            R1",
             "R1         maximum 4             down 2             -2            Y",
             "                                 up   12            -6            X",
             "R2         maximum 6             down 2             -2            X",
             "                                 up   12            -4            Y",
             " The objective row OBJ has no range.",
         }) {
        EXPECT_TRUE(has(expected)) << expected << "\n" << ranged.out;
    }
    EXPECT_FALSE(has("  degenerate: the range is where this basis holds; another basis may extend it"));
    // No column stands at a limit: no column table of limits, not even its heading.
    EXPECT_TRUE(has("ROW        LIMIT   VALUE         END  VALUE         OBJECTIVE     LEAVING"));
    EXPECT_FALSE(has("COLUMN     LIMIT   VALUE         END  VALUE         OBJECTIVE     LEAVING"));

    const Outcome degenerate = shell.run({"solve", "@long.mat", "--ranges"});
    const std::vector<std::string> all = lines(degenerate.out);
    int degenerateLines = 0;
    for (const std::string& line : all) {
        EXPECT_LE(line.size(), 80u) << line;
        if (line == "  degenerate: the range is where this basis holds; another basis may extend it") ++degenerateLines;
    }
    // The long name alone on its line, its range below it, open below; as
    // a leaving entry, on a line of its own ending at column 80. Both costs
    // end where X's zero reduced cost is: degenerate.
    const auto at = std::find(all.begin(), all.end(), "A_NAME_LONGER_THAN_ITS_FIELD");
    ASSERT_NE(at, all.end()) << degenerate.out;
    ASSERT_GE(all.end() - at, 3) << degenerate.out;
    // Which basis the degenerate solve ends in is the engine's choice.
    const std::vector<std::string> ranges = support::recordedLines("long_name_ranges.txt", {*(at + 1), *(at + 2)});
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(*(at + 1), ranges[0]);
    EXPECT_EQ(*(at + 2), ranges[1]);
    EXPECT_EQ(std::count(all.begin(), all.end(), std::string(52, ' ') + "A_NAME_LONGER_THAN_ITS_FIELD"), 2);
    EXPECT_EQ(degenerateLines, 2);
}

using Json = nlohmann::ordered_json;

std::vector<std::string> keys(const Json& object)
{
    std::vector<std::string> out;
    for (const auto& item : object.items()) out.push_back(item.key());
    return out;
}

// The members in this order, numbers to 1E-12, texts exactly.
void expectMembers(const Json& object, const std::vector<std::pair<std::string, Json>>& members)
{
    std::vector<std::string> names;
    for (const auto& [name, value] : members) {
        names.push_back(name);
        SCOPED_TRACE(name);
        ASSERT_TRUE(object.contains(name));
        if (value.is_number()) {
            ASSERT_TRUE(object[name].is_number());
            EXPECT_NEAR(object[name].get<double>(), value.get<double>(), 1e-12);
        } else {
            EXPECT_EQ(object[name], value);
        }
    }
    EXPECT_EQ(keys(object), names);
}

TEST(RangesFromTheShell, TheJsonGivesEveryColumnAndRowItsRanges)
{
    Shell shell;
    shell.write("corner.mat", corner());
    shell.write("top.mat", support::singleColumnAtItsMaximum());
    const Json plain = Json::parse(shell.run({"solve", "@corner.mat", "--json"}).out);
    for (const auto& entry : plain["columns"]) EXPECT_FALSE(entry.contains("ranges"));

    const Outcome run = shell.run({"solve", "@corner.mat", "--json", "--ranges"});
    EXPECT_EQ(run.status, app::kExitOptimum);
    const Json json = Json::parse(run.out);
    const Json& x = json["columns"][0]["ranges"];
    EXPECT_EQ(keys(x), (std::vector<std::string>{"cost", "limit", "degenerate"}));
    expectMembers(x["cost"], {{"down", -3}, {"up", -0.5}, {"objective_down", -6}, {"objective_up", -2},
                              {"entering_down", "R1"}, {"entering_up", "R2"}});
    EXPECT_TRUE(x["limit"].is_null());  // basic
    EXPECT_EQ(x["degenerate"], false);
    const Json& r1 = json["rows"][0]["ranges"];
    EXPECT_EQ(keys(r1), (std::vector<std::string>{"limit", "degenerate"}));
    expectMembers(r1["limit"], {{"which", "maximum"}, {"down", 2}, {"up", 12}, {"objective_down", -2},
                                {"objective_up", -6}, {"leaving_down", "Y"}, {"leaving_up", "X"}});
    EXPECT_EQ(json["rows"][2]["ranges"].dump(), R"({"limit":null,"degenerate":false})");
    EXPECT_EQ(json["warnings"].size(), 0u);

    // Open ends are null, and so are the entries that would limit them.
    const Json top = Json::parse(shell.run({"solve", "@top.mat", "--json", "--ranges"}).out);
    EXPECT_EQ(top["columns"][0]["ranges"].dump(),
              R"({"cost":{"down":null,"up":0,"objective_down":null,"objective_up":0,)"
              R"("entering_down":null,"entering_up":"X"},)"
              R"("limit":{"which":"maximum","down":null,"up":null,"objective_down":null,)"
              R"("objective_up":null,"leaving_down":null,"leaving_up":null},"degenerate":false})");
}

// Infeasible, stopped and unusable solves have no ranges and say why; the
// exit status is the one without --ranges.
TEST(RangesFromTheShell, ASolveWithoutAnOptimumHasNoneAndSaysWhy)
{
    const float huge = 3.4028235e38f;
    const struct {
        const char* name;
        core::Problem problem;
        std::vector<std::string> options;
        const char* why;
    } cases[] = {
        {"infeasible",
         support::makeLp({{"X", 0, 2}, {"Y", 0, 2}}, {{"R1", 5, 100}, {"OBJ", -100, 100}}, {{1, 1}, {1, 1}}),
         {}, "orvantis: no ranges: the problem is infeasible"},
        {"stopped", corner(), {"--limit", "1", "--no-double"},
         "orvantis: no ranges: the solve stopped at the iteration limit"},
        {"unusable",
         support::makeLp({{"X", 0, huge}, {"Y", 0, 10}}, {{"R1", 5, huge}, {"OBJ", -huge, huge}},
                         {{1, 1}, {-1, 1}}),
         {}, "orvantis: no ranges: the answer is not usable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Shell shell;
        shell.write("p.mat", c.problem);
        std::vector<std::string> arguments = {"solve", "@p.mat"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const Outcome plain = shell.run(arguments);
        arguments.push_back("--ranges");
        const Outcome text = shell.run(arguments);
        EXPECT_EQ(text.status, plain.status);
        EXPECT_NE(text.status, app::kExitOptimum);
        EXPECT_EQ(text.out, plain.out);
        EXPECT_EQ(text.err, plain.err + c.why + "\n");
        arguments.push_back("--json");
        const Outcome json = shell.run(arguments);
        EXPECT_EQ(json.status, plain.status);
        EXPECT_EQ(json.out.find("\"ranges\""), std::string::npos);
        EXPECT_EQ(lines(json.err).back(), c.why);
    }
}

// glpsol's --ranges report, read back: per entry, its status and the numbers
// of its two lines as printed.
struct GlpsolEntry {
    std::string status;                    // BS, NL, NU, NS
    std::vector<std::string> first, second;  // the tokens of its two lines
};
using GlpsolReport = std::map<std::string, GlpsolEntry>;  // by "row NAME" or "column NAME"

GlpsolReport readGlpsolRanges(const std::string& file)
{
    GlpsolReport report;
    std::ifstream in(file);
    std::string kind;
    std::vector<std::string> pending;
    for (std::string line; std::getline(in, line);) {
        if (line.find("Row name") != std::string::npos) kind = "row ";
        if (line.find("Column name") != std::string::npos) kind = "column ";
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string t; words >> t;) tokens.push_back(t);
        if (tokens.empty()) continue;
        if (!pending.empty()) {
            report[kind + pending[1]] = {pending[2], pending, tokens};
            pending.clear();
            continue;
        }
        const bool numbered = tokens.size() >= 9 && tokens[0].find_first_not_of("0123456789") == std::string::npos;
        if (numbered) pending = tokens;
    }
    return report;
}

double glpsolNumber(const std::string& text)
{
    if (text == ".") return 0;
    return std::strtod(text.c_str(), nullptr);  // takes +Inf and -Inf too
}

// Half a unit of the last digit printed.
double halfUnit(const std::string& text)
{
    const std::size_t point = text.find('.');
    const std::size_t exponent = text.find_first_of("eE");
    const std::size_t end = exponent == std::string::npos ? text.size() : exponent;
    const int decimals = point == std::string::npos || point > end ? 0 : static_cast<int>(end - point - 1);
    const int power = exponent == std::string::npos ? 0 : std::atoi(text.c_str() + exponent + 1);
    return 0.5 * std::pow(10.0, power - decimals);
}

// On every problem with a non-degenerate optimum where glpsol, given our
// MPS export, reaches the same basis, its --ranges report and ours agree.
// glpsol prints on a non-basic entry's lines its activity range (our limit
// range), the objective at each end and the leaving entry; on a basic
// column's, its cost range, the objective at each end and the entering
// entry; a non-basic column's cost range from its marginal (the column
// itself enters there). A row's marginal is our dual activity, a column's
// our reduced cost with the sign turned.
TEST(RangesFromTheShell, AgreeWithGlpsolsRangesReport)
{
    if (!support::run({"glpsol", "--version"}, "/dev/null")) GTEST_SKIP() << "glpsol is not installed";
    std::vector<support::seeded::Case> cases = support::seeded::sizeClasses();
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        cases.push_back({"mixed 7x9 seed " + std::to_string(seed), support::seeded::mixed(7, 9, 0.6f, seed)});
    }
    // Names, for glpsol's report to name them back.
    for (support::seeded::Case& c : cases) {
        const int n = c.problem.columnCount;
        for (int k = 1; k <= c.problem.entryCount(); ++k) {
            c.problem.entryName[k] = k <= n ? "C" + std::to_string(k) : "R" + std::to_string(k - n);
        }
    }
    cases.push_back({"corner", corner()});
    for (const char* example : {"DIET.MAT", "PRODPLAN.MAT", "TRANSPRT.MAT"}) {
        cases.push_back({example, support::exampleProblem(example)});
    }
    // Every number on a grid of 1/4: the matrix file keeps seven digits and
    // the export writes a float as the shortest decimal that reads back to
    // it, which glpsol reads as the nearest double. On the grid (and below
    // 100000) that is the float itself: the two programs solve the same problem.
    for (support::seeded::Case& c : cases) {
        core::Problem& p = c.problem;
        const auto grid = [](float& v) { v = std::round(v * 4) / 4; };
        for (int k = 1; k <= p.entryCount(); ++k) {
            grid(p.entryMinimum[k]);
            grid(p.entryMaximum[k]);
        }
        for (int j = 1; j <= p.columnCount; ++j) {
            for (int i = 1; i <= p.rowCount; ++i) grid(p.coefficient[p.coefficientIndex(j, i)]);
        }
    }
    int compared = 0, numbers = 0;
    for (const support::seeded::Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shell shell;
        shell.write("p.mat", c.problem);
        const Outcome run = shell.run({"solve", "@p.mat", "--json", "--ranges"});
        if (run.status != app::kExitOptimum) continue;
        const nlohmann::json ours = nlohmann::json::parse(run.out);
        const Outcome exported = shell.run({"export", "@p.mat", "--mps", shell.path("p.mps")});
        ASSERT_EQ(exported.status, 0);
        ASSERT_EQ(support::run({"glpsol", "--freemps", shell.path("p.mps"), "--nopresol", "--ranges",
                                shell.path("p.rng")},
                               "/dev/null"),
                  0);
        const GlpsolReport theirs = readGlpsolRanges(shell.path("p.rng"));

        bool same = true, degenerate = false;
        const auto entries = [&](const char* kind, const nlohmann::json& list, std::size_t count) {
            for (std::size_t i = 0; i < count; ++i) {
                const nlohmann::json& e = list[i];
                const auto it = theirs.find(kind + e["name"].get<std::string>());
                if (it == theirs.end()) { same = false; continue; }
                const std::string position = e["position"];
                const std::string& status = it->second.status;
                same = same && (position == "basic") == (status == "BS") &&
                       (status != "NL" || position == "minimum") && (status != "NU" || position == "maximum");
                degenerate = degenerate || e["ranges"]["degenerate"].get<bool>();
            }
        };
        const std::size_t rows = ours["rows"].size() - 1;  // the objective row is glpsol's objective
        entries("column ", ours["columns"], ours["columns"].size());
        entries("row ", ours["rows"], rows);
        if (!same || degenerate) continue;
        ++compared;

        // ours against a number glpsol printed: within 1E-6 relative or half its last digit.
        const auto near = [&](const nlohmann::json& value, const std::string& printed, const std::string& what) {
            const double their = glpsolNumber(printed);
            if (std::isinf(their)) {
                EXPECT_TRUE(value.is_null()) << what << " " << printed;
                return;
            }
            ASSERT_FALSE(value.is_null()) << what << " " << printed;
            const double our = value.get<double>();
            EXPECT_LE(std::fabs(our - their), std::max(1e-6 * std::max(1.0, std::fabs(their)), halfUnit(printed)))
                << what << ": ours " << our << ", glpsol " << printed;
            ++numbers;
        };
        const auto name = [&](const nlohmann::json& value, const std::vector<std::string>& line, std::size_t at,
                              const std::string& what) {
            if (value.is_null()) return;
            ASSERT_GT(line.size(), at) << what;
            EXPECT_EQ(value.get<std::string>(), line[at]) << what;
        };
        const auto compare = [&](const char* kind, const nlohmann::json& e) {
            const std::string what = kind + e["name"].get<std::string>();
            const GlpsolEntry& g = theirs.at(what);
            const nlohmann::json& ranges = e["ranges"];
            if (!ranges["limit"].is_null()) {
                const nlohmann::json& limit = ranges["limit"];
                near(limit["down"], g.first[6], what + " limit down");
                near(limit["up"], g.second[2], what + " limit up");
                if (!limit["down"].is_null()) near(limit["objective_down"], g.first[8], what + " objective down");
                if (!limit["up"].is_null()) near(limit["objective_up"], g.second[4], what + " objective up");
                name(limit["leaving_down"], g.first, 9, what + " leaving down");
                name(limit["leaving_up"], g.second, 5, what + " leaving up");
            }
            if (!ranges.contains("cost")) return;
            const nlohmann::json& cost = ranges["cost"];
            near(cost["down"], g.first[7], what + " cost down");
            near(cost["up"], g.second[3], what + " cost up");
            if (g.status != "BS") return;
            near(cost["objective_down"], g.first[8], what + " cost objective down");
            near(cost["objective_up"], g.second[4], what + " cost objective up");
            name(cost["entering_down"], g.first, 9, what + " entering down");
            name(cost["entering_up"], g.second, 5, what + " entering up");
        };
        for (const nlohmann::json& e : ours["columns"]) compare("column ", e);
        for (std::size_t i = 0; i < rows; ++i) compare("row ", ours["rows"][i]);
    }
    EXPECT_GE(compared, 25);
    EXPECT_GT(numbers, 1000);
}

}  // namespace
