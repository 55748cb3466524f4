/*
 * Checks how JsonText turns text into values, mostly with JSON built in code so that depth and
 * size can be set exactly. Parse reports failure as JsonError, while ParseValue lets nlohmann's
 * parse_error through or, given false, returns a discarded value. Parse also resolves "$ref"
 * members to copies of the object with the matching "$id", so its limits are tested on the text
 * and again on the resolved result. The last test reads the source tree itself and looks for
 * direct calls of nlohmann's parser.
 */
#include "engine/json/JsonText.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace km {
namespace {

using Json = JsonText::Json;

// Only the wrappers count towards depth; brackets in inner add their own level, so callers
// subtract one where inner is itself an array or object. An empty close gives a text that ends
// while all its levels are still open.
std::string Nested(int depth, const std::string& open, const std::string& inner, const std::string& close)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    text += inner;
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

TEST(JsonTextTest, TextDeeperThanTheLimitIsRefusedByEveryReaderAndTextAtTheLimitIsRead)
{
    constexpr int limit = JsonText::MaxDepth;
    // The cases sit on both sides of the limit. Objects at the limit are limit - 1 wrappers plus
    // the inner [], and with limit wrappers the inner {} is the one level too many. The mixed case
    // opens two levels per repeat, so 15000 repeats make 30 000. The last text holds an escaped
    // quote before its braces, so a scanner that took that quote for the end of the string would
    // start counting them.
    const struct
    {
        const char* what;
        std::string text;
        bool read;
    } cases[] = {
        {"arrays at the limit", Nested(limit, "[", "1", "]"), true},
        {"objects at the limit", Nested(limit - 1, "{\"a\":", "[]", "}"), true},
        {"arrays one deeper", Nested(limit + 1, "[", "", "]"), false},
        {"objects one deeper", Nested(limit, "{\"a\":", "{}", "}"), false},
        {"30 000 arrays", Nested(30000, "[", "", "]"), false},
        {"30 000 arrays cut short", Nested(30000, "[", "", ""), false},
        {"30 000 mixed", Nested(15000, "{\"k\": [", "0", "]}"), false},
        // Brackets inside strings nest nothing.
        {"brackets in a text", "[\"" + std::string(30000, '[') + "\\\"{{{\"]", true},
    };
    for (const auto& c : cases)
    {
        if (c.read)
        {
            EXPECT_NO_THROW(JsonText::Parse(c.text)) << c.what;
            EXPECT_FALSE(JsonText::ParseValue<nlohmann::json>(c.text, false).is_discarded()) << c.what;
            continue;
        }
        // Written out instead of EXPECT_THROW because the message is checked too. ADD_FAILURE does
        // not leave the test, so the ParseValue checks below still run for this case.
        try
        {
            JsonText::Parse(c.text);
            ADD_FAILURE() << c.what;
        }
        catch (const JsonError& error)
        {
            EXPECT_NE(std::string(error.what()).find("The JSON text does not parse"), std::string::npos) << c.what;
        }
        EXPECT_THROW(JsonText::ParseValue<nlohmann::json>(c.text), nlohmann::json::parse_error) << c.what;
        EXPECT_THROW(JsonText::ParseValue<Json>(c.text), nlohmann::json::parse_error) << c.what;
        EXPECT_TRUE(JsonText::ParseValue<nlohmann::json>(c.text, false).is_discarded()) << c.what;
    }
    try
    {
        JsonText::ParseValue(Nested(30000, "[", "", "]"));
    }
    catch (const nlohmann::json::parse_error& error)
    {
        // The number is spelled out here, whereas the cases above follow JsonText::MaxDepth.
        EXPECT_NE(std::string(error.what()).find("deeper than 512 levels"), std::string::npos) << error.what();
    }
}

TEST(JsonTextTest, MembersKeepTheirOrderAndAKeyNamedTwiceKeepsItsFirstPlaceAndItsLastValue)
{
    // A small object and one large enough for the key index, each with a
    // key named twice; nlohmann's own reader is the reference.
    for (const int members : {3, 40, 1000})
    {
        // Keys are written in falling order, so a reader that sorted them would be noticed. With 3
        // members the text starts k3, k2, k1, then names k2 again and ends with z: four distinct
        // keys, k3 first, and k2 holding "again".
        std::string text = "{";
        for (int i = 0; i < members; ++i)
            text += fmt::format("\"k{0}\": {0}, ", members - i);
        text += "\"k2\": \"again\", \"z\": [1, {\"k1\": 1, \"k1\": 2}]}";
        const Json read = JsonText::Parse(text);
        EXPECT_EQ(read, Json::parse(text)) << members;
        EXPECT_EQ(read.size(), static_cast<size_t>(members) + 1) << members;
        EXPECT_EQ(read.begin().key(), fmt::format("k{0}", members)) << members;
        EXPECT_EQ(read["k2"], "again") << members;
        EXPECT_EQ(read["z"][1], Json::parse(R"({"k1": 2})")) << members;
        // The default nlohmann::json sorts its keys, so this comparison covers the values and the
        // repeated key but not the order.
        EXPECT_EQ(JsonText::ParseValue<nlohmann::json>(text), nlohmann::json::parse(text)) << members;
    }
}

TEST(JsonTextTest, ReferencesThatWouldNestTooDeepOrGrowWithoutBoundAreRefused)
{
    // Each object refers to the one before it: resolving the last copies
    // the whole chain into itself, 600 levels deep.
    std::string chain = "[{\"$id\": \"0\"}";
    // The text itself stays shallow, since each element holds just a small reference object. The
    // depth appears only when references are replaced by copies, so the limit on the text alone
    // would not catch it.
    for (int i = 1; i < 600; ++i)
        chain += fmt::format(", {{\"$id\": \"{0}\", \"next\": {{\"$ref\": \"{1}\"}}}}", i, i - 1);
    chain += "]";
    EXPECT_THROW(JsonText::Parse(chain), JsonError);

    // Each object holds two copies of the one before it: 2^40 values.
    std::string doubling = "[{\"$id\": \"0\", \"v\": 1}";
    // Here depth stays small, about one level per object, and it is the count that explodes:
    // object 1 holds 2 copies of object 0, object 2 holds 4, object 40 holds 2^40. The message
    // must speak of values, which shows that the size limit stopped it.
    for (int i = 1; i <= 40; ++i)
        doubling += fmt::format(", {{\"$id\": \"{0}\", \"a\": {{\"$ref\": \"{1}\"}}, \"b\": {{\"$ref\": \"{1}\"}}}}", i,
                                i - 1);
    doubling += "]";
    try
    {
        JsonText::Parse(doubling);
        ADD_FAILURE() << "the doubling references were resolved";
    }
    catch (const JsonError& error)
    {
        EXPECT_NE(std::string(error.what()).find("values"), std::string::npos) << error.what();
    }

    // A short chain is resolved.
    const Json resolved = JsonText::Parse(R"([{"$id": "0", "v": 1}, {"$id": "1", "next": {"$ref": "0"}}, {"$ref": "1"}])");
    EXPECT_EQ(resolved[2]["next"]["v"], 1);
}

TEST(JsonTextTest, MembersAppendedAsNewGoAtTheEndAndWriteInThatOrder)
{
    Json object = Json::object();
    for (const char* key : {"b", "a", "c"})
        JsonText::AppendNewMember(object, key, key);
    EXPECT_EQ(JsonText::Write(object, false), R"({"b":"b","a":"a","c":"c"})");
}

// Every JSON text the game reads goes through JsonText, which bounds its
// nesting; nlohmann's parser called anywhere else would read any depth.
TEST(JsonTextTest, NoCodeOutsideTheJsonReaderCallsNlohmannsParser)
{
    namespace fs = std::filesystem;
    // Matches a parse( or sax_parse( call qualified by a name containing json, and a stream read
    // into a variable whose name ends in json. The match is case-sensitive, so JsonText::Parse(
    // and JsonText::ParseValue do not count.
    const std::regex direct(R"((json|Json|JSON)[A-Za-z_:]*::(sax_)?parse\s*\(|>>\s*[A-Za-z_]*[jJ]son\b)");
    std::vector<std::string> found;
    for (const char* folder : {"src", "app"})
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(KM_SOURCE_DIR) / folder))
        {
            const fs::path& path = entry.path();
            // Files directly inside a folder named json are exempt, as the reader itself has to
            // call the parser.
            if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h") ||
                path.parent_path().filename() == "json")
                continue;
            std::ifstream in(path);
            int line = 0;
            for (std::string text; std::getline(in, text);)
            {
                ++line;
                // A plain search first, because std::regex is slow over a whole source tree.
                // Nothing is lost by it: whatever the pattern matches contains either "parse" or
                // ">>".
                const bool candidate = text.find("parse") != std::string::npos || text.find(">>") != std::string::npos;
                if (candidate && std::regex_search(text, direct))
                    found.push_back(fmt::format("{0}:{1}: {2}", path.string(), line, text));
            }
        }
    EXPECT_TRUE(found.empty()) << fmt::format("{0}", fmt::join(found, "\n"));
}

} // namespace
} // namespace km
