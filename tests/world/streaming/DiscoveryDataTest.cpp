/*
 * Checks how the discovery dictionary is turned into JSON text and read back. Most tests take the
 * sample data, serialize it, sometimes damage one entry of the parsed JSON, and compare what
 * Deserialize returns with the dictionary expected. A malformed entry costs only itself and a
 * warning, while text that holds no map at all gives an empty dictionary and an error.
 */
#include "fixtures/LogCapture.h"
#include "world/streaming/DiscoveryData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace km {
namespace {

using Json = nlohmann::ordered_json;

// Harrowgate has one building with every field filled in and one that leaves several at their
// defaults. Millbrook has no building map at all, which is written as null. The outer keys must
// equal mapPixelID and the inner ones buildingKey, or reading drops the entry.
DiscoveryDictionary Sample()
{
    DiscoveredBuilding tavern;
    tavern.buildingKey = 0x1000000;
    tavern.displayName = "The Drowned Lantern";
    tavern.oldDisplayName = "Generated";
    tavern.isOverrideName = true;
    tavern.factionID = 42;
    tavern.quality = 12;
    tavern.buildingType = KMLocation::BuildingTypes::Tavern;
    tavern.lastLockpickAttempt = 37;
    tavern.customUserDisplayName = "My pub";
    DiscoveredBuilding house;
    house.buildingKey = 0x1010002;
    house.displayName = "Residence";
    house.buildingType = KMLocation::BuildingTypes::House2;

    DiscoveryDictionary data;
    // The map id is a bitwise or, not a sum: 1200000 | 150180 gives 1200036, the number expected
    // in the text below.
    data[150180] = {1200000 | 150180, 150180, "Korvanmere", "Harrowgate",
                    DiscoveredLocation::BuildingDictionary{{tavern.buildingKey, tavern}, {house.buildingKey, house}}};
    data[160310] = {160310, 160310, "Glenhallow", "Millbrook", std::nullopt};
    return data;
}

// The value of the {"Key", "Value"} pair of `key` in a map written as pairs.
Json& Entry(Json& map, int32_t key)
{
    // Searches the array in order and returns a reference into it, so callers can overwrite an
    // entry in place.
    for (Json& pair : map)
        if (pair.at("Key") == key)
            return pair.at("Value");
    // An absent key fails the test here instead of quietly adding an entry, as indexing a JSON
    // object would.
    throw std::out_of_range("no entry " + std::to_string(key));
}

TEST(DiscoveryDataTest, RoundTripUsesTheRecordsFieldNamesAndNoTypeNames)
{
    const DiscoveryDictionary data = Sample();
    const std::string text = DiscoveryData::Serialize(data);
    EXPECT_EQ(DiscoveryData::Deserialize(text), data);
    // Integer keys as pairs, in the save records' pretty text.
    const std::string start =
        "[\n    {\n        \"Key\": 150180,\n        \"Value\": {\n            \"mapID\": 1200036,\n";
    EXPECT_EQ(text.substr(0, start.size()), start);
    EXPECT_EQ(text.back(), ']');

    // The ordered JSON type keeps members as they were written, so the comparisons below check the
    // order of the names as well as the names.
    Json json = Json::parse(text);
    Json& town = Entry(json, 150180);
    std::vector<std::string> names;
    for (const auto& [name, value] : town.items())
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"mapID", "mapPixelID", "regionName", "locationName",
                                               "discoveredBuildings"}));
    names.clear();
    // Building keys are decimal in the text: 0x1000000 is 16777216 and 0x1010002 is 16842754.
    for (const auto& [name, value] : Entry(town.at("discoveredBuildings"), 16777216).items())
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"buildingKey", "displayName", "oldDisplayName", "isOverrideName",
                                               "factionID", "quality", "buildingType", "lastLockpickAttempt",
                                               "customUserDisplayName"}));
    EXPECT_EQ(Entry(town.at("discoveredBuildings"), 16777216).at("buildingType"), "Tavern");
    EXPECT_TRUE(Entry(town.at("discoveredBuildings"), 16842754).at("customUserDisplayName").is_null());
    EXPECT_TRUE(Entry(json, 160310).at("discoveredBuildings").is_null());
    EXPECT_EQ(text.find("$type"), std::string::npos);
}

