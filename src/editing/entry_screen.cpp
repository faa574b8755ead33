#include "editing/entry_screen.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/blanks.hpp"
#include "core/field.hpp"
#include "core/form_editor.hpp"
#include "core/input_items.hpp"
#include "core/line_input.hpp"
#include "core/names.hpp"
#include "core/screen_text.hpp"
#include "core/number_text.hpp"
#include "editing/names.hpp"

namespace editing {

namespace {

constexpr int kMostLines = 60;
constexpr int kLinesPerBlock = 20;
constexpr int kBlockWidth = 26;
constexpr int kValueOffset = 12;
constexpr int kFieldWidth = 8;
constexpr int kShownNameWidth = 10;
constexpr int kFieldsPerLine = 2;
constexpr int kMaximumLine = 1;
constexpr int kMinimumLine = 2;
constexpr int kFirstListedLine = 3;
constexpr std::string_view kMaximumLabel = "MAXIMUM";
constexpr std::string_view kMinimumLabel = "MINIMUM";

struct Wording {
    std::string_view prompt;
    std::string_view heading;
    std::string_view cantLocate;
};

const Wording& wordingOf(EditedEntry edited)
{
    static constexpr Wording kRow{"ENTER ROW NAME TO MODIFY ", "CHANGING ROW ",
                                  "CAN'T LOCATE COLUMN "};
    static constexpr Wording kColumn{"ENTER COLUMN NAME TO MODIFY ", "CHANGING COLUMN ",
                                     "CAN'T LOCATE ROW "};
    return edited == EditedEntry::Row ? kRow : kColumn;
}

struct EntryRange {
    int first;
    int last;

    int size() const { return last - first + 1; }
};

EntryRange columnEntries(const core::Problem& problem)
{
    return {1, problem.columnCount};
}

EntryRange rowEntries(const core::Problem& problem)
{
    return {problem.columnCount + 1, problem.entryCount()};
}

EntryRange editableEntries(const core::Problem& problem, EditedEntry edited)
{
    return edited == EditedEntry::Row ? rowEntries(problem) : columnEntries(problem);
}

EntryRange listedEntries(const core::Problem& problem, EditedEntry edited)
{
    return edited == EditedEntry::Row ? columnEntries(problem) : rowEntries(problem);
}

// Of a row entry and a column entry, the column is the lower index, whichever is edited.
int coefficientIndexBetween(const core::Problem& problem, int entry, int otherEntry)
{
    const int column = std::min(entry, otherEntry);
    const int row = std::max(entry, otherEntry) - problem.columnCount;
    return problem.coefficientIndex(column, row);
}

// The number with its sign position, left-aligned in a field's eight cells.
std::string valueText(float value)
{
    std::string text = core::displayForm(value);
    text.pop_back();  // the display form's trailing blank
    return core::textField(text, kFieldWidth);
}

// A name longer than the field is kept whole, so that an untouched line still
// names its entry; the editor only ever writes the eight cells on the screen.
std::string nameText(const std::string& name)
{
    return name.size() < static_cast<std::size_t>(kFieldWidth) ? core::textField(name, kFieldWidth)
                                                               : name;
}

// What a line showed when the screen was built: the entry it listed (0 on a
// bound line or a blank line) and its field texts.
struct ShownLine {
    int entry = 0;
    std::string name;
    std::string valueText;
    float value = 0;
};

// Screen line n holds a name field (field 2n - 1) and a value field (field 2n),
// in three blocks of twenty lines side by side on screen rows 3 to 22.
struct EntryForm {
    explicit EntryForm(int entry) : entry(entry) {}

    int entry;
    int listedCount = 0;
    std::vector<core::Field> fields;
    std::vector<ShownLine> shown;

    int lineCount() const { return static_cast<int>(shown.size()); }
    core::Field& nameField(int line) { return fields.at(static_cast<std::size_t>(2 * line - 2)); }
    core::Field& valueField(int line) { return fields.at(static_cast<std::size_t>(2 * line - 1)); }
    const core::Field& nameField(int line) const
    {
        return fields.at(static_cast<std::size_t>(2 * line - 2));
    }
    const core::Field& valueField(int line) const
    {
        return fields.at(static_cast<std::size_t>(2 * line - 1));
    }
    const ShownLine& shownLine(int line) const
    {
        return shown.at(static_cast<std::size_t>(line - 1));
    }

