/*
 * Writes and reads two sample records through the JSON layer and compares exact text, values and
 * error messages. A record type takes part by supplying a WriteJson and a ReadJson overload, which
 * list its members one by one, and an enum by supplying a JsonEnumNames overload. Writing a nested
 * record goes back through that record's own overload. The later tests work on the text layer
 * beneath: number format, escaping, references and type names.
 */
#include "engine/json/JsonRecord.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace km {
namespace {

enum class Colour : int32_t
{
    Red = 0,
    Green = 1,
    // The gap after 1 means a name can't be found by using the value as an index.
    Blue = 7,
};

// The parameter is never read; its type alone picks this overload, by argument-dependent lookup.
// The table is static because the returned span only points at it.
std::span<const JsonEnumName<Colour>> JsonEnumNames(Colour)
{
    static constexpr std::array<JsonEnumName<Colour>, 3> names{
        {{Colour::Red, "Red"}, {Colour::Green, "Green"}, {Colour::Blue, "Blue"}}};
    return names;
}

struct Inner
{
    static constexpr const char* Version = "v1";
    // A default other than zero, so a member that was never read can be told from one read as 0.
    int32_t level = 5;
    Vector3 where;
};

// Has one member for each kind of value the layer converts, including maps with number keys and
// with text keys, which are written differently.
struct Outer
{
    static constexpr const char* Version = "v1";
    std::string name = "unnamed";
    float scale = 1.0f;
    Colour colour = Colour::Red;
    std::optional<Inner> inner;
    std::vector<int16_t> numbers;
    std::map<int32_t, std::string> byNumber;
    std::map<std::string, int32_t> byName;
    Quaternion turn;
};

void WriteJson(JsonText::Json& json, const Inner& r)
{
    // Writes the version first. ReadJson below doesn't look at it, so it has no effect on what is
    // read.
    json["$version"] = Inner::Version;
    JsonRecord::Put(json, "level", r.level);
    JsonRecord::Put(json, "where", r.where);
}

// A member absent from the text keeps the value it had in r, which is how the defaults survive.
void ReadJson(const JsonText::Json& json, Inner& r)
{
    JsonRecord::Get(json, "level", r.level);
    JsonRecord::Get(json, "where", r.where);
}

void WriteJson(JsonText::Json& json, const Outer& r)
{
    // The order of these calls is the order in the text, so moving one breaks the golden
    // comparison.
    json["$version"] = Outer::Version;
    JsonRecord::Put(json, "name", r.name);
    JsonRecord::Put(json, "scale", r.scale);
    JsonRecord::Put(json, "colour", r.colour);
    JsonRecord::Put(json, "inner", r.inner);
    JsonRecord::Put(json, "numbers", r.numbers);
    JsonRecord::Put(json, "byNumber", r.byNumber);
    JsonRecord::Put(json, "byName", r.byName);
    JsonRecord::Put(json, "turn", r.turn);
}

void ReadJson(const JsonText::Json& json, Outer& r)
{
    JsonRecord::Get(json, "name", r.name);
    JsonRecord::Get(json, "scale", r.scale);
    JsonRecord::Get(json, "colour", r.colour);
    // Absent or null leaves the optional of a fresh record empty.
    JsonRecord::Get(json, "inner", r.inner);
    JsonRecord::Get(json, "numbers", r.numbers);
    JsonRecord::Get(json, "byNumber", r.byNumber);
    JsonRecord::Get(json, "byName", r.byName);
    JsonRecord::Get(json, "turn", r.turn);
}

TEST(JsonRecordTest, ARecordIsWrittenAsTheGoldenTextAndReadsBackTheSame)
{
    Outer outer;
    outer.name = "Shelf \"A\"";
    outer.scale = 0.1f;
    outer.colour = Colour::Blue;
    // Both members differ from their defaults, so a lost one would show.
    outer.inner = Inner{12, Vector3(1.0f, -2.5f, 0.0f)};
    outer.numbers = {3, -4};
    outer.byNumber = {{2, "two"}};
    outer.byName = {{"a", 1}};

    const std::string text = JsonRecord::Write(outer);
    // A map with number keys becomes a list of Key/Value objects, since JSON object keys are
    // texts; a map with text keys becomes a plain object. The enum is written by name, and the
    // text ends without a line break.
    EXPECT_EQ(text, "{\n"
                    "    \"$version\": \"v1\",\n"
                    "    \"name\": \"Shelf \\\"A\\\"\",\n"
                    "    \"scale\": 0.1,\n"
                    "    \"colour\": \"Blue\",\n"
                    "    \"inner\": {\n"
                    "        \"$version\": \"v1\",\n"
                    "        \"level\": 12,\n"
                    "        \"where\": {\n"
                    "            \"x\": 1.0,\n"
                    "            \"y\": -2.5,\n"
                    "            \"z\": 0.0\n"
                    "        }\n"
                    "    },\n"
                    "    \"numbers\": [\n"
                    "        3,\n"
                    "        -4\n"
                    "    ],\n"
                    "    \"byNumber\": [\n"
                    "        {\n"
                    "            \"Key\": 2,\n"
                    "            \"Value\": \"two\"\n"
                    "        }\n"
                    "    ],\n"
                    "    \"byName\": {\n"
                    "        \"a\": 1\n"
                    "    },\n"
                    "    \"turn\": {\n"
                    "        \"x\": 0.0,\n"
                    "        \"y\": 0.0,\n"
                    "        \"z\": 0.0,\n"
                    "        \"w\": 1.0\n"
                    "    }\n"
                    "}");

    const Outer back = JsonRecord::Parse<Outer>(text);
    // Comparing text checks each member at once, without an equality operator on the records.
    EXPECT_EQ(JsonRecord::Write(back), text);
    // Exact equality: the short text 0.1 must read back as the very same float.
    EXPECT_EQ(back.scale, 0.1f);
    EXPECT_EQ(back.byNumber.at(2), "two");
}

TEST(JsonRecordTest, FloatsTakeTheShortestTextWithAPoint)
{
    // The values are doubles, and one that is exactly a float gets the shortest text for a float.
    // 0.30000001192092896 is 0.3f widened, hence "0.3", while 1.0 / 3.0 is no float and keeps 16
    // digits. The sign of zero survives, and an exponent stands without a point.
    const struct
    {
        double value;
        const char* text;
    } cases[] = {
        {0.1f, "0.1"}, {1.0f, "1.0"}, {-0.0f, "-0.0"}, {100.0f, "100.0"}, {1e20f, "1e+20"},
        {0.30000001192092896, "0.3"}, {0.1, "0.1"}, {1.0 / 3.0, "0.3333333333333333"}, {65.5f, "65.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JsonText::FormatFloat(c.value), c.text) << c.value;
    EXPECT_EQ(JsonText::Write(JsonText::Json::array()), "[]");
    EXPECT_EQ(JsonText::Write(JsonText::Json::object()), "{}");
}

TEST(JsonRecordTest, TextsAreEscapedAndBytesThatAreNoUtf8Replaced)
{
    // After the control character come a valid two-byte and a valid three-byte sequence, then the
    // byte FF, which UTF-8 never uses, and a lead byte cut off by the end. The last two each
    // become one U+FFFD (EF BF BD).
    const JsonText::Json text = std::string("a\"b\\c\n\t\x01 \xC3\xA9 \xE2\x82\xAC \xff \xC3");
    EXPECT_EQ(JsonText::Write(text), "\"a\\\"b\\\\c\\n\\t\\u0001 \xC3\xA9 \xE2\x82\xAC \xEF\xBF\xBD \xEF\xBF\xBD\"");
    EXPECT_EQ(JsonText::Parse(JsonText::Write(JsonText::Json("x\ny"))), "x\ny");
}

TEST(JsonRecordTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored)
{
    const Outer outer = JsonRecord::Parse<Outer>(R"({"$version": "v1", "surplus": [1, 2], "colour": 1,
        "inner": {"level": 3}})");
    EXPECT_EQ(outer.name, "unnamed");
    EXPECT_EQ(outer.colour, Colour::Green); // numbers read too
    ASSERT_TRUE(outer.inner.has_value());
    EXPECT_EQ(outer.inner->level, 3);
    // Absent from the nested object, so it keeps its default just as at the top level.
    EXPECT_EQ(outer.inner->where, Vector3());
    EXPECT_FALSE(JsonRecord::Parse<Outer>(R"({"inner": null})").inner.has_value());
}

TEST(JsonRecordTest, FaultsNameTheMember)
{
    const struct
    {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"colour": "Purple"})", "The member \"colour\" has the unknown name \"Purple\"."},
        {R"({"inner": {"level": "high"}})", "The member \"inner.level\" is not a whole number."},
        {R"({"inner": {"where": {"y": true}}})", "The member \"inner.where.y\" is not a number."},
        {R"({"numbers": [1, 40000]})", "The member \"numbers[1]\" is out of range."},
        {R"({"byNumber": [{"Key": "x", "Value": "y"}]})", "The member \"byNumber\" is not a whole number."},
        {R"({"name": 4})", "The member \"name\" is not a text."},
    };
    for (const auto& c : cases)
    {
        try
        {
            JsonRecord::Parse<Outer>(c.text);
            // Non-fatal, so the other texts are still tried.
            ADD_FAILURE() << c.text << " was read";
        }
        catch (const JsonError& error)
        {
            EXPECT_STREQ(error.what(), c.message) << c.text;
        }
    }
}

