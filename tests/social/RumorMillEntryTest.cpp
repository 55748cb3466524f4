/*
 * Checks that a rumour entry survives the way to JSON and back, and that bad JSON is reported with
 * the path of the faulty member. QuestEntry fills one entry with very large and negative values;
 * the first test writes it, looks at the names and encodings and reads it back. The second test
 * reads short hand-written texts, good and bad.
 */
#include "engine/json/JsonRecord.h"
#include "social/talk/RumorMillEntry.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using F = TextFile::Formatting;

RumorMillEntry QuestEntry()
{
    RumorMillEntry entry;
    entry.rumorType = RumorType::QuestProgressRumor;
    entry.listRumorVariants = {{TextFile::Token(F::Text, "The %qdt is near.", 0, 0), TextFile::Token(F::NewLine)},
                               {TextFile::Token(F::PositionPrefix, "", 12, 40)}};
    // This id needs the full unsigned 64 bits, and the time limit below does not fit in 32, so a
    // narrower or signed step on the way would change them.
    entry.questID = 0xFFFF'FFFF'FFFF'FFF0ull;
    entry.timeLimit = 5'000'000'000ull;
    entry.faction1 = 201;
    entry.faction2 = 202;
    entry.regionID = -1;
    entry.flags = 8;
    entry.type = 26;
    entry.textID = 1475;
    return entry;
}

TEST(RumorMillEntryJson, RoundTripsEveryMemberInOrder)
{
    const RumorMillEntry entry = QuestEntry();
    const JsonText::Json json = JsonRecord::ToJson(entry);
    std::vector<std::string> names;
    for (auto it = json.begin(); it != json.end(); ++it)
        names.push_back(it.key());
    // Comparing whole vectors makes the order count, so moving a member fails as surely as
    // dropping one.
    EXPECT_EQ(names, (std::vector<std::string>{"rumorType", "listRumorVariants", "questID", "timeLimit", "faction1",
                                               "faction2", "regionID", "flags", "type", "textID"}));
    EXPECT_EQ(json["rumorType"], "QuestProgressRumor");
    EXPECT_EQ(json["listRumorVariants"][1][0],
              (JsonText::Json{{"formatting", 251}, {"text", ""}, {"x", 12}, {"y", 40}}));

    EXPECT_EQ(JsonRecord::Parse<RumorMillEntry>(JsonRecord::Write(entry)), entry);
}

TEST(RumorMillEntryJson, ReadsNumbersForKindsAndNamesTheFaultyMember)
{
    const auto read = JsonRecord::Parse<RumorMillEntry>(R"({"rumorType": 2, "regionID": 12})");
    EXPECT_EQ(read.rumorType, RumorType::QuestRumorMill);
    EXPECT_EQ(read.regionID, 12);

    struct Bad
    {
        const char* text;
        const char* member;
    };
    // In listRumorVariants[0][0].x the first index is the variant and the second the token inside
    // it.
    for (const Bad& bad : {Bad{R"({"rumorType": "Gossip"})", "rumorType"},
                           Bad{R"({"questID": -1})", "questID"},
                           Bad{R"({"listRumorVariants": [[{"x": "left"}]]})", "listRumorVariants[0][0].x"},
                           Bad{R"({"listRumorVariants": {"a": 1}})", "listRumorVariants"}})
    {
        try
        {
            JsonRecord::Parse<RumorMillEntry>(bad.text);
            ADD_FAILURE() << bad.text << " was read";
        }
        catch (const JsonRecord::MemberError& error)
        {
            EXPECT_EQ(error.path, bad.member) << bad.text;
        }
    }
}

} // namespace
} // namespace km
