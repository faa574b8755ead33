#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "core/matrix_file.hpp"
#include "platform/scripted/scripted_console.hpp"

namespace support {

// What a run of the command line gave: its exit status and its two outputs.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the command line in the folder of `machine` on files written there;
// an argument "@NAME" stands for the path of NAME in that folder.
struct Shell {
    platform::ScriptedPlatform machine;

    std::string path(const std::string& name) const { return (machine.directory() / name).string(); }

    void write(const std::string& name, const core::Problem& problem) const
    {
        machine.writeFile(name, core::writeMatrixFile(problem));
    }

    Outcome run(std::vector<std::string> arguments) const
    {
        for (std::string& argument : arguments) {
            if (argument.rfind("@", 0) == 0) argument = path(argument.substr(1));
        }
        const app::Parsed parsed = app::parseArguments(arguments);
        Outcome result;
        if (!parsed.invocation) {
            result.status = app::kExitRefused;
            result.err = parsed.error;
            return result;
        }
        std::ostringstream out, err;
        result.status = app::runFromShell(*parsed.invocation, out, err, machine.clock);
        result.out = out.str();
        result.err = err.str();
        return result;
    }
};

// A text's lines, without their line ends.
inline std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

}  // namespace support