TEST(JsonRecordTest, CutOrMalformedTextIsAnError)
{
    const std::string whole = JsonRecord::Write(Outer{});
    // Nothing, a lone brace, half the text, and all but the closing brace: each leaves the
    // outermost object unfinished.
    for (size_t cut : {size_t(0), size_t(1), whole.size() / 2, whole.size() - 1})
        EXPECT_THROW(JsonRecord::Parse<Outer>(whole.substr(0, cut)), JsonError) << cut;
}

TEST(JsonRecordTest, ReferencesAreResolvedAndBadOnesAreErrors)
{
    const JsonText::Json json = JsonText::Parse(R"({"a": {"$id": "1", "level": 9}, "b": {"$ref": "1"}})");
    // The reference has been replaced by the object with that id, so its members are reached
    // through b directly.
    EXPECT_EQ(json["b"]["level"], 9);
    EXPECT_THROW(JsonText::Parse(R"({"b": {"$ref": "2"}})"), JsonError);
    // The object refers to itself while it is still being read; a tree of values can't contain
    // itself.
    EXPECT_THROW(JsonText::Parse(R"({"$id": "1", "self": {"$ref": "1"}})"), JsonError);
}

TEST(JsonRecordTest, TypesComeFromAClosedList)
{
    // Callers pass the names they accept, and a name from the text is only compared with these.
    // One that isn't listed throws, while a text without "$type" is no error.
    constexpr std::string_view allowed[] = {"Quest.Foe", "Quest.Item"};
    EXPECT_EQ(JsonRecord::TypeOf(JsonText::Parse(R"({"$type": "Quest.Item"})"), allowed), "Quest.Item");
    EXPECT_EQ(JsonRecord::TypeOf(JsonText::Parse(R"({})"), allowed), "");
    EXPECT_THROW(JsonRecord::TypeOf(JsonText::Parse(R"({"$type": "System.Diagnostics.Process"})"), allowed),
                 JsonError);
}

} // namespace
} // namespace km
