/*
 * Checks how a Place resource turns one line of quest text into a concrete site, and what happens
 * when no site fits. The fixture builds a town in which several buildings are traps, and tests
 * swap the world's locations to force one search path at a time: local, remote town, remote
 * dungeon or fixed place. Started quests keep their sites occupied, so a second quest in the same
 * test can run out of candidates. The last tests use a chosen site, assigning resources to its
 * markers and asking whether the player is there.
 */
#include "MemoryQuestWorld.h"
#include "QuestFixture.h"

#include "quests/QuestDataJson.h"
#include "quests/resources/Foe.h"
#include "quests/resources/Item.h"
#include "quests/resources/Person.h"
#include "quests/resources/Place.h"

#include <gmock/gmock.h>

namespace km {
namespace {

using fixtures::MemoryQuestWorld;
using fixtures::QuestFixture;
using BT = KMLocation::BuildingTypes;
using MT = QuestMarker::MarkerTypes;

// The player stands in Harrowgate (map id 100) among its buildings; the
// region also holds Millbrook (map id 200) and the dungeons given per test.
class PlaceTest : public QuestFixture
{
protected:
    // Building 5 is a tavern without markers, house 4 is owned by the player and the store carries
    // faction 42. That leaves tavern 1 and house 2 as the only valid local sites, which makes the
    // random choice predictable.
    PlaceTest()
    {
        world.AddTown("Harrowgate", 100,
                      {MemoryQuestWorld::MakeBuilding(1, BT::Tavern, 2, 1), MemoryQuestWorld::MakeBuilding(2, BT::House1),
                       MemoryQuestWorld::MakeBuilding(4, BT::House1), MemoryQuestWorld::MakeBuilding(5, BT::Tavern, 0, 0),
                       MemoryQuestWorld::MakeBuilding(6, BT::GeneralStore, 1, 0, 42)});
        world.currentIndex = 0;
        world.ownedHouses = {4};
    }

    // The quest of the lines, started; throws what the parse throws.
    Quest& Started(const std::string& name, const std::vector<std::string>& qbn)
    {
        std::unique_ptr<Quest> quest = Parse(name, qbn);
        if (!quest)
            throw std::runtime_error("no quest");
        return machine->StartQuest(std::move(quest));
    }
    // The symbol must exist, because the pointer is dereferenced before the cast; a resource of
    // another kind throws std::bad_cast.
    static Place& PlaceOf(Quest& quest, const std::string& symbol)
    {
        return dynamic_cast<Place&>(*quest.GetResource(Symbol(symbol)));
    }
    // The message of the exception the declaration throws; empty for none.
    std::string ErrorOf(const std::string& line)
    {
        // The place gets no quest, so this helper suits lines that are rejected while they are
        // read. An empty result can never equal an expected message, so a line that fails to throw
        // is noticed.
        try
        {
            Place place(nullptr, line);
        }
        catch (const std::exception& error)
        {
            return error.what();
        }
        return {};
    }

