#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/scripted/scripted_console.hpp"

namespace {

// A write killed at any moment leaves the old file or the new one, whole.
TEST(InterruptedWrite, AKilledWriteLeavesTheOldFileOrTheNewOneNeverAMixture)
{
    platform::ScriptedPlatform machine;
    const std::string oldBytes(4 << 20, 'o');
    const std::string newBytes(6 << 20, 'n');
    int sawOld = 0;
    int sawNew = 0;
    for (int attempt = 0; attempt < 20; ++attempt) {
        machine.writeFile("PLAN.MAT", oldBytes);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            try {
                for (;;) machine.files.write("PLAN.MAT", newBytes);
            } catch (...) {
            }
            _exit(0);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500 + attempt * 1500));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        const auto bytes = machine.readFile("PLAN.MAT");
        ASSERT_TRUE(bytes.has_value());
        ASSERT_TRUE(*bytes == oldBytes || *bytes == newBytes)
            << "attempt " << attempt << ": " << bytes->size() << " bytes";
        (*bytes == oldBytes ? sawOld : sawNew)++;
    }
    // The kills land at growing delays, so both outcomes usually occur.
    RecordProperty("old", sawOld);
    RecordProperty("new", sawNew);
}

}  // namespace
