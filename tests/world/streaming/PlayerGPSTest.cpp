/*
 * Drives the position tracker through a small world and checks what it reports as the player
 * moves: map pixel, region, climate, politic value and the rectangle around a location. Most tests
 * set a world coordinate, run one frame and compare the events heard in that frame, in order, with
 * the tracker's state afterwards. Others replace hooks of the streaming world to look at scene
 * cache clearing, faction queries, nearby objects and waiting for mods. The last two tests use a
 * fixture that creates no tracker by itself, because they need to control what exists before the
 * tracker does.
 */
#include "TrackerTestWorld.h"

#include "classic_data/saves/ClassicSaveServices.h"
#include "core/game/GameManager.h"
#include "engine/Connection.h"
#include "engine/scene/Transform.h"
#include "engine/scene/UpdateOrder.h"
#include "scene/IPositionTracker.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace km {
namespace {

using Flags = PlayerGPS::NearbyObjectFlags;
using fixtures::ErrorOf;

// The tracker over the demo-shaped world, with a listener on its six events
// that writes down what it hears, in order.
class PlayerGPSTest : public fixtures::TrackerTestWorld
{
protected:
    // The listeners are added before any frame has run, so the events of the first placement are
    // heard too. Each one appends a short text to heard, which makes both the values and the order
    // of events comparable.
    PlayerGPSTest()
    {
        gps = CreateTracker();
        connections.push_back(PlayerGPS::OnMapPixelChanged().Add(
            [this](KMPosition p) { heard.push_back(fmt::format("MapPixel {0},{1}", p.X, p.Y)); }));
        connections.push_back(PlayerGPS::OnRegionIndexChanged().Add(
            [this](int32_t region) { heard.push_back(fmt::format("Region {0}", region)); }));
        connections.push_back(PlayerGPS::OnClimateIndexChanged().Add(
            [this](int32_t climate) { heard.push_back(fmt::format("Climate {0}", climate)); }));
        connections.push_back(PlayerGPS::OnPoliticIndexChanged().Add(
            [this](int32_t politic) { heard.push_back(fmt::format("Politic {0}", politic)); }));
        connections.push_back(PlayerGPS::OnEnterLocationRect().Add(
            [this](const KMLocation& location) { heard.push_back("Enter " + location.Name); }));
        connections.push_back(PlayerGPS::OnExitLocationRect().Add([this] { heard.push_back("Exit"); }));
    }

    // Puts the player at a world point and runs one frame; gives what was heard.
    std::vector<std::string> StepTo(KMPosition world)
    {
        // The log is emptied after the move and before the frame, so the result holds the events
        // of this one frame and nothing from earlier steps.
        MoveTo(*gps, world);
        heard.clear();
        Frame();
        return heard;
    }

    // Harrowgate's rectangle: its 2 × 2 blocks centred on the map pixel.
    static PlayerGPS::WorldRect HarrowgateRect()
    {
        // One block is 4096 units, so two blocks make 8192. The offset 48 * 256 is 12288, and
        // 12288 on both sides of 8192 gives a pixel width of 32768. The members are filled in the
        // order left, right, top, bottom.
        const KMPosition corner = MapsFile::MapPixelToWorldCoord(kHarrowgateX, kHarrowgateY);
        return {corner.X + 48 * 256, corner.X + 48 * 256 + 2 * 4096, corner.Y + 48 * 256, corner.Y + 48 * 256 + 2 * 4096};
    }

