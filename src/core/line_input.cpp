#include "core/line_input.hpp"

#include <algorithm>
#include <functional>
#include <vector>

#include "core/input_items.hpp"
#include "core/screen_text.hpp"

namespace core {

namespace {

using platform::Key;
namespace keys = platform::keys;

constexpr std::size_t kLongestLine = 255;
constexpr std::string_view kRedo = "?Redo from start";
constexpr int kColumns = platform::VirtualScreen::kColumns;
constexpr int kScrollRows = platform::VirtualScreen::kScrollRows;

// Where a prompt kept to its row leaves the answer at least this many columns.
constexpr int kLeastAnswerRoom = 20;

// How a line is shown while it is typed.
class Echo {
public:
    virtual ~Echo() = default;
    // The cursor goes to where character `cursor` of the line belongs.
    virtual void moveTo(const std::string& line, std::size_t cursor) = 0;
    // The line changed from `from` on and is `erased` characters shorter than
    // it was; the cursor goes to `cursor`.
    virtual void redraw(const std::string& line, std::size_t from, std::size_t erased,
                        std::size_t cursor) = 0;
    // Enter: the cursor goes to column 1 of the next row.
    virtual void finish(std::size_t length) = 0;
};

// The echo of a line on the screen. The line starts where the cursor stood; a
// scroll while writing moves that start up, so it is worked out again from the
// cursor after every write.
class LineEcho : public Echo {
public:
    explicit LineEcho(platform::Console& console)
        : console_(console), startRow_(console.row()), startColumn_(console.column())
    {
    }

    void moveTo(const std::string& /*line*/, std::size_t cursor) override { moveTo(cursor); }

    // Writes the line from `from` to its end, then blanks the `erased` cells
    // that it no longer covers, and leaves the cursor at `cursor`.
    void redraw(const std::string& line, std::size_t from, std::size_t erased,
                std::size_t cursor) override
    {
        moveTo(from);
        console_.put(std::string_view(line).substr(from));
        console_.put(std::string(erased, ' '));
        followScroll(line.size() + erased);
        moveTo(cursor);
    }

    // The cursor goes to column 1 of the row after the line; a line that ends
    // in column 80 has already taken it there.
    void finish(std::size_t length) override
    {
        moveTo(length);
        if (length == 0 || console_.column() != 1) console_.lineEnd();
    }

private:
    void moveTo(std::size_t index)
    {
        const int offset = startColumn_ - 1 + static_cast<int>(index);
        console_.locate(startRow_ + offset / kColumns, offset % kColumns + 1);
    }

    // The cursor stands where character `index` belongs.
    void followScroll(std::size_t index)
    {
        startRow_ = console_.row() - (startColumn_ - 1 + static_cast<int>(index)) / kColumns;
    }

    platform::Console& console_;
    int startRow_;
    int startColumn_;
};

// The echo of a line kept to the row it starts on: the cells from there to
// column 80 are a window on the line, moved along it so that the cursor stays
// in view; a line longer than the window shows the part around the cursor,
// its end while the user types at the end.
class RowEcho : public Echo {
public:
    explicit RowEcho(platform::Console& console)
        : console_(console),
          row_(console.row()),
          column_(console.column()),
          width_(static_cast<std::size_t>(roomFrom(column_)))
    {
    }

    void moveTo(const std::string& line, std::size_t cursor) override { show(line, cursor); }

    void redraw(const std::string& line, std::size_t /*from*/, std::size_t /*erased*/,
                std::size_t cursor) override
    {
        show(line, cursor);
    }

    // On the last row that scrolls a line end would scroll the screen: there
    // the cursor goes to column 1 of the line's own row.
    void finish(std::size_t /*length*/) override
    {
        console_.locate(row_, 1);
        if (row_ < kScrollRows) console_.lineEnd();
    }

private:
    void show(const std::string& line, std::size_t cursor)
    {
        // A shortened line slides back to fill the window, the cursor kept in it.
        first_ = std::min(first_, line.size() + 1 > width_ ? line.size() + 1 - width_ : 0);
        if (cursor < first_) first_ = cursor;
        if (cursor >= first_ + width_) first_ = cursor + 1 - width_;
        std::string shown = line.substr(std::min(first_, line.size()), width_);
        const std::size_t covered = shown.size();
        if (shown.size() < covered_) shown.resize(covered_, ' ');
        console_.locate(row_, column_);
        console_.putInRow(shown);
        covered_ = covered;
        console_.locate(row_, column_ + static_cast<int>(cursor - first_));
    }

