#include "mods/core/IgnoreNullProcessor.h"
#include "mods/core/ModInfo.h"

#include <gtest/gtest.h>

namespace km {
namespace {

TEST(ModInfoTest, ReadsEveryKeyAndKeepsDefaultsForMissingOnes)
{
    const ModInfo info = ModInfo::FromJson(nlohmann::json::parse(R"({
        "ModTitle": "Fair", "ModVersion": "1.2-rc1", "ModAuthor": "Ann", "ContactInfo": "ann@fair",
        "KMCore_Version": "1.1.0", "ModDescription": "Lanterns", "GUID": "fair.guid",
        "Files": ["a/b.txt"], "Contributes": {"SpellIcons": ["FairIcons"], "LooseQuestsList": ["Q1"]},
        "Dependencies": [{"Name": "Base", "IsOptional": true, "IsPeer": false, "Version": "2.0"}, {"Name": "Peer", "IsPeer": true}]
    })"));
    EXPECT_EQ(info.ModTitle, "Fair");
    EXPECT_EQ(info.ModVersion, "1.2-rc1");
    EXPECT_EQ(info.KMCore_Version, "1.1.0");
    EXPECT_EQ(info.GUID, "fair.guid");
    EXPECT_EQ(info.Files, std::vector<std::string>{"a/b.txt"});
    ASSERT_TRUE(info.Contributes);
    EXPECT_EQ(info.Contributes->SpellIcons, std::vector<std::string>{"FairIcons"});
    EXPECT_FALSE(info.Contributes->BooksMapping);
    ASSERT_TRUE(info.Dependencies);
    EXPECT_EQ((*info.Dependencies)[0], (ModDependency{"Base", true, false, "2.0"}));
    EXPECT_EQ((*info.Dependencies)[1], (ModDependency{"Peer", false, true, std::nullopt}));

    const ModInfo empty = ModInfo::FromJson(nlohmann::json::object());
    EXPECT_FALSE(empty.ModTitle);
    EXPECT_EQ(empty.GUID, "invalid");
    EXPECT_TRUE(empty.Files.empty());
    EXPECT_FALSE(empty.Dependencies);
}

TEST(ModInfoTest, MembersOfTheWrongTypeFailTheManifest)
{
    for (const char* text : {R"([1, 2])", R"({"ModTitle": 5})", R"({"Files": "a.txt"})",
                             R"({"Dependencies": {"Name": "x"}})", R"({"Contributes": [1]})"})
        EXPECT_THROW(ModInfo::FromJson(nlohmann::json::parse(text)), nlohmann::json::exception) << text;
}

TEST(ModInfoTest, WritingLeavesOutNullMembersButKeepsEmptyLists)
{
    ModInfo info;
    info.ModTitle = "Fair";
    info.Dependencies = std::vector<ModDependency>{{"Base", false, false, std::nullopt}};
    const nlohmann::ordered_json json = info.ToJson();
    EXPECT_FALSE(json.contains("ModDescription"));
    EXPECT_FALSE(json.contains("Contributes"));
    ASSERT_TRUE(json.contains("Files"));
    EXPECT_TRUE(json["Files"].is_array() && json["Files"].empty());
    EXPECT_FALSE(json["Dependencies"][0].contains("Version"));
    EXPECT_EQ(json["Dependencies"][0]["Name"], "Base");

    nlohmann::ordered_json values = nlohmann::ordered_json::parse(R"({"a": [1, null, 2], "b": [[{"c": null}]]})");
    IgnoreNullProcessor::RemoveNullMembers(values);
    EXPECT_EQ(values.dump(), R"({"a":[1,null,2],"b":[[{}]]})");
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    EXPECT_THROW(IgnoreNullProcessor::RemoveNullMembers(list), std::invalid_argument);
}

} // namespace
} // namespace km
