#pragma once

#include <string_view>
#include <utility>

#include "core/problem.hpp"
#include "core/session.hpp"
#include "platform/scripted/scripted_console.hpp"
#include "platform/virtual_screen.hpp"

namespace support {

// A whole machine for a command under test: the scripted platform (keys,
// virtual screen, a temporary working folder, captured printer, fixed clock,
// devices) and a session on it holding `problem`.
struct Machine {
    explicit Machine(std::string_view keys = "", core::Problem problem = {})
        : machine(keys), session(machine.console, machine.devices)
    {
        session.problem = std::move(problem);
    }
    const platform::VirtualScreen& screen() const { return machine.console.screen(); }

    platform::ScriptedPlatform machine;
    core::Session session;
};

}  // namespace support
