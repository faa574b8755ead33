// The batch solve's scratch image against the scratch file it stands for:
// MatrixImage(p).restore(q) leaves q exactly as reading back the matrix file
// of p does, on every problem the tests and benchmarks hold and on problems
// made to hit each rule of the text.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/matrix_file.hpp"
#include "interchange/model_file.hpp"
#include "support/contents.hpp"
#include "support/lp_fixtures.hpp"
#include "support/seeded_problems.hpp"

namespace {

// Problems from three sources (files on disk, hand-made cases, random draws) all go through one
// check. It makes two equally altered copies of a problem's record, restores one from the image
// and the other by writing and reading the matrix text, then compares the two results and the two
// records. Because both copies start out the same, a place that just one of the two ways writes,
// or that they write differently, shows up as a difference. The name carried beside each problem
// serves to label a failure.
struct Named {
    std::string name;
    core::Problem problem;
};

// What a solve leaves in the record before the restore: every field moved.
core::Problem asTheEngineLeftIt(const core::Problem& problem)
{
    core::Problem moved = problem;
    // The loops run to the capacities, not to the problem's own counts, so the places past its
    // last entry and coefficient are altered too. A restore that treats those unused places
    // otherwise than the reader does is then caught.
    for (int k = 1; k <= core::kEntryCapacity; ++k) {
        moved.entryName[k] += "*";
        moved.entryMinimum[k] += 1;
        moved.entryMaximum[k] -= 3;
        moved.activity[k] = static_cast<float>(k);
    }
    for (int n = 1; n <= core::kCoefficientCapacity; ++n)
        moved.coefficient[n] = 0.5f * static_cast<float>(n);
    moved.textCell(4, 1) = "5";
    moved.iterationLimit = 99;
    moved.spreadsheetOrientation = 7;
    return moved;
}

// Every field of the record, bit for bit, the unused places too.
void expectSameRecord(const core::Problem& fast, const core::Problem& text)
{
    // Comparing floats with == would not do: it takes 0.0 and -0.0 as equal, and a NaN as
    // different from itself. The bit patterns tell the zeros apart and let two identical NaNs
    // match.
    const auto bits = [](float value) { return std::bit_cast<std::uint32_t>(value); };
    ASSERT_EQ(fast.columnCount, text.columnCount);
    ASSERT_EQ(fast.rowCount, text.rowCount);
    for (int k = 1; k <= core::kEntryCapacity; ++k) {
        ASSERT_EQ(fast.entryName[k], text.entryName[k]) << "entry " << k;
        ASSERT_EQ(bits(fast.entryMinimum[k]), bits(text.entryMinimum[k]))
            << "minimum of entry " << k;
        ASSERT_EQ(bits(fast.entryMaximum[k]), bits(text.entryMaximum[k]))
            << "maximum of entry " << k;
        ASSERT_EQ(bits(fast.activity[k]), bits(text.activity[k]));
        ASSERT_EQ(bits(fast.reducedCost[k]), bits(text.reducedCost[k]));
    }
    for (int n = 1; n <= core::kCoefficientCapacity; ++n) {
        ASSERT_EQ(bits(fast.coefficient[n]), bits(text.coefficient[n])) << "coefficient " << n;
    }
    for (int i = 1; i <= core::kTextBlockRows; ++i) {
        for (int j = 1; j <= core::kTextBlockColumns; ++j)
            ASSERT_EQ(fast.textCell(i, j), text.textCell(i, j));
    }
    ASSERT_EQ(bits(fast.spreadsheetOrientation), bits(text.spreadsheetOrientation));
    ASSERT_EQ(fast.iterationLimit, text.iterationLimit);
    ASSERT_EQ(fast.newMatrixFlag, text.newMatrixFlag);
    ASSERT_EQ(fast.solutionStatus, text.solutionStatus);
    ASSERT_EQ(fast.problemFileName, text.problemFileName);
    ASSERT_EQ(fast.scratchFileName, text.scratchFileName);
}

// Where `withoutText`, the image must hold the problem itself, not fall back
// to the file's bytes.
void expectRestoresAsTheFile(const Named& named, bool withoutText)
{
    SCOPED_TRACE(named.name);
    // The image is taken from the problem before any alteration; the altered copies below are made
    // afterwards and play no part in building it.
    const core::MatrixImage image(named.problem);
    if (withoutText) {
        ASSERT_TRUE(image.heldWithoutText());
    }
    auto fast = std::make_unique<core::Problem>(asTheEngineLeftIt(named.problem));
    // Copied from the first altered record, so both restores begin from identical contents.
    auto text = std::make_unique<core::Problem>(*fast);
    const core::ReadResult fastResult = image.restore(*fast);
    const core::ReadResult textResult =
        core::readMatrixFile(core::writeMatrixFile(named.problem), *text);
    // A refused file is a valid outcome here: both ways must then refuse for the same reason, and
    // the records are still compared, so whatever a failed read leaves behind must match as well.
    ASSERT_EQ(fastResult.ok(), textResult.ok());
    ASSERT_EQ(fastResult.reason(), textResult.reason());
    expectSameRecord(*fast, *text);
}

std::vector<Named> problemsOnDisk()
{
    std::vector<Named> problems;
    const std::filesystem::path data = ORVANTIS_TEST_DATA;
    std::vector<std::filesystem::path> files;
    // A directory_iterator does not go into subfolders, so the trust folder is listed beside its
    // parent.
    for (const auto& folder : {data, data / "trust", std::filesystem::path(ORVANTIS_EXAMPLES)}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension == ".mat" || extension == ".MAT") files.push_back(entry.path());
        }
    }
    for (const auto& path : files) {
        Named named{path.filename().string(), {}};
        // ADD_FAILURE is used because the ASSERT macros return without a value, which a function
        // returning a vector cannot do. The test is marked failed, but the loop goes on and the
        // problem is still added.
        if (!core::readMatrixFile(support::contentsOf(path), named.problem))
            ADD_FAILURE() << path << " does not read";
        problems.push_back(std::move(named));
    }
    // The models, laid out as the batch solve lays them out.
    for (const auto& entry : std::filesystem::directory_iterator(data / "models")) {
        // Files whose name gives no model format are passed over, and so are models that readModel
        // does not lay out; neither counts as a failure.
        const auto format = interchange::modelFormatOfName(entry.path().string());
        if (!format) continue;
        Named named{entry.path().filename().string(), {}};
        const auto laid = interchange::readModel(support::contentsOf(entry.path()), *format,
                                                 {true, std::nullopt}, named.problem);
        if (std::holds_alternative<interchange::ModelLayout>(laid))
            problems.push_back(std::move(named));
    }
    return problems;
}

