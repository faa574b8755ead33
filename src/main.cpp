// ORVANTIS: a linear-programming package for the text terminal.

#include <cstdio>
#include <exception>
#include <filesystem>

#include "app/app.hpp"
#include "platform/devices.hpp"
#include "platform/files.hpp"
#include "platform/lp_printer.hpp"
#include "platform/system_clock.hpp"
#include "platform/terminal/terminal_console.hpp"

namespace {

int runProgram()
{
    platform::TerminalConsole console;
    platform::Files files(std::filesystem::current_path());
    platform::LpPrinter printer;
    platform::SystemClock clock;
    platform::Devices devices(console.screen(), files, printer, clock);
    app::App app(console, devices);
    app.run();
    return 0;
}

}  // namespace

int main(int argc, char**)
{
    if (argc > 1) {
        std::fprintf(stderr, "orvantis: takes no arguments\n");
        return 2;
    }
    if (!platform::isTerminal()) {
        std::fprintf(stderr, "orvantis: must be started in a terminal (80 x 25)\n");
        return 1;
    }
    try {
        return runProgram();
    } catch (const std::exception& failure) {
        // The console is gone by now: the terminal is back in its normal state.
        platform::TerminalConsole::restoreTerminal();
        std::fprintf(stderr, "orvantis: unexpected failure: %s\n", failure.what());
    } catch (...) {
        platform::TerminalConsole::restoreTerminal();
        std::fprintf(stderr, "orvantis: unexpected failure\n");
    }
    return 3;
}
