// Export then import gives the problem back: every matrix file of the tests
// and of the examples, the example sheets and problems made to be awkward,
// through CPLEX LP and through free MPS.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "core/matrix_file.hpp"
#include "interchange/dif_reader.hpp"
#include "interchange/lp_export.hpp"
#include "interchange/lp_reader.hpp"
#include "interchange/model_file.hpp"
#include "support/lp_fixtures.hpp"
#include "support/programs.hpp"
#include "support/seeded_problems.hpp"

namespace {

using support::makeLp;

struct Source {
    std::string what;
    core::Problem problem;
};

void addFiles(std::vector<Source>& sources, const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        if (extension == ".mat" || extension == ".MAT" || extension == ".DIF") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        const std::string bytes = support::contentsOf(file);
        Source source{file.filename().string(), {}};
        if (file.extension() == ".DIF") {
            const auto read = interchange::readDif(bytes, core::Orientation::ColumnOrder,
                                                   [] { return interchange::SheetCounts{}; }, source.problem);
            if (read.outcome != interchange::DifOutcome::Complete) {
                EXPECT_NE(file.filename().string().find("nul"), std::string::npos) << file;
                continue;
            }
        } else if (!core::readMatrixFile(bytes, source.problem)) {
            // The damaged file of the hostile set is refused, as it must be.
            EXPECT_NE(file.filename().string().find("nul"), std::string::npos) << file;
            continue;
        }
        sources.push_back(std::move(source));
    }
}

core::Problem titled(core::Problem problem, std::string title)
{
    problem.textCell(1, 1) = std::move(title);
    return problem;
}

float negativeZero()
{
    return -0.0f;
}

// Problems whose names, zeros, order and limits the formats cannot state.
std::vector<Source> handMade()
{
    const float z = negativeZero();
    const std::string longName(300, 'L');
    std::vector<Source> sources;
    sources.push_back(
        {"names the formats cannot take",
         titled(makeLp({{"1ST COL", 0, 10}, {"1ST COL", 0, 10}, {"X1   ", 0, 1}, {"", 0, 1}, {longName, 0, 1},
                        {"A~B", 0, 1}, {"$X", 0, 1}},
                       {{"end", -100, 4}, {"R \"2\"", 6, 6}, {"st", 0, 1}, {"A-B+C", 0, 1}, {"        ", -1000, 1000}},
                       {{1, 2, 1, 1, 1, 1, 1},
                        {3, 1, 0, 0, 0, 0, 1},
                        {1, 0, 0, 0, 0, 0, 0},
                        {0, 0, 0, 0, 0, 1, 0},
                        {-1, -1, 1, 0, 0, 0, 0}}),
                "A \"Q\" TITLE \\ \t CAF\xC3\xA9  ")});
    // Y has no coefficient at all and Z none in the objective: the LP file
    // names Z first in a constraint and Y only among the bounds.
    sources.push_back({"a column without coefficients and one without cost, in the middle",
                       makeLp({{"X", 0, 10}, {"Y", 0, 5}, {"Z", 1, 2}, {"W", 0, 3}},
                              {{"R1", 0, 8}, {"R2", -1, 1}, {"OBJ", -50, 50}},
                              {{1, 0, 2, 1}, {0, 0, 1, 0}, {-1, 0, 0, -2}})});
    sources.push_back({"negative zeros",
                       makeLp({{"X", z, 10}, {"Y", z, 0}, {"Z", 0, z}, {"V", z, z}, {"U", 0, 1}},
                              {{"R1", -5, z}, {"R2", z, 0}, {"R3", 0, z}, {"R4", z, 4}, {"OBJ", z, 0}},
                              {{1, z, 1, 0, 1},
                               {z, 1, 0, z, 1},
                               {1, 1, 1, 1, z},
                               {2, 0, z, 1, 1},
                               {z, -1, 0, z, 1}})});
    // The MPS range of R1 does not give back 1E-30 from -1E30.
    sources.push_back({"limits at the ends of the float range",
                       makeLp({{"X", -3.4028235e38f, 3.4028235e38f}, {"Y", 1e-45f, 7.038531e-26f}},
                              {{"R1", -1e30f, 1e-30f}, {"R2", -1.17549435e-38f, 3e38f},
                               {"OBJ", -3.4028235e38f, 3.4028235e38f}},
                              {{1, 7.038531e-26f}, {1.0f / 3, -1e-45f}, {0.1f, 16777217.0f}})});
    sources.push_back({"no constraint rows", support::singleColumnAtItsMaximum()});
    sources.push_back({"no columns", makeLp({}, {{"R1", 1, 2}, {"R2", 3, 3}, {"OBJ", 0, 0}}, {{}, {}, {}})});
    sources.push_back({"no rows", makeLp({{"X", 1, 2}, {"Y", z, 0}}, {}, {})});
    sources.push_back({"nothing at all", core::Problem{}});
    sources.push_back({"a zero objective row", makeLp({{"X", 0, 1}, {"Y", 0, 1}}, {{"R1", 0, 1}, {"OBJ", 0, 0}},
                                                       {{0, 1}, {0, 0}})});
    sources.push_back({"mixed 30 by 20", support::seeded::mixed(30, 20, 0.3f, 11)});
    sources.push_back({"mixed 100 by 99", support::seeded::mixed(100, 99, 0.5f, 12)});
    sources.push_back({"transportation", support::seeded::transportation(5, 8, 13)});
    return sources;
}

std::vector<Source> sources()
{
    std::vector<Source> all;
    for (const std::filesystem::path& folder :
         {std::filesystem::path(ORVANTIS_TEST_DATA), std::filesystem::path(ORVANTIS_TEST_DATA) / "hostile",
          std::filesystem::path(ORVANTIS_TEST_DATA) / "trust", std::filesystem::path(ORVANTIS_EXAMPLES)}) {
        addFiles(all, folder);
    }
    for (Source& source : handMade()) all.push_back(std::move(source));
    return all;
}

