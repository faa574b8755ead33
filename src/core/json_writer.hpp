#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace core {

// Writes one JSON value as it is built, member by member, with the commas and
// a line per member or element, indented by depth. Texts are taken as UTF-8
// and escaped as JSON asks (quote, backslash, control characters). A float is
// written as the shortest decimal that reads back to the same float, a double
// likewise; a value that is not finite is written as null.
class JsonWriter {
public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // Names the next member of the object being written.
    JsonWriter& key(std::string_view name);

    void value(std::string_view text);
    void value(const char* text) { value(std::string_view(text)); }
    void value(float number);
    void value(double number);
    void value(int number);
    void value(bool truth);
    void null();

    // The text so far: the whole value once every object and array is ended.
    const std::string& text() const { return out_; }

private:
    void beforeValue();
    void open(char bracket);
    void close(char bracket);
    void newLine();
    void quote(std::string_view text);

    std::string out_;
    std::vector<bool> filled_;  // per open object or array: whether it holds a value yet
    bool afterKey_ = false;
};

}  // namespace core
