/*
 * Describes one region as parallel lists of location names and map rows, with two lookups from map
 * id and name back to the list index. MapsFile fills them from the region's records, and a
 * location index means the same entry in both lists. Code that adds a location has to extend the
 * lists, the count and the lookups together.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace km {

// One region of the world map: its location names and its map table. An
// empty record (all fields zero) stands for no region.
struct KMRegion
{
    // The map table stores this in five bits, so an archive row gives 0 to 31 and cannot give
    // None.
    enum class LocationTypes : int32_t
    {
        TownCity = 0,
        TownHamlet = 1,
        TownVillage = 2,
        HomeFarms = 3,
        DungeonLabyrinth = 4,
        ReligionTemple = 5,
        Tavern = 6,
        DungeonKeep = 7,
        HomeWealthy = 8,
        ReligionCult = 9,
        DungeonRuin = 10,
        HomePoor = 11,
        Graveyard = 12,
        Coven = 13,
        HomeYourShips = 14,
        None = 65535,
    };

    // Stored as one byte. Values 0 to 18 index DungeonTypeNames; NoDungeon (255) lies outside that
    // table and must be ruled out before a name is looked up.
    enum class DungeonTypes : int32_t
    {
        Crypt = 0,
        OrcStronghold = 1,
        HumanStronghold = 2,
        Prison = 3,
        DesecratedTemple = 4,
        Mine = 5,
        NaturalCave = 6,
        Coven = 7,
        VampireHaunt = 8,
        Laboratory = 9,
        HarpyNest = 10,
        RuinedCastle = 11,
        SpiderNest = 12,
        GiantStronghold = 13,
        DragonsDen = 14,
        BarbarianStronghold = 15,
        VolcanicCaves = 16,
        ScorpionNest = 17,
        Cemetery = 18,
        NoDungeon = 255,
    };

    // A type of its own, apart from KMLocation::BuildingTypes, so going from one to the other
    // takes a cast.
    enum class BuildingTypes : int32_t
    {
        Alchemist = 0,
        HouseForSale = 1,
        Armorer = 2,
        Bank = 3,
        Town4 = 4,
        Bookseller = 5,
        ClothingStore = 6,
        FurnitureStore = 7,
        GemStore = 8,
        GeneralStore = 9,
        Library = 10,
        Guildhall = 11,
        PawnShop = 12,
        WeaponSmith = 13,
        Temple = 14,
        Tavern = 15,
        Palace = 16,
        House1 = 17,
        House2 = 18,
        House3 = 19,
        House4 = 20,
        House5 = 21,
        House6 = 22,
        Town23 = 23,
        Ship = 24,
        Special1 = 116,
        Special2 = 223,
        Special3 = 249,
        Special4 = 250,
    };

    // One row of the region's map table.
    struct RegionMapTable
    {
        int32_t MapId = 0;
        int32_t Latitude = 0;
        // Map units, 128 to a map pixel, as for Latitude.
        int32_t Longitude = 0;
        LocationTypes LocationType = LocationTypes::TownCity;
        DungeonTypes DungeonType = DungeonTypes::Crypt;
        bool Discovered = false;
        uint32_t Key = 0;
        uint16_t LocationId = 0; // never read from the file
    };

    // Names of the dungeon types, index = DungeonTypes value.
    static constexpr std::array<std::string_view, 19> DungeonTypeNames{
        "Crypt", "Orc Stronghold", "Human Stronghold", "Prison", "Desecrated Temple",
        "Mine", "Natural Cave", "Coven", "Vampire Haunt", "Laboratory",
        "Harpy Nest", "Ruined Castle", "Spider Nest", "Giant Stronghold", "Dragon's Den",
        "Barbarian Stronghold", "Volcanic Caves", "Scorpion Nest", "Cemetery",
    };

    std::string Name;
    uint32_t LocationCount = 0;
    std::vector<std::string> MapNames;
    std::vector<RegionMapTable> MapTable;
    // Maps a MapId to its index in MapTable. When an id occurs twice in the archive, the first row
    // keeps the entry; MapNameLookup treats repeated names the same way.
    std::unordered_map<int32_t, int32_t> MapIdLookup;
    std::unordered_map<std::string, int32_t> MapNameLookup;
};

} // namespace km
