#include "editing/name_screens.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/limits.hpp"
#include "core/field.hpp"
#include "core/form_editor.hpp"
#include "core/number_text.hpp"
#include "core/problem_layout.hpp"
#include "core/screen_text.hpp"

namespace editing {

namespace {

// One names screen holds six blocks of twenty entries; a seventh block would
// not fit the 80 columns.
constexpr int kNameWidth = static_cast<int>(core::kNameFieldWidth);
constexpr int kFirstRow = 3;
constexpr int kLastRow = 22;
constexpr int kRowsPerBlock = kLastRow - kFirstRow + 1;
constexpr int kFirstBlockColumn = 2;
constexpr int kBlockWidth = 12;
constexpr int kNumberWidth = 4;  // "###" and a blank before the name field

// Where an entry's number is drawn; its name field starts kNumberWidth further on.
struct Place {
    int row;
    int column;
};

// The columns run down blocks of twenty from row 3. Once the added columns have
// begun, a new block starts a row higher, on row 2.
std::vector<Place> columnPlaces(const core::SizeChange& change)
{
    std::vector<Place> places;
    int row = kFirstRow - 1;
    int column = kFirstBlockColumn;
    for (int entry = 1; entry <= change.newColumnCount; ++entry) {
        if (++row > kLastRow) {
            row = entry > change.oldColumnCount ? kFirstRow - 1 : kFirstRow;
            column += kBlockWidth;
        }
        places.push_back({row, column});
    }
    return places;
}

// The rows fill blocks of twenty from row 3 in row order, added rows first.
std::vector<Place> rowPlaces(const core::SizeChange& change)
{
    std::vector<Place> places;
    for (int row = 1; row <= change.newRowCount; ++row) {
        places.push_back({kFirstRow + (row - 1) % kRowsPerBlock,
                          kFirstBlockColumn + kBlockWidth * ((row - 1) / kRowsPerBlock)});
    }
    return places;
}

// The name fields of one screen, in entry order. An entry is judged by what
// the user did to its field: an existing entry whose field is left as drawn
// keeps its whole stored name, even one longer than the field or one that is
// empty or begins with a blank; a field that was edited holds the name as it
// stands, and removes its entry when it begins with a blank.
struct NameForm {
    std::vector<core::Field> fields;
    std::vector<std::string> drawn;        // each field's text as it was drawn
    std::vector<std::string> storedNames;  // an existing entry's name; empty when added
    std::vector<bool> existing;

    bool untouched(std::size_t index) const { return fields[index].text == drawn[index]; }
    bool keeps(int entry) const
    {
        const auto index = static_cast<std::size_t>(entry - 1);
        if (existing[index] && untouched(index)) return true;
        return fields[index].text[0] != ' ';
    }
    std::string name(int entry) const
    {
        const auto index = static_cast<std::size_t>(entry - 1);
        const std::string& stored = storedNames[index];
        if (untouched(index) && stored.size() > fields[index].text.size()) return stored;
        return fields[index].text;
    }
    // What the user made of the screen, for the problem to take.
    core::NameAnswers answers() const
    {
        core::NameAnswers answers;
        for (int entry = 1; entry <= static_cast<int>(fields.size()); ++entry) {
            answers.push_back(keeps(entry) ? std::optional(name(entry)) : std::nullopt);
        }
        return answers;
    }
};

// Draws every entry of a screen, an existing one (with a name) as its number and
// name, an added one as its number and an empty field, and gives their fields.
NameForm drawNames(platform::Console& console, const std::vector<Place>& places,
                   const std::vector<std::optional<std::string>>& names)
{
    NameForm form;
    for (std::size_t index = 0; index < places.size(); ++index) {
        const Place place = places[index];
        const std::optional<std::string>& name = names[index];
        console.locate(place.row, place.column);
        console.put(core::numberField(static_cast<float>(index + 1), 3, 0));
        console.put(" ");
        console.put(name ? core::textField(*name, kNameWidth) : std::string(kNameWidth, '_'));
        console.lineEnd();
        const std::string stored = name.value_or("");
        const std::string text = core::textField(stored, kNameWidth);
        form.fields.push_back({place.row, place.column + kNumberWidth, kNameWidth, text});
        form.drawn.push_back(text);
        form.storedNames.push_back(stored);
        form.existing.push_back(name.has_value());
    }
    return form;
}

void beginScreen(platform::Console& console, std::string_view title)
{
    console.color(7, 0);
    console.cls();
    core::blank(console, 23, 3, 70);
    console.locate(23, 3);
    console.print(title);
    console.print(std::string(5, ' '));
    console.print("TOUCH -INS- TO ACCEPT");
    console.lineEnd();
}

void showResetting(platform::Console& console, std::string_view message)
{
    core::blank(console, 23, 3, 70);
    core::printAt(console, 23, 15, message);
}

}  // namespace

void columnNamesScreen(platform::Console& console, core::Problem& problem, core::SizeChange& change)
{
    for (;;) {
        beginScreen(console, "COLUMN NAMES - ADD OR MODIFY");
        std::vector<std::optional<std::string>> names;
        for (int column = 1; column <= change.newColumnCount; ++column) {
            if (column <= change.oldColumnCount) {
                names.emplace_back(problem.entryName[column]);
            } else {
                names.emplace_back(std::nullopt);
            }
        }
        NameForm form = drawNames(console, columnPlaces(change), names);
        if (form.fields.empty()) return;
        if (core::formEditor(console, form.fields, 1) == core::FormResult::Accept) {
            showResetting(console, " RESETTING COLUMNS AND MATRIX");
            core::applyColumnNames(problem, change, form.answers());
            return;
        }
    }
}

void rowNamesScreen(platform::Console& console, core::Problem& problem,
                    const core::SizeChange& change)
{
    for (;;) {
        beginScreen(console, "ROW NAMES - ADD OR MODIFY");
        std::vector<std::optional<std::string>> names;
        for (int row = 1; row <= change.newRowCount; ++row) {
            if (row > change.rowsAdded()) {
                names.emplace_back(problem.entryName[problem.entryOfRow(row)]);
            } else {
                names.emplace_back(std::nullopt);
            }
        }
        NameForm form = drawNames(console, rowPlaces(change), names);
        if (form.fields.empty()) return;
        if (core::formEditor(console, form.fields, 1) == core::FormResult::Accept) {
            showResetting(console, " RESETTING ROWS AND MATRIX");
            core::applyRowNames(problem, change, form.answers());
            return;
        }
    }
}

}  // namespace editing