    MemoryQuestWorld world;
};

TEST_F(PlaceTest, ALocalPlaceTakesAFreeBuildingOfItsTypeWithMarkers)
{
    Quest& quest = Started("A", {"Place _inn_ local tavern"});
    const SiteDetails& site = PlaceOf(quest, "_inn_").Site();
    EXPECT_EQ(site.siteType, SiteTypes::Building);
    EXPECT_EQ(site.buildingKey, 1) << "the tavern without markers is no site";
    EXPECT_EQ(site.mapId, 100);
    EXPECT_EQ(site.questUID, quest.UID());
    EXPECT_EQ(site.buildingName, "Building 1");
    EXPECT_EQ(site.locationName, "Harrowgate");
    // Both counts come from building 1, made with two spawn markers and one item marker.
    ASSERT_EQ(site.questSpawnMarkers.size(), 2u);
    EXPECT_EQ(site.questItemMarkers.size(), 1u);
    EXPECT_EQ(site.questSpawnMarkers[1].placeSymbol.Name(), "inn");
    // No marker is picked while the site is found; that waits until a resource is assigned without
    // an index.
    EXPECT_FALSE(site.markerSelected);

    // Another quest finds the tavern taken; the player's own house is never a site.
    EXPECT_THROW(Started("B", {"Place _inn_ local tavern"}), std::runtime_error);
    EXPECT_TRUE(log.Contains("Could not find local site for _inn_ with P2=15 in Korvanmere/Harrowgate."));
    // The choice is random, so a single pass could miss house 4 by luck. If it were an equal
    // candidate, eight passes would all avoid it only once in 256 runs.
    for (int i = 0; i < 8; ++i)
    {
        Quest& home = Started("H" + std::to_string(i), {"Place _h_ local house"});
        EXPECT_EQ(PlaceOf(home, "_h_").Site().buildingKey, 2);
        // House 2 is the only one left to choose, so the quest must release it here or the next
        // pass would find no site.
        machine->TombstoneQuest(home);
    }
}

// When the town lacks the requested house type, the search widens to houses in general and keeps
// that in p2. The change must reach the save data too, so the record is written to JSON and read
// back.
TEST_F(PlaceTest, ALocalHouseFallsBackToAnyHouseAndTheWildernessHasNoLocalSite)
{
    // No House2 in town: any free house, and p2 reads -1 from then on.
    Quest& quest = Started("A", {"Place _h_ local house2"});
    const Place& house = PlaceOf(quest, "_h_");
    EXPECT_EQ(house.Site().buildingKey, 2);
    EXPECT_EQ(house.Param2(), -1);
    const QuestDataJson::RecordType* record = QuestDataJson::FindRecordType("Place");
    ASSERT_NE(record, nullptr);
    const JsonText::Json json = record->write(const_cast<Place&>(house).GetSaveData());
    EXPECT_EQ(json["p2"], -1);
    EXPECT_EQ(json["siteDetails"]["buildingKey"], 2);
    // std::any_cast throws if the record reads back another type than the place's save data, so
    // this line checks the type as well.
    const auto restored = std::any_cast<Place::SaveData_v1>(record->read(json));
    EXPECT_EQ(restored.siteDetails.questSpawnMarkers.size(), 1u);
    EXPECT_EQ(restored.siteDetails.questSpawnMarkers[0].markerType, MT::QuestSpawn);

    // A shop of the thieves' faction is never taken.
    EXPECT_THROW(Started("S", {"Place _s_ local generalStore"}), std::runtime_error);
    // An index of -1 means the player is in no town. The tavern line that works in Harrowgate must
    // now fail, with a log entry of its own.
    world.currentIndex = -1;
    EXPECT_THROW(Started("W", {"Place _t_ local tavern"}), std::runtime_error);
    EXPECT_TRUE(log.Contains(
        "Tried to setup a local site but player is not in a location (i.e. player in wilderness)."));
}

TEST_F(PlaceTest, ARemoteTownSearchFallsBackToAnyHouseAfter249DrawsAndGivesUpAfter499)
{
    // One remote town, in the wilderness: every draw reads it.
    world.locations.clear();
    world.AddTown("Millbrook", 200, {MemoryQuestWorld::MakeBuilding(7, BT::House1)});
    world.currentIndex = -1;
    Quest& quest = Started("A", {"Place _h_ remote house2"});
    // With one location in the world, each read is one draw: 249 misses for a House2, then draw
    // 250 accepts the House1.
    EXPECT_EQ(world.locationReads, 250) << "249 draws for a House2, then any house";
    EXPECT_EQ(PlaceOf(quest, "_h_").Site().buildingKey, 7);
    EXPECT_EQ(PlaceOf(quest, "_h_").Param2(), -1);

    // The counter still holds 250 from the first search and must be reset to count the second one
    // alone. A store has no fallback to other shops, so all 499 draws miss and the quest fails.
    world.locationReads = 0;
    EXPECT_THROW(Started("B", {"Place _s_ remote generalStore"}), std::runtime_error);
    EXPECT_EQ(world.locationReads, 499);
    EXPECT_EQ(log.Count("Could not find remote town site with building type GeneralStore within 500 attempts"), 1);
    EXPECT_TRUE(log.Contains("Search failed to locate matching remote site for Place _s_ in region Korvanmere. "
                             "Resource source: 'Place _s_ remote generalStore'"));

    // Any shop searches the shop group remotely as it does locally.
    world.locations[0].buildings.push_back(MemoryQuestWorld::MakeBuilding(8, BT::Armorer));
    // The armorer added above is no general store, yet anyShop accepts it because it searches by
    // group and not by one building type.
    Quest& shop = Started("C", {"Place _s_ remote anyShop"});
    EXPECT_EQ(PlaceOf(shop, "_s_").Site().buildingKey, 8);
}

TEST_F(PlaceTest, RemoteDungeonsFallBackToAnyTypeUpToSixteenAndAreNeverShared)
{
    // The dungeon types are picked around the limit: 7 may serve as a fallback and 17 may not.
    // Neither is type 0, which the crypt line asks for.
    world.AddDungeon("Wraithmoor Cairn", 300, 7);
    world.AddDungeon("Scorpion Hollow", 301, 17);
    // No crypt in the region: any dungeon type up to 16, so never the nest.
    Quest& first = Started("A", {"Place _crypt_ remote crypt"});
    const SiteDetails& site = PlaceOf(first, "_crypt_").Site();
    EXPECT_TRUE(log.Contains("Could not find any random dungeons of type 0 in Korvanmere"));
    EXPECT_EQ(site.siteType, SiteTypes::Dungeon);
    EXPECT_EQ(site.mapId, 300);
    EXPECT_EQ(site.locationName, "Wraithmoor Cairn");
    EXPECT_EQ(site.questSpawnMarkers.size(), 2u);
    // The cairn belongs to the first quest, which is still running, and the other dungeon is above
    // 16, so even anyDungeon finds nothing.
    EXPECT_THROW(Started("B", {"Place _c_ remote anyDungeon"}), std::runtime_error) << "the cairn is taken";
    EXPECT_TRUE(log.Contains("Could not find any random dungeons of type -1 in Korvanmere"));
}

// The same line gives three kinds of site, depending on what the world holds under its ids. It is
// looked up as 1704 and as 1703: a town with 1704 is the site itself, and a dungeon is found under
// 1703. A town with 1703 that has a fixed building 1704 yields that building. Locations are
// cleared between steps so that only one can match.
TEST_F(PlaceTest, AFixedPlaceIsATownABuildingOrADungeonByItsLocationId)
{
    world.locations.clear();
    world.AddTown("Blackfen", 400, {}, 1704);
    Quest& town = Started("A", {"Place _b_ permanent BlackfenBarrow"});
    EXPECT_EQ(PlaceOf(town, "_b_").Site().siteType, SiteTypes::Town);
    EXPECT_EQ(PlaceOf(town, "_b_").Site().mapId, 400);

    world.locations.clear();
    world.AddDungeon("Blackfen Barrow", 401, 7, 2, 1703);
    Quest& dungeon = Started("B", {"Place _b_ permanent BlackfenBarrow", "Place _w_ permanent BlackfenBarrowWards"});
    EXPECT_EQ(PlaceOf(dungeon, "_b_").Site().siteType, SiteTypes::Dungeon);
    EXPECT_EQ(PlaceOf(dungeon, "_b_").Site().magicNumberIndex, 0);
    // Both names lead to the same dungeon and differ only in this index, 0 for the barrow and 2
    // for its wards.
    EXPECT_EQ(PlaceOf(dungeon, "_w_").Site().magicNumberIndex, 2);
    EXPECT_EQ(PlaceOf(dungeon, "_w_").Site().questSpawnMarkers.size(), 2u);

    world.locations.clear();
    world.AddTown("Blackfen", 402, {}, 1703).fixedBuildings[1704] = MemoryQuestWorld::MakeBuilding(9, BT::Temple);
    Quest& building = Started("C", {"Place _b_ permanent BlackfenBarrow"});
    EXPECT_EQ(PlaceOf(building, "_b_").Site().siteType, SiteTypes::Building);
    EXPECT_EQ(PlaceOf(building, "_b_").Site().buildingKey, 9);

    world.locations.clear();
    EXPECT_THROW(Started("D", {"Place _b_ permanent BlackfenBarrow"}), std::runtime_error);
    EXPECT_TRUE(log.Contains("Could not find locationId from p1 using: '1704' or '1703'"));
    // The hex prefix works in either case, and so do the digits: both spellings give 64002.
    // Without a prefix the text is read as a signed decimal.
    EXPECT_EQ(Place::CustomParseInt("0xFA02"), 0xFA02);
    EXPECT_EQ(Place::CustomParseInt("0Xfa02"), 0xFA02);
    EXPECT_EQ(Place::CustomParseInt("-1"), -1);
}

// Here the whole message is compared, not a part, so the wording and the quoted line are fixed.
// The last row has only separators, which leaves no site name to choose from.
TEST_F(PlaceTest, DeclarationErrorsNameTheirLine)
{
    const struct
    {
        const char* line;
        const char* error;
    } cases[] = {
        {"Place _p_ local nowhere", "Could not find place name in data table: 'nowhere'"},
        {"Place _p_ permanent tavern", "Invalid placeType in line: Place _p_ permanent tavern"},
        {"Place _p_ randompermanent ,,", "Place randompermanent must have at least one site name in source: "
                                         "'Place _p_ randompermanent ,,'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf(c.line), c.error) << c.line;
}

// Without an index, the first assignment selects a marker and later ones join it, so _a_ and _b_
// share a spot in that order. With an index, foes go to the spawn markers and items to the item
// markers.
TEST_F(PlaceTest, ResourcesGoToTheSelectedMarkerOrToTheMarkerOfTheirIndex)
{
    world.AddFaction(510, 2, "The Merchants");
    Quest& quest = Started("A", {"Place _inn_ local tavern", "Foe _a_ is rat", "Foe _b_ is rat", "Foe _c_ is rat",
                                 "Item _lamp_ lantern", "Clock _t_ 1:00", "Person _clerk_ faction merchants local male"});
    Place& inn = PlaceOf(quest, "_inn_");
    inn.AssignQuestResource(Symbol("_a_"));
    ASSERT_TRUE(inn.Site().markerSelected);
    // A copy of the position, taken before the indexed assignments, so that a change of the
    // selected marker would show.
    const Vector3 selected = inn.Site().selectedMarker.flatPosition;
    inn.AssignQuestResource(Symbol("_b_"));
    EXPECT_THAT(inn.Site().selectedMarker.targetResources, testing::ElementsAre("a", "b"));
    inn.AssignQuestResource(Symbol("_c_"), 1);
    EXPECT_THAT(inn.Site().questSpawnMarkers[1].targetResources, testing::ElementsAre("c"));
    EXPECT_EQ(inn.Site().selectedMarker.flatPosition, selected) << "an index leaves the selected marker";
    inn.AssignQuestResource(Symbol("_lamp_"), 0);
    EXPECT_THAT(inn.Site().questItemMarkers[0].targetResources, testing::ElementsAre("lamp"));
    EXPECT_TRUE(log.Contains("Assigned Foe _c_ to Building Building 1"));
    // A person is logged by the name the player reads, not by its symbol.
    const auto& clerk = dynamic_cast<const Person&>(*quest.GetResource(Symbol("_clerk_")));
    inn.AssignQuestResource(Symbol("_clerk_"));
    EXPECT_TRUE(log.Contains("Assigned Person " + clerk.DisplayName() + " to Building Building 1"));

    // An index past the markers, a missing resource and a place without markers are errors, no crash.
    EXPECT_THROW(inn.AssignQuestResource(Symbol("_a_"), 5), std::out_of_range);
    EXPECT_THROW(inn.AssignQuestResource(Symbol("_nobody_")), std::runtime_error);
    // Built without a line, this place never searched for a site and so has no markers to offer.
    Place bare(&quest);
    EXPECT_THROW(bare.AssignQuestResource(Symbol("_a_")), std::runtime_error);
}

// A building site needs the player inside that very building, while a town site needs the player
// outside within the town's bounds.
TEST_F(PlaceTest, ThePlayerIsHereInsideTheSitesBuildingOrOutsideInItsTown)
{
    Quest& quest = Started("A", {"Place _inn_ local tavern"});
    const Place& inn = PlaceOf(quest, "_inn_");
    world.context = IQuestWorld::PlayerContexts::Exterior;
    EXPECT_FALSE(inn.IsPlayerHere());
    world.context = IQuestWorld::PlayerContexts::Interior;
    world.enteredKey = 1;
    EXPECT_TRUE(inn.IsPlayerHere());
    world.enteredKey = 2;
    EXPECT_FALSE(inn.IsPlayerHere());
    // Indoors without a known building the question cannot be answered, so it throws instead of
    // returning false.
    world.enteredKey.reset();
    EXPECT_THROW(inn.IsPlayerHere(), std::runtime_error);

    Place town(&quest);
    SiteDetails site;
    site.siteType = SiteTypes::Town;
    site.mapId = 100;
    // The site is set by hand, with map id 100 to match Harrowgate, where the player stands.
    // Leaving the location rectangle is then enough to turn the answer to false.
    town.SetSiteDetails(site);
    world.context = IQuestWorld::PlayerContexts::Exterior;
    EXPECT_TRUE(town.IsPlayerHere());
    world.inLocationRect = false;
    EXPECT_FALSE(town.IsPlayerHere());

    world.context = IQuestWorld::PlayerContexts::Interior;
    world.entered = MemoryQuestWorld::MakeBuilding(1, BT::Tavern);
    // 15 is the p2 value the tavern line searches with. With p2 at -1 the second number decides by
    // group: 0 accepts the tavern and 1 does not.
    EXPECT_TRUE(Place::IsPlayerAtBuildingType(15, 0));
    EXPECT_TRUE(Place::IsPlayerAtBuildingType(-1, 0));
    EXPECT_FALSE(Place::IsPlayerAtBuildingType(-1, 1));
}

} // namespace
} // namespace km
