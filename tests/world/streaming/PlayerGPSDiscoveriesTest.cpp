/*
 * Checks the discovery record that the position tracker keeps: which locations and buildings the
 * player knows, under which names, and what survives saving and restoring. The fixture places a
 * tracker in Harrowgate, runs one frame so that the town becomes current, and then hands the
 * tracker a small in-memory building directory through the streaming world hooks. From there the
 * tests call the tracker directly and read the result back, either per building or as the whole
 * dictionary. Names come from a rule that spells out its inputs, so a comparison shows which seed,
 * type, faction and place were used. Reading the save data also prunes the record, so where a test
 * reads it matters.
 */
#include "TrackerTestWorld.h"

#include "classic_data/saves/ClassicSaveServices.h"
#include "world/streaming/IBuildingDirectory.h"
#include "time/BuildingKey.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <set>
#include <string>

namespace km {
namespace {

using Types = KMLocation::BuildingTypes;
using fixtures::ErrorOf;

// The building directory of a town, as the streaming world will hand it out.
class FakeDirectory : public IBuildingDirectory
{
public:
    int32_t MapID() const override { return location.MapTableData.MapId; }
    const KMLocation& LocationData() const override { return location; }
    // On a miss the output is overwritten with a default Building before false is returned, so a
    // caller cannot go on working with what an earlier lookup left there.
    bool GetBuildingSummary(int32_t key, Building& building) const override
    {
        const auto it = buildings.find(key);
        building = it == buildings.end() ? Building() : it->second;
        return it != buildings.end();
    }

    KMLocation location;
    std::map<int32_t, Building> buildings;
};

// The three arguments are layout X, layout Y and record index, as the log text for kMissing
// further down spells out: (1, 1, 9) is reported as LayoutX=1, LayoutY=1, RecordIndex=9.
const int32_t kTavern = BuildingKey::MakeBuildingKey(0, 0, 0);
const int32_t kHouse = BuildingKey::MakeBuildingKey(1, 0, 2);
const int32_t kThieves = BuildingKey::MakeBuildingKey(0, 1, 0);
const int32_t kBrotherhood = BuildingKey::MakeBuildingKey(1, 1, 0);
// Deliberately has no entry in the directory's map, so every lookup of it fails.
const int32_t kMissing = BuildingKey::MakeBuildingKey(1, 1, 9);

// The tracker standing in Harrowgate (discovered on entering), with the
// town's directory, a building-name rule and the localized "residence".
class PlayerGPSDiscoveriesTest : public fixtures::TrackerTestWorld
{
protected:
    PlayerGPSDiscoveriesTest()
    {
        // The order matters: the tracker has to be placed and given a frame before CurrentLocation
        // holds Harrowgate, and the directory takes its copy of the location right after that.
        gps = CreateTracker();
        MoveTo(*gps, WorldOf(kHarrowgateX, kHarrowgateY));
        Frame();
        directory.location = gps->CurrentLocation();
        // Each record lists name seed, type, faction and quality. The tavern and the house have
        // faction 0, while 42 and 108 mark the two buildings that the undiscover test expects to
        // stay.
        directory.buildings = {
            {kTavern, {11, Types::Tavern, 0, 12}},
            {kHouse, {12, Types::House2, 0, 8}},
            {kThieves, {13, Types::GuildHall, 42, 5}},
            {kBrotherhood, {14, Types::House1, 108, 5}},
        };
        // Hands out the fixture's own directory on each call. A test that wants a town without one
        // replaces the hook instead of emptying the map.
        StreamingWorldServices::GetCurrentBuildingDirectory = [this]() -> IBuildingDirectory* { return &directory; };
        // Puts every input into the name: the tavern with seed 11, type 15 and faction 0 becomes
        // "11:15:0 Harrowgate, " plus the region. The suffix is read at call time, so changing it
        // later changes the names generated from then on.
        StreamingWorldServices::GetBuildingName = [this](uint16_t seed, Types type, int32_t faction,
                                                         const std::string& location, const std::string& region) {
            return fmt::format("{0}:{1}:{2} {3}{4}, {5}", seed, static_cast<int32_t>(type), faction, location,
                               nameSuffix, region);
        };
        // Only the residence key gets real text. Any other key comes back in brackets, which would
        // show up in a compared name if the wrong key were asked for.
        ContentServices::GetLocalizedText = [](std::string_view key) {
            return key == "residence" ? std::string("Residence") : "[" + std::string(key) + "]";
        };
    }