TEST(ScratchImage, EveryProblemOnDiskRestoresAsItsFile)
{
    const std::vector<Named> problems = problemsOnDisk();
    // Without a lower bound the loop would pass with nothing compared, for instance if the folders
    // held no problems.
    ASSERT_GE(problems.size(), 10u);
    for (const Named& named : problems) expectRestoresAsTheFile(named, true);
}

TEST(ScratchImage, TheBenchmarkProblemsRestoreAsTheirFiles)
{
    for (support::seeded::Case& c : support::seeded::sizeClasses())
        expectRestoresAsTheFile({c.name, c.problem}, true);
}

// One rule of the text at a time, each in a small problem.
TEST(ScratchImage, EachRuleOfTheTextAsTheFileHasIt)
{
    struct Case {
        const char* name;
        void (*change)(core::Problem&);
        bool withoutText = true;  // false: the file would not read back whole
    };
    // Entries are numbered from 1, columns before rows: 1 is X1, 2 is X2, 3 is the row with
    // trailing spaces in its name and 4 is COST. The cases below use these numbers.
    const auto base = [] {
        core::Problem p = support::makeLp({{"X1", 0, 100}, {"X2", -2.5f, 10000000}},
                                          {{"ROW 1   ", 3, 1000}, {"COST", -1000, 0.5f}},
                                          {{1, 2}, {-1, 0.001234567f}});
        p.textCell(1, 1) = "TITLE";
        return p;
    };
    // The changes are lambdas without captures, as they must convert to plain function pointers.
    // 16777215 and 4194304.5 are both exact floats with eight digits, the last a 5, so each lies
    // halfway between two seven-digit numbers: 4194304.5 between 4194304 and 4194305. The image
    // has to come out on the same side as the text.
    const Case cases[] = {
        {"as made", [](core::Problem&) {}},
        {"a maximum beyond seven digits", [](core::Problem& p) { p.entryMaximum[2] = 16777215; }},
        {"a coefficient at a tie", [](core::Problem& p) { p.coefficient[3] = 4194304.5f; }},
        {"negative zero", [](core::Problem& p) { p.entryMinimum[1] = -0.0f; }},
        {"an infinite maximum",
         [](core::Problem& p) { p.entryMaximum[1] = std::numeric_limits<float>::infinity(); }},
        {"an infinite minimum",
         [](core::Problem& p) { p.entryMinimum[1] = -std::numeric_limits<float>::infinity(); }},
        {"subnormals",
         [](core::Problem& p) {
             // The two ends of the subnormal range: the smallest positive float, and the largest
             // subnormal with its sign turned.
             p.coefficient[1] = std::numeric_limits<float>::denorm_min();
             p.coefficient[2] = -std::nextafter(FLT_MIN, 0.0f);
         }},
        {"the largest float", [](core::Problem& p) { p.coefficient[4] = -FLT_MAX; }},
        {"a NaN coefficient",
         [](core::Problem& p) { p.coefficient[2] = std::numeric_limits<float>::quiet_NaN(); },
         false},
        {"a NaN bound",
         [](core::Problem& p) { p.entryMaximum[3] = std::numeric_limits<float>::quiet_NaN(); },
         false},
        {"a NaN orientation",
         [](core::Problem& p) {
             p.spreadsheetOrientation = std::numeric_limits<float>::quiet_NaN();
         },
         false},
        {"row order", [](core::Problem& p) { p.spreadsheetOrientation = -1; }},
        {"an orientation the reader refuses",
         [](core::Problem& p) { p.spreadsheetOrientation = 0.5f; }, false},
        {"an orientation that rounds to -1",
         [](core::Problem& p) { p.spreadsheetOrientation = -1.0000001f; }},
        {"a double quote in a name", [](core::Problem& p) { p.entryName[1] = "A\"B\""; }},
        {"a double quote in a text", [](core::Problem& p) { p.textCell(6, 5) = "\"SAID\""; }},
        {"a name over the text limit",
         [](core::Problem& p) { p.entryName[4] = std::string(300, 'N') + "\""; }},
        {"a text over the limit",
         [](core::Problem& p) { p.textCell(2, 3) = std::string(256, 'T'); }},
        {"line ends and commas in a text",
         [](core::Problem& p) { p.textCell(3, 3) = "A,B\r\nC\rD\n"; }},
        {"a byte-order mark in a name", [](core::Problem& p) { p.entryName[1] = "\xEF\xBB\xBFX"; }},
        {"a NUL in a name", [](core::Problem& p) { p.entryName[2] = std::string("X\0Y", 3); },
         false},
        {"a NUL in a text", [](core::Problem& p) { p.textCell(5, 1) = std::string("\0", 1); },
         false},
        {"a Ctrl-Z in a name", [](core::Problem& p) { p.entryName[3] = "R\x1a"; }, false},
        {"a Ctrl-Z in a text", [](core::Problem& p) { p.textCell(1, 2) = "\x1a"; }, false},
        {"a NUL before a Ctrl-Z",
         [](core::Problem& p) { p.textCell(1, 2) = std::string("\0\x1a", 2); }, false},
        {"a Ctrl-Z before a NaN",
         [](core::Problem& p) {
             // Two causes that each have a case of their own above, now together: the reason given
             // must be the one the reader gives.
             p.entryName[1] = "\x1a";
             p.coefficient[4] = std::numeric_limits<float>::quiet_NaN();
         },
         false},
        {"no rows",
         [](core::Problem& p) {
             // The counts shrink but the arrays keep what the base put there for its rows, now
             // past the end of the problem.
             p.columnCount = 2;
             p.rowCount = 0;
         }},
    };
    for (const Case& c : cases) {
        core::Problem p = base();
        c.change(p);
        const core::MatrixImage image(p);
        // Checked in both directions here, since the helper below asserts the flag just where it
        // should be true. EXPECT lets the following cases run after a mismatch.
        EXPECT_EQ(image.heldWithoutText(), c.withoutText) << c.name;
        expectRestoresAsTheFile({c.name, p}, c.withoutText);
    }
}

