/*
 * Plays a key script in place of a keyboard and keeps what a run prints where a test can look at
 * it. Script text is parsed whole into a queue, and waitKey() takes one key at a time from it,
 * running the test's callbacks first. ScriptedPlatform joins console, printer and clock to a
 * temporary directory that it removes when it is destroyed.
 */
#include "platform/scripted/scripted_console.hpp"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/io_error.hpp"

namespace platform {

namespace {

const std::map<std::string, Key, std::less<>>& namedKeys()
{
    static const std::map<std::string, Key, std::less<>> names = {
        {"ENTER", keys::Enter},
        {"TAB", keys::Tab},
        {"ESC", keys::Esc},
        {"BS", keys::Backspace},
        {"S-TAB", keys::ShiftTab},
        {"HOME", keys::Home},
        {"UP", keys::Up},
        {"PGUP", keys::PgUp},
        {"LEFT", keys::Left},
        {"RIGHT", keys::Right},
        {"END", keys::End},
        {"DOWN", keys::Down},
        {"PGDN", keys::PgDn},
        {"INS", keys::Ins},
        {"DEL", keys::Del},
        {"C-HOME", keys::CtrlHome},
        {"LBRACE", Key::character('{')},
        {"F1", keys::function(1)},
        {"F2", keys::function(2)},
        {"F3", keys::function(3)},
        {"F4", keys::function(4)},
        {"F5", keys::function(5)},
        {"F6", keys::function(6)},
        {"F7", keys::function(7)},
        {"F8", keys::function(8)},
        {"F9", keys::function(9)},
        {"F10", keys::function(10)},
    };
    return names;
}

Key namedKey(std::string_view name)
{
    // {#65} gives the character with code 65, "A". The range check comes before the cast, which
    // would otherwise wrap 256 to 0.
    if (name.size() > 1 && name[0] == '#') {
        const int code = std::atoi(std::string(name.substr(1)).c_str());
        if (code < 0 || code > 255) throw std::invalid_argument("key code out of range");
        return Key::character(static_cast<std::uint8_t>(code));
    }
    const auto found = namedKeys().find(name);
    if (found == namedKeys().end()) {
        throw std::invalid_argument("unknown key name {" + std::string(name) + "}");
    }
    return found->second;
}

}  // namespace

std::vector<Key> parseKeys(std::string_view script)
{
    std::vector<Key> out;
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (script[i] != '{') {
            out.push_back(Key::character(static_cast<std::uint8_t>(script[i])));
            continue;
        }
        const std::size_t close = script.find('}', i);
        if (close == std::string_view::npos)
            throw std::invalid_argument("unclosed { in key script");
        // In "A{F1}" the brace is at 1 and close is 4, so the name is the two characters from 2; i
        // then moves to 4 and the loop goes on after the brace.
        out.push_back(namedKey(script.substr(i + 1, close - i - 1)));
        i = close;
    }
    return out;
}

void ScriptedConsole::addKeys(std::string_view script)
{
    // The whole script is parsed before the first key is queued, so a malformed one throws and
    // adds nothing.
    for (Key key : parseKeys(script)) keys_.push_back(key);
}

Key ScriptedConsole::waitKey()
{
    // The refill gets one chance per call; if the queue is still empty, the script ends before any
    // check or action runs.
    if (keys_.empty() && refill_) refill_();
    if (keys_.empty()) throw ScriptExhausted();
    if (check_) check_();
    // The count does not yet include this key, so index 0 matches the first one. The key is still
    // at the front, so callbacks can see it through nextKey().
    if (const auto action = actions_.find(handedOut_); action != actions_.end()) action->second();
    ++handedOut_;
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
}

void CapturedPrinter::printJob(const std::string& bytes)
{
    if (failing) throw IoError("printer not ready");
    jobs.push_back(bytes);
}

namespace {

std::filesystem::path makeTemporaryDirectory()
{
    std::string pattern =
        (std::filesystem::temp_directory_path() / "orvantis-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so it needs a writable string, which
    // then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a test directory");
    return pattern;
}

}  // namespace

// Members are built in the order the class declares them: directory_ must stay ahead of files, and
// devices after everything it is given.
ScriptedPlatform::ScriptedPlatform(std::string_view script)
    : console(script),
      directory_(makeTemporaryDirectory()),
      files(directory_),
      devices(console.screen(), files, printer, clock)
{
}

ScriptedPlatform::~ScriptedPlatform()
{
    // With an error code remove_all reports failure without throwing a filesystem error out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
}

void ScriptedPlatform::writeFile(std::string_view name, std::string_view bytes) const
{
    std::ofstream out(directory_ / std::string(name), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::optional<std::string> ScriptedPlatform::readFile(std::string_view name) const
{
    std::ifstream in(directory_ / std::string(name), std::ios::binary);
    // A file that cannot be opened gives nullopt, while an empty one gives an empty string.
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace platform
