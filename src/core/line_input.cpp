#include "core/line_input.hpp"

#include <functional>
#include <vector>

#include "core/input_items.hpp"

namespace core {

namespace {

using platform::Key;
namespace keys = platform::keys;

constexpr std::size_t kLongestLine = 255;
constexpr int kColumns = platform::VirtualScreen::kColumns;

// The echo of a line on the screen. The line starts where the cursor stood; a
// scroll while writing moves that start up, so it is worked out again from the
// cursor after every write.
class LineEcho {
public:
    explicit LineEcho(platform::Console& console)
        : console_(console), startRow_(console.row()), startColumn_(console.column())
    {
    }

    void moveTo(std::size_t index)
    {
        const int offset = startColumn_ - 1 + static_cast<int>(index);
        console_.locate(startRow_ + offset / kColumns, offset % kColumns + 1);
    }

    // Writes the line from `from` to its end, then blanks the `erased` cells
    // that it no longer covers, and leaves the cursor at `cursor`.
    void redraw(const std::string& line, std::size_t from, std::size_t erased, std::size_t cursor)
    {
        moveTo(from);
        console_.put(std::string_view(line).substr(from));
        console_.put(std::string(erased, ' '));
        followScroll(line.size() + erased);
        moveTo(cursor);
    }

    // The cursor goes to column 1 of the row after the line; a line that ends
    // in column 80 has already taken it there.
    void finish(std::size_t length)
    {
        moveTo(length);
        if (length == 0 || console_.column() != 1) console_.lineEnd();
    }

private:
    // The cursor stands where character `index` belongs.
    void followScroll(std::size_t index)
    {
        startRow_ = console_.row() - (startColumn_ - 1 + static_cast<int>(index)) / kColumns;
    }

    platform::Console& console_;
    int startRow_;
    int startColumn_;
};

class LineEditor {
public:
    explicit LineEditor(platform::Console& console) : console_(console), echo_(console) {}

    // Applies one key; false when the key ends the line.
    bool apply(Key key)
    {
        if (key == keys::Enter) return false;
        if (key == keys::Backspace && cursor_ > 0) {
            deleteAt(--cursor_);
        } else if (key == keys::Del && cursor_ < line_.size()) {
            deleteAt(cursor_);
        } else if (key == keys::Left && cursor_ > 0) {
            echo_.moveTo(--cursor_);
        } else if (key == keys::Right && cursor_ < line_.size()) {
            echo_.moveTo(++cursor_);
        } else if (key == keys::Home) {
            echo_.moveTo(cursor_ = 0);
        } else if (key == keys::End) {
            echo_.moveTo(cursor_ = line_.size());
        } else if (key == keys::Esc) {
            const std::size_t erased = line_.size();
            line_.clear();
            cursor_ = 0;
            echo_.redraw(line_, 0, erased, 0);
        } else if (isTyped(key)) {
            type(static_cast<char>(key.code));
        }
        return true;
    }

    const std::string& line() const { return line_; }
    void finish() { echo_.finish(line_.size()); }

private:
    static bool isTyped(Key key) { return !key.extended && key.code >= 32 && key.code != 127; }

    void deleteAt(std::size_t index)
    {
        line_.erase(index, 1);
        echo_.redraw(line_, index, 1, index);
    }

    void type(char c)
    {
        if (line_.size() >= kLongestLine) {
            console_.beep();
            return;
        }
        line_.insert(cursor_, 1, c);
        echo_.redraw(line_, cursor_, 0, cursor_ + 1);
        ++cursor_;
    }

    platform::Console& console_;
    LineEcho echo_;
    std::string line_;
    std::size_t cursor_ = 0;
};

// Asks until the answer is exactly one item that `accepts` takes.
Item askForOneItem(platform::Console& console, std::string_view prompt, bool questionMark,
                   const std::function<bool(const Item&)>& accepts)
{
    for (;;) {
        console.print(prompt);
        if (questionMark) console.print("? ");
        const std::vector<Item> items = splitItems(readLine(console));
        if (items.size() == 1 && accepts(items.front())) return items.front();
        // The answer's line end has already put the cursor on a fresh line.
        console.print("?Redo from start");
        console.lineEnd();
    }
}

}  // namespace

std::string readLine(platform::Console& console)
{
    const bool cursorWasVisible = console.screen().cursorVisible();
    console.showCursor(true);
    LineEditor editor(console);
    while (editor.apply(console.waitKey())) {
    }
    editor.finish();
    console.showCursor(cursorWasVisible);
    return editor.line();
}

std::string inputText(platform::Console& console, std::string_view prompt, bool questionMark)
{
    return askForOneItem(console, prompt, questionMark, [](const Item&) { return true; }).text;
}

float inputNumber(platform::Console& console, std::string_view prompt, bool questionMark)
{
    const Item answer = askForOneItem(console, prompt, questionMark, [](const Item& item) {
        return !item.quoted && (item.text.empty() || isNumber(item.text));
    });
    return readNumber(answer.text);
}

}  // namespace core
