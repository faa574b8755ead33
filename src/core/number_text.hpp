#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// The seven significant digits of a magnitude (not negative, not NaN) as
// 1000000..9999999, rounded half up from its exact stored value, and the
// power of ten of the first: 16777215 is 1677722 and 7, the value
// 4194304.5 (an exact tie) 4194305 and 6. Infinity is taken as the largest
// float; zero gives 0 and 0. Every number text is written from these.
struct SevenDigits {
    std::uint32_t digits = 0;
    int exponent = 0;

    friend bool operator==(const SevenDigits&, const SevenDigits&) = default;
};
SevenDigits sevenDigits(float magnitude);

// The number text: seven significant digits of the exact stored value (a dropped
// part of 5 or more rounds up), trailing zeros dropped, fixed form unless the
// exponent would be below -7 or the number would need more than seven digits
// before the point; no zero before the point, no sign. Zero gives "0".
// Infinity is shown as the largest float and a value that is not a number as "NaN".
std::string numberText(float value);
// The decimal digits of an integer, without sign.
std::string numberText(int value);

// A number written without a format: sign position (blank or "-"), number text,
// one trailing blank.
std::string displayForm(float value);
// A count turned into text: sign position and digits, no trailing blank.
std::string integerText(int value);

// A number in a matrix file: "-" when negative, then the number text.
std::string fileForm(float value);
std::string fileForm(int value);
// A double as the float it rounds to, in the same form.
std::string fileForm(double value);
// The float that core::readNumber gives back for fileForm(value), worked out
// without the text: the seven significant digits of the number text read to
// the nearest float, negative again where fileForm writes a "-". So 16777215
// gives 16777220, -0 gives 0, an infinity the largest float's seven digits
// (3.402823E+38) with its sign, and NaN 0 (a matrix file refuses NaN itself).
float fileFormValue(float value);
// A text in a matrix file, between double quotes exactly as held.
std::string quotedText(std::string_view text);

// The "\  \" field of `width` characters: left-aligned, cut or filled with blanks.
std::string textField(std::string_view text, int width);

// The "#" field of `width` characters with `decimals` places after the point
// ("######.###" is width 10, decimals 3). The seven significant digits of the
// value are rounded half up to the decimals, so 1.0005 (stored as 1.00049996)
// gives 1.001. A negative value that rounds to zero keeps its "-"; -0.0 has
// none. A value that does not
// fit is written in full with "%" in front; when the full text would be more
// than four characters wider than the field, it is written instead as "%",
// the sign, all seven digits as d.dddddd, "E", the exponent sign and two
// exponent digits, so that overflowing entries of a column share one width.
std::string numberField(float value, int width, int decimals);

// The shortest decimal text that reads back to exactly the same float, for
// files other programs read: sign when negative (also "-0"), fixed or
// scientific form ("1e+06") whichever is shorter. Infinities and NaN give
// "inf", "-inf" and "nan".
std::string shortestText(float value);

}  // namespace core
