/*
 * Checks the directory of a town's buildings: lookup by key, type and faction, the list of houses
 * for sale, and its link to the streamed world. Each test describes blocks and towns in memory,
 * calls Start, and then lets a BuildingDirectory read the town's location. Results are mostly
 * compared as building keys, made from a block's x and y in the town and the building's index in
 * that block. Several tests also set static service hooks, so the order of setting a hook and
 * calling the directory matters.
 */
#include "../../scene/towns/TownFixture.h"

#include "engine/Random.h"
#include "scene/StreamedWorld.h"
#include "world/buildings/BuildingDirectory.h"
#include "world/streaming/StreamingWorldServices.h"
#include "time/BuildingKey.h"
#include "time/WorldTime.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace km {
namespace {

using BuildingTypes = KMLocation::BuildingTypes;

// Builds small towns from lists of building types. A test adds its blocks first, then the towns
// that use them, calls Start, and only then asks for a Directory.
class BuildingDirectoryTest : public fixtures::TownFixture
{
protected:
    // The services are static, so they are reset before and after each test. The reset afterwards
    // also drops the player location source, which may capture a directory of the finished test.
    BuildingDirectoryTest() { StreamingWorldServices::Reset(); StreamedWorld::Reset(); }
    ~BuildingDirectoryTest() override { StreamingWorldServices::Reset(); StreamedWorld::Reset(); }

    // A block of the types, one house model each.
    void AddBlock(const std::string& name, const std::vector<BuildingTypes>& types)
    {
        std::vector<KMBlock::RmbSubRecord> records;
        std::vector<KMLocation::BuildingData> data;
        for (size_t i = 0; i < types.size(); ++i)
        {
            // Records and data are filled in step, so the type at position i becomes building i of
            // the block and is found under MakeBuildingKey(x, y, i). The models stand 100 units
            // apart.
            records.push_back(BuildingRecord(House, 100 * static_cast<int32_t>(i), 100));
            data.push_back(Data(types[i], static_cast<uint16_t>(i)));
        }
        blocks[name] = Block(name, records, data);
    }

    // Loads the named town into a directory on a new scene object. SetLocation throws if one of
    // the town's blocks can't be found, so the blocks have to be added beforehand.
    BuildingDirectory* Directory(const std::string& town)
    {
        SceneObject* object = SceneObject::Create(town);
        auto* directory = object->AddComponent<BuildingDirectory>();
        directory->SetLocation(Location(town));
        return directory;
    }