    PlayerGPS* gps = nullptr;
    std::vector<std::string> heard;
    // Declared after heard and therefore destroyed before it, so the connections go first and the
    // vector their listeners write to goes later.
    std::vector<Connection> connections;
};

TEST_F(PlayerGPSTest, FirstFrameAtHarrowgateFillsThePlaceAndAnnouncesIt)
{
    // Before anything places the player the tracker says nothing of the
    // world's corner it starts at.
    EXPECT_TRUE(StepTo(KMPosition(0, 0)).empty());
    EXPECT_FALSE(gps->Placed());

    // The order is part of the contract: the pixel first, then region, climate and politic, and
    // the location last. The region follows from the politic value, 145 - 128 = 17.
    const std::vector<std::string> events = StepTo(WorldOf(kHarrowgateX, kHarrowgateY));
    EXPECT_EQ(events, (std::vector<std::string>{"MapPixel 180,150", "Region 17", "Climate 231", "Politic 145",
                                                "Enter Harrowgate"}));
    EXPECT_EQ(gps->CurrentMapPixel(), KMPosition(180, 150));
    EXPECT_EQ(gps->CurrentRegionIndex(), 17);
    EXPECT_EQ(gps->CurrentClimateIndex(), 231);
    EXPECT_EQ(gps->CurrentPoliticIndex(), 145);
    EXPECT_EQ(gps->ClimateSettings().WorldClimate, 231);
    EXPECT_EQ(gps->CurrentRegionName(), MapsFile::RegionNames()[17]);
    EXPECT_EQ(gps->CurrentLocalizedRegionName(), MapsFile::RegionNames()[17]);
    EXPECT_EQ(gps->CurrentRegion().MapNames.size(), 3u);
    ASSERT_TRUE(gps->HasCurrentLocation());
    EXPECT_EQ(gps->CurrentLocation().Name, "Harrowgate");
    EXPECT_EQ(gps->CurrentLocalizedLocationName(), "Harrowgate");
    EXPECT_EQ(gps->CurrentLocationIndex(), 0);
    // The pixel part is 150180, which is below 1 << 20 (1048576), so the flag bit does not overlap
    // it and the ID comes to 1198756.
    EXPECT_EQ(gps->CurrentMapID(), (180 + 150 * 1000) | (1 << 20));
    EXPECT_EQ(gps->CurrentLocationType(), KMRegion::LocationTypes::TownCity);
    EXPECT_EQ(gps->LocationRect(), HarrowgateRect());
    EXPECT_TRUE(gps->IsPlayerInLocationRect());
    EXPECT_TRUE(gps->IsPlayerInTown(true, true));

    // Scene code reads the same through the world seam.
    EXPECT_EQ(StreamedWorld::PositionTracker(), gps);
    EXPECT_EQ(StreamedWorld::CurrentMapID(), gps->CurrentMapID());
    EXPECT_EQ(StreamedWorld::CurrentLocation().Name, "Harrowgate");
    EXPECT_EQ(StreamedWorld::CurrentLocationType(), KMRegion::LocationTypes::TownCity);
    EXPECT_TRUE(StreamedWorld::IsPlayerInLocationRect());
    EXPECT_EQ(StreamedWorld::CurrentClimateSettings().WorldClimate, 231);

    // Standing still announces nothing more.
    EXPECT_TRUE(StepTo(WorldOf(kHarrowgateX, kHarrowgateY)).empty());
}

TEST_F(PlayerGPSTest, LeavingTheTownPixelExitsTheRectangleAfterTheOtherEvents)
{
    StepTo(WorldOf(kHarrowgateX, kHarrowgateY));
    // The neighbouring pixel has the same region, climate and politic value, so none of those
    // events is raised and only the pixel change and the exit remain.
    EXPECT_EQ(StepTo(WorldOf(kHarrowgateX + 1, kHarrowgateY)), (std::vector<std::string>{"MapPixel 181,150", "Exit"}));
    EXPECT_FALSE(gps->HasCurrentLocation());
    EXPECT_EQ(gps->CurrentMapID(), -1);
    EXPECT_EQ(gps->CurrentLocationIndex(), -1);
    // Without a location the rectangle is set to -1 on all sides instead of keeping Harrowgate's.
    EXPECT_EQ(gps->LocationRect(), (PlayerGPS::WorldRect{-1, -1, -1, -1}));
    // A pixel without a location keeps the last location type.
    EXPECT_EQ(gps->CurrentLocationType(), KMRegion::LocationTypes::TownCity);
    // The answer rests on the location type kept from the last town, so it is still true out here.
    // Turning on the first argument alone makes it false once the player is outside the rectangle.
    EXPECT_TRUE(gps->IsPlayerInTown(false, false));
    EXPECT_FALSE(gps->IsPlayerInTown(true, false));

    // Out to sea: the climate and politic change, the region goes to 31.
    EXPECT_EQ(StepTo(WorldOf(120, 150)),
              (std::vector<std::string>{"MapPixel 120,150", "Region 31", "Climate 223", "Politic 64"}));
}

TEST_F(PlayerGPSTest, TravellingToMillbrookChangesTheRegionOnce)
{
    StepTo(WorldOf(kHarrowgateX, kHarrowgateY));
    // Counted with a separate listener because StepTo empties heard at every step, which would
    // lose the region event of an earlier pixel.
    int32_t regionEvents = 0;
    int32_t lastRegion = -1;
    connections.push_back(PlayerGPS::OnRegionIndexChanged().Add([&](int32_t region) {
        ++regionEvents;
        lastRegion = region;
    }));
    // Walking east pixel by pixel over the border between the regions.
    for (int32_t x = kHarrowgateX + 1; x <= kMillbrookX; ++x)
        StepTo(WorldOf(x, kMillbrookY));
    EXPECT_EQ(regionEvents, 1);
    EXPECT_EQ(lastRegion, 18);
    EXPECT_EQ(gps->CurrentLocation().Name, "Millbrook");
    EXPECT_EQ(gps->CurrentLocationType(), KMRegion::LocationTypes::TownVillage);
    // Holds the events of the final step only, and entering the location is the last of them.
    EXPECT_EQ(heard.back(), "Enter Millbrook");
}

TEST_F(PlayerGPSTest, TheRectangleHasAMarginOfOneBlock)
{
    const PlayerGPS::WorldRect rect = HarrowgateRect();
    const int32_t midX = (rect.left + rect.right) / 2;
    const int32_t midZ = (rect.top + rect.bottom) / 2;
    // Places the player inside Harrowgate once, so that the pixel, region and enter events are
    // over before the cases begin.
    StepTo({midX, midZ});
    struct Case
    {
        KMPosition at;
        bool inside;
    };
    // Each side is tested on both sides of its limit: 4096 units out still counts as inside, 4097
    // does not.
    const Case cases[] = {
        {{rect.left - 4096, midZ}, true},    {{rect.left - 4097, midZ}, false},
        {{rect.right + 4096, midZ}, true},   {{rect.right + 4097, midZ}, false},
        {{midX, rect.top - 4096}, true},     {{midX, rect.top - 4097}, false},
        {{midX, rect.bottom + 4096}, true},  {{midX, rect.bottom + 4097}, false},
    };
    for (const Case& c : cases)
    {
        // Going back to the middle makes every case start inside. After an outside case the next
        // inside one would otherwise report "Enter Harrowgate" where no event is expected.
        StepTo({midX, midZ});
        const std::vector<std::string> events = StepTo(c.at);
        EXPECT_EQ(gps->IsPlayerInLocationRect(), c.inside) << c.at.X << "," << c.at.Y;
        // Leaving by 4097 units stays within the same map pixel, since the rectangle has 12288
        // units around it, so the exit comes without a pixel event.
        EXPECT_EQ(events, c.inside ? std::vector<std::string>{} : std::vector<std::string>{"Exit"})
            << c.at.X << "," << c.at.Y;
    }
}

TEST_F(PlayerGPSTest, NewGameLoadAndFastTravelEnterTheRectangleAgainAndDiscoverOnce)
{
    StepTo(WorldOf(kHarrowgateX, kHarrowgateY));
    // All three events take no arguments, so one loop can go through them by pointer.
    for (Event<>* reset : {&StartGameBehaviour::OnNewGame(), &StreamingWorldServices::OnStartLoad(),
                           &StreamingWorldServices::OnPostFastTravel()})
    {
        reset->Raise();
        // No frame has run since the event was raised: the handler itself marks the player as
        // outside.
        EXPECT_FALSE(gps->IsPlayerInLocationRect());
        // Only the entering is repeated. The pixel has not changed, so its events stay silent, and
        // no exit is announced either.
        EXPECT_EQ(StepTo(WorldOf(kHarrowgateX, kHarrowgateY)), (std::vector<std::string>{"Enter Harrowgate"}));
    }
    EXPECT_EQ(gps->GetDiscoverySaveData().size(), 1u);
}

TEST_F(PlayerGPSTest, TheShipPixelKeepsTheSceneCache)
{
    std::vector<KMPosition> clearedAt;
    // Records the tracker's pixel at the moment of the call. The expected values are the new
    // pixels, so the tracker must have updated its position before it clears the cache.
    StreamingWorldServices::ClearSceneCache = [&](bool start) {
        EXPECT_FALSE(start);
        clearedAt.push_back(gps->CurrentMapPixel());
    };
    // Without a ship every change clears, the first one included.
    StepTo(WorldOf(179, 150));
    StepTo(WorldOf(180, 150));
    EXPECT_EQ(clearedAt, (std::vector<KMPosition>{{179, 150}, {180, 150}}));

    clearedAt.clear();
    // With the ship on pixel 181, stepping onto it and stepping off it both keep the cache. Only
    // the move from 182 to 183, which does not touch the ship, clears it.
    StreamingWorldServices::GetShipCoords = [] { return std::optional<KMPosition>(KMPosition(181, 150)); };
    StepTo(WorldOf(181, 150)); // onto the ship's pixel
    StepTo(WorldOf(182, 150)); // off it
    StepTo(WorldOf(183, 150));
    EXPECT_EQ(clearedAt, (std::vector<KMPosition>{{183, 150}}));
}

TEST_F(PlayerGPSTest, RegionIndexAndNameOfPoliticValues)
{
    struct Case
    {
        KMPosition pixel;
        int32_t politic;
        int32_t region;
        std::string name;
    };
    ContentServices::GetLocalizedText = [](std::string_view key) { return "[" + std::string(key) + "]"; };
    // From 128 up the region is the politic value less 128, as in 145 - 128 = 17, while 64 stands
    // for the sea with region 31. Index and name are worked out apart: 233 gives region 16 but an
    // empty name.
    const Case cases[] = {
        {{180, 150}, 145, 17, MapsFile::RegionNames()[17]},
        {{120, 150}, 64, 31, "[ocean]"},
        {{500, 300}, 233, 16, ""}, // the name of index 105, which there is not
        {{501, 300}, 190, 0, ""},
    };
    for (const Case& c : cases)
    {
        StepTo(WorldOf(c.pixel.X, c.pixel.Y));
        EXPECT_EQ(gps->CurrentPoliticIndex(), c.politic);
        EXPECT_EQ(gps->CurrentRegionIndex(), c.region) << c.politic;
        EXPECT_EQ(gps->CurrentRegionName(), c.name) << c.politic;
    }
    // Covers the edges: 127 and below give 0 apart from 64, 128 is the first real region, and 189
    // gives 61, the highest here. The function is static and needs no placed player.
    for (const auto& [politic, region] : {std::pair{0, 0}, {127, 0}, {128, 0}, {189, 61}, {233, 16}, {64, 31}})
        EXPECT_EQ(PlayerGPS::RegionIndexOfPolitic(politic), region) << politic;
}

TEST_F(PlayerGPSTest, RegionQueriesUseTheClassicTablesAndTheFactions)
{
    StepTo(WorldOf(kHarrowgateX, kHarrowgateY));
    EXPECT_EQ(gps->GetNameBankOfCurrentRegion(), static_cast<NameHelper::BankTypes>(MapsFile::RegionRaces()[17]));
    // The same table value serves both queries: it is used as it stands for the name bank, and
    // with 1 added for the race.
    EXPECT_EQ(gps->GetRaceOfCurrentRegion(), static_cast<Races>(MapsFile::RegionRaces()[17] + 1));
    EXPECT_EQ(gps->GetTempleOfCurrentRegion(), MapsFile::RegionTemples()[17]);

    // Without the factions neither query finds its one faction.
    EXPECT_EQ(ErrorOf([&] { gps->GetPeopleOfCurrentRegion(); }),
              "GetPeopleOfCurrentRegion() did not find exactly 1 match.");
    EXPECT_EQ(ErrorOf([&] { gps->GetCourtOfCurrentRegion(); }),
              "GetCourtOfCurrentRegion() did not find exactly 1 match.");
    // Unlike the two queries above, this one answers 0 instead of raising an error when nothing
    // supplies the faction.
    EXPECT_EQ(gps->GetCurrentRegionFaction(), 0);

    std::vector<std::vector<int32_t>> asked;
    StreamingWorldServices::FindFactions = [&](int32_t type, int32_t social, int32_t guild, int32_t region) {
        asked.push_back({type, social, guild, region});
        // One match for type 15, the people, and two for any other type, so the court query fails
        // through too many matches and not through too few.
        std::vector<FactionFile::FactionData> found(type == 15 ? 1 : 2);
        found[0].id = 201;
        return found;
    };
    StreamingWorldServices::GetRegionFaction = [](int32_t region, FactionFile::FactionData& data, bool duplicate) {
        EXPECT_TRUE(duplicate);
        data.id = 300 + region;
        data.vam = 150;
        return true;
    };
    EXPECT_EQ(gps->GetPeopleOfCurrentRegion(), 201);
    // Two courts are as wrong as none.
    EXPECT_EQ(ErrorOf([&] { gps->GetCourtOfCurrentRegion(); }),
              "GetCourtOfCurrentRegion() did not find exactly 1 match.");
    // Pins the arguments of both searches in the order type, social group, guild group, region.
    // The failing calls further up came before the hook was set, so they are not in the list.
    EXPECT_EQ(asked, (std::vector<std::vector<int32_t>>{{15, 0, 4, 17}, {14, 3, 15, 17}}));
    // The hook gives 300 plus the region, so 317 shows that region 17 was passed on.
    EXPECT_EQ(gps->GetCurrentRegionFaction(), 317);
    EXPECT_EQ(gps->GetCurrentRegionVampireClan(), 150);
}

TEST_F(PlayerGPSTest, OutOfBoundsCoordinatesPutThePlayerBack)
{
    StepTo(WorldOf(kHarrowgateX, kHarrowgateY));
    // This position has to go through a frame at valid coordinates, because it is what the tracker
    // returns the player to later.
    player->transform().SetPosition({12.0f, 3.0f, -4.0f});
    Frame();
    // One axis at a time leaves the allowed range, twice below 10000 and twice beyond the upper
    // end. A refused position must not be remembered, or the next round would put the player back
    // at 500.
    for (const KMPosition& outside : {KMPosition(9999, 20000), KMPosition(20000, 9999),
                                      KMPosition(32750001, 20000), KMPosition(20000, 16370001)})
    {
        MoveTo(*gps, outside);
        player->transform().SetPosition({500.0f, 0.0f, 500.0f});
        Frame();
        EXPECT_EQ(player->transform().position(), Vector3(12.0f, 3.0f, -4.0f)) << outside.X << "," << outside.Y;
    }
    // The lower limit itself is allowed on both axes, so the new position stays.
    MoveTo(*gps, {10000, 10000});
    player->transform().SetPosition({500.0f, 0.0f, 500.0f});
    Frame();
    EXPECT_EQ(player->transform().position(), Vector3(500.0f, 0.0f, 500.0f));
}

TEST_F(PlayerGPSTest, NearbyObjectsByFlagsRangeAndActivity)
{
    using Group = StreamingWorldServices::EnemyGroup;
    struct Made
    {
        const char* name;
        float x;
        StreamingWorldServices::EntityDescription entity;
    };
    // Distances are chosen around the range of 14 used below: 13.9 is just inside and 20 is well
    // outside. The last number of an entity, when above zero, is what earns the Magic flag.
    const Made enemies[] = {
        {"near skeleton", 5.0f, {4, Group::Undead, 0}},
        {"far skeleton", 20.0f, {4, Group::Undead, 0}},
        {"enchanted ghost", 13.9f, {5, Group::Undead, 2}},
        {"wolf", 3.0f, {4, Group::Animals, 0}},
    };
    std::map<SceneObject*, StreamingWorldServices::EntityDescription> entities;
    for (const Made& made : enemies)
    {
        SceneObject* enemy = SceneObject::Create(made.name);
        enemy->transform().SetPosition({made.x, 0.0f, 0.0f});
        entities[enemy] = made.entity;
        ActiveSceneObjectDatabase::RegisterEnemy(enemy);
    }
    SceneObject* townsman = SceneObject::Create("townsman");
    entities[townsman] = {2, Group::Other, 0};
    ActiveSceneObjectDatabase::RegisterCivilianMobile(townsman);
    SceneObject* chest = SceneObject::Create("chest");
    ActiveSceneObjectDatabase::RegisterLoot(chest);
    // Objects not in the map, such as the chest, get no description, so they can receive their
    // flags only from the loot hook.
    StreamingWorldServices::DescribeEntity = [&](SceneObject& object) {
        const auto it = entities.find(&object);
        return it == entities.end() ? std::nullopt : std::optional(it->second);
    };
    StreamingWorldServices::LootItemCount = [](SceneObject&) { return std::optional<int32_t>(3); };

    MoveTo(*gps, WorldOf(kHarrowgateX, kHarrowgateY));
    // The list is rebuilt once more than 0.33 s have gone by.
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_FALSE(gps->GetNearbyObjects(Flags::Enemy, 100.0f, true)->empty());

    const auto names = [&](Flags flags, float range, bool active) {
        std::vector<std::string> found;
        // Kept in a variable because the optional owns the list. Looping over a dereferenced
        // temporary could leave the loop reading a list that is already destroyed.
        const auto nearbyObjects = gps->GetNearbyObjects(flags, range, active);
        for (const PlayerGPS::NearbyObject& nearby : *nearbyObjects)
            found.push_back(nearby.sceneObject->name());
        return found;
    };
    // An object needs all the flags asked for. The wolf is an enemy and closer than both results,
    // but it is not undead and stays out.
    EXPECT_EQ(names(Flags::Enemy | Flags::Undead, 14.0f, true),
              (std::vector<std::string>{"near skeleton", "enchanted ghost"}));
    EXPECT_EQ(names(Flags::Magic, 14.0f, true), (std::vector<std::string>{"enchanted ghost"}));
    EXPECT_EQ(names(Flags::Humanoid, 14.0f, true), (std::vector<std::string>{"townsman"}));
    EXPECT_EQ(names(Flags::Treasure, 14.0f, true), (std::vector<std::string>{"chest"}));
    // Asking for no flags gives an empty optional and not an empty list, so the result has to be
    // checked before it is used.
    EXPECT_FALSE(gps->GetNearbyObjects(Flags::None, 14.0f, true).has_value());

    // The list stays as it was built: a deactivated object shows among the inactive ones.
    SceneObject* wolf = SceneObject::Find("wolf");
    // No frame runs after this, so the list is not rebuilt. Whether an object is active is looked
    // up when the query is made.
    wolf->SetActive(false);
    EXPECT_EQ(names(Flags::Animal, 14.0f, false), (std::vector<std::string>{"wolf"}));
    EXPECT_TRUE(names(Flags::Animal, 14.0f, true).empty());
}

TEST_F(PlayerGPSTest, EntityAndLootFlags)
{
    using Group = StreamingWorldServices::EnemyGroup;
    struct Case
    {
        StreamingWorldServices::EntityDescription entity;
        int32_t flags;
    };
    // The expected numbers are sums of bits: 1 for an enemy, 4 for magic, 8, 16, 32 and 64 for the
    // groups. Undead with an effect gives 1 + 8 + 4 = 13. Entity type 2 gives 32 whatever its
    // group, and type 3 keeps only the magic bit.
    const Case cases[] = {
        {{4, Group::Undead, 0}, 9},    {{5, Group::Vorai, 0}, 17},  {{4, Group::Humanoid, 0}, 33},
        {{5, Group::Animals, 0}, 65},  {{4, Group::Other, 0}, 1},   {{2, Group::Undead, 0}, 32},
        {{1, Group::Other, 0}, 0},     {{4, Group::Undead, 1}, 13}, {{3, Group::Other, 5}, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<int32_t>(PlayerGPS::GetEntityFlags(c.entity)), c.flags)
            << c.entity.entityType << " " << static_cast<int>(c.entity.enemyGroup);
    EXPECT_EQ(PlayerGPS::GetEntityFlags(std::nullopt), Flags::None);

    SceneObject* chest = SceneObject::Create("chest");
    EXPECT_EQ(PlayerGPS::GetLootFlags(chest), Flags::None); // nothing knows containers
    int32_t items = 0;
    // Reads items by reference, so the same chest is tested empty and then with one item. An empty
    // container does not count as treasure.
    StreamingWorldServices::LootItemCount = [&](SceneObject&) { return std::optional<int32_t>(items); };
    EXPECT_EQ(PlayerGPS::GetLootFlags(chest), Flags::None);
    items = 1;
    EXPECT_EQ(PlayerGPS::GetLootFlags(chest), Flags::Treasure);
    EXPECT_EQ(PlayerGPS::GetLootFlags(nullptr), Flags::None);
}

TEST_F(PlayerGPSTest, WaitsForModsToStartInitialising)
{
    bool started = false;
    StreamingWorldServices::ModsInitStarted = [&] { return started; };
    MoveTo(*gps, WorldOf(kHarrowgateX, kHarrowgateY));
    Frame();
    // The frame went by without a single event although the player had been moved.
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(gps->ReadyCheck());
    started = true;
    // The coordinates are the same as before the wait, yet the pixel event comes now, so the
    // tracker did not mark them as handled while it was waiting.
    EXPECT_EQ(StepTo(WorldOf(kHarrowgateX, kHarrowgateY)).front(), "MapPixel 180,150");
}

TEST_F(PlayerGPSTest, RunsBeforeTheStreamingWorldsOrder)
{
    EXPECT_EQ(UpdateOrder::Get<PlayerGPS>(), PlayerGPS::updateOrder);
    EXPECT_GT(PlayerGPS::updateOrder, GameManager::updateOrder);
}

TEST_F(PlayerGPSTest, TheGameManagerFindsTheTrackerOnThePlayer)
{
    // The readers are static and shared between tests. Resetting them here keeps earlier
    // registrations from answering, and the reset at the end keeps this one from reaching later
    // tests.
    GameManager::ResetStatics();
    PlayerGPS::RegisterWithGame();
    EXPECT_TRUE(GameManager::HasPropertyReader(GameManager::Property::PlayerGPS));
    GameManager* manager = SceneObject::Create(GameManager::objectName)->AddComponent<GameManager>();
    EXPECT_EQ(manager->PlayerGPS(), gps);
    GameManager::ResetStatics();
}

// A tracker whose content root has no world map yet: it says so once, waits,
// and handles the coordinates it was given once the map is there.
class PlayerGPSWithoutWorldMapTest : public fixtures::TrackerTestWorld
{
};

TEST_F(PlayerGPSWithoutWorldMapTest, WaitsForTheWorldMapAndLosesNothing)
{
    const auto createReader = ContentServices::CreateContentReader;
    // Removed before the tracker is created, so that it starts without a world map. The saved
    // function is put back further down.
    ContentServices::CreateContentReader = nullptr;
    PlayerGPS* gps = CreateTracker();
    MoveTo(*gps, WorldOf(kHarrowgateX, kHarrowgateY));
    fixtures::LogCapture log;
    int32_t pixelEvents = 0;
    Connection counting = PlayerGPS::OnMapPixelChanged().Add([&](KMPosition) { ++pixelEvents; });
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(pixelEvents, 0);
    int32_t said = 0;
    for (const auto& entry : log.Entries())
        said += entry.message.find(PlayerGPS::noWorldMapMessage) != std::string::npos ? 1 : 0;
    // Three frames pass without a map but the message is logged once, so it does not repeat every
    // frame.
    EXPECT_EQ(said, 1);

    ContentServices::CreateContentReader = createReader;
    {
        fixtures::LogCapture quiet;
        // Putting the creator back is not enough by itself: the readers have to be set up again
        // before the next frame can find the map.
        root->SetupContentReaders(true);
    }
    Frame();
    // The player was not moved again. The single event comes from the coordinates set before the
    // map existed, and the waiting frames added none.
    EXPECT_EQ(pixelEvents, 1);
    EXPECT_EQ(gps->CurrentLocation().Name, "Harrowgate");
    EXPECT_TRUE(gps->IsPlayerInLocationRect());
}

TEST_F(PlayerGPSWithoutWorldMapTest, WithoutATrackerTheSeamAnswersDefaults)
{
    // Needs the fixture that creates no tracker in its constructor, since PlayerGPSTest would
    // already have one here.
    EXPECT_EQ(StreamedWorld::PositionTracker(), nullptr);
    EXPECT_EQ(StreamedWorld::CurrentMapID(), -1);
    EXPECT_EQ(StreamedWorld::CurrentLocationType(), KMRegion::LocationTypes::None);
    EXPECT_FALSE(StreamedWorld::HasCurrentLocation());
    EXPECT_FALSE(StreamedWorld::IsPlayerInLocationRect());
    EXPECT_EQ(StreamedWorld::CurrentClimateSettings().WorldClimate, MapsFile::DefaultClimate);
    EXPECT_EQ(StreamedWorld::GetPlayerLocationObject(), nullptr);
    EXPECT_EQ(StreamedWorld::StreamingTarget(), nullptr);

    // A destroyed tracker is no longer answered.
    PlayerGPS* gps = CreateTracker();
    EXPECT_EQ(StreamedWorld::PositionTracker(), gps);
    // Destroying the player takes the tracker with it, and the seam answers null at once, without
    // a frame in between. From here on gps must not be used.
    Object::Destroy(player);
    EXPECT_EQ(StreamedWorld::PositionTracker(), nullptr);
}

} // namespace
} // namespace km
