#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.hpp"
#include "platform/console.hpp"
#include "platform/devices.hpp"
#include "platform/files.hpp"
#include "platform/printer.hpp"

namespace platform {

// Thrown when the program asks for a key after the script is used up; it ends
// a scripted run cleanly.
class ScriptExhausted : public std::runtime_error {
public:
    ScriptExhausted() : std::runtime_error("key script used up") {}
};

// Keys written readably: plain characters stand for themselves, special keys
// in braces: {ENTER} {TAB} {ESC} {BS} {S-TAB} {HOME} {UP} {PGUP} {LEFT}
// {RIGHT} {END} {DOWN} {PGDN} {INS} {DEL} {C-HOME} {F1}..{F10}, {LBRACE} for
// "{", and {#n} for the single character with code n.
std::vector<Key> parseKeys(std::string_view script);

// The test backend: keys from a script, the virtual screen open to assertions,
// beeps and pauses counted, pauses instant.
class ScriptedConsole : public Console {
public:
    explicit ScriptedConsole(std::string_view script = "") { addKeys(script); }

    void addKeys(std::string_view script);
    void addKeys(std::span<const Key> keys) { keys_.insert(keys_.end(), keys.begin(), keys.end()); }
    std::size_t keysLeft() const { return keys_.size(); }
    // Runs `action` just before the key numbered `index` (from 0, counting
    // every key of the script) is handed out: the world changing while the
    // program waits, say a disk put right while an error message shows.
    void onKey(std::size_t index, std::function<void()> action)
    {
        actions_[index] = std::move(action);
    }
    // Runs `check` before every key is handed out.
    void beforeEachKey(std::function<void()> check) { check_ = std::move(check); }
    // Runs `refill` when the program asks for a key and none is left, so that
    // a test can choose its keys as the run goes; the script ends (with
    // ScriptExhausted) only when `refill` adds none.
    void whenKeysRunOut(std::function<void()> refill) { refill_ = std::move(refill); }
    // The keys handed out so far, and the one to be handed out next.
    std::size_t keysHandedOut() const { return handedOut_; }
    std::optional<Key> nextKey() const
    {
        if (keys_.empty()) return std::nullopt;
        return keys_.front();
    }

    void beep() override { ++beeps_; }
    Key waitKey() override;
    void pause() override { ++pauses_; }

    int beeps() const { return beeps_; }
    int pauses() const { return pauses_; }

private:
    std::deque<Key> keys_;
    std::map<std::size_t, std::function<void()>> actions_;
    std::function<void()> check_;
    std::function<void()> refill_;
    std::size_t handedOut_ = 0;
    int beeps_ = 0;
    int pauses_ = 0;
};

// A printer that keeps its jobs, and can be told to refuse them.
class CapturedPrinter : public Printer {
public:
    void printJob(const std::string& bytes) override;
    std::vector<std::string> jobs;
    bool failing = false;
};

class FixedClock : public Clock {
public:
    std::string dateText() const override { return date; }
    std::string timeText() const override { return time; }
    std::string date = "12-31-2026";
    std::string time = "09:30:15";
};

// A whole scripted machine for a test: console, a fresh working directory
// (removed afterwards), a captured printer and a fixed clock.
class ScriptedPlatform {
public:
    explicit ScriptedPlatform(std::string_view script = "");
    ~ScriptedPlatform();
    ScriptedPlatform(const ScriptedPlatform&) = delete;
    ScriptedPlatform& operator=(const ScriptedPlatform&) = delete;

    const std::filesystem::path& directory() const { return directory_; }
    // Test helpers for the working directory.
    void writeFile(std::string_view name, std::string_view bytes) const;
    std::optional<std::string> readFile(std::string_view name) const;

    ScriptedConsole console;
    CapturedPrinter printer;
    FixedClock clock;

private:
    std::filesystem::path directory_;

public:
    Files files;
    Devices devices;
};

}  // namespace platform
