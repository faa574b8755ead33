// GLPK's own example models, solved from the shell and by glpsol: the same
// verdict, and at an optimum the same objective in the model's own sense.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <regex>
#include <string>

#include "support/programs.hpp"
#include "support/shell.hpp"

namespace {

namespace fs = std::filesystem;

struct Peer {
    bool optimal = false;
    double objective = 0;
};

// glpsol's verdict on a model file, its integers relaxed.
std::optional<Peer> glpsolOn(const fs::path& model, const fs::path& folder)
{
    const std::string kind = model.extension() == ".lp" ? "--lp" : "--mps";
    const fs::path log = folder / "glpsol.log";
    const std::optional<int> status =
        support::run({"glpsol", kind, model.string(), "--nomip", "-o", (folder / "out.txt").string()}, log);
    if (!status) return std::nullopt;
    const std::string report = support::contentsOf(folder / "out.txt");
    Peer peer;
    std::smatch found;
    peer.optimal = report.find("Status:     OPTIMAL") != std::string::npos ||
                   report.find("Status:     INTEGER OPTIMAL") != std::string::npos;
    if (std::regex_search(report, found, std::regex("Objective:  [^=]*= *([-+0-9.eE]+)"))) {
        peer.objective = std::stod(found[1]);
    }
    return peer;
}

TEST(ModelFiles, GlpksExamplesSolveAsGlpsolSolvesThem)
{
    const fs::path models = fs::path(ORVANTIS_TEST_DATA) / "models";
    support::Shell shell;
    int compared = 0;
    int refused = 0;
    for (const auto& entry : fs::directory_iterator(models)) {
        const fs::path model = entry.path();
        if (model.extension() != ".lp" && model.extension() != ".mps") continue;
        SCOPED_TRACE(model.filename().string());
        const std::optional<Peer> peer = glpsolOn(model, shell.machine.directory());
        if (!peer) GTEST_SKIP() << "glpsol is not installed";
        const support::Outcome run = shell.run({"solve", model.string(), "--relax", "--json"});
        if (run.status == app::kExitRefused) {
            // Only for its size: the record's capacities or the solver's.
            EXPECT_TRUE(run.err.find("a problem holds") != std::string::npos ||
                        run.err.find("TOO MUCH") != std::string::npos ||
                        run.err.find("MATRIX TOO BIG") != std::string::npos)
                << run.err;
            ++refused;
            continue;
        }
        const nlohmann::json answer = nlohmann::json::parse(run.out);
        EXPECT_EQ(run.status == app::kExitOptimum, peer->optimal) << run.err;
        if (run.status != app::kExitOptimum || !peer->optimal) continue;
        const double ours = answer["model"]["objective"].get<double>();
        EXPECT_LE(std::fabs(ours - peer->objective), 1e-6 * std::max(1.0, std::fabs(peer->objective)))
            << "ours " << ours << ", glpsol " << peer->objective << "\n" << run.err;
        ++compared;
    }
    EXPECT_GE(compared, 8);
    EXPECT_GE(refused, 1);  // murtagh.mps: 155 entries
}

// Models written in what glpsol's readers do not take (OBJSENSE in MPS, a
// ranged LP row, an LP objective constant), each beside an equivalent model
// it does read: the objective in the model's own sense is glpsol's on the
// equivalent one, times `sign`.
TEST(ModelFiles, WhatGlpsolCannotReadSolvesAsItsEquivalentDoes)
{
    const fs::path models = fs::path(ORVANTIS_TEST_DATA) / "models";
    const struct {
        const char* ours;
        const char* equivalent;
        double sign;
    } cases[] = {
        {"beyond_glpsol/plan_max.mps", "plan.mps", -1},  // max of the negated cost
        {"beyond_glpsol/plan_ranged.lp", "plan.lp", 1},  // si1 and si2 as one ranged row
        {"beyond_glpsol/plan_constant.lp", "beyond_glpsol/plan_constant_glpk.lp", 1},
    };
    support::Shell shell;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ours);
        const std::optional<Peer> peer = glpsolOn(models / c.equivalent, shell.machine.directory());
        if (!peer) GTEST_SKIP() << "glpsol is not installed";
        ASSERT_TRUE(peer->optimal);
        const support::Outcome run = shell.run({"solve", (models / c.ours).string(), "--json"});
        ASSERT_EQ(run.status, app::kExitOptimum) << run.err;
        const double ours = nlohmann::json::parse(run.out)["model"]["objective"].get<double>();
        const double want = c.sign * peer->objective;
        EXPECT_LE(std::fabs(ours - want), 1e-6 * std::max(1.0, std::fabs(want)))
            << "ours " << ours << ", glpsol on " << c.equivalent << " " << want;
    }
}

}  // namespace
