// The whole program driven by long random key sequences: every menu key,
// every editor key, random text and numbers at every prompt. Seeded and
// reproducible. After every key the problem must be within its capacities,
// and the program must keep asking for keys (a hang fails the run).
//
// ORVANTIS_SOAK_RUNS and ORVANTIS_SOAK_KEYS make it longer.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <random>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "core/matrix_file.hpp"
#include "platform/scripted/scripted_console.hpp"
#include "support/lp_fixtures.hpp"

namespace {

int setting(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}

const std::vector<std::string> kTokens = {
    // menu keys, both cases
    "N",
    "R",
    "B",
    "S",
    "P",
    "1",
    "2",
    "3",
    "C",
    "U",
    "A",
    "L",
    "D",
    "Q",
    "n",
    "r",
    "s",
    "l",
    "q",
    "X",
    // editor keys
    "{ENTER}",
    "{ENTER}",
    "{ENTER}",
    "{ESC}",
    "{INS}",
    "{TAB}",
    "{S-TAB}",
    "{UP}",
    "{DOWN}",
    "{LEFT}",
    "{RIGHT}",
    "{HOME}",
    "{END}",
    "{BS}",
    "{DEL}",
    "{C-HOME}",
    "{PGUP}",
    "{PGDN}",
    "{F1}",
    "{F10}",
    // answers
    "Y",
    "N{ENTER}",
    "0",
    "1",
    "2",
    "5",
    "-3",
    "100",
    "1E+07",
    "99999",
    "0.5",
    ",",
    "\"",
    " ",
    "CORNER.MAT{ENTER}",
    "P3X2.DIF{ENTER}",
    "NEW.MAT{ENTER}",
    "BAD.MAT{ENTER}",
    "NODIR/X{ENTER}",
    "SCRN:{ENTER}",
    "LPT1:{ENTER}",
    "X1",
    "ROW",
    "plan",
    "{#200}",
    "{#129}",
    "{#1}",
};

std::string randomKeys(std::mt19937& random, int count)
{
    std::uniform_int_distribution<std::size_t> pick(0, kTokens.size() - 1);
    std::string keys;
    for (int i = 0; i < count; ++i) keys += kTokens[pick(random)];
    return keys;
}

std::string capacityFault(const core::Problem& p)
{
    if (p.columnCount < 0 || p.rowCount < 0) return "negative count";
    if (!core::fitsCapacity(p.columnCount, p.rowCount)) return "counts beyond the capacities";
    return "";
}

// One run: the program from its start, restarted after each Q, until the keys
// are used up. Returns a fault, or "" when none was seen.
std::string soak(unsigned seed, int keyCount)
{
    std::mt19937 random(seed);
    platform::ScriptedPlatform machine(randomKeys(random, keyCount));
    machine.writeFile("CORNER.MAT", core::writeMatrixFile(support::twoConstraintCorner()));
    machine.writeFile("BAD.MAT", "2,2\r\n\"X\",0\r\n");
    machine.writeFile("P3X2.DIF", "TABLE\r\n0,1\r\n\"\"\r\nEOD\r\n0,0\r\n\"\"\r\n");
    std::string fault;
    try {
        while (machine.console.keysLeft() > 0) {
            app::App app(machine.console, machine.devices);
            machine.console.beforeEachKey([&] {
                const std::string found = capacityFault(app.session().problem);
                if (!found.empty() && fault.empty()) fault = found;
            });
            app.run();
            machine.console.beforeEachKey(nullptr);
        }
    } catch (const platform::ScriptExhausted&) {
    } catch (const std::exception& failure) {
        fault = std::string("exception: ") + failure.what();
    }
    return fault;
}

TEST(Soak, RandomKeysNeverCorruptTheProblemCrashOrHang)
{
    const int runs = setting("ORVANTIS_SOAK_RUNS", 40);
    const int keys = setting("ORVANTIS_SOAK_KEYS", 1500);
    for (int run = 0; run < runs; ++run) {
        const unsigned seed = 1000u + static_cast<unsigned>(run);
        auto result = std::async(std::launch::async, soak, seed, keys);
        if (result.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
            // A prompt that can never be left: nothing can stop the run, so say which and end.
            std::fprintf(stderr, "soak seed %u hangs\n", seed);
            std::abort();
        }
        EXPECT_EQ(result.get(), "") << "seed " << seed;
    }
}

}  // namespace
