#pragma once

#include <cstdint>
#include <string>

#include "platform/console.hpp"

namespace core {

// A box of cells on the screen that the editors type into. The text always holds
// exactly width characters and is written by position, so its length never changes;
// a blank cell holds a space.
struct Field {
    int row;
    int column;
    int width;
    std::string text;
};

// A key typed into a field: every code above 96 is lowered by 32 until it is
// 96 or below, so that the codes above the lower-case letters fold down the
// same way they do ("{" gives "[", code 130 gives "B"). A name as a whole is
// upper-cased by a different rule, upperCasedOnce.
std::uint8_t upperCasedKey(std::uint8_t code);

int lastColumn(const Field& field);

// The editors keep no position of their own: the cursor on the screen is the position.
int cursorPosition(const platform::Console& console, const Field& field);

// Writes the upper-cased character at the cursor in the current colour and stores it
// at the cursor's position. Returns whether it went into the field's last cell, where
// each editor has its own way to go on.
bool typeInto(platform::Console& console, Field& field, std::uint8_t code);

// Blanks the cell left of the cursor and leaves the cursor on it in colour 15 on 0;
// nothing shifts. At the field's first column it does nothing.
void rubOut(platform::Console& console, Field& field);


}  // namespace core