    void addBlankLine()
    {
        const int line = lineCount() + 1;
        const int block = (line - 1) / kLinesPerBlock;
        const int row = line - block * kLinesPerBlock + 2;
        const int column = 2 + block * kBlockWidth;
        const std::string blanks(kFieldWidth, ' ');
        fields.push_back({row, column, kFieldWidth, blanks});
        fields.push_back({row, column + kValueOffset, kFieldWidth, blanks});
        shown.push_back({0, blanks, blanks, 0});
    }

    void setLine(int line, int listedEntry, std::string name, float value)
    {
        nameField(line).text = std::move(name);
        valueField(line).text = valueText(value);
        shown.at(static_cast<std::size_t>(line - 1)) = {listedEntry, nameField(line).text,
                                                        valueField(line).text, value};
    }

    bool untouched(int line) const
    {
        return nameField(line).text == shownLine(line).name &&
               valueField(line).text == shownLine(line).valueText;
    }

    // A value text may be cut short of the value's digits, so a value field
    // left as it was shown gives back the value it showed.
    float valueOf(int line) const
    {
        const std::string& text = valueField(line).text;
        return text == shownLine(line).valueText ? shownLine(line).value : core::readNumber(text);
    }
};

EntryForm buildForm(const core::Problem& problem, EditedEntry edited, int entry)
{
    const EntryRange listed = listedEntries(problem, edited);
    const int lineCount = std::min(listed.size() + 2, kMostLines);
    EntryForm form(entry);
    while (form.lineCount() < lineCount) form.addBlankLine();

    const bool listsZeros = problem.newMatrixFlag;
    int line = kFirstListedLine;
    for (int other = listed.first; other <= listed.last && line <= lineCount; ++other) {
        const float coefficient =
            problem.coefficient[coefficientIndexBetween(problem, entry, other)];
        if (coefficient == 0 && !listsZeros) continue;
        form.setLine(line++, other, nameText(problem.entryName[other]), coefficient);
    }
    form.listedCount = line - kFirstListedLine;

    form.setLine(kMaximumLine, 0, nameText(std::string(kMaximumLabel)),
                 problem.entryMaximum[entry]);
    form.setLine(kMinimumLine, 0, nameText(std::string(kMinimumLabel)),
                 problem.entryMinimum[entry]);
    return form;
}

void printLine(platform::Console& console, const core::Field& field, std::string_view item)
{
    core::printAt(console, field.row, field.column, item);
    console.lineEnd();
}

// Every field as underscores first; listed names then show ten characters and
// values twelve, so blanks rather than underscores follow them. The labels
// leave the eighth underscore of their name fields in view.
void drawForm(platform::Console& console, const EntryForm& form)
{
    for (const core::Field& field : form.fields) {
        printLine(console, field, std::string(kFieldWidth, '_'));
    }
    for (int line = kFirstListedLine; line < kFirstListedLine + form.listedCount; ++line) {
        printLine(console, form.nameField(line),
                  core::textField(form.nameField(line).text, kShownNameWidth));
        printLine(console, form.valueField(line), form.valueField(line).text + "    ");
    }
    const auto drawBoundLine = [&](int line, std::string_view label) {
        core::printAt(console, form.nameField(line).row, form.nameField(line).column, label);
        printLine(console, form.valueField(line), form.valueField(line).text);
    };
    drawBoundLine(kMaximumLine, kMaximumLabel);
    drawBoundLine(kMinimumLine, kMinimumLabel);
}

float& boundOf(core::Problem& problem, int entry, int line)
{
    return line == kMaximumLine ? problem.entryMaximum[entry] : problem.entryMinimum[entry];
}

// An untouched line gives its value back to what it showed and to nothing
// else, so that pressing Ins at once changes nothing even when names repeat
// (or a column is called MAXIMUM).
void writeBack(core::Problem& problem, const EntryForm& form, int line)
{
    const ShownLine& shown = form.shownLine(line);
    float& target =
        shown.entry == 0
            ? boundOf(problem, form.entry, line)
            : problem.coefficient[coefficientIndexBetween(problem, form.entry, shown.entry)];
    target = shown.value;
}

// Every named line is written back, in line order, to each entry it names and
// to a bound; returns the names of the lines that named nothing.
std::vector<std::string> applyLines(core::Problem& problem, EditedEntry edited,
                                    const EntryForm& form)
{
    const EntryRange listed = listedEntries(problem, edited);
    std::vector<std::string> unlocated;
    for (int line = 1; line <= form.lineCount(); ++line) {
        const std::string& text = form.nameField(line).text;
        if (text.compare(0, 4, "    ") == 0) continue;
        if (form.untouched(line)) {
            writeBack(problem, form, line);
            continue;
        }
        const std::string lineName(core::withoutTrailingBlanks(text));
        const float value = form.valueOf(line);
        bool found = false;
        for (int other = listed.first; other <= listed.last; ++other) {
            if (!nameMatches(lineName, problem.entryName[other])) continue;
            problem.coefficient[coefficientIndexBetween(problem, form.entry, other)] = value;
            found = true;
        }
        if (lineName == kMaximumLabel) {
            problem.entryMaximum[form.entry] = value;
            found = true;
        }
        if (lineName == kMinimumLabel) {
            problem.entryMinimum[form.entry] = value;
            found = true;
        }
        // Named by nothing exactly: a stored name in lower case may still be meant.
        if (const auto entry =
                found ? std::nullopt : lookUpName(problem, lineName, listed.first, listed.last)) {
            problem.coefficient[coefficientIndexBetween(problem, form.entry, *entry)] = value;
            found = true;
        }
        if (!found) unlocated.push_back(lineName);
    }
    return unlocated;
}

// The prompt blanks row 23 from column 3 for 65 columns only: what a long
// name took past them is blanked here.
void blankPastPromptBlanks(platform::Console& console)
{
    core::blankToRowEnd(console, 23, 3 + 65);
}

// A long name is cut so that the message keeps to row 23 and ends whole.
void showNotKnown(platform::Console& console, const std::string& name)
{
    core::blankToRowEnd(console, 23, 15);
    core::printInRow(console, 23, 15,
                     core::withNameCut("NAME ", name, " NOT KNOWN", core::roomFrom(15)));
    console.pause();
    blankPastPromptBlanks(console);
}

// One pass of the screen: the problem changes only when the user accepts.
void editEntry(platform::Console& console, core::Problem& problem, EditedEntry edited, int entry)
{
    const Wording& wording = wordingOf(edited);
    console.cls();
    // A name from a file can be far longer than the row: it is cut so that the
    // heading ends whole on row 23 and its line end scrolls nothing.
    core::printInRow(console, 23, 5,
                     core::withNameCut(wording.heading, problem.entryName[entry],
                                       "     , -INS- TO ACCEPT CHANGES", core::roomFrom(5)));
    console.lineEnd();

    EntryForm form = buildForm(problem, edited, entry);
    drawForm(console, form);
    const core::FormResult result = core::formEditor(console, form.fields, kFieldsPerLine);
    blankPastPromptBlanks(console);
    // An abandon leaves the editor's bright white in effect for the prompt.
    if (result == core::FormResult::Abandon) return;
    for (const std::string& lineName : applyLines(problem, edited, form)) {
        // A typed-over name can be as long as the file made it: cut to row 22.
        core::blankToRowEnd(console, 22, 3);
        core::printInRow(console, 22, 3,
                         core::withNameCut(wording.cantLocate, lineName, " CHANGE IGNORED",
                                           core::roomFrom(3)));
        console.lineEnd();
    }
}

}  // namespace

void editEntries(core::Session& session, EditedEntry edited)
{
    platform::Console& console = session.console;
    core::Problem& problem = session.problem;
    for (;;) {
        core::blank(console, 23, 3, 65);
        console.locate(23, 15);
        // A long name scrolls along the row, never the screen.
        const std::string answer = core::inputTextInRow(console, wordingOf(edited).prompt);
        console.cls();
        if (answer.empty() || answer.front() == ' ') return;

        const std::string name = core::upperCasedOnce(answer);
        const EntryRange editable = editableEntries(problem, edited);
        const std::optional<int> entry = lookUpName(problem, name, editable.first, editable.last);
        if (entry) {
            editEntry(console, problem, edited, *entry);
        } else {
            showNotKnown(console, name);
        }
    }
}

}  // namespace editing
