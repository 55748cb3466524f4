#pragma once

#include "classic_data/blocks/KMBlock.h"
#include "classic_data/tables/MobileTypes.h"
#include "classic_data/world/KMLocation.h"
#include "classic_data/world/KMRegion.h"
#include "engine/math/Vector3.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace km {

class HookLedger;

class SceneObject;

// What dungeon and interior building asks of the subsystems above scene
// building: the player's enter/exit state, building hours and level; loot,
// books and encounter tables; the quest machine's people; the windows of
// the bookshelves; guild membership and the player's house. Each registers
// its part at start-up. With nothing registered: the player is outside,
// every building open, level 1; containers stay empty (logged once per
// container), no books, no encounter tables (so no random enemies); people
// are left as they are; no windows; the player belongs to no guild and owns
// no house.
struct DungeonServices
{
    using EncounterTable = std::array<MobileTypes, 20>;

    // --- player control ---
    // The enter/exit component's flag while dungeon objects are built.
    static std::function<void(bool creating)> SetCreatingDungeonObjects;
    static std::function<bool()> IsPlayerInsideBuilding;
    static std::function<bool()> IsPlayerInsideOpenShop;
    // The building type of the building the player is in.
    static std::function<KMLocation::BuildingTypes()> CurrentBuildingType;
    static std::function<bool(KMLocation::BuildingTypes type)> IsBuildingOpen;
    static std::function<int32_t()> PlayerLevel;
    // The faction of the building the player is in.
    static std::function<int32_t()> CurrentBuildingFaction;
    // Stands the player on the ground after a move.
    static std::function<void(float extraHeight, float extraDistance)> FixStanding;

    // --- game rules ---
    // Fills a treasure container for the dungeon type, or for the location
    // type in an interior; false when the type has no loot table.
    static std::function<bool(SceneObject& container, KMRegion::DungeonTypes dungeonType)> GenerateDungeonLoot;
    static std::function<bool(SceneObject& container, KMRegion::LocationTypes locationType)> GenerateInteriorLoot;
    // A random book id, and the title of a book (empty for none).
    static std::function<int32_t()> GetRandomBookID;
    static std::function<std::string(int32_t bookID)> GetBookTitle;

    // --- creatures ---
    // The encounter table of an index (0 to 18 by dungeon type, 19 under
    // water; 45 in all); none outside the tables.
    static std::function<std::optional<EncounterTable>(int32_t index)> GetEncounterTable;

    // --- quests and people ---
    // Makes a dungeon flat of a people archive a static townsperson.
    static std::function<void(SceneObject& flat, const KMBlock::RdbObject& object)> SetupDungeonNPC;
    // Makes an interior person a static townsperson of the building.
    static std::function<void(SceneObject& person, const KMBlock::RmbBlockPeopleRecord& record, int32_t buildingKey)>
        SetupInteriorNPC;
    // The quest machine hides or links an individual person.
    static std::function<void(SceneObject& flat, int32_t factionID)> SetupIndividualStaticNPC;

    // --- windows ---
    // A message box with a localized text of the "Internal" collection.
    static std::function<void(const std::string& textKey)> ShowMessage;
    // A list picker of the titles over the top window; the callback gets the
    // picked index and title.
    static std::function<void(const std::vector<std::string>& titles,
                              std::function<void(int32_t index, const std::string& title)> onPicked)>
        ShowListPicker;
    // Opens a book in the book reader.
    static std::function<void(int32_t bookID)> OpenBook;

    // --- guilds and banking ---
    static std::function<bool(int32_t factionID)> IsGuildMember;
    static std::function<bool(int32_t factionID)> GuildAllowsHallAccess;
    static std::function<bool(int32_t factionID)> CanAccessLibrary;
    static std::function<bool(int32_t buildingKey)> IsHouseOwned;

    // The registered answers, or the defaults above.
    static void SetCreating(bool creating);
    static bool PlayerInsideBuilding();
    static bool PlayerInsideOpenShop();
    static KMLocation::BuildingTypes BuildingType();
    static bool BuildingOpen(KMLocation::BuildingTypes type);
    static int32_t Level();
    static std::optional<EncounterTable> Encounters(int32_t index);
    static bool HasEncounterTables() { return static_cast<bool>(GetEncounterTable); }
    static bool GuildMember(int32_t factionID);
    static bool HallAccess(int32_t factionID);
    static bool LibraryAccess(int32_t factionID);
    static bool HouseOwned(int32_t buildingKey);

    // Lists every hook with whether it is registered (the hook ledger).
    static void ListHooks(HookLedger& ledger);

    // Unregisters everything (used between tests).
    static void Reset();
};

} // namespace km
