/*
 * Builds JSON text by appending to one string. Keys, values and opening brackets all pass through
 * beforeValue, which uses the stack of open containers and the after-key flag to place commas and
 * line breaks. Begin and end calls must pair up, and a member's key must come right before its
 * value.
 */
#include "core/json_writer.hpp"

#include <charconv>
#include <cmath>

#include "core/number_text.hpp"

namespace core {

namespace {

void appendShortest(std::string& out, double number)
{
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308,
    // so the conversion cannot run out of room.
    char text[40];
    const auto written = std::to_chars(text, text + sizeof text, number);
    out.append(text, written.ptr);
}

}  // namespace

void JsonWriter::quote(std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out_ += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out_ += '\\';
            out_ += c;
        } else if (byte < 0x20) {
            out_ += "\\u00";
            out_ += kHex[byte >> 4];
            out_ += kHex[byte & 15];
        } else {
            out_ += c;
        }
    }
    out_ += '"';
}

void JsonWriter::newLine()
{
    out_ += '\n';
    out_.append(filled_.size(), ' ');
}

void JsonWriter::beforeValue()
{
    // key has already placed the comma and line break for this member, so its value stays on the
    // same line.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (filled_.empty()) return;
    if (filled_.back()) out_ += ',';
    filled_.back() = true;
    newLine();
}

JsonWriter& JsonWriter::key(std::string_view name)
{
    beforeValue();
    quote(name);
    out_ += ": ";
    afterKey_ = true;
    return *this;
}

void JsonWriter::open(char bracket)
{
    beforeValue();
    out_ += bracket;
    filled_.push_back(false);
}

void JsonWriter::close(char bracket)
{
    // Popped before newLine, so that the bracket is indented like the line that opened it; an
    // empty container closes at once, as {} or []. A container must be open here.
    const bool filled = filled_.back();
    filled_.pop_back();
    if (filled) newLine();
    out_ += bracket;
}

void JsonWriter::beginObject() { open('{'); }
void JsonWriter::endObject() { close('}'); }
void JsonWriter::beginArray() { open('['); }
void JsonWriter::endArray() { close(']'); }

void JsonWriter::value(std::string_view text)
{
    beforeValue();
    quote(text);
}

void JsonWriter::value(float number)
{
    beforeValue();
    out_ += std::isfinite(number) ? shortestText(number) : "null";
}

void JsonWriter::value(double number)
{
    beforeValue();
    appendShortest(out_, number);
}

void JsonWriter::value(int number)
{
    beforeValue();
    out_ += std::to_string(number);
}

void JsonWriter::value(bool truth)
{
    beforeValue();
    out_ += truth ? "true" : "false";
}

void JsonWriter::null()
{
    beforeValue();
    out_ += "null";
}

}  // namespace core
