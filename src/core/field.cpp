/*
 * Single-cell edits for a field, each working from the screen cursor's 1-based position and
 * changing the screen and the stored text together.
 */
#include "core/field.hpp"

#include <string_view>

namespace core {

namespace {

constexpr int kBlankColour = 7;
constexpr int kTypedColour = 15;
constexpr int kBackground = 0;

}  // namespace

// Code 200 folds through 168, 136 and 104 to 72, "H".
std::uint8_t upperCasedKey(std::uint8_t code)
{
    while (code > 96) code -= 32;
    return code;
}

int lastColumn(const Field& field)
{
    return field.column + field.width - 1;
}

int cursorPosition(const platform::Console& console, const Field& field)
{
    return console.column() - field.column + 1;
}

bool typeInto(platform::Console& console, Field& field, std::uint8_t code)
{
    // Read before the put, which moves the cursor on. It must lie in 1 to width, as it indexes the
    // text.
    const int position = cursorPosition(console, field);
    const char typed = static_cast<char>(upperCasedKey(code));
    console.put(std::string_view(&typed, 1));
    field.text[position - 1] = typed;
    return position == field.width;
}

void rubOut(platform::Console& console, Field& field)
{
    const int position = cursorPosition(console, field);
    if (position <= 1) return;
    const int column = console.column() - 1;
    console.locate(field.row, column);
    console.color(kBlankColour, kBackground);
    console.put("_");
    console.locate(field.row, column);
    console.color(kTypedColour, kBackground);
    // The cell left of 1-based position 3 is index 1.
    field.text[position - 2] = ' ';
}

}  // namespace core