TEST(DiscoveryDataTest, MalformedEntriesAreSaidAndSkippedTheRestKept)
{
    // One character over the limit, the shortest name that must be refused.
    const std::string longName(DiscoveryData::MaxStringLength + 1, 'a');
    struct Case
    {
        const char* what;
        Json bad;      // replaces the Millbrook entry
        Json building; // replaces Harrowgate's house entry, when not null
    };
    const Json millbrook = Json::parse(R"({"mapID":160310,"mapPixelID":160310,"regionName":"Glenhallow",
        "locationName":"Millbrook","discoveredBuildings":null})");
    // Copies a good entry and changes a single member, so that member is the only cause for the
    // entry to be skipped.
    const auto with = [&](const char* member, Json value) {
        Json entry = millbrook;
        entry[member] = std::move(value);
        return entry;
    };
    // A null building marks a case that damages the Millbrook location. The others put the intact
    // Millbrook entry back and damage the house; the one with buildingKey 5 is wrong because its
    // pair is keyed 16842754.
    const Case cases[] = {
        {"an entry that is no object", Json::array({1, 2}), nullptr},
        {"a string for a number", with("mapID", "12"), nullptr},
        {"a number beyond 32 bits", with("mapID", 4294967296LL), nullptr},
        {"a fraction", with("mapID", 1.5), nullptr},
        {"a number for a string", with("locationName", 7), nullptr},
        {"an over-long name", with("locationName", longName), nullptr},
        {"a pixel id that is not its key", with("mapPixelID", 1), nullptr},
        {"buildings that are no map", with("discoveredBuildings", 5), nullptr},
        {"a building of the wrong key", millbrook, Json::parse(R"({"buildingKey": 5})")},
        {"a string for a flag", millbrook, Json::parse(R"({"buildingKey":16842754,"isOverrideName":"yes"})")},
        {"an unknown building type", millbrook, Json::parse(R"({"buildingKey":16842754,"buildingType":"Castle"})")},
        {"an over-long custom name", millbrook,
         Json{{"buildingKey", 16842754}, {"customUserDisplayName", longName}}},
    };
    for (const Case& c : cases)
    {
        Json json = Json::parse(DiscoveryData::Serialize(Sample()));
        Entry(json, 160310) = c.bad;
        if (!c.building.is_null())
            Entry(Entry(json, 150180)["discoveredBuildings"], 16842754) = c.building;
        fixtures::LogCapture log;
        const DiscoveryDictionary read = DiscoveryData::Deserialize(json.dump());
        DiscoveryDictionary expected = Sample();
        // Just the damaged part may go: the whole location in the first group, but only the house
        // in the second, with Harrowgate and its tavern kept.
        if (c.building.is_null())
            expected.erase(160310);
        else
            expected.at(150180).discoveredBuildings->erase(16842754);
        EXPECT_EQ(read, expected) << c.what;
        EXPECT_TRUE(log.Contains(LogType::Warning, "DiscoveryData.txt: skipped the malformed")) << c.what;
    }
}

// Files written before the pairs keyed their maps by the numbers' text.
TEST(DiscoveryDataTest, KeysThatAreNoNumbersAndMissingMembers)
{
    fixtures::LogCapture log;
    // Only "7" is a whole number that fits. "12x" merely begins with digits, and 99999999999 is
    // beyond 32 bits.
    const DiscoveryDictionary read = DiscoveryData::Deserialize(
        R"({"abc":{"mapPixelID":0},"12x":{},"":{},"7":{"mapPixelID":7},"99999999999":{}})");
    ASSERT_EQ(read.size(), 1u);
    // Missing members keep their defaults.
    EXPECT_EQ(read.at(7), (DiscoveredLocation{0, 7, "", "", std::nullopt}));
    EXPECT_TRUE(log.Contains("skipped the malformed location entry 'abc'"));
    EXPECT_TRUE(log.Contains("skipped the malformed location entry '99999999999'"));
}

TEST(DiscoveryDataTest, TextThatIsNoObjectGivesNothingAndSaysSo)
{
    // Covers text that cannot be parsed, a cut-off object, a string with bytes that are not UTF-8,
    // and 42, which is valid JSON but no map. None of them may let an exception out.
    for (const char* text : {"", "not json", "42", "{\"7\":", "\"\xff\xfe\""})
    {
        fixtures::LogCapture log;
        EXPECT_TRUE(DiscoveryData::Deserialize(text).empty()) << text;
        EXPECT_TRUE(log.Contains(LogType::Error, "DiscoveryData.txt")) << text;
    }
}

TEST(DiscoveryDataTest, PairsThatAreNoPairsAreSkipped)
{
    fixtures::LogCapture log;
    // Four elements are bad: a bare number, a key given as text, a key of 2 to the power 32, and a
    // pair without a value. The last one is good and is still read after them.
    const DiscoveryDictionary read = DiscoveryData::Deserialize(
        R"([1, {"Key": "7", "Value": {}}, {"Key": 4294967296, "Value": {}}, {"Key": 7}, {"Key": 7, "Value": {"mapPixelID": 7}}])");
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read.at(7).mapPixelID, 7);
    EXPECT_EQ(log.Count("skipped the malformed location entry"), 4);
}

TEST(DiscoveryDataTest, NamesThatAreNoValidTextAreStillWritten)
{
    DiscoveryDictionary data = Sample();
    // The byte 0xFF never occurs in UTF-8, and the JSON library throws on such text by default
    // when writing. It is expected to come back as the replacement character, EF BF BD, with the
    // rest of the name intact.
    data.at(160310).locationName = "Mill\xffrook";
    const DiscoveryDictionary read = DiscoveryData::Deserialize(DiscoveryData::Serialize(data));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read.at(160310).locationName, "Mill\xEF\xBF\xBDrook");
}

} // namespace
} // namespace km
