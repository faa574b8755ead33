// Problems a new user writes, with "no limit" bounds of 1E4 and 1E5: the
// seeded generator gives what it promises.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "core/matrix_file.hpp"
#include "support/trust_problems.hpp"

namespace {

using support::trust::RowKind;

constexpr int kFeasibleSeeds = 60;
constexpr int kInfeasibleSeeds = 20;

std::string seedText(std::uint32_t seed) { return "seed " + std::to_string(seed); }

TEST(TrustProblems, AreTheSmallFeasibleProblemsTheyPromise)
{
    std::set<RowKind> kinds;
    std::set<std::string> files;
    for (std::uint32_t seed = 1; seed <= kFeasibleSeeds; ++seed) {
        SCOPED_TRACE(seedText(seed));
        const core::Problem p = support::trust::feasible(seed);
        EXPECT_EQ(core::writeMatrixFile(p), core::writeMatrixFile(support::trust::feasible(seed)));
        files.insert(core::writeMatrixFile(p));
        EXPECT_GE(p.columnCount, 4);
        EXPECT_LE(p.columnCount, 12);
        EXPECT_GE(p.rowCount - 1, 3);
        EXPECT_LE(p.rowCount - 1, 10);
        for (int j = 1; j <= p.columnCount; ++j) {
            EXPECT_EQ(p.entryMinimum[j], 0);
            EXPECT_TRUE(std::set<float>({10, 20, 50, 100}).count(p.entryMaximum[j])) << p.entryMaximum[j];
        }
        for (const RowKind kind : support::trust::rowKinds(p)) kinds.insert(kind);
        EXPECT_EQ(p.entryMinimum[p.entryCount()], -1e6f);
        EXPECT_EQ(p.entryMaximum[p.entryCount()], 1e6f);
    }
    EXPECT_EQ(files.size(), static_cast<std::size_t>(kFeasibleSeeds)) << "seeds that give the same problem";
    EXPECT_EQ(kinds.size(), 4u) << "every kind of row: at least, at most, between, exactly";

    for (std::uint32_t seed = 1; seed <= kInfeasibleSeeds; ++seed) {
        SCOPED_TRACE(seedText(seed));
        const core::Problem p = support::trust::infeasible(seed);
        int beyondReach = 0;
        for (int i = 1; i < p.rowCount; ++i) {
            const support::trust::Reach reach = support::trust::reachOf(p, i);
            const float minimum = p.entryMinimum[p.columnCount + i];
            const float maximum = p.entryMaximum[p.columnCount + i];
            EXPECT_LE(minimum, maximum) << "row " << i;
            if (minimum > reach.highest + 0.5 || maximum < reach.lowest - 0.5) ++beyondReach;
        }
        EXPECT_EQ(beyondReach, 1);
    }
}

}  // namespace