// Problems at the capacities, filled with random bits and random texts.
TEST(ScratchImage, RandomProblemsRestoreAsTheirFiles)
{
    // A fixed seed, and plain remainders instead of the library's distributions, whose results
    // differ between implementations, give the same problems on each run. Adding or moving a draw
    // changes everything drawn after it.
    std::mt19937 draw(7);
    for (int round = 0; round < 20; ++round) {
        core::Problem p;
        p.columnCount = static_cast<std::int16_t>(1 + draw() % 100);
        p.rowCount = static_cast<std::int16_t>(1 + draw() % 100);
        const auto randomFloat = [&] {
            // Most draws finite; NaN only in a few rounds, where the file is refused.
            float value = std::bit_cast<float>(static_cast<std::uint32_t>(draw()));
            // Infinities pass. In rounds 0, 5, 10 and 15 a NaN is kept if one comes up; in the
            // others it is drawn again.
            while (std::isnan(value) && round % 5 != 0)
                value = std::bit_cast<float>(static_cast<std::uint32_t>(draw()));
            return value;
        };
        const auto randomText = [&] {
            // Lengths run from 0 to 299, so some texts are longer than the 256 characters that
            // count as over the limit in the cases above.
            std::string text(draw() % 300, ' ');
            for (char& c : text)
                c = static_cast<char>(32 + draw() % 95);  // printable, quotes among them
            return text;
        };
        for (int k = 1; k <= p.entryCount(); ++k) {
            p.entryName[k] = randomText();
            p.entryMinimum[k] = randomFloat();
            p.entryMaximum[k] = randomFloat();
        }
        for (int n = 1; n <= p.coefficientCount(); ++n) p.coefficient[n] = randomFloat();
        for (int i = 1; i <= core::kTextBlockRows; ++i) {
            for (int j = 1; j <= core::kTextBlockColumns; ++j) p.textCell(i, j) = randomText();
        }
        // In the rounds that may hold a NaN the flag is false, which leaves open how the image is
        // held; the comparison with the file is made in every round.
        expectRestoresAsTheFile({"random round " + std::to_string(round), p}, round % 5 != 0);
    }
}

}  // namespace