// What a model file carries: the counts, every name, limit and coefficient
// bit for bit, and the title. The results, the iteration limit and the
// other texts kept with the problem (the text block's cells but 1,1), and
// the sheet orientation are not carried; they are set alike here.
core::Problem carried(const core::Problem& problem)
{
    core::Problem kept;
    kept.columnCount = problem.columnCount;
    kept.rowCount = problem.rowCount;
    for (int k = 1; k <= problem.entryCount(); ++k) {
        kept.entryName[k] = problem.entryName[k];
        kept.entryMinimum[k] = problem.entryMinimum[k];
        kept.entryMaximum[k] = problem.entryMaximum[k];
    }
    for (int n = 1; n <= problem.coefficientCount(); ++n) kept.coefficient[n] = problem.coefficient[n];
    kept.textCell(1, 1) = problem.textCell(1, 1);
    return kept;
}

std::uint32_t bits(float value)
{
    return std::bit_cast<std::uint32_t>(value);
}

// The matrix file writes seven digits and no sign of zero, so the floats are
// compared bit for bit besides.
void expectSameProblem(const core::Problem& back, const core::Problem& original)
{
    EXPECT_EQ(core::writeMatrixFile(carried(back)), core::writeMatrixFile(carried(original)));
    ASSERT_EQ(back.columnCount, original.columnCount);
    ASSERT_EQ(back.rowCount, original.rowCount);
    for (int k = 1; k <= original.entryCount(); ++k) {
        EXPECT_EQ(back.entryName[k], original.entryName[k]) << k;
        EXPECT_EQ(bits(back.entryMinimum[k]), bits(original.entryMinimum[k])) << original.entryName[k];
        EXPECT_EQ(bits(back.entryMaximum[k]), bits(original.entryMaximum[k])) << original.entryName[k];
    }
    for (int n = 1; n <= original.coefficientCount(); ++n) {
        EXPECT_EQ(bits(back.coefficient[n]), bits(original.coefficient[n])) << "coefficient " << n;
    }
    EXPECT_EQ(back.textCell(1, 1), original.textCell(1, 1));
}

struct Format {
    const char* name;
    std::string (*write)(const core::Problem&);
    interchange::ModelFormat read;
};

TEST(RoundTrip, ExportThenImportGivesTheProblemAndTheSameFileAgain)
{
    const Format formats[] = {{"lp", interchange::writeLp, interchange::ModelFormat::Lp},
                              {"mps", interchange::writeFreeMps, interchange::ModelFormat::Mps}};
    const std::vector<Source> all = sources();
    EXPECT_GE(all.size(), 26u);
    for (const Source& source : all) {
        for (const Format& format : formats) {
            SCOPED_TRACE(source.what + " through " + format.name);
            const std::string text = format.write(source.problem);
            core::Problem back;
            back.iterationLimit = 77;
            back.textCell(4, 2) = "7";
            const auto laid = interchange::readModel(text, format.read, {}, back);
            ASSERT_TRUE(std::holds_alternative<interchange::ModelLayout>(laid))
                << std::get<interchange::LayoutRefusal>(laid).reason << "\n" << text;
            const auto& layout = std::get<interchange::ModelLayout>(laid);
            for (const std::string& warning : layout.warnings) {
                EXPECT_EQ(warning.find("objective row"), std::string::npos) << warning;
                EXPECT_EQ(warning.find("stands in"), std::string::npos) << warning;
                EXPECT_EQ(warning.find("column order"), std::string::npos) << warning;
            }
            expectSameProblem(back, source.problem);
            EXPECT_EQ(format.write(back), text);
        }
    }
}

// A file changed by hand keeps what still matches: an added variable leaves
// the column order of the comments aside, said so, and the names and values
// stay.
TEST(RoundTrip, ACommentThatNoLongerMatchesTheFileIsLeftAside)
{
    const core::Problem problem = makeLp({{"A B", 0, 1}, {"Y", 0, 1}}, {{"R1", 0, 1}, {"OBJ", -9, 9}}, {{0, 1}, {0, 1}});
    std::string text = interchange::writeLp(problem);
    const std::size_t bounds = text.find("Bounds\n");
    ASSERT_NE(bounds, std::string::npos);
    text.replace(bounds, 7, "Bounds\n 0 <= NEW <= 1\n");
    // A coefficient item of +0 takes the term away, as the terms hold no zero.
    text.insert(text.find('\n') + 1, "\\ ORVANTIS value coefficient Y R1 0\n");
    core::Problem back;
    const auto laid = interchange::readModel(text, interchange::ModelFormat::Lp, {}, back);
    ASSERT_TRUE(std::holds_alternative<interchange::ModelLayout>(laid));
    const auto& warnings = std::get<interchange::ModelLayout>(laid).warnings;
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.find("column order") != std::string::npos; }));
    ASSERT_EQ(back.columnCount, 3);
    EXPECT_EQ(back.entryName[1], "Y");  // first named in the objective
    EXPECT_EQ(back.entryName[2], "NEW");
    EXPECT_EQ(back.entryName[3], "A B");
    EXPECT_EQ(back.entryMinimum[5], -9);
    EXPECT_EQ(back.coefficient[back.coefficientIndex(1, 1)], 0);
    EXPECT_EQ(back.coefficient[back.coefficientIndex(1, 2)], 1);
    const auto model = interchange::readLp(text);
    ASSERT_TRUE(std::holds_alternative<interchange::Model>(model));
    EXPECT_TRUE(std::get<interchange::Model>(model).terms.empty());
}

}  // namespace
