/*
 * Pins the exact text of saved records, so that a change of member order, number format or
 * enumeration spelling shows up as a failing comparison. Records are filled by hand, serialized
 * and compared with literal text, and most are then read back. The last test feeds in broken text
 * and expects a JsonError. An intended format change means changing the literals here as well.
 */
#include "save/SaveData_v1.h"
#include "save/SaveLoadManager.h"
#include "rules/player/NotebookData_v1.h"
#include "world/streaming/DiscoveryData.h"

#include <gtest/gtest.h>

namespace km {
namespace {

TEST(SaveRecordsGoldenTest, AContainerRecordIsWrittenByteForByte)
{
    // Members left alone, such as textureArchive and entityName, still appear in the text with
    // their defaults. Leaving defaults out would break the comparison.
    LootContainerData_v1 shelf;
    shelf.loadID = 305419896;
    shelf.worldContext = KorvanmereLoot::WorldContexts::Interior;
    shelf.containerType = KorvanmereLoot::LootContainerTypes::ShopShelves;
    shelf.containerImage = KorvanmereLoot::InventoryContainerImages::Shelves;
    // Floats are written in short form: 0.1f appears as 0.1, not as the longer digits of its
    // double value, and whole values keep a decimal, as in -2.0.
    shelf.currentPosition = Vector3(1.5f, 0.1f, -2.0f);
    shelf.localPosition = Vector3(0.3f, 0.0f, 1.4f);
    shelf.heightScale = 1.0f;
    shelf.textureRecord = 7;
    // Set on purpose: the expected text has an empty string for this member, so the value must be
    // dropped on writing.
    shelf.lootTableKey = "never written";
    shelf.stockedDate = 405010;
    EXPECT_EQ(SaveLoadManager::Serialize(shelf), R"({
    "$version": "v1",
    "loadID": 305419896,
    "worldContext": "Interior",
    "containerType": "ShopShelves",
    "containerImage": "Shelves",
    "currentPosition": {
        "x": 1.5,
        "y": 0.1,
        "z": -2.0
    },
    "localPosition": {
        "x": 0.3,
        "y": 0.0,
        "z": 1.4
    },
    "worldCompensation": {
        "x": 0.0,
        "y": 0.0,
        "z": 0.0
    },
    "heightScale": 1.0,
    "textureArchive": 0,
    "textureRecord": 7,
    "lootTableKey": "",
    "entityName": "",
    "stockedDate": 405010,
    "corpseQuestUID": 0,
    "playerOwned": false,
    "customDrop": false,
    "isEnemyClass": false,
    "items": []
})");
    // The key is never read; the rest comes back.
    const LootContainerData_v1 read = SaveLoadManager::Deserialize<LootContainerData_v1>(
        R"({"loadID": 9, "containerType": 4, "lootTableKey": "T", "heightScale": 0.5})");
    // The input carries "T" for the key, so an empty result shows that reading drops it too. The
    // same input has no version and gives the container type as the number 4, which is accepted
    // although writing uses the name.
    EXPECT_EQ(read.lootTableKey, "");
    EXPECT_EQ(read.containerType, KorvanmereLoot::LootContainerTypes::ShopShelves);
    // Exact comparison works because 0.5 has an exact binary form.
    EXPECT_EQ(read.heightScale, 0.5f);
}

TEST(SaveRecordsGoldenTest, TheMainRecordKeepsItsMemberOrderAndNestedRecordsTheirVersions)
{
    SaveData_v1 data;
    data.header = SaveDataDescription_v1{};
    data.advancedClimbingState = AdvancedClimbingData_v1{true, 0.5f, 0.1f, Vector3(0, 0, 1), Vector3(1, 0, 0)};
    // One door, followed by an empty second list. The final 12 is the failed lockpick skill level,
    // checked again after reading.
    data.dungeonData = DungeonData_v1{{ActionDoorData_v1{3, 0, Quaternion(), ActionState::PlayingForward, 0.5f, 12}},
                                      {}};
    const std::string text = SaveLoadManager::Serialize(data);
    // Only the beginning is compared, which fixes the version first, then the header with its own
    // version, then the members that follow. The unset dateAndTime is written as null, not left
    // out.
    const std::string start = "{\n"
                              "    \"$version\": \"v1\",\n"
                              "    \"header\": {\n"
                              "        \"$version\": \"v1\",\n"
                              "        \"description\": \"Korvanmere Core Save Game v1\"\n"
                              "    },\n"
                              "    \"currentUID\": 0,\n"
                              "    \"dateAndTime\": null,\n";
    EXPECT_EQ(text.substr(0, start.size()), start);
    EXPECT_NE(text.find("\"currentState\": \"PlayingForward\""), std::string::npos);
    EXPECT_NE(text.find("\"advancedClimbingState\": {\n        \"$version\": \"v1\",\n        \"isClimbing\": true,\n"
                        "        \"climbingStartTimer\": 0.5,\n        \"climbingContinueTimer\": 0.1,"),
              std::string::npos);
    // An unset optional record is also written as null, and has to come back as no value instead
    // of a default record.
    EXPECT_NE(text.find("\"modInfoData\": null"), std::string::npos);
    EXPECT_EQ(text.back(), '}');

    const SaveData_v1 read = SaveLoadManager::Deserialize<SaveData_v1>(text);
    // Writing the read record again and comparing texts covers all written members at once,
    // without an equality operator for the whole record.
    EXPECT_EQ(SaveLoadManager::Serialize(read), text);
    EXPECT_EQ(read.dungeonData->actionDoors[0].lockpickFailedSkillLevel, 12);
    EXPECT_FALSE(read.modInfoData.has_value());
}

TEST(SaveRecordsGoldenTest, TheNotebookAndTheDiscoveriesFollowTheSameRules)
{
    NotebookData_v1 notebook;
    // The pair is written as an array of two strings, not as an object with named members.
    notebook.notebookEntries = {{"D:Morndas", "Bought a lantern."}};
    EXPECT_EQ(SaveLoadManager::Serialize(notebook), R"({
    "$version": "v1",
    "notebookEntries": [
        [
            "D:Morndas",
            "Bought a lantern."
        ]
    ],
    "finishedQuestEntries": []
})");
    // This comparison uses the notebook's own equality, so it checks the values and not just their
    // text.
    EXPECT_EQ(SaveLoadManager::Deserialize<NotebookData_v1>(SaveLoadManager::Serialize(notebook)), notebook);

