/*
 * Checks the JSON writer both by its exact output and by parsing that output with nlohmann::json,
 * so a text must look right and also read back as the value written. The cases cover string
 * escapes, the shortest number forms, and the layout of nested objects and arrays.
 */
#include "core/json_writer.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>

namespace {

TEST(JsonWriter, TextsAreEscapedAndReadBackAsWritten)
{
    // The explicit length of 8 keeps the NUL inside "nul\0byte"; without it the string would end
    // after "nul".
    const std::string texts[] = {
        "plain", "", "a \"quoted\" name", "back\\slash", "line\nend\r\ttab",
        std::string("nul\0byte", 8), "\x01\x1f", "caf\xc3\xa9 \xe2\x98\xba",
    };
    for (const std::string& text : texts) {
        core::JsonWriter json;
        json.value(text);
        SCOPED_TRACE(json.text());
        // No raw control character may appear in the output. The length of 6 puts the NUL itself
        // into the searched set.
        EXPECT_EQ(json.text().find_first_of(std::string("\n\r\t\x01\x1f\0", 6)), std::string::npos);
        EXPECT_EQ(nlohmann::json::parse(json.text()).get<std::string>(), text);
    }
}

TEST(JsonWriter, NumbersAreTheShortestThatReadBackAndNonFiniteOnesNull)
{
    const struct {
        float single;
        const char* text;
    } singles[] = {{0.1f, "0.1"}, {92.50006f, "92.50006"}, {4, "4"}, {-2.8125f, "-2.8125"},
                   {1e6f, "1e+06"}, {3.4028235e38f, "3.4028235e+38"}, {1e-8f, "1e-08"}};
    for (const auto& c : singles) {
        core::JsonWriter json;
        // The float has to be formatted as a float: 0.1f widened to double would need
        // 0.10000000149011612 to read back.
        json.value(c.single);
        EXPECT_EQ(json.text(), c.text);
        EXPECT_EQ(static_cast<float>(nlohmann::json::parse(json.text()).get<double>()), c.single);
    }
    core::JsonWriter wide;
    wide.value(0.1);
    EXPECT_EQ(wide.text(), "0.1");
    // JSON has no form for NaN or infinity, so both the double and the float call must write null.
    for (const double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        core::JsonWriter json;
        json.value(bad);
        EXPECT_EQ(json.text(), "null");
        core::JsonWriter single;
        single.value(static_cast<float>(bad));
        EXPECT_EQ(single.text(), "null");
    }
}

TEST(JsonWriter, ObjectsAndArraysNestWithCommasAndALinePerMember)
{
    core::JsonWriter json;
    json.beginObject();
    // Inside an object each value follows a key, while array values are written directly; every
    // begin needs its matching end.
    json.key("name").value("X");
    json.key("empty").beginArray();
    json.endArray();
    json.key("list").beginArray();
    json.value(1);
    json.null();
    json.beginObject();
    json.key("ok").value(true);
    json.endObject();
    json.endArray();
    json.key("none").beginObject();
    json.endObject();
    json.endObject();
    // The indent is one space per level of nesting, and an empty array or object stays on one line
    // as [] or {}.
    EXPECT_EQ(json.text(),
              "{\n \"name\": \"X\",\n \"empty\": [],\n \"list\": [\n  1,\n  null,\n  {\n   \"ok\": true\n  }\n ],\n"
              " \"none\": {}\n}");
    const nlohmann::json read = nlohmann::json::parse(json.text());
    EXPECT_EQ(read["list"][2]["ok"], true);
}

}  // namespace
