#include "core/field_editor.hpp"

#include <stdexcept>

#include "core/blanks.hpp"
#include "core/field.hpp"
#include "platform/key.hpp"

namespace core {

namespace {

namespace keys = platform::keys;

void clearField(platform::Console& console, Field& field)
{
    console.color(7, 0);
    console.showCursor(false);
    console.locate(field.row, field.column);
    console.put(std::string(static_cast<std::size_t>(field.width), '_'));
    field.text.assign(static_cast<std::size_t>(field.width), ' ');
}

void cursorToStart(platform::Console& console, const Field& field)
{
    console.color(15, 0);
    console.locate(field.row, field.column);
    console.showCursor(true);
}

void startOver(platform::Console& console, Field& field)
{
    clearField(console, field);
    cursorToStart(console, field);
}

// A blank first cell would make a name that no lookup can find, so such a text is
// refused.
bool acceptable(const Field& field)
{
    return field.text.front() != ' ';
}

}  // namespace

std::string fieldEditor(platform::Console& console, int row, int column, int width)
{
    return *fieldEditor(console, row, column, width, EscapeKey::ClearsField);
}

std::optional<std::string> fieldEditor(platform::Console& console, int row, int column, int width,
                                       EscapeKey escape)
{
    if (width < 1) throw std::invalid_argument("a field needs at least one cell");
    Field field{row, column, width, {}};
    startOver(console, field);
    for (;;) {
        const platform::Key key = console.waitKey();
        if (key == keys::Backspace || key == keys::Left || key == keys::Del) {
            rubOut(console, field);
        } else if (key == keys::Enter || key == keys::Tab) {
            if (acceptable(field)) return std::string(withoutTrailingBlanks(field.text));
            console.beep();
            startOver(console, field);
        } else if (key == keys::Home) {
            cursorToStart(console, field);
        } else if (key == keys::CtrlHome || key == keys::Esc) {
            if (escape == EscapeKey::LeavesEditor) {
                console.color(7, 0);
                return std::nullopt;
            }
            startOver(console, field);
        } else if (!key.extended) {
            // A full field starts over at its first cell so that typing on overwrites it.
            if (typeInto(console, field, key.code)) {
                console.beep();
                cursorToStart(console, field);
            }
        }
        // Right, Ins and every other extended key are ignored: they must not leave the field.
    }
}

}  // namespace core
