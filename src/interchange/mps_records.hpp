#pragma once

// An MPS file's records as the reader takes them: its lines, the fields of
// a data line in the fixed and the free form, whether a field is a number,
// and the refusal the reader throws with the line and what is wrong there.

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "interchange/mps_reader.hpp"

namespace interchange::mps {

// ---- Refusals ----------------------------------------------------------------
// The reader refuses with refuseModel (model.hpp), caught once in readMps.

// What stood where something else was expected.
std::string found(std::string_view text);

// ---- Lines -------------------------------------------------------------------

struct Line {
    std::string_view text;
    int number;
};

inline bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text);

// The lines of the file's data, each without its line end.
std::vector<Line> linesOf(std::string_view bytes);

bool isSkipped(std::string_view line);

// A section line starts in the first column; a data line with a blank.
bool isSectionLine(std::string_view line);

// ---- The two forms ---------------------------------------------------------

// The fixed form, when asked to detect, unless some data line cannot be a
// fixed-form record (a tab, or a character in a column the fixed form keeps
// blank): then the free form (see mps_records.cpp).
bool isFixed(const std::vector<Line>& lines, MpsForm form);

// A data record as six fields, the fixed form's positions; a field left out
// is empty. Free-form tokens are laid into them from a field on.
using Fields = std::array<std::string_view, 6>;

// The fields of a fixed-form data line, by column; refused where the line
// holds a tab or a character in a column the fixed form keeps blank.
Fields fixedFields(const Line& line);

// The blank-separated tokens of a free-form line, all counted and the first
// kKept of them held in place, so that reading a line allocates nothing: a
// line holds at most six fields, and the first token past them is only ever
// named to refuse the line.
class Tokens {
public:
    static constexpr std::size_t kKept = 8;

    void push_back(std::string_view token)
    {
        if (count_ < kKept) kept_[count_] = token;
        ++count_;
    }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // The token at `t`, one of the first kKept.
    std::string_view operator[](std::size_t t) const { return kept_[t]; }
    // The tokens after the first.
    Tokens afterFirst() const
    {
        Tokens rest;
        for (std::size_t t = 1; t < count_; ++t) rest.push_back(t < kKept ? kept_[t] : std::string_view{});
        return rest;
    }

private:
    std::array<std::string_view, kKept> kept_{};
    std::size_t count_ = 0;
};

// The tokens of a free-form line, up to a remark: a token starting with "$".
Tokens freeTokens(std::string_view line);

// Whether a free-form line holds no token before a remark, as freeTokens
// would find, without splitting it.
bool isRemarkOnly(std::string_view line);

// Free-form tokens laid into the fields from `first` (0-based) on.
Fields laidFrom(const Tokens& tokens, std::size_t first, int line);

// Names looked up by the text as read, without a string made of it.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};
using NameIndex = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;

// ---- Words -------------------------------------------------------------------

bool isNumber(std::string_view text);

}  // namespace interchange::mps
