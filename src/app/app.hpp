#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/session.hpp"

namespace app {

// Watches the menu loop from outside (a test driving the whole program): told
// each time the menu waits for a choice, and before and after each command it
// runs, with the command's menu key in upper case ('Q' for quit).
class MenuWatcher {
public:
    virtual ~MenuWatcher() = default;
    virtual void choosing() {}
    virtual void starting(char /*key*/) {}
    virtual void finished(char /*key*/) {}
};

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
    // Nothing watches unless told; the watcher must outlive the run.
    void watch(MenuWatcher* watcher) { watcher_ = watcher; }

private:
    void startUp();
    void retrieveAtStart(const std::string& name);
    void drawMenu();
    void quit();

    std::unique_ptr<core::Session> session_;  // large: kept off the stack
    MenuWatcher* watcher_ = nullptr;
};

}  // namespace app
