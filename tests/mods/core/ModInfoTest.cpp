/*
 * Checks how a manifest turns from JSON text into a ModInfo and back. FromJson maps keys to
 * fields, Parse puts size and count limits in front of that, and ToJson writes the fields out
 * without the unset ones. The small builders in the middle make manifests of an exact length or
 * count, which the table of limits feeds through LimitError.
 */
#include "mods/core/IgnoreNullProcessor.h"
#include "mods/core/ModInfo.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace km {
namespace {

TEST(ModInfoTest, ReadsEveryKeyAndKeepsDefaultsForMissingOnes)
{
    // The second dependency leaves out "IsOptional" and "Version", so it shows the defaults of a
    // single entry: false and no value.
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
    // A list missing from "Contributes" stays unset even though the object itself is there.
    EXPECT_FALSE(info.Contributes->BooksMapping);
    ASSERT_TRUE(info.Dependencies);
    // The fields run name, optional, peer, version. Each entry sets just one of the two flags, so
    // a swap of them would show up.
    EXPECT_EQ((*info.Dependencies)[0], (ModDependency{"Base", true, false, "2.0"}));
    EXPECT_EQ((*info.Dependencies)[1], (ModDependency{"Peer", false, true, std::nullopt}));

    const ModInfo empty = ModInfo::FromJson(nlohmann::json::object());
    EXPECT_FALSE(empty.ModTitle);
    // A missing GUID becomes the word "invalid" and not an empty value, so code that looks for
    // mods without a GUID must compare with that word.
    EXPECT_EQ(empty.GUID, "invalid");
    EXPECT_TRUE(empty.Files.empty());
    EXPECT_FALSE(empty.Dependencies);
}

TEST(ModInfoTest, MembersOfTheWrongTypeFailTheManifest)
{
    // One member of the wrong type fails the whole manifest, be it the root, a plain string, a
    // list or a nested object; nothing falls back to a default.
    for (const char* text : {R"([1, 2])", R"({"ModTitle": 5})", R"({"Files": "a.txt"})",
                             R"({"Dependencies": {"Name": "x"}})", R"({"Contributes": [1]})"})
        EXPECT_THROW(ModInfo::FromJson(nlohmann::json::parse(text)), nlohmann::json::exception) << text;
}

// A manifest with `count` entries of `key` ("Dependencies", "Files" or a
// list of "Contributes"), each `length` bytes long.
std::string ManifestListing(const std::string& key, size_t count, size_t length = 8)
{
    nlohmann::json list = nlohmann::json::array();
    for (size_t i = 0; i < count; ++i)
    {
        std::string name = std::to_string(i);
        // The index comes first and is padded with x, so names stay distinct: 12 with length 8
        // gives "12xxxxxx". Taking the larger of the two lengths keeps a long index from being cut
        // short.
        name.resize(std::max(length, name.size()), 'x');
        if (key == "Dependencies")
            list.push_back({{"Name", name}});
        else
            list.push_back(name);
    }
    nlohmann::json manifest = {{"ModTitle", "Big"}};
    // Dependencies and files sit at the top level of the manifest; other keys are taken as lists
    // inside "Contributes".
    if (key == "Dependencies" || key == "Files")
        manifest[key] = list;
    else
        manifest["Contributes"] = {{key, list}};
    return manifest.dump();
}

std::string ManifestWith(const std::string& key, size_t length)
{
    return nlohmann::json{{key, std::string(length, 'a')}}.dump();
}

// Turns the outcome into text so that accepted and refused manifests fit one table: "read" when
// parsing succeeds, else the message of the limit. An exception of another type is not caught and
// fails the test.
std::string LimitError(const std::string& text)
{
    try
    {
        ModInfo::Parse(text);
    }
    catch (const ModInfo::LimitExceeded& error)
    {
        return error.what();
    }
    return "read";
}

TEST(ModInfoTest, AManifestBeyondItsLimitsIsRefusedSayingWhich)
{
    // Several limits are tried in pairs, exactly at the maximum and one past it. The inputs follow
    // the constants but the messages spell the numbers out, so changing a limit means changing its
    // text here too. The last entry is only spaces, which is no JSON: it gets the size message
    // because the size is checked before parsing.
    const struct
    {
        std::string text;
        std::string error;
    } cases[] = {
        {ManifestListing("Dependencies", ModInfo::maxDependencies), "read"},
        {ManifestListing("Dependencies", ModInfo::maxDependencies + 1),
         "lists 257 dependencies, more than the 256 a manifest may list"},
        {ManifestListing("Dependencies", 1, ModInfo::maxNameLength + 1),
         "has a dependency \"Name\" of 257 bytes, longer than the 256 allowed"},
        {R"({"Dependencies": [{"Name": "a", "Version": ")" + std::string(300, '1') + R"("}]})",
         "has a \"Version\" of 300 bytes, longer than the 256 allowed"},
        {ManifestListing("Files", ModInfo::maxFiles), "read"},
        {ManifestListing("Files", ModInfo::maxFiles + 1), "lists 65537 files, more than the 65536 a manifest may list"},
        {ManifestListing("Files", 1, ModInfo::maxPathLength + 1),
         "has one of its files of 1025 bytes, longer than the 1024 allowed"},
        {ManifestListing("QuestLists", ModInfo::maxContributions + 1),
         "lists 1025 \"QuestLists\" names, more than the 1024 a manifest may list"},
        {ManifestListing("SpellIcons", 1, ModInfo::maxNameLength + 1),
         "has one of its \"SpellIcons\" names of 257 bytes, longer than the 256 allowed"},
        {ManifestWith("ModTitle", ModInfo::maxNameLength), "read"},
        {ManifestWith("ModTitle", ModInfo::maxNameLength + 1),
         "has a \"ModTitle\" of 257 bytes, longer than the 256 allowed"},
        {ManifestWith("GUID", 300), "has a \"GUID\" of 300 bytes, longer than the 256 allowed"},
        {ManifestWith("ModDescription", ModInfo::maxDescriptionLength), "read"},
        {ManifestWith("ModDescription", ModInfo::maxDescriptionLength + 1),
         "has a \"ModDescription\" of 65537 bytes, longer than the 65536 allowed"},
        // Not even parsed.
        {std::string(ModInfo::maxManifestBytes + 1, ' '),
         "is 8388609 bytes long, more than the 8388608 a manifest may be"},
    };
    // Only the first 80 bytes are printed on failure, as the longest text runs past eight million.
    for (const auto& c : cases)
        EXPECT_EQ(LimitError(c.text), c.error) << c.text.substr(0, 80);
}

TEST(ModInfoTest, WritingLeavesOutNullMembersButKeepsEmptyLists)
{
    ModInfo info;
    info.ModTitle = "Fair";
    info.Dependencies = std::vector<ModDependency>{{"Base", false, false, std::nullopt}};
    const nlohmann::ordered_json json = info.ToJson();
    EXPECT_FALSE(json.contains("ModDescription"));
    EXPECT_FALSE(json.contains("Contributes"));
    // This must stop the test on failure, as the json is const and reading a missing key from it
    // with [] is undefined.
    ASSERT_TRUE(json.contains("Files"));
    EXPECT_TRUE(json["Files"].is_array() && json["Files"].empty());
    EXPECT_FALSE(json["Dependencies"][0].contains("Version"));
    EXPECT_EQ(json["Dependencies"][0]["Name"], "Base");

    nlohmann::ordered_json values = nlohmann::ordered_json::parse(R"({"a": [1, null, 2], "b": [[{"c": null}]]})");
    // Works in place and reaches objects nested in lists, so {"c": null} ends as {}. A null that
    // is a list element stays, which keeps the positions of the others.
    IgnoreNullProcessor::RemoveNullMembers(values);
    EXPECT_EQ(values.dump(), R"({"a":[1,null,2],"b":[[{}]]})");
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // The top value must be an object; a list there is refused even when it is empty.
    EXPECT_THROW(IgnoreNullProcessor::RemoveNullMembers(list), std::invalid_argument);
}

} // namespace
} // namespace km
