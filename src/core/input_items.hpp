#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// One item of input: a text as typed or stored, without its quotes.
struct Item {
    std::string text;
    bool quoted = false;

    friend bool operator==(const Item&, const Item&) = default;
};

// The items of one typed line. Blanks before an item are skipped; a quoted item
// runs to the next double quote (commas inside belong to it) and whatever
// follows it up to the comma is dropped; any other item runs to the next comma,
// without trailing blanks. An empty line is one empty item.
std::vector<Item> splitItems(std::string_view line);

// The data of a file's bytes: after a UTF-8 byte-order mark (EF BB BF) that
// an editor may have put at its start, and up to a Ctrl-Z (the end-of-file
// mark of old PC files).
std::string_view fileData(std::string_view bytes);

// The length of the line end at `at`, 0 when none stands there. Files come
// with CR LF, a bare LF or a bare CR; CR CR LF, and up to
// core::kMostReturnsInALineEnd CRs before an LF, are one line end too, not
// several. In a longer run each CR is a bare CR until the last
// kMostReturnsInALineEnd of them, which end one line with the LF.
std::size_t lineEndLength(std::string_view bytes, std::size_t at);

// A text read from a file, cut to core::kFileTextLimit characters.
std::string fileText(std::string_view text);

// The items of a whole file (its fileData), in order: commas and line ends
// (lineEndLength) both end an item. A quoted text runs to its closing quote,
// across line ends and is cut as fileText cuts it; any other item is whole, as
// it may be a number. A comma always promises an item, so "1,,2," holds four;
// an empty line is one empty item.
class ItemReader {
public:
    explicit ItemReader(std::string_view bytes);

    // The next item, or nothing at the end of the data.
    std::optional<Item> next();

    // Whether the item last given, with whatever followed it up to its
    // separator, held a NUL byte: no text file holds one, so a damaged file.
    bool lastHeldNul() const { return lastHeldNul_; }

private:
    bool atEnd() const { return position_ >= bytes_.size(); }
    std::size_t separatorLength() const;
    void skipToSeparator();
    Item quotedItem();
    Item plainItem();

    std::string_view bytes_;
    std::size_t position_ = 0;
    bool itemOwed_ = false;  // a comma was read: an item follows even at the end
    bool lastHeldNul_ = false;
};

// The whole text (between leading and trailing blanks) is a number: optional
// sign, digits with an optional decimal point (at least one digit), and an
// optional exponent of E or D (either case), optional sign and digits.
bool isNumber(std::string_view text);

// The longest leading part of the text (after leading blanks) that forms a
// number, converted to the nearest float; 0 when the text does not begin with
// a number. A value beyond the float range becomes the largest float of its
// sign, one below the smallest subnormal becomes 0.
float readNumber(std::string_view text);

// The float nearest to digits times 10 to the exponent, as readNumber converts
// (an exact half to the even float); beyond the float range the largest
// float, below it zero.
float nearestFloat(std::uint64_t digits, long exponent);

}  // namespace core