    DiscoveredBuilding shop;
    shop.buildingKey = 65536;
    shop.displayName = "The Copper Kettle";
    shop.buildingType = KMLocation::BuildingTypes::GeneralStore;
    DiscoveryDictionary discoveries;
    // A dictionary becomes a list of Key and Value objects. The keys 150180 and 65536 therefore
    // appear twice in the text, once as Key and once inside the record as mapPixelID and
    // buildingKey.
    discoveries[150180] = {1200036, 150180, "Korvanmere", "Harrowgate",
                           DiscoveredLocation::BuildingDictionary{{65536, shop}}};
    // An unset customUserDisplayName is written as null, while the unset plain string
    // oldDisplayName is written as "".
    EXPECT_EQ(DiscoveryData::Serialize(discoveries), R"([
    {
        "Key": 150180,
        "Value": {
            "mapID": 1200036,
            "mapPixelID": 150180,
            "regionName": "Korvanmere",
            "locationName": "Harrowgate",
            "discoveredBuildings": [
                {
                    "Key": 65536,
                    "Value": {
                        "buildingKey": 65536,
                        "displayName": "The Copper Kettle",
                        "oldDisplayName": "",
                        "isOverrideName": false,
                        "factionID": 0,
                        "quality": 0,
                        "buildingType": "GeneralStore",
                        "lastLockpickAttempt": 0,
                        "customUserDisplayName": null
                    }
                }
            ]
        }
    }
])");
}

TEST(SaveRecordsGoldenTest, ABadEnumerationNameOrCutTextIsAnErrorNamingTheMember)
{
    try
    {
        // The bad name sits three levels down, so the message has to build the full path, with the
        // array index in brackets.
        SaveLoadManager::Deserialize<SaveData_v1>(
            R"({"dungeonData": {"actionDoors": [{"loadID": 1, "currentState": "Ajar"}]}})");
        // Reached only when nothing was thrown. Without it the test would pass on input that was
        // wrongly accepted.
        ADD_FAILURE() << "read";
    }
    catch (const JsonError& error)
    {
        EXPECT_STREQ(error.what(),
                     "The member \"dungeonData.actionDoors[0].currentState\" has the unknown name \"Ajar\".");
    }
    // The text ends inside a string value, so no complete record can be read from it.
    EXPECT_THROW(SaveLoadManager::Deserialize<SaveInfo_v1>(R"({"saveName": "Quick)"), JsonError);
}

} // namespace
} // namespace km
