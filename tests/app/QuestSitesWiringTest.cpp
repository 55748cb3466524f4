/*
 * Checks how a quest's places and people settle on the demo's region, from picking a site to a
 * person standing in a room. Two tests launch the quest through the launch option, let frames
 * pass, and compare its resolved sites with what the game's quest world reports for the town. One
 * of them then walks through a street door to see the smith appear at his marker. The last test
 * starts no quest by option and reads the quest world directly, pinning the buildings, locations
 * and markers that the other two rely on.
 */
#include "TransitionsFixture.h"

#include "app/GameScene.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/QuestResourceBehaviour.h"
#include "quests/resources/GameQuestWorld.h"
#include "quests/resources/Person.h"
#include "quests/resources/Place.h"
#include "scene/interiors/KorvanmereInterior.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace km {
namespace {

using BuildingTypes = KMLocation::BuildingTypes;

// The demo's quest of sites and people (`--quest KMSITES`) taking hold of
// Harrowgate and the barrows for a new character in Harrowgate.
class QuestSitesWiringTest : public fixtures::TransitionsFixture
{
protected:
    static constexpr int32_t harrowgateMapId = 150180;
    static constexpr int32_t barrowMapId = 170210;

    // The option is reached through a shared reference that outlives the fixture, so it is emptied
    // here to keep the quest out of the next test.
    ~QuestSitesWiringTest() override { LaunchQuestOption().clear(); }

    // Gives null unless exactly one quest of that name is found, so a quest started twice fails
    // the tests just as a missing one does.
    static Quest* Sites()
    {
        const std::vector<uint64_t> uids = QuestMachine::Instance()->FindQuests("KMSITES", true);
        return uids.size() == 1 ? QuestMachine::Instance()->GetQuest(uids[0]) : nullptr;
    }

    static const SiteDetails& SiteOf(Quest& quest, const char* place)
    {
        // Lets the function return a reference even when the place is missing. The failure is
        // recorded by then, and the caller goes on with empty details instead of a null pointer.
        static const SiteDetails none;
        const auto* found = dynamic_cast<Place*>(quest.GetResource(std::string_view(place)));
        EXPECT_NE(found, nullptr) << place;
        return found ? found->Site() : none;
    }

    // The building of Harrowgate with this key, as the game's quest world reads it.
    static std::optional<IQuestWorld::Building> HarrowgateBuilding(int32_t buildingKey)
    {
        // The key counts just within the current location, so the player has to be in Harrowgate
        // when this is called. Outside any location, or with an unknown key, the result is empty;
        // key 0 cannot serve as that answer because it belongs to a real tavern.
        GameQuestWorld world;
        IQuestWorld::Location town;
        int32_t index = 0;
        if (!world.CurrentLocation(town, index))
            return std::nullopt;
        for (const IQuestWorld::Building& building : world.Buildings(town))
            if (building.buildingKey == buildingKey)
                return building;
        return std::nullopt;
    }