    // Keeps the order of the summaries, so comparing two key lists also compares their order.
    static std::vector<int32_t> Keys(const std::vector<BuildingSummary>& summaries)
    {
        std::vector<int32_t> keys;
        for (const BuildingSummary& s : summaries)
            keys.push_back(s.buildingKey);
        return keys;
    }
};

TEST_F(BuildingDirectoryTest, TheTownsBuildingsAreFoundByKeyTypeAndFaction)
{
    AddBlock("TVRNAA01.RMB", {BuildingTypes::Tavern, BuildingTypes::House1});
    AddBlock("GENRAA02.RMB", {BuildingTypes::GeneralStore});
    // The town is 2 x 1 blocks, with three buildings but only two entries in its list. The entries
    // go to the tavern and the store, the second one passing over the house that stands between
    // them.
    AddTown("Harrowgate", 180, 150, 2, 1, {0, 1}, {1, 2}, {{501, 7, 0, 1700, 15, 12}, {502, 9, 0, 1700, 9, 10}});
    Start();
    BuildingDirectory* directory = Directory("Harrowgate");
    const KMLocation location = Location("Harrowgate");
    EXPECT_EQ(directory->BuildingCount(), 3);
    EXPECT_EQ(directory->MapID(), location.MapTableData.MapId);
    EXPECT_EQ(directory->LocationID(), location.Exterior.ExteriorData.LocationId);
    EXPECT_EQ(directory->LocationData().Name, "Harrowgate");

    BuildingSummary summary;
    // Block (1, 0), building 0 is the general store, which takes name seed 502 and faction 9 from
    // the second entry.
    ASSERT_TRUE(directory->GetBuildingSummary(BuildingKey::MakeBuildingKey(1, 0, 0), summary));
    EXPECT_EQ(summary.BuildingType, BuildingTypes::GeneralStore);
    EXPECT_EQ(summary.NameSeed, 502);
    EXPECT_EQ(summary.FactionId, 9);
    // The store's block has only building 0, so index 1 is a miss. The summary still holds the
    // store from the call before, and a miss must clear it, not just return false.
    EXPECT_FALSE(directory->GetBuildingSummary(BuildingKey::MakeBuildingKey(1, 0, 1), summary));
    EXPECT_EQ(summary.buildingKey, 0);

    EXPECT_EQ(Keys(directory->GetBuildingsOfType(BuildingTypes::Tavern)),
              (std::vector<int32_t>{BuildingKey::MakeBuildingKey(0, 0, 0)}));
    EXPECT_EQ(Keys(directory->GetBuildingsOfFaction(7)), (std::vector<int32_t>{BuildingKey::MakeBuildingKey(0, 0, 0)}));
    // The house has no entry in the town's list: faction 0.
    EXPECT_EQ(Keys(directory->GetBuildingsOfFaction(0)), (std::vector<int32_t>{BuildingKey::MakeBuildingKey(0, 0, 1)}));

    IBuildingDirectory::Building building;
    // The cast calls the lookup through the interface, which fills its own Building type with the
    // same values taken from the town's list.
    ASSERT_TRUE(static_cast<IBuildingDirectory*>(directory)->GetBuildingSummary(BuildingKey::MakeBuildingKey(0, 0, 0),
                                                                               building));
    EXPECT_EQ(building.NameSeed, 501);
    EXPECT_EQ(building.BuildingType, BuildingTypes::Tavern);
    EXPECT_EQ(building.Quality, 12);
}

TEST_F(BuildingDirectoryTest, AFailedSetLeavesTheOldTableWhole)
{
    AddBlock("TVRNAA01.RMB", {BuildingTypes::Tavern, BuildingTypes::House1});
    AddTown("Harrowgate", 180, 150, 1, 1, {0}, {1});
    AddTown("Emptyvale", 190, 150, 1, 1, {1}, {2}); // GENRAA02.RMB is not in the archive
    Start();
    BuildingDirectory* directory = Directory("Harrowgate");
    const int32_t mapId = directory->MapID();
    fixtures::LogCapture quiet;
    // SetLocation has to read every block before it replaces anything. After the throw, the count
    // of 2, the map id and the lookup of the house must all still be Harrowgate's.
    EXPECT_THROW(directory->SetLocation(Location("Emptyvale")), std::runtime_error);
    EXPECT_EQ(directory->BuildingCount(), 2);
    EXPECT_EQ(directory->MapID(), mapId);
    BuildingSummary summary;
    EXPECT_TRUE(directory->GetBuildingSummary(BuildingKey::MakeBuildingKey(0, 0, 1), summary));
}

TEST_F(BuildingDirectoryTest, ASmallTownOffersOnlyItsHousesForSale)
{
    AddBlock("TVRNAA01.RMB", {BuildingTypes::House1, BuildingTypes::HouseForSale, BuildingTypes::House2,
                              BuildingTypes::House3, BuildingTypes::House4, BuildingTypes::HouseForSale,
                              BuildingTypes::House1, BuildingTypes::House2, BuildingTypes::House3});
    AddTown("Harrowgate", 180, 150, 1, 1, {0}, {1});
    Start();
    // Nine buildings give a limit of 9 / 10 = 0 in whole numbers, so no ordinary house is added.
    // The two marked for sale, at indices 1 and 5, are listed whatever the limit.
    EXPECT_EQ(Keys(Directory("Harrowgate")->GetHousesForSale()),
              (std::vector<int32_t>{BuildingKey::MakeBuildingKey(0, 0, 1), BuildingKey::MakeBuildingKey(0, 0, 5)}));
}

TEST_F(BuildingDirectoryTest, ALargeTownOffersAtMostTwentyTheSameAllMonth)
{
    // Ten blocks of 25 houses (of the four kinds, and two House5 that never
    // sell); the first house of all is for sale.
    std::vector<BuildingTypes> houses;
    // Values 17 to 20 are the four kinds that can sell, taken in turn for i from 0 to 22; the last
    // two houses of each block are House5.
    for (int32_t i = 0; i < 25; ++i)
        houses.push_back(i == 24 || i == 23 ? BuildingTypes::House5 : static_cast<BuildingTypes>(17 + i % 4));
    std::vector<BuildingTypes> first = houses;
    first[0] = BuildingTypes::HouseForSale;
    AddBlock("TVRNAA01.RMB", first);
    AddBlock("GENRAA02.RMB", houses);
    // The 5 x 2 grid uses the first block once and the second nine times, so there is a single
    // house marked for sale among 10 x 25 = 250 buildings.
    AddTown("Bigtown", 180, 150, 5, 2, {0, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 2, 2, 2, 2, 2, 2, 2, 2, 2});
    Start();
    BuildingDirectory* directory = Directory("Bigtown");
    ASSERT_EQ(directory->BuildingCount(), 250);

    // The generator is put in a known state, and its state is compared after the call: the
    // directory draws houses at random but must not disturb the sequence other code relies on.
    Random::InitState(1234);
    const RandomState before = Random::State();
    const std::vector<BuildingSummary> offer = directory->GetHousesForSale();
    // The generator goes on as if nothing had been drawn.
    EXPECT_EQ(Random::State(), before);
    // max = min(250 / 10, 20), less the one for sale.
    ASSERT_EQ(offer.size(), 20u);
    // The house marked for sale comes first, and the drawn ones follow it.
    EXPECT_EQ(offer[0].BuildingType, BuildingTypes::HouseForSale);
    // The 19 drawn houses must have 19 different keys, so a house drawn twice would show up here
    // as a smaller set.
    std::set<int32_t> distinct;
    for (size_t i = 1; i < offer.size(); ++i)
    {
        EXPECT_TRUE(RMBLayout::IsResidence(offer[i].BuildingType));
        distinct.insert(offer[i].buildingKey);
    }
    EXPECT_EQ(distinct.size(), 19u);
    // A second call in the same month gives the same houses in the same order.
    EXPECT_EQ(Keys(directory->GetHousesForSale()), Keys(offer));

    // Now() gives access to the clock itself, so this moves the game's month on. The draw depends
    // on the month, and the list has to change with it.
    KorvanmereCore::Instance()->WorldTime().Now().Month += 1;
    EXPECT_NE(Keys(directory->GetHousesForSale()), Keys(offer));
}

TEST_F(BuildingDirectoryTest, AHouseOfAnActiveQuestIsNeverOffered)
{
    // Ten houses give a limit of 10 / 10 = 1, so exactly one house is offered.
    AddBlock("TVRNAA01.RMB", std::vector<BuildingTypes>(10, BuildingTypes::House1));
    AddTown("Harrowgate", 180, 150, 1, 1, {0}, {1});
    Start();
    const int32_t free = BuildingKey::MakeBuildingKey(0, 0, 7);
    // Every building except number 7 is reported as part of a quest, so the only place must go to
    // that one. Quest houses therefore can't use up a place: drawing one and dropping it
    // afterwards would leave the list short. The hook also checks that it is asked about
    // residences only.
    SceneBuildingServices::IsActiveQuestBuilding = [free](const BuildingSummary& building, bool residencesOnly) {
        EXPECT_TRUE(residencesOnly);
        return building.buildingKey != free;
    };
    EXPECT_EQ(Keys(Directory("Harrowgate")->GetHousesForSale()), (std::vector<int32_t>{free}));
}

TEST_F(BuildingDirectoryTest, TheWorldFindsThePlayersTownAndNamesItsBuildings)
{
    AddBlock("TVRNAA01.RMB", {BuildingTypes::Tavern});
    AddTown("Harrowgate", 180, 150, 1, 1, {0}, {1}, {{501, 7, 0, 1700, 15, 12}});
    Start();
    BuildingDirectory::RegisterWithWorld();
    // Registration alone finds nothing: without a location object for the player, the lookup gives
    // null.
    EXPECT_EQ(StreamingWorldServices::CurrentBuildingDirectory(), nullptr);

    BuildingDirectory* directory = Directory("Harrowgate");
    // The source is asked when the directory is looked up, so setting it after RegisterWithWorld
    // is enough. The directory is found through the scene object it sits on.
    StreamedWorld::PlayerLocationObjectSource = [directory] { return &directory->sceneObject(); };
    EXPECT_EQ(StreamingWorldServices::CurrentBuildingDirectory(), directory);

    ASSERT_TRUE(StreamingWorldServices::GetBuildingName);
    // Until a name generator is set, the registered function answers with an empty name instead of
    // failing.
    EXPECT_EQ(StreamingWorldServices::GetBuildingName(501, BuildingTypes::Tavern, 7, "Harrowgate", "Korvanmere"), "");
    // The generator is set after registration and is still used, so it is looked up at each call.
    // This one builds the name from its arguments, which shows that seed 501, faction 7 and the
    // town's name arrive in the right places.
    SceneBuildingServices::GenerateBuildingName = [](int32_t seed, BuildingTypes, int32_t faction,
                                                     const std::string& location, const std::string&) {
        return location + " " + std::to_string(seed) + "/" + std::to_string(faction);
    };
    EXPECT_EQ(StreamingWorldServices::GetBuildingName(501, BuildingTypes::Tavern, 7, "Harrowgate", "Korvanmere"),
              "Harrowgate 501/7");
}

} // namespace
} // namespace km
