#pragma once

#include <memory>

#include "core/session.hpp"

namespace core {

// Shows "TOUCH ANY KEY TO CONTINUE" on `row`, waits for a key and clears the
// screen; the caller then returns to the main menu.
void continuePrompt(platform::Console& console, int row = 23);

// The spine of the program: start-up, the main menu loop and quit.
class App {
public:
    App(platform::Console& console, platform::Devices& devices);

    // Start-up, the title screen, then the menu until the user quits.
    void run();
    // The menu loop alone; returns when the user has quit.
    void menuLoop();

    Session& session() { return *session_; }

private:
    void startUp();
    void drawMenu();
    void quit();

    std::unique_ptr<Session> session_;  // large: kept off the stack
};

}  // namespace core
