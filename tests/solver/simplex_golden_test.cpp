#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "solver/plain_simplex.hpp"
#include "solver/simplex.hpp"
#include "support/seeded_problems.hpp"

// Holds both engines' results fixed on a seeded set of problems up to the
// solver's limits: pass count, status, final iteration limit and every bit of
// every activity and reduced cost, against tests/data/simplex_results.txt,
// written from the plain engine. Any change in the order of the
// float operations, a tolerance or a tie rule shows here.
//
// To record the plain engine's results (only after a change meant to alter
// them):  ORVANTIS_RECORD_SIMPLEX=tests/data/simplex_results.txt orvantis_tests
//         --gtest_filter='SimplexResults*'
// tests/rerecord.sh does this along with every other recorded file.
namespace {

namespace seeded = support::seeded;

// Problems of every shape the size limits allow, dense and sparse, feasible
// and not, with the default limit, with a small one that has to double, and
// with a large one.
std::vector<seeded::Case> recordedSet()
{
    std::vector<seeded::Case> cases = seeded::sizeClasses();
    seeded::Draws draw(2026);
    const float densities[] = {1, 0.5f, 0.2f, 0.1f};
    for (int k = 1; k <= 300; ++k) {
        if (k % 10 == 0) {
            const int sources = 2 + draw.below(8);
            const int destinations = 2 + draw.below(10);
            cases.push_back({"transportation " + std::to_string(k),
                             seeded::transportation(sources, destinations, 5000u + k)});
            continue;
        }
        int columns = 1 + draw.below(100);
        int rows = 2 + draw.below(60);
        while (columns + rows > 120 || columns * rows > 2000) {
            columns = columns > 1 ? columns - 1 : columns;
            rows = rows > 2 ? rows - 1 : rows;
        }
        const float density = densities[draw.below(4)];
        core::Problem p = seeded::mixed(columns, rows, density, 7000u + k);
        if (k % 3 == 0) p.iterationLimit = 0;
        if (k % 3 == 1) p.iterationLimit = static_cast<std::int16_t>(1 + draw.below(3));
        if (k % 6 == 1) {
            // Rows asking for more than the point gives: some cannot be met.
            for (int i = 1; i < rows; ++i) p.entryMinimum[columns + i] *= 3;
        }
        cases.push_back({"mixed " + std::to_string(k), p});
    }
    return cases;
}

std::uint64_t fingerprint(const core::Problem& p)
{
    std::uint64_t hash = 14695981039346656037u;
    auto add = [&hash](float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        for (int b = 0; b < 4; ++b) {
            hash ^= (bits >> (8 * b)) & 0xffu;
            hash *= 1099511628211u;
        }
    };
    for (int e = 1; e <= p.entryCount(); ++e) {
        add(p.activity[e]);
        add(p.reducedCost[e]);
    }
    return hash;
}

using Engine = int (*)(core::Problem&, solver::SolveObserver&, solver::FinalLabels*);

int fast(core::Problem& p, solver::SolveObserver& observer, solver::FinalLabels* labels)
{
    return solver::runSimplex(p, observer, labels);
}

int plain(core::Problem& p, solver::SolveObserver& observer, solver::FinalLabels* labels)
{
    return solver::runPlainSimplex(p, observer, labels);
}

// One line per problem: name, passes, status, limit, fingerprint, objective.
std::string resultLine(const seeded::Case& c, Engine engine)
{
    core::Problem p = c.problem;
    seeded::Silent observer;
    const int passes = engine(p, observer, nullptr);
    char line[160];
    std::snprintf(line, sizeof line, "%s|%d|%d|%d|%016llx|%.9g", c.name.c_str(), passes,
                  static_cast<int>(p.solutionStatus), p.iterationLimit,
                  static_cast<unsigned long long>(fingerprint(p)),
                  static_cast<double>(p.activity[p.objectiveEntry()]));
    return line;
}

TEST(SimplexResults, EveryBitAsRecorded)
{
    const std::vector<seeded::Case> cases = recordedSet();
    if (const char* path = std::getenv("ORVANTIS_RECORD_SIMPLEX")) {
        std::ofstream out(path, std::ios::binary);
        for (const seeded::Case& c : cases) out << resultLine(c, plain) << '\n';
        ASSERT_TRUE(out.good()) << "cannot write " << path;
        GTEST_SKIP() << "recorded " << cases.size() << " results in " << path;
    }
    std::ifstream in(ORVANTIS_TEST_DATA "/simplex_results.txt", std::ios::binary);
    ASSERT_TRUE(in) << "no recorded results";
    std::vector<std::string> recorded;
    for (std::string line; std::getline(in, line);) recorded.push_back(line);
    ASSERT_EQ(recorded.size(), cases.size());

    int optimal = 0;
    int infeasible = 0;
    int doubled = 0;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const std::string line = resultLine(cases[k], fast);
        EXPECT_EQ(line, recorded[k]) << "fast engine";
        EXPECT_EQ(resultLine(cases[k], plain), recorded[k]) << "plain engine";
        std::istringstream fields(line);
        std::string name, passes, status, limit;
        std::getline(fields, name, '|');
        std::getline(fields, passes, '|');
        std::getline(fields, status, '|');
        std::getline(fields, limit, '|');
        (std::stoi(status) == static_cast<int>(core::SolutionStatus::Optimum) ? optimal : infeasible) += 1;
        const int entered = cases[k].problem.iterationLimit;
        if (std::stoi(limit) > (entered == 0 ? 2 * cases[k].problem.columnCount : entered)) {
            ++doubled;
        }
    }
    // The set only holds the engine fixed if it takes every road.
    EXPECT_GT(optimal, 100);
    EXPECT_GT(infeasible, 20);
    EXPECT_GT(doubled, 10);
}

}  // namespace
