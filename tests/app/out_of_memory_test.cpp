// A command that runs out of memory, whichever of its large allocations
// fails. This program replaces the global operator new and delete (so it is
// built apart from the other tests): while armed on this thread, the large
// allocation after the next `allowed` ones throws std::bad_alloc, once.
// Small ones are let through: memory runs out for a large request first, and
// some small ones are made inside the standard library's noexcept functions
// (the directory iterator of a lookup by name), where a failure ends any
// program. Everything is allocated with malloc and given back with free,
// under AddressSanitizer too, so the pairs always match.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "app/app.hpp"
#include "core/matrix_file.hpp"
#include "platform/scripted/scripted_console.hpp"
#include "support/lp_fixtures.hpp"
#include "support/seeded_problems.hpp"

namespace {

// Only allocations of this size or more fail.
constexpr std::size_t kLargeAllocation = 256;

// Allocations left before the one that fails; below zero: none fails.
thread_local long allocationsBeforeFailure = -1;
thread_local int failures = 0;

void arm(long allowed) { allocationsBeforeFailure = allowed; }
void disarm() { allocationsBeforeFailure = -1; }

bool failsNow(std::size_t size)
{
    if (allocationsBeforeFailure < 0 || size < kLargeAllocation) return false;
    if (allocationsBeforeFailure-- > 0) return false;
    ++failures;  // once: the rest of the run allocates as usual
    return true;
}

void* allocate(std::size_t size, std::size_t alignment = 0)
{
    if (failsNow(size)) return nullptr;
    if (size == 0) size = 1;
    if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
    void* memory = nullptr;
    return ::posix_memalign(&memory, alignment, size) == 0 ? memory : nullptr;
}

void* allocateOrThrow(std::size_t size, std::size_t alignment = 0)
{
    void* memory = allocate(size, alignment);
    if (!memory) throw std::bad_alloc();
    return memory;
}

}  // namespace

void* operator new(std::size_t size) { return allocateOrThrow(size); }
void* operator new[](std::size_t size) { return allocateOrThrow(size); }
void* operator new(std::size_t size, std::align_val_t align) { return allocateOrThrow(size, static_cast<std::size_t>(align)); }
void* operator new[](std::size_t size, std::align_val_t align) { return allocateOrThrow(size, static_cast<std::size_t>(align)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept { return allocate(size, static_cast<std::size_t>(align)); }
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept { return allocate(size, static_cast<std::size_t>(align)); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }

namespace {

// Ends the run when the menu is back after the command.
struct MenuBack {};

// Arms the failure as the command starts and disarms it when the command is
// done; once done, the menu drawn again ends the run.
class FailingCommand : public app::MenuWatcher {
public:
    FailingCommand(char key, long allowed) : key_(key), allowed_(allowed) {}
    void starting(char key) override
    {
        if (key == key_) arm(allowed_);
    }
    void finished(char key) override
    {
        disarm();
        done_ = done_ || key == key_;
    }
    void choosing() override
    {
        if (done_) throw MenuBack{};
    }

private:
    char key_;
    long allowed_;
    bool done_ = false;
};

TEST(OutOfMemory, EachLargeAllocationOfARetrieveOrASolveMayFailAndTheProblemIsKept)
{
    core::Problem corner = support::twoConstraintCorner();
    corner.problemFileName = "KEPT.MAT";
    core::Problem transport = support::seeded::transportation(4, 5, 1);
    transport.problemFileName = "KEPT.MAT";
    const struct {
        char key;
        const char* keys;  // the command's keys, after its menu key
        const core::Problem& kept;
    } cases[] = {
        {'R', "OTHER.MAT{ENTER}", corner},
        {'L', " ", transport},  // the key after the verdict
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Each run lets one allocation more through, until the command needs
        // no more than that and ends as it would with memory enough.
        bool completed = false;
        long needed = -1;
        for (long allowed = 0; !completed && allowed < 1000; ++allowed) {
            SCOPED_TRACE("after " + std::to_string(allowed) + " large allocations");
            platform::ScriptedPlatform machine(std::string(1, c.key) + c.keys);
            machine.writeFile("OTHER.MAT", core::writeMatrixFile(transport));
            app::App app(machine.console, machine.devices);
            app.session().problem = c.kept;
            FailingCommand watcher(c.key, allowed);
            app.watch(&watcher);
            failures = 0;
            EXPECT_THROW(app.menuLoop(), MenuBack);

            const platform::VirtualScreen& screen = machine.console.screen();
            EXPECT_EQ(screen.at(5, 11, 52), "RETRIEVE MATRIX -    R       UPDATE ROWS       -   U");
            EXPECT_EQ(screen.at(18, 33, 7), "CHOICE?");
            const core::Problem& problem = app.session().problem;
            completed = failures == 0;
            if (!completed) {
                ASSERT_EQ(failures, 1);
                EXPECT_EQ(screen.at(24, 1, 20), "  NOT ENOUGH MEMORY ");
                // Counts, names, bounds, coefficients, text block, orientation.
                ASSERT_EQ(core::writeMatrixFile(problem), core::writeMatrixFile(c.kept));
                EXPECT_EQ(problem.problemFileName, "KEPT.MAT");
                EXPECT_EQ(problem.iterationLimit, c.kept.iterationLimit);
            } else if (c.key == 'R') {
                EXPECT_EQ(core::writeMatrixFile(problem), core::writeMatrixFile(transport));
                EXPECT_EQ(problem.problemFileName, "OTHER.MAT");
            } else {
                EXPECT_EQ(problem.solutionStatus, core::SolutionStatus::Optimum);
                EXPECT_NE(problem.textCell(4, 1), c.kept.textCell(4, 1)) << "the solve's passes recorded";
            }
            if (completed) needed = allowed;
        }
        EXPECT_GE(needed, 1) << "no allocation of the command failed";
    }
}

}  // namespace
