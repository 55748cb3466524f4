/*
 * Checks how a random encounter is picked, following the steps of the choice: a place gives a
 * table index, the player's level and a roll give a window of table entries, and an enemy is drawn
 * from that window. The first three tests check the window, the index and the table contents
 * separately, with fixed inputs. The last two draw enemies through the whole path and look at what
 * comes out, including places that must give none. Draws come from one shared random generator,
 * which the fixture seeds for each test.
 */
#include "creatures/encounters/RandomEncounters.h"

#include "engine/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace km {
namespace {

using BuildingTypes = KMLocation::BuildingTypes;
using DungeonTypes = KMRegion::DungeonTypes;
using Place = RandomEncounters::Place;
using Window = RandomEncounters::LevelWindow;

class RandomEncountersTest : public ::testing::Test
{
protected:
    // Seeded anew for each test and reset afterwards, so the draws of one test do not depend on
    // which tests ran before it.
    RandomEncountersTest() { Random::InitState(60); }
    ~RandomEncountersTest() override { Random::Reset(); }

    static Place Outdoors(int32_t climate, bool day, bool inTown, int32_t level = 1)
    {
        Place place;
        place.climate = climate;
        place.day = day;
        place.inLocationRect = inTown;
        place.playerLevel = level;
        return place;
    }
    static Place InDungeon(DungeonTypes type)
    {
        Place place;
        place.insideDungeon = true;
        place.dungeonType = type;
        return place;
    }
    static Place InBuilding(BuildingTypes type)
    {
        Place place;
        place.insideBuilding = true;
        place.buildingType = type;
        return place;
    }
};

// In these rows a roll up to 80 gives level - 3 to level + 3, and rolls 81 to 95 give 0 to level +
// 1, so level 10 with roll 85 gives 0 to 11. From 96 on it is 0 to level + 2 for levels 4 and 5,
// but the whole table from level 6. The neighbouring rows at 80 and 81, 95 and 96, and levels 5
// and 6 pin those edges.
TEST_F(RandomEncountersTest, TheLevelWindowFollowsTheRoll)
{
    struct Case
    {
        int32_t level;
        int32_t roll;
        int32_t entries;
        Window window;
    };
    const Case cases[] = {
        {1, 50, 20, {0, 5}},    // lower -2 turns upper into 5
        {10, 97, 20, {0, 19}},  {10, 85, 20, {0, 11}}, {10, 30, 20, {7, 13}},
        {18, 40, 20, {14, 19}}, // 15 to 21 runs past the table
        {4, 80, 20, {1, 7}},    {4, 81, 20, {0, 5}},   {4, 95, 20, {0, 5}},  {4, 96, 20, {0, 6}},
        {5, 100, 20, {0, 7}},   {6, 96, 20, {0, 19}},  {3, 1, 20, {0, 6}},   {17, 100, 20, {0, 19}},
        {10, 30, 10, {4, 9}}, // a short table keeps its last six entries
    };
    for (const Case& c : cases)
        EXPECT_EQ(RandomEncounters::WindowFor(c.level, c.roll, c.entries), c.window)
            << "level " << c.level << ", roll " << c.roll << ", " << c.entries << " entries";

    // A table of fewer than six entries draws its lower bound below its last entry.
    for (int32_t i = 0; i < 50; ++i)
    {
        // Six entries do not fit in four, so upper rests on the last entry, 3, and lower is
        // random. The loop repeats to catch a draw outside 0 to 2.
        const Window window = RandomEncounters::WindowFor(10, 30, 4);
        EXPECT_EQ(window.upper, 3);
        EXPECT_GE(window.lower, 0);
        EXPECT_LE(window.lower, 2);
    }
}

// Water is looked at before the rest, so table 19 wins even in a crypt or in town by day.
// Outdoors, the climates from 224 to 232 use blocks of three tables, in the order town at night,
// outside by day, outside by night: woodlands give 32, 33 and 34. Climates can share a block, as
// the swamp and mountain woods rows do with woodlands.
TEST_F(RandomEncountersTest, ThePlaceChoosesTheTable)
{
    struct Case
    {
        const char* name;
        Place place;
        bool underWater;
        // Empty means the place has no encounters at all, which must stay distinct from 0, the
        // crypt's table.
        std::optional<int32_t> table;
    };
    const Case cases[] = {
        {"crypt", InDungeon(DungeonTypes::Crypt), false, 0},
        {"scorpion nest", InDungeon(DungeonTypes::ScorpionNest), false, 17},
        {"cemetery", InDungeon(DungeonTypes::Cemetery), false, 18},
        {"no dungeon type", InDungeon(DungeonTypes::NoDungeon), false, std::nullopt},
        {"under water in a crypt", InDungeon(DungeonTypes::Crypt), true, 19},
        {"under water outdoors by day in town", Outdoors(231, true, true), true, 19},
        {"guild hall", InBuilding(BuildingTypes::GuildHall), false, 40},
        {"pawn shop", InBuilding(BuildingTypes::PawnShop), false, 39},
        {"weapon smith", InBuilding(BuildingTypes::WeaponSmith), false, 39},
        {"temple", InBuilding(BuildingTypes::Temple), false, 41},
        {"tavern", InBuilding(BuildingTypes::Tavern), false, 39},
        {"palace", InBuilding(BuildingTypes::Palace), false, 42},
        {"house 1", InBuilding(BuildingTypes::House1), false, 42},
        {"house 2", InBuilding(BuildingTypes::House2), false, 43},
        {"house 3", InBuilding(BuildingTypes::House3), false, 44},
        {"bank", InBuilding(BuildingTypes::Bank), false, 39},
        {"house 4", InBuilding(BuildingTypes::House4), false, 39},
        {"woodlands in town by day", Outdoors(231, true, true), false, std::nullopt},
        {"woodlands in town at night", Outdoors(231, false, true), false, 32},
        {"woodlands outside by day", Outdoors(231, true, false), false, 33},
        {"woodlands outside by night", Outdoors(231, false, false), false, 34},
        {"desert in town at night", Outdoors(224, false, true), false, 20},
        {"desert2 outside by day", Outdoors(225, true, false), false, 21},
        {"mountain outside by night", Outdoors(226, false, false), false, 25},
        {"rainforest in town at night", Outdoors(227, false, true), false, 26},
        {"swamp outside by day", Outdoors(228, true, false), false, 33},
        {"subtropical outside by night", Outdoors(229, false, false), false, 31},
        {"mountain woods in town at night", Outdoors(230, false, true), false, 32},
        {"haunted woodlands in town at night", Outdoors(232, false, true), false, 35},
        {"haunted woodlands outside by day", Outdoors(232, true, false), false, 36},
        {"haunted woodlands outside by night", Outdoors(232, false, false), false, 37},
        {"the ocean", Outdoors(223, false, false), false, std::nullopt},
        {"past the last climate", Outdoors(233, false, false), false, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RandomEncounters::TableIndexFor(c.place, c.underWater), c.table) << c.name;
}

TEST_F(RandomEncountersTest, TheTablesHoldMonsterIdsAndTheirDungeonTypes)
{
    for (int32_t index = 0; index < RandomEncounters::TableCount; ++index)
    {
        const RandomEncounterTable* table = RandomEncounters::GetEncounterTable(index);
        ASSERT_NE(table, nullptr) << index;
        // Tables 0 to 17 carry their own index as dungeon type. The later ones hold 0, the same as
        // the crypt table, so this field cannot tell them apart.
        EXPECT_EQ(static_cast<int32_t>(table->DungeonType), index < 18 ? index : 0) << index;
        for (MobileTypes enemy : table->Enemies)
        {
            const auto id = static_cast<int32_t>(enemy);
            // Ids come in two ranges with a gap from 43 to 127, so a mistyped id in the gap is
            // caught here.
            EXPECT_TRUE((id >= 0 && id <= 42) || (id >= 128 && id <= 146)) << "table " << index << ": " << id;
        }
    }
    EXPECT_EQ(RandomEncounters::GetEncounterTable(-1), nullptr);
    // Tables run from 0 to 44, so 45 is the first index past the end.
    EXPECT_EQ(RandomEncounters::GetEncounterTable(45), nullptr);
    // A few rows worked from the classic tables.
    const auto& tables = RandomEncounters::EncounterTables();
    EXPECT_EQ(static_cast<int32_t>(tables[0].Enemies[19]), 32);
    EXPECT_EQ(static_cast<int32_t>(tables[19].Enemies[14]), 42);
    EXPECT_EQ(static_cast<int32_t>(tables[34].Enemies[4]), 133);
    EXPECT_EQ(static_cast<int32_t>(tables[44].Enemies[0]), 0);
    EXPECT_EQ(static_cast<int32_t>(tables[44].Enemies[19]), 136);
}

TEST_F(RandomEncountersTest, ALowLevelPlayerMeetsOnlyTheTablesFirstSixEntries)
{
    // Woodlands outside towns by night (table 34): entries 0 to 5 for level 1.
    const std::set<MobileTypes> firstSix{MobileTypes::GiantBat, MobileTypes::GrizzlyBear, MobileTypes::Spider,
                                         MobileTypes::Zombie,   static_cast<MobileTypes>(133),
                                         static_cast<MobileTypes>(145)};
    // The check goes both ways: no draw may leave the first six entries, and after 600 draws each
    // of the six must have turned up.
    std::set<MobileTypes> met;
    for (int32_t i = 0; i < 600; ++i)
    {
        const MobileTypes enemy = RandomEncounters::ChooseRandomEnemy(Outdoors(231, false, false, 1), false);
        ASSERT_TRUE(firstSix.contains(enemy)) << static_cast<int32_t>(enemy);
        met.insert(enemy);
    }
    EXPECT_EQ(met, firstSix);

    // A level 18 player meets mostly the strongest: 15 to 21 becomes 14 to 19.
    int32_t strong = 0;
    const auto& table = RandomEncounters::EncounterTables()[34].Enemies;
    // Compared by monster, not by position, so a monster that also stands earlier in the table
    // counts as strong wherever it was drawn.
    const std::set<MobileTypes> lastSix(table.begin() + 14, table.end());
    for (int32_t i = 0; i < 600; ++i)
        strong += lastSix.contains(RandomEncounters::ChooseRandomEnemy(Outdoors(231, false, false, 18), false)) ? 1 : 0;
    // Rolls up to 80 give entries 14 to 19, while higher rolls open the window down to 0. With
    // even rolls from 1 to 100 that makes about 480 strong draws before the wide windows add
    // theirs, so 400 leaves room for chance.
    EXPECT_GT(strong, 400);
}

TEST_F(RandomEncountersTest, NoEncounterInTownByDayOrOverTheSeaOrWithoutAPlayer)
{
    for (int32_t i = 0; i < 50; ++i)
    {
        EXPECT_EQ(RandomEncounters::ChooseRandomEnemy(Outdoors(231, true, true), false), MobileTypes::None);
        EXPECT_EQ(RandomEncounters::ChooseRandomEnemy(Outdoors(223, false, false), false), MobileTypes::None);
    }
    // No game: no enter/exit component, no position tracker.
    EXPECT_FALSE(RandomEncounters::CurrentPlace());
    EXPECT_EQ(RandomEncounters::ChooseRandomEnemy(false), MobileTypes::None);
    // Water would pick table 19 for whatever place is given, but with no place at all the answer
    // is still None.
    EXPECT_EQ(RandomEncounters::ChooseRandomEnemy(true), MobileTypes::None);
}

} // namespace
} // namespace km
