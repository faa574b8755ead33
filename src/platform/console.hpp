#pragma once

#include <string_view>

#include "platform/key.hpp"
#include "platform/virtual_screen.hpp"

namespace platform {

// The program's only door to the screen and the keyboard. Every draw changes
// the virtual screen; a backend shows it and supplies the keys.
class Console {
public:
    virtual ~Console() = default;

    VirtualScreen& screen() { return screen_; }
    const VirtualScreen& screen() const { return screen_; }

    void cls() { screen_.cls(); }
    void locate(int row, int column) { screen_.locate(row, column); }
    void showCursor(bool visible) { screen_.showCursor(visible); }
    // The border colour of a PC screen has nothing to show on a terminal.
    void color(int foreground, int background = -1) { screen_.color(foreground, background); }
    void print(std::string_view item) { screen_.print(item); }
    void put(std::string_view bytes) { screen_.put(bytes); }
    int putInRow(std::string_view bytes) { return screen_.putInRow(bytes); }
    void lineEnd() { screen_.lineEnd(); }
    int column() const { return screen_.column(); }
    int row() const { return screen_.row(); }

    virtual void beep() = 0;
    // Blocks, without using the processor, until a key arrives.
    virtual Key waitKey() = 0;
    // The short pause after a message (about a second).
    virtual void pause() = 0;

protected:
    VirtualScreen screen_;
};

}  // namespace platform
