#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/session.hpp"

namespace app {

// The spine of the program: start-up, the main menu loop and quit.
class App {
public:
    App(platform::Console& console, platform::Devices& devices);

    // Start-up, the title screen, then the menu until the user quits. A
    // start file is retrieved after the title screen, as R would (a
    // spreadsheet file in column order, without the orientation question).
    void run(const std::optional<std::string>& startFile = std::nullopt);
    // The menu loop alone; returns when the user has quit.
    void menuLoop();

    core::Session& session() { return *session_; }

private:
    void startUp();
    void retrieveAtStart(const std::string& name);
    void drawMenu();
    void quit();

    std::unique_ptr<core::Session> session_;  // large: kept off the stack
};

}  // namespace app
