/*
 * Lays out the main record of a saved game and the smaller records that exist only inside it.
 * SaveData_v1 gathers the player, dungeon, enemy, loot, bank, map and mod sections, most of them
 * optional so that an absent section can be told from an empty one. The record types carry a
 * Version constant naming their format, and a WriteJson and ReadJson pair per type moves them to
 * and from JSON.
 */
#pragma once

#include "player/climbing/AdvancedClimbingData.h"
#include "save/DateAndTime_v1.h"
#include "save/SceneCache_v1.h"
#include "save/components/ActionObjectData_v1.h"
#include "save/components/EnemyData_v1.h"
#include "save/components/PlayerData_v1.h"
#include "ui/hud/FaceDetails.h"

#include <optional>
#include <string>
#include <vector>

namespace km {

// The save's header. The description has a fixed default text, so a default-constructed header is
// already complete.
struct SaveDataDescription_v1
{
    static constexpr const char* Version = "v1";
    std::string description = "Korvanmere Core Save Game v1";
    bool operator==(const SaveDataDescription_v1&) const = default;
};

// The registered doors and action objects whose save rule holds.
struct DungeonData_v1
{
    // Names the format of this record alone; nested records such as the doors have their own type
    // and can change version separately.
    static constexpr const char* Version = "v1";
    std::vector<ActionDoorData_v1> actionDoors;
    std::vector<ActionObjectData_v1> actionObjects;
    bool operator==(const DungeonData_v1&) const = default;
};

// One region's bank account.
struct BankRecordData_v1
{
    static constexpr const char* Version = "v1";
    int32_t accountGold = 0;
    int32_t loanTotal = 0;
    uint32_t loanDueDate = 0;
    // The region is stored in the account itself, so a reader need not infer it from the position
    // in bankAccounts.
    int32_t regionIndex = 0;
    bool hasDefaulted = false;
    bool operator==(const BankRecordData_v1&) const = default;
};

// One owned house.
struct HouseData_v1
{
    static constexpr const char* Version = "v1";
    std::string location;
    int32_t mapID = 0;
    // Stored together with the map ID and the region index, so the record holds numbers to find
    // the house by as well as the location text.
    int32_t buildingKey = 0;
    int32_t regionIndex = 0;
    bool operator==(const HouseData_v1&) const = default;
};

// The owned ship (-1 for none) and houses.
struct BankDeedData_v1
{
    static constexpr const char* Version = "v1";
    // Starts at -1 instead of 0, so a record nobody has filled in does not claim a ship of type 0.
    int32_t shipType = -1;
    std::vector<HouseData_v1> houses;
    bool operator==(const BankDeedData_v1&) const = default;
};

// One enabled mod.
struct ModInfo_v1
{
    static constexpr const char* Version = "v1";
    std::string fileName;
    std::string title;
    std::string guid;
    // The mod's own version text, unrelated to the constant Version above, which names the format
    // of this record. The two differ only in case.
    std::string version;
    int32_t loadPriority = 0;
    bool operator==(const ModInfo_v1&) const = default;
};

// The travel map's filters and travel options.
struct TravelMapSaveData
{
    static constexpr const char* Version = "v1";
    // By default the four filters are off, while the three travel options below are on.
    bool filterDungeons = false;
    bool filterTemples = false;
    bool filterHomes = false;
    bool filterTowns = false;
    bool sleepInn = true;
    bool speedCautious = true;
    bool travelShip = true;
    bool operator==(const TravelMapSaveData&) const = default;
};

// "SaveData.txt": the main record of a save, members in this order.
struct SaveData_v1
{
    static constexpr const char* Version = "v1";
    // Empty means the section is absent. The members below follow the same rule, except
    // currentUID, which is a plain number and starts at 0.
    std::optional<SaveDataDescription_v1> header;
    uint64_t currentUID = 0;
    std::optional<DateAndTime_v1> dateAndTime;
    std::optional<PlayerData_v1> playerData;
    std::optional<DungeonData_v1> dungeonData;
    // Three states are possible: no list at all, a list without enemies, and a list with some.
    // Code that reads it must test the optional before it looks at the size.
    std::optional<std::vector<EnemyData_v1>> enemyData;
    std::optional<std::vector<LootContainerData_v1>> lootContainers;
    std::optional<std::vector<BankRecordData_v1>> bankAccounts;
    std::optional<BankDeedData_v1> bankDeeds;
    std::optional<std::vector<FaceDetails>> escortingFaces;
    std::optional<SceneCache_v1> sceneCache;
    std::optional<TravelMapSaveData> travelMapData;
    std::optional<AdvancedClimbingData_v1> advancedClimbingState;
    // The list of enabled mods, one ModInfo_v1 each. SaveData_v1 declares no ==, unlike the
    // smaller records above, so two whole saves cannot be compared directly.
    std::optional<std::vector<ModInfo_v1>> modInfoData;
};

void WriteJson(JsonText::Json& json, const SaveDataDescription_v1& record);
void ReadJson(const JsonText::Json& json, SaveDataDescription_v1& record);
void WriteJson(JsonText::Json& json, const DungeonData_v1& record);
void ReadJson(const JsonText::Json& json, DungeonData_v1& record);
void WriteJson(JsonText::Json& json, const BankRecordData_v1& record);
void ReadJson(const JsonText::Json& json, BankRecordData_v1& record);
void WriteJson(JsonText::Json& json, const HouseData_v1& record);
void ReadJson(const JsonText::Json& json, HouseData_v1& record);
void WriteJson(JsonText::Json& json, const BankDeedData_v1& record);
void ReadJson(const JsonText::Json& json, BankDeedData_v1& record);
void WriteJson(JsonText::Json& json, const ModInfo_v1& record);
void ReadJson(const JsonText::Json& json, ModInfo_v1& record);
void WriteJson(JsonText::Json& json, const TravelMapSaveData& record);
void ReadJson(const JsonText::Json& json, TravelMapSaveData& record);
// Handles the top-level record; its sections are separate types with their own overloads, so a new
// section needs a WriteJson and ReadJson pair as well as a member.
void WriteJson(JsonText::Json& json, const SaveData_v1& record);
void ReadJson(const JsonText::Json& json, SaveData_v1& record);

} // namespace km