    platform::Console& console_;
    int row_;
    int column_;
    std::size_t width_;
    std::size_t first_ = 0;    // the line's character shown in the window's first cell
    std::size_t covered_ = 0;  // the window's cells the echo has written
};

class LineEditor {
public:
    LineEditor(platform::Console& console, Echo& echo) : console_(console), echo_(echo) {}

    // Applies one key; false when the key ends the line.
    bool apply(Key key)
    {
        if (key == keys::Enter) return false;
        if (key == keys::Backspace && cursor_ > 0) {
            deleteAt(--cursor_);
        } else if (key == keys::Del && cursor_ < line_.size()) {
            deleteAt(cursor_);
        } else if (key == keys::Left && cursor_ > 0) {
            echo_.moveTo(line_, --cursor_);
        } else if (key == keys::Right && cursor_ < line_.size()) {
            echo_.moveTo(line_, ++cursor_);
        } else if (key == keys::Home) {
            echo_.moveTo(line_, cursor_ = 0);
        } else if (key == keys::End) {
            echo_.moveTo(line_, cursor_ = line_.size());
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
    Echo& echo_;
    std::string line_;
    std::size_t cursor_ = 0;
};

std::string readWith(platform::Console& console, Echo& echo)
{
    const bool cursorWasVisible = console.screen().cursorVisible();
    console.showCursor(true);
    LineEditor editor(console, echo);
    while (editor.apply(console.waitKey())) {
    }
    editor.finish();
    console.showCursor(cursorWasVisible);
    return editor.line();
}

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
        console.print(kRedo);
        console.lineEnd();
    }
}

}  // namespace

std::string readLine(platform::Console& console)
{
    LineEcho echo(console);
    return readWith(console, echo);
}

std::string readLineInRow(platform::Console& console)
{
    RowEcho echo(console);
    return readWith(console, echo);
}

std::string inputText(platform::Console& console, std::string_view prompt, bool questionMark)
{
    return askForOneItem(console, prompt, questionMark, [](const Item&) { return true; }).text;
}

std::string inputTextInRow(platform::Console& console, std::string_view prompt, bool questionMark,
                           PromptCut cut)
{
    const int row = console.row();
    const int column = console.column();
    std::string asked(prompt);
    if (questionMark) asked += "? ";
    // A prompt too long for its row (one that names a long file) is cut
    // where it would leave the answer too little room.
    const int answerRoom = cut == PromptCut::KeepAnswerRoom ? kLeastAnswerRoom : 1;
    const int promptRoom = std::max(0, roomFrom(column) - answerRoom);
    asked.resize(std::min(asked.size(), static_cast<std::size_t>(promptRoom)));
    const int answerColumn = column + static_cast<int>(asked.size());
    bool redone = false;
    for (;;) {
        printInRow(console, row, column, asked);
        const std::vector<Item> items = splitItems(readLineInRow(console));
        if (items.size() == 1) {
            if (redone) printInRow(console, row + 1, 1, std::string(kRedo.size(), ' '));
            return items.front().text;
        }
        // The question is asked again in its place, the refusal on the row
        // below where there is one that does not scroll.
        blankToRowEnd(console, row, answerColumn);
        if (row < kScrollRows) {
            printInRow(console, row + 1, 1, kRedo);
            redone = true;
        }
        console.locate(row, column);
    }
}

float inputNumber(platform::Console& console, std::string_view prompt, bool questionMark)
{
    const Item answer = askForOneItem(console, prompt, questionMark, [](const Item& item) {
        return !item.quoted && (item.text.empty() || isNumber(item.text));
    });
    return readNumber(answer.text);
}

}  // namespace core