    // The street door of a building of the current location.
    bool FindBuildingDoor(int32_t buildingKey, Transform*& owner, StaticDoor& door) const
    {
        // Both the door type and the key must match, since a building's key alone does not say
        // that a door is its street door. The first match wins. The owner is the transform of the
        // component that holds the door, which the transition needs beside the door itself; on
        // failure both outputs stay as they were.
        for (KorvanmereStaticDoors* doors : Location()->sceneObject().AllInDescendants<KorvanmereStaticDoors>())
            for (const StaticDoor& candidate : doors->Doors)
                if (candidate.doorType == DoorTypes::Building && candidate.buildingKey == buildingKey)
                {
                    owner = &doors->transform();
                    door = candidate;
                    return true;
                }
        return false;
    }
};

TEST_F(QuestSitesWiringTest, TheQuestsPlacesAreHarrowgatesTavernTheBarrowAndTheCairn)
{
    // Set before Arrive, so that the option is in place when the game starts its quests.
    LaunchQuestOption() = "KMSITES";
    ASSERT_TRUE(Arrive());
    Frames(30);
    Quest* quest = Sites();
    ASSERT_NE(quest, nullptr) << "the quest parses on the demo";

    // The tavern: one of Harrowgate's four, and a topic of the talk.
    const SiteDetails& tavern = SiteOf(*quest, "tavern");
    EXPECT_EQ(tavern.siteType, SiteTypes::Building);
    EXPECT_EQ(tavern.mapId, harrowgateMapId);
    // Which tavern is picked may differ between runs, so each of the four keys is accepted, and
    // the building is then looked up to prove that the key leads to a tavern.
    EXPECT_THAT(tavern.buildingKey, testing::AnyOf(0, 65537, 257, 65793));
    const std::optional<IQuestWorld::Building> building = HarrowgateBuilding(tavern.buildingKey);
    ASSERT_TRUE(building);
    EXPECT_EQ(building->buildingType, BuildingTypes::Tavern);
    EXPECT_EQ(tavern.questSpawnMarkers.size(), 2u) << "a person's and a foe's";
    EXPECT_EQ(tavern.questItemMarkers.size(), 1u);
    ASSERT_TRUE(StreamingWorldServices::IsBuildingQuestResource);
    StreamingWorldServices::QuestBuilding topic;
    EXPECT_TRUE(StreamingWorldServices::IsBuildingQuestResource(harrowgateMapId, tavern.buildingKey, topic));
    EXPECT_EQ(topic.overrideBuildingName, tavern.buildingName);
    // The same map with a key that no building has: the hook must answer false rather than fall
    // back to some quest site of the town.
    EXPECT_FALSE(StreamingWorldServices::IsBuildingQuestResource(harrowgateMapId, 0xFFFFFF, topic)) << "no building";

    // The fixed barrow comes first; the crypt sought in the region is then the cairn.
    const SiteDetails& barrow = SiteOf(*quest, "barrow");
    EXPECT_EQ(barrow.siteType, SiteTypes::Dungeon);
    EXPECT_EQ(barrow.mapId, barrowMapId);
    EXPECT_EQ(barrow.locationName, "Blackfen Barrow");
    // The counts are asserted, not just expected, because the lines below index into both lists.
    ASSERT_EQ(barrow.questSpawnMarkers.size(), 2u) << "the way in and the third block";
    ASSERT_EQ(barrow.questItemMarkers.size(), 1u) << "the way in's";
    EXPECT_FLOAT_EQ(barrow.questItemMarkers[0].flatPosition.x, 15.0f);
    EXPECT_FLOAT_EQ(barrow.questItemMarkers[0].flatPosition.z, 37.5f);
    EXPECT_FLOAT_EQ(barrow.questSpawnMarkers[0].flatPosition.x, 37.5f);
    EXPECT_FLOAT_EQ(barrow.questSpawnMarkers[0].flatPosition.y, 0.0f);
    EXPECT_FLOAT_EQ(barrow.questSpawnMarkers[0].flatPosition.z, 10.0f);
    // The two spawn markers must differ in id, or a person placed at one could not be told from a
    // foe placed at the other.
    EXPECT_NE(barrow.questSpawnMarkers[0].markerID, barrow.questSpawnMarkers[1].markerID);
    const SiteDetails& crypt = SiteOf(*quest, "crypt");
    EXPECT_EQ(crypt.siteType, SiteTypes::Dungeon);
    // A second dungeon name shows that the search passed over the barrow, which this quest already
    // holds.
    EXPECT_EQ(crypt.locationName, "Wraithmoor Cairn");

    // The remote people and places lie elsewhere in the region.
    EXPECT_EQ(SiteOf(*quest, "inn").locationName, "Shrine of the Lantern");
    // The inn has one possible answer, while the far place may fall on either of two locations, so
    // both names pass.
    EXPECT_THAT(SiteOf(*quest, "far").locationName, testing::AnyOf("Shrine of the Lantern", "Millbrook"));
    EXPECT_TRUE(log.Contains("Generated Home for Person _smith_"));
}

TEST_F(QuestSitesWiringTest, TheSmithWaitsAtHomeWhenThePlayerComesIn)
{
    LaunchQuestOption() = "KMSITES";
    ASSERT_TRUE(Arrive());
    Frames(30);
    Quest* quest = Sites();
    ASSERT_NE(quest, nullptr);
    // The symbol is looked up by its bare name. The script form with underscores, _smith_, is what
    // the log shows, and Name() further down gives "smith" again.
    auto* smith = dynamic_cast<Person*>(quest->GetResource(std::string_view("smith")));
    ASSERT_NE(smith, nullptr);
    Place* home = smith->GetHomePlace();
    ASSERT_NE(home, nullptr);
    const SiteDetails& site = home->Site();
    EXPECT_EQ(site.siteType, SiteTypes::Building);
    EXPECT_EQ(site.mapId, harrowgateMapId);
    // The site holds just a key, so the building's type is read back from the quest world, as for
    // the tavern.
    const std::optional<IQuestWorld::Building> house = HarrowgateBuilding(site.buildingKey);
    ASSERT_TRUE(house);
    EXPECT_THAT(house->buildingType, testing::AnyOf(BuildingTypes::House1, BuildingTypes::House2));
    EXPECT_THAT(site.buildingName, testing::StartsWith("The House of "));
    // One spawn marker means that there is a single spot where the smith can stand, which makes
    // the position check below exact.
    ASSERT_EQ(site.questSpawnMarkers.size(), 1u);
    // Without this check, finding the smith later would not prove that entering the house brought
    // him.
    EXPECT_FALSE(SceneObject::Find("Quest NPC [" + smith->DisplayName() + "]")) << "not before the player comes";

    Transform* owner = nullptr;
    StaticDoor door;
    ASSERT_TRUE(FindBuildingDoor(site.buildingKey, owner, door));
    ASSERT_TRUE(enterExit->TransitionInterior(owner, door, true, false));
    ASSERT_NE(enterExit->Interior(), nullptr);
    // The place must already count the player as present here, before any further tick of the
    // machine.
    EXPECT_TRUE(home->IsPlayerHere());
    // The machine waits for the fade-in, then ticks ten times a second: one
    // tick later the smith stands at the marker.
    for (int32_t i = 0; i < 120 && UIServices::IsFadeInProgress(); ++i)
        Engine::RunFrame(FrameTime);
    // The loop above gives up after 120 frames, so a fade that never ends fails here instead of
    // hanging the test.
    ASSERT_FALSE(UIServices::IsFadeInProgress());
    // Longer than the 0.1 s between two ticks, so at least one tick falls within it.
    Run(0.15f);
    SceneObject* npc = SceneObject::Find("Quest NPC [" + smith->DisplayName() + "]");
    ASSERT_NE(npc, nullptr);
    EXPECT_TRUE(npc->activeInHierarchy());
    const Vector3 at = npc->transform().localPosition();
    // Compared in x and z with a small tolerance; the height is left out of the check.
    const Vector3 marker = site.questSpawnMarkers[0].flatPosition;
    EXPECT_NEAR(at.x, marker.x, 1e-3f);
    EXPECT_NEAR(at.z, marker.z, 1e-3f);
    const auto* component = npc->GetComponent<QuestResourceBehaviour>();
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->QuestUID(), quest->UID());
    EXPECT_EQ(component->TargetSymbol().Name(), "smith");
    // The component must lead back to this very person, not merely carry a matching name.
    EXPECT_EQ(component->TargetResource(), smith);
    // The link runs both ways: the marker chosen for the home lists the symbols of what was placed
    // at it. The site is read anew because the choice came after the checks above.
    EXPECT_THAT(home->Site().selectedMarker.targetResources, testing::Contains("smith"));
}