    // Discoveries are keyed by x + y * 1000, so pixel (180, 150) has the key 150180.
    static int32_t HarrowgatePixelID() { return kHarrowgateX + kHarrowgateY * 1000; }
    std::string RegionName() const { return MapsFile::RegionNames()[17]; }
    // Follows the current nameSuffix. Once a test has changed the suffix this gives the new name,
    // and the old one has to be written out.
    std::string TavernName() const { return "11:15:0 Harrowgate" + nameSuffix + ", " + RegionName(); }

    // Uses EXPECT because the fatal ASSERT macros cannot stand in a function that returns a value.
    // A missing building is reported with its key and the test goes on with whatever the tracker
    // put in the output.
    DiscoveredBuilding Building(int32_t key) const
    {
        DiscoveredBuilding building;
        EXPECT_TRUE(gps->GetDiscoveredBuilding(key, building)) << key;
        return building;
    }

    PlayerGPS* gps = nullptr;
    FakeDirectory directory;
    std::string nameSuffix;
};

TEST_F(PlayerGPSDiscoveriesTest, EnteringATownDiscoversItOnce)
{
    const DiscoveryDictionary& data = gps->GetDiscoverySaveData();
    ASSERT_EQ(data.size(), 1u);
    const DiscoveredLocation& town = data.at(HarrowgatePixelID());
    EXPECT_EQ(town.mapPixelID, HarrowgatePixelID());
    EXPECT_EQ(town.mapID, gps->CurrentMapID());
    EXPECT_EQ(town.regionName, RegionName());
    EXPECT_EQ(town.locationName, "Harrowgate");
    // Entering the town records the location alone. The building dictionary is optional and has no
    // value yet, so code reading it must check first.
    EXPECT_FALSE(town.discoveredBuildings.has_value());

    // Steps one pixel east and back, so that the town is entered a second time. The entry is found
    // again under its pixel key and the count stays at one.
    MoveTo(*gps, WorldOf(kHarrowgateX + 1, kHarrowgateY));
    Frame();
    MoveTo(*gps, WorldOf(kHarrowgateX, kHarrowgateY));
    Frame();
    EXPECT_EQ(gps->GetDiscoverySaveData().size(), 1u);
    EXPECT_TRUE(gps->HasDiscoveredLocation(HarrowgatePixelID()));
}

TEST_F(PlayerGPSDiscoveriesTest, DiscoveringByNameAndFromAClassicSave)
{
    // Millbrook lies in region 18 while the player stands in region 17: discovering by name does
    // not depend on where the player is.
    const std::string glenhallow = MapsFile::RegionNames()[18];
    gps->DiscoverLocation(glenhallow, "Millbrook");
    EXPECT_TRUE(gps->HasDiscoveredLocation(kMillbrookX + kMillbrookY * 1000));
    gps->DiscoverLocation(glenhallow, "Millbrook");
    EXPECT_EQ(gps->GetDiscoverySaveData().size(), 2u);

    {
        fixtures::LogCapture quiet;
        // Called directly, an unknown name is an error. The same text appears below as a mere
        // warning when the name comes from a classic save.
        EXPECT_EQ(ErrorOf([&] { gps->DiscoverLocation(glenhallow, "Atlantis"); }),
                  "Error finding location " + glenhallow + " : Atlantis");
    }

    // A classic save clears the discoveries, then names its own; one the
    // world map lacks is said and skipped, the others come in.
    ASSERT_TRUE(ClassicSaveServices::ClearDiscoveryData && ClassicSaveServices::DiscoverLocation);
    ClassicSaveServices::ClearDiscoveryData();
    fixtures::LogCapture log;
    // The unknown name goes first on purpose: the second call shows that a failed one does not
    // stop those after it.
    ClassicSaveServices::DiscoverLocation(RegionName(), "Nowhere");
    ClassicSaveServices::DiscoverLocation(RegionName(), "Blackfen Barrow");
    EXPECT_TRUE(log.Contains(LogType::Warning, "Error finding location " + RegionName() + " : Nowhere"));
    const DiscoveryDictionary& data = gps->GetDiscoverySaveData();
    // One entry means that Harrowgate and Millbrook, both known before the clearing, are gone.
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data.begin()->second.locationName, "Blackfen Barrow");
    EXPECT_EQ(data.begin()->first, 210 + 170 * 1000);
}

TEST_F(PlayerGPSDiscoveriesTest, RandomLocationsOfTheRegionUntilNoneIsLeft)
{
    // Harrowgate is flagged discovered in the map table already.
    std::set<std::string> found;
    // The region has three locations and Harrowgate is known, so two draws must give the other two
    // in either order. A repeated draw would leave only one name in the set.
    for (int i = 0; i < 2; ++i)
        found.insert(gps->DiscoverRandomLocation().Name);
    EXPECT_EQ(found, (std::set<std::string>{"Shrine of the Lantern", "Blackfen Barrow"}));
    // With nothing left to find, the answer is a location that is not loaded, not an error, so
    // callers have to look at Loaded.
    EXPECT_FALSE(gps->DiscoverRandomLocation().Loaded);
    EXPECT_EQ(gps->GetDiscoverySaveData().size(), 3u);
}

TEST_F(PlayerGPSDiscoveriesTest, RandomLocationWhereTheRegionNameIsNotTheRegions)
{
    // Over the sea the tracker's region name is "ocean", over politic 233 it
    // is empty: the location read is stored as it is all the same.
    const std::pair<KMPosition, std::string> cases[] = {{{120, 150}, "Saltmarsh Light"},
                                                        {{500, 300}, "Cinder Light"}};
    for (const auto& [pixel, name] : cases)
    {
        MoveTo(*gps, WorldOf(pixel.X, pixel.Y));
        Frame();
        const KMLocation location = gps->DiscoverRandomLocation();
        EXPECT_EQ(location.Name, name);
        // The key is worked out from the drawn location's own longitude and latitude, because the
        // player's pixel is not where the discovered place lies.
        EXPECT_TRUE(gps->HasDiscoveredLocation(MapsFile::GetMapPixelIDFromLongitudeLatitude(
            location.MapTableData.Longitude, location.MapTableData.Latitude)))
            << name;
    }
}

TEST_F(PlayerGPSDiscoveriesTest, ShopsGetTheirNameAndHousesTheResidenceText)
{
    gps->DiscoverBuilding(kTavern);
    gps->DiscoverBuilding(kHouse);
    const DiscoveredBuilding tavern = Building(kTavern);
    EXPECT_EQ(tavern.buildingKey, kTavern);
    EXPECT_EQ(tavern.displayName, TavernName());
    EXPECT_EQ(tavern.buildingType, Types::Tavern);
    EXPECT_EQ(tavern.quality, 12);
    EXPECT_FALSE(tavern.isOverrideName);
    EXPECT_EQ(tavern.oldDisplayName, "");
    EXPECT_FALSE(tavern.customUserDisplayName.has_value());
    EXPECT_EQ(Building(kHouse).displayName, "Residence");
    EXPECT_TRUE(gps->HasDiscoveredBuilding(kHouse));

    // An unnamed residence is not saved.
    gps->GetDiscoverySaveData();
    // The pruning reaches the live record, not just the data handed out: after the call above the
    // tracker itself no longer knows the house.
    EXPECT_FALSE(gps->HasDiscoveredBuilding(kHouse));
    EXPECT_TRUE(gps->HasDiscoveredBuilding(kTavern));
}

TEST_F(PlayerGPSDiscoveriesTest, AQuestNameTheNPCsToldNamesTheBuilding)
{
    bool learned = false;
    // Fills in the quest name for any key but returns true for the house alone. It reads learned
    // by reference, so the test can switch the player's knowledge on without setting the hook
    // again.
    StreamingWorldServices::IsBuildingQuestResource = [&](int32_t mapID, int32_t key,
                                                          StreamingWorldServices::QuestBuilding& quest) {
        EXPECT_EQ(mapID, gps->CurrentMapID());
        quest.overrideBuildingName = "The Widow's House";
        quest.pcLearnedAboutExistence = learned;
        return key == kHouse;
    };
    gps->DiscoverBuilding(kHouse);
    EXPECT_EQ(Building(kHouse).displayName, "Residence");
    // The house has to be forgotten first. Discovering a known building again without a name
    // changes nothing, so the quest name would otherwise not be picked up.
    gps->UndiscoverBuilding(kHouse);
    learned = true;
    gps->DiscoverBuilding(kHouse);
    const DiscoveredBuilding house = Building(kHouse);
    EXPECT_EQ(house.displayName, "The Widow's House");
    EXPECT_EQ(house.oldDisplayName, "Residence");
    EXPECT_TRUE(house.isOverrideName);
    // Named, it is kept in the saved data.
    EXPECT_TRUE(gps->GetDiscoverySaveData().at(HarrowgatePixelID()).discoveredBuildings->contains(kHouse));
}

TEST_F(PlayerGPSDiscoveriesTest, OverrideNamesReplaceAndRestoreTheGeneratedName)
{
    gps->DiscoverBuilding(kTavern);
    gps->SetDiscoveredBuildingCustomName(kTavern, "My pub");
    gps->SetLastLockpickAttempt(kTavern, 37);

    // Giving a name for a building already known renames the existing entry. The generated name
    // moves to oldDisplayName, and the custom name and the lockpick value set above stay.
    gps->DiscoverBuilding(kTavern, "X");
    DiscoveredBuilding tavern = Building(kTavern);
    EXPECT_EQ(tavern.displayName, "X");
    EXPECT_EQ(tavern.oldDisplayName, TavernName());
    EXPECT_TRUE(tavern.isOverrideName);
    // The rename keeps what the player set.
    EXPECT_EQ(tavern.customUserDisplayName, "My pub");
    EXPECT_EQ(gps->GetLastLockpickAttempt(kTavern), 37);

    // Passing the generated name itself is how an override is taken back: the text matches again
    // and the override flag is cleared.
    gps->DiscoverBuilding(kTavern, TavernName());
    tavern = Building(kTavern);
    EXPECT_EQ(tavern.displayName, TavernName());
    EXPECT_FALSE(tavern.isOverrideName);

    // Discovering it again without a name changes nothing.
    gps->SetLastLockpickAttempt(kTavern, 40);
    gps->DiscoverBuilding(kTavern);
    EXPECT_EQ(gps->GetLastLockpickAttempt(kTavern), 40);
}

TEST_F(PlayerGPSDiscoveriesTest, UndiscoverKeepsGuildBuildingsAndAsksForResidencesOrNames)
{
    struct Case
    {
        int32_t key;
        bool onlyIfResidence;
        std::string matchName;
        bool removed;
    };
    // The two faction buildings stay even when no condition is set, and kBrotherhood is of type
    // House1, so being a GuildHall is not what protects it. The tavern stays when only residences
    // may go or when the name differs, and goes when neither condition is set.
    const Case cases[] = {
        {kThieves, false, "", false},     {kBrotherhood, false, "", false}, {kTavern, true, "", false},
        {kTavern, false, "Other name", false}, {kHouse, true, "", true},    {kTavern, false, "", true},
    };
    for (const Case& c : cases)
    {
        gps->DiscoverBuilding(c.key);
        gps->UndiscoverBuilding(c.key, c.onlyIfResidence, c.matchName);
        EXPECT_EQ(gps->HasDiscoveredBuilding(c.key), !c.removed) << c.key << " " << c.matchName;
        // Clears the tavern for the next case, which would otherwise start with an entry left by
        // this one. For the two guild buildings it has no effect.
        gps->UndiscoverBuilding(c.key); // as far as it may go
    }
    gps->DiscoverBuilding(kTavern);
    gps->UndiscoverBuilding(kTavern, false, TavernName());
    EXPECT_FALSE(gps->HasDiscoveredBuilding(kTavern));
}

TEST_F(PlayerGPSDiscoveriesTest, UndiscoveredBuildingsHaveNoLockpickAttemptOrCustomName)
{
    EXPECT_EQ(gps->GetLastLockpickAttempt(kTavern), 0);
    // Setting a value on an undiscovered building is ignored and creates no entry, as the check
    // after the two setters shows.
    gps->SetLastLockpickAttempt(kTavern, 50);
    gps->SetDiscoveredBuildingCustomName(kTavern, "Mine");
    EXPECT_FALSE(gps->HasDiscoveredBuilding(kTavern));
    DiscoveredBuilding building;
    // Filled beforehand to show that a failed lookup resets the output to a default record.
    building.displayName = "stale";
    EXPECT_FALSE(gps->GetDiscoveredBuilding(kTavern, building));
    EXPECT_EQ(building, DiscoveredBuilding());

    // GetAnyBuilding falls back to the directory's record without storing it.
    ASSERT_TRUE(gps->GetAnyBuilding(kTavern, building));
    EXPECT_EQ(building.displayName, TavernName());
    EXPECT_FALSE(gps->HasDiscoveredBuilding(kTavern));
    EXPECT_FALSE(gps->GetAnyBuilding(kMissing, building));
}

TEST_F(PlayerGPSDiscoveriesTest, AKeyTheTownLacksIsSaidAndChangesNothing)
{
    // A copy, not a reference as in other tests: a reference to the tracker's own dictionary would
    // change along with it and the comparison below could not fail.
    const DiscoveryDictionary before = gps->GetDiscoverySaveData();
    fixtures::LogCapture log;
    gps->DiscoverBuilding(kMissing);
    EXPECT_EQ(gps->GetDiscoverySaveData(), before);
    EXPECT_TRUE(log.Contains(fmt::format("Unable to find expected building key {0} in {1}.Harrowgate", kMissing,
                                         RegionName())));
    EXPECT_TRUE(log.Contains("LayoutX=1, LayoutY=1, RecordIndex=9"));
}

TEST_F(PlayerGPSDiscoveriesTest, WithoutABuildingDirectoryOnlyTheLocationIsDiscovered)
{
    StreamingWorldServices::GetCurrentBuildingDirectory = nullptr;
    gps->ClearDiscoveryData();
    gps->DiscoverBuilding(kTavern);
    // The clearing removed Harrowgate and no frame has run since, so it was DiscoverBuilding that
    // put the location back before it found no directory.
    EXPECT_TRUE(gps->HasDiscoveredLocation(HarrowgatePixelID()));
    EXPECT_FALSE(gps->HasDiscoveredBuilding(kTavern));
    DiscoveredBuilding building;
    EXPECT_FALSE(gps->GetAnyBuilding(kTavern, building));
}

TEST_F(PlayerGPSDiscoveriesTest, RefreshRenamesGeneratedNamesOnly)
{
    gps->DiscoverBuilding(kTavern);
    // Three kinds of name are set up: a generated one, an override and the residence text. Only
    // the first may change in the refresh.
    gps->DiscoverBuilding(kThieves, "The Back Door");
    gps->DiscoverBuilding(kHouse);
    gps->SetDiscoveredBuildingCustomName(kTavern, "My pub");

    nameSuffix = " (new)";
    fixtures::LogCapture log;
    gps->RefreshBuildingNamesInCurrentLocation();
    // The old name is written out because TavernName() already includes the new suffix here.
    EXPECT_TRUE(log.Contains(fmt::format("Renaming '{0}' to '{1}'", "11:15:0 Harrowgate, " + RegionName(),
                                         TavernName())));
    EXPECT_EQ(Building(kTavern).displayName, TavernName());
    EXPECT_EQ(Building(kTavern).customUserDisplayName, "My pub");
    EXPECT_EQ(Building(kThieves).displayName, "The Back Door");
    EXPECT_EQ(Building(kHouse).displayName, "Residence");
}

TEST_F(PlayerGPSDiscoveriesTest, RestoringDropsEntriesWithoutAPixelAndUnnamedResidences)
{
    DiscoveredBuilding house;
    house.buildingKey = kHouse;
    // Equal to the localized residence text, which is what makes this entry count as unnamed. The
    // copy below differs in key and name and is kept.
    house.displayName = "Residence";
    DiscoveredBuilding named = house;
    named.buildingKey = kTavern;
    named.displayName = "The Widow's House";
    DiscoveryDictionary data;
    // Its pixel ID is 0, both as key and in the record, so it is dropped although it has a map ID
    // and names.
    data[0] = DiscoveredLocation{1, 0, "Korvanmere", "Ghost", std::nullopt};
    data[HarrowgatePixelID()] = DiscoveredLocation{
        gps->CurrentMapID(), HarrowgatePixelID(), RegionName(), "Harrowgate",
        DiscoveredLocation::BuildingDictionary{{kHouse, house}, {kTavern, named}}};

    gps->RestoreDiscoveryData(data);
    const DiscoveryDictionary& restored = gps->GetDiscoverySaveData();
    ASSERT_EQ(restored.size(), 1u);
    EXPECT_FALSE(gps->HasDiscoveredBuilding(kHouse));
    EXPECT_EQ(Building(kTavern).displayName, "The Widow's House");

    gps->ClearDiscoveryData();
    EXPECT_TRUE(gps->GetDiscoverySaveData().empty());
}

} // namespace
} // namespace km
