// ORVANTIS: a linear-programming package for the text terminal.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "app/command_line.hpp"
#include "platform/devices.hpp"
#include "platform/files.hpp"
#include "platform/lp_printer.hpp"
#include "platform/system_clock.hpp"
#include "platform/terminal/terminal_console.hpp"

namespace {

int runProgram(const std::optional<std::string>& startFile)
{
    platform::TerminalConsole console;
    platform::Files files(std::filesystem::current_path());
    platform::LpPrinter printer;
    platform::SystemClock clock;
    platform::Devices devices(console.screen(), files, printer, clock);
    app::App app(console, devices);
    app.run(startFile);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const app::Parsed parsed = app::parseArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.invocation) {
        std::cerr << "orvantis: " << parsed.error << '\n' << "orvantis: 'orvantis --help' shows the usage\n";
        return app::kExitRefused;
    }
    const app::Invocation& invocation = *parsed.invocation;
    if (invocation.kind != app::Invocation::Kind::Screen) {
        // Standard output is written at the end, whole, so that a failure to
        // write it is seen and told by the exit status.
        std::ostringstream out;
        int status = app::kExitOutputFailed;
        try {
            platform::SystemClock clock;
            status = app::runFromShell(invocation, out, std::cerr, clock);
        } catch (const std::exception& failure) {
            std::cerr << "orvantis: unexpected failure: " << failure.what() << '\n';
            return app::kExitOutputFailed;
        }
        return app::deliverStandardOutput(out.str(), status, std::cerr);
    }
    if (!platform::isTerminal()) {
        std::fprintf(stderr, "orvantis: must be started in a terminal (80 x 25)\n");
        return app::kExitRefused;
    }
    try {
        return runProgram(invocation.file);
    } catch (const std::exception& failure) {
        // The console is gone by now: the terminal is back in its normal state.
        platform::TerminalConsole::restoreTerminal();
        std::fprintf(stderr, "orvantis: unexpected failure: %s\n", failure.what());
    } catch (...) {
        platform::TerminalConsole::restoreTerminal();
        std::fprintf(stderr, "orvantis: unexpected failure\n");
    }
    return app::kExitOutputFailed;
}