// The game's quest world over the demo: Harrowgate's buildings with their
// markers, the region's locations and the barrow's dungeon markers.
TEST_F(QuestSitesWiringTest, TheGamesQuestWorldReadsTheDemo)
{
    ASSERT_TRUE(Arrive());
    GameQuestWorld world;
    IQuestWorld::Location town;
    // Starts at an index no location has, so the map entry lookup further down depends on
    // CurrentLocation having filled it in.
    int32_t townIndex = -1;
    ASSERT_TRUE(world.CurrentLocation(town, townIndex));
    EXPECT_EQ(town.locationName, "Harrowgate");
    EXPECT_EQ(town.mapId, harrowgateMapId);
    EXPECT_EQ(world.PlayerContext(), IQuestWorld::PlayerContexts::Exterior);
    EXPECT_TRUE(world.IsPlayerInLocationRect());

    // Four blocks of three buildings, in row order; all but the guild hall
    // have one spawn marker (a tavern two: its person's and its foe's) and
    // one item marker.
    const std::vector<IQuestWorld::Building> buildings = world.Buildings(town);
    // Four blocks times three buildings.
    ASSERT_EQ(buildings.size(), 12u);
    EXPECT_EQ(std::count_if(buildings.begin(), buildings.end(),
                            [](const auto& b) { return b.buildingType == BuildingTypes::Tavern; }),
              4);
    for (const IQuestWorld::Building& building : buildings)
    {
        // Counts one building's markers of one kind. The key is printed with each failed count, so
        // a wrong building can be found among the twelve.
        const auto count = [&building](QuestMarker::MarkerTypes type) {
            return std::count_if(building.markers.begin(), building.markers.end(),
                                 [type](const QuestMarker& m) { return m.markerType == type; });
        };
        const bool hall = building.buildingType == BuildingTypes::GuildHall;
        const bool tavern = building.buildingType == BuildingTypes::Tavern;
        // A tavern, for example, is no hall, so it must have two spawn markers and one item
        // marker; a guild hall has none of either, and a house has one of each.
        EXPECT_EQ(count(QuestMarker::MarkerTypes::QuestSpawn), hall ? 0 : tavern ? 2 : 1) << building.buildingKey;
        EXPECT_EQ(count(QuestMarker::MarkerTypes::QuestItem), hall ? 0 : 1) << building.buildingKey;
        if (building.buildingType == BuildingTypes::House1 || building.buildingType == BuildingTypes::House2)
            EXPECT_THAT(building.name, testing::StartsWith("The House of ")) << building.buildingKey;
    }

    // The region's five locations; the barrow read by its location id, its
    // dungeon with the two spawn markers.
    const int32_t region = world.CurrentRegionIndex();
    EXPECT_EQ(region, 17);
    ASSERT_EQ(world.LocationCount(region), 5);
    // The index given for the town must lead back to the town's own map id, which ties the two
    // ways of addressing a location together.
    EXPECT_EQ(world.GetMapEntry(region, townIndex).mapId, harrowgateMapId);
    IQuestWorld::Location barrow;
    // Here the barrow is fetched by location id, a different number from its map id, 170210.
    ASSERT_TRUE(world.GetQuestLocation(1703, barrow));
    EXPECT_EQ(barrow.locationName, "Blackfen Barrow");
    EXPECT_TRUE(barrow.hasDungeon);
    std::vector<QuestMarker> spawns;
    // The world returns spawn and item markers in one list. Filtering keeps their order, so the
    // first spawn belongs to the block at Z 0 and the second to the one at Z 1.
    for (const QuestMarker& marker : world.DungeonMarkers(barrow))
        if (marker.markerType == QuestMarker::MarkerTypes::QuestSpawn)
            spawns.push_back(marker);
    ASSERT_EQ(spawns.size(), 2u);
    EXPECT_EQ(spawns[0].dungeonZ, 0) << "N0000001 lies at (0, 0)";
    EXPECT_EQ(spawns[1].dungeonZ, 1) << "N0000003 lies at (0, 1)";
    EXPECT_FLOAT_EQ(spawns[1].flatPosition.x, 25.6f);
    EXPECT_FLOAT_EQ(spawns[1].flatPosition.z, 25.6f);
}

} // namespace
} // namespace km
