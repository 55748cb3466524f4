#include "TransitionsFixture.h"

#include "player/PlayerMouseLook.h"
#include "scene/actions/ActionServices.h"
#include "scene/dungeons/KorvanmereDungeon.h"
#include "scene/interiors/KorvanmereInterior.h"
#include "terrain/ITerrainSampler.h"
#include "time/BuildingKey.h"
#include "world/streaming/PlayerGPS.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace km {
namespace {

// Respawns on the demo, as a load, a quest teleport or the teleport spell
// puts the player somewhere: into a dungeon, into a building, outdoors, and
// the places that cannot take the player.
class RespawnTest : public fixtures::TransitionsFixture
{
protected:
    // Runs frames until the respawn has ended (the place's tiles are made
    // on the workers: a minute of wall-clock time at most).
    bool RunUntilRespawned()
    {
        return fixtures::RunFramesUntil([this] { return !enterExit->IsRespawning(); }, FrameTime);
    }

    PlayerPositionData_v1 Position(int32_t x, int32_t y) const
    {
        const KMPosition centre = PixelCentre(x, y);
        PlayerPositionData_v1 position;
        position.worldPosX = centre.X;
        position.worldPosZ = centre.Y;
        const std::shared_ptr<ITerrainSampler>& sampler = KorvanmereCore::Instance()->TerrainSampler();
        position.terrainSamplerName = sampler->ToString();
        position.terrainSamplerVersion = sampler->Version();
        return position;
    }

    // The street door of a building of the shrine's one block, as a save keeps it.
    static StaticDoor ShrineDoor(int32_t record)
    {
        IContentReader* reader = KorvanmereCore::Instance()->ContentReader();
        IContentReader::MapSummary summary;
        KMLocation shrine;
        if (!reader->HasLocation(ShrineX, ShrineY, summary) ||
            !reader->GetLocation(summary.RegionIndex, summary.MapIndex, shrine))
            return {};
        StaticDoor door;
        door.doorType = DoorTypes::Building;
        door.blockIndex = (*RMBLayout::GetLocationBuildingData(shrine))[0].Index;
        door.recordIndex = record;
        door.buildingKey = BuildingKey::MakeBuildingKey(0, 0, static_cast<uint8_t>(record));
        return door;
    }

    // Whether the world stood each time a respawn said it had ended.
    void WatchCompletion()
    {
        connections.push_back(PlayerEnterExit::OnRespawnerComplete().Add([this] { stoodAtCompletion.push_back(WorldStands()); }));
    }

    std::vector<bool> stoodAtCompletion;
};

TEST_F(RespawnTest, IntoABuildingADungeonAndOutdoors)
{
    ASSERT_TRUE(Arrive());
    WatchCompletion();

    // A saved place in the shrine's temple, which has two street doors in
    // the save: the first is the way in.
    PlayerPositionData_v1 saved = Position(ShrineX, ShrineY);
    saved.insideBuilding = true;
    saved.exteriorDoors = {ShrineDoor(0), ShrineDoor(1)};
    const std::string temple = std::to_string(saved.exteriorDoors[0].buildingKey);
    journal.clear();
    enterExit->RestorePositionHelper(saved, false, false);
    EXPECT_TRUE(enterExit->IsRespawning());
    Engine::RunFrame(FrameTime);
    EXPECT_FALSE(enterExit->IsRespawning()) << "a building is stood in at the end of the frame";
    ASSERT_NE(enterExit->Interior(), nullptr);
    EXPECT_EQ(enterExit->Interior()->sceneObject().name(), "KorvanmereInterior [MapID=140200, BuildingKey=" + temple + "]");
    EXPECT_EQ(enterExit->BuildingType(), KMLocation::BuildingTypes::Temple);
    EXPECT_EQ(enterExit->ExteriorDoors().size(), 2u) << "the saved doors lead out";
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.back(), "complete");
    EXPECT_NE(std::find(journal.begin(), journal.end(), "interior " + temple), journal.end());
    // A temple is a holy place from the next magic round on.
    EXPECT_FALSE(enterExit->IsPlayerInHolyPlace());
    EnterExitServices::OnNewMagicRound().Raise();
    EXPECT_TRUE(enterExit->IsPlayerInHolyPlace());

    // Out while the world there is still being built: the fade is short.
    enterExit->TransitionExterior(true);
    Engine::RunFrame(FrameTime);
    EXPECT_FLOAT_EQ(Fade()->FadeDuration(), 0.7f);
    EnterExitServices::OnNewMagicRound().Raise();
    EXPECT_FALSE(enterExit->IsPlayerInHolyPlace());
    ASSERT_TRUE(RunUntilTheWorldStands());

    // Into Blackfen Barrow at its enter marker, facing north.
    const KMPosition barrow = PixelCentre(BarrowX, BarrowY);
    journal.clear();
    enterExit->RespawnPlayer(barrow.X, barrow.Y, true, false);
    Engine::RunFrame(FrameTime);
    EXPECT_FALSE(enterExit->IsRespawning());
    KorvanmereDungeon* dungeon = enterExit->Dungeon();
    ASSERT_NE(dungeon, nullptr);
    ASSERT_NE(dungeon->EnterMarker(), nullptr);
    EXPECT_NEAR(Horizontal(dungeon->EnterMarker()->transform().position()), 0.0f, 1e-3f);
    EXPECT_NEAR(GameManager::Instance()->PlayerMouseLook()->Yaw(), 0.0f, 1e-3f);
    EXPECT_EQ(enterExit->WorldContext(), WorldContext::Dungeon);
    EXPECT_EQ(journal, (std::vector<std::string>{"deregister", "pre", "dungeon interior", "complete"}));

    // Outdoors in Harrowgate: done once the world stands, after the
    // dungeon's exit.
    const KMPosition harrowgate = PixelCentre(HarrowgateX, HarrowgateY);
    journal.clear();
    stoodAtCompletion.clear();
    enterExit->RespawnPlayer(harrowgate.X, harrowgate.Y, false, true);
    Engine::RunFrame(FrameTime);
    EXPECT_TRUE(enterExit->IsRespawning()) << "the world is still being built";
    ASSERT_TRUE(RunUntilRespawned());
    EXPECT_EQ(journal, (std::vector<std::string>{"deregister", "dungeon exterior", "complete"}));
    EXPECT_EQ(stoodAtCompletion, std::vector<bool>{true});
    EXPECT_EQ(enterExit->WorldContext(), WorldContext::Exterior);
    EXPECT_EQ(enterExit->Dungeon(), nullptr);
    const KMPosition pixel = GameManager::Instance()->PlayerGPS()->CurrentMapPixel();
    EXPECT_EQ(pixel.X, HarrowgateX);
    EXPECT_EQ(pixel.Y, HarrowgateY);
    EXPECT_EQ(environment, (std::vector<std::string>{"interior", "complete", "exterior", "dungeon interior", "complete",
                                                     "dungeon exterior", "complete"}));
}

TEST_F(RespawnTest, PlacesThatCannotTakeThePlayerAndAHolidayThatWaits)
{
    ASSERT_TRUE(Arrive());
    WatchCompletion();

    // Walking into Harrowgate on a holiday primes its notice, which waits
    // until the HUD is on top.
    bool onHUD = false;
    GameServices::TopWindow = [&onHUD]() -> std::optional<TopWindowView> {
        return onHUD ? std::optional<TopWindowView>(TopWindowView{true, false}) : std::nullopt;
    };
    EnterExitServices::GetHolidayId = [](uint32_t, int32_t region) { return region == 17 ? 3 : 0; };
    std::vector<int32_t> notices;
    ActionServices::ShowTextBox = [&notices](int32_t textId) { notices.push_back(textId); };
    PlayerGPS::OnEnterLocationRect().Raise(GameManager::Instance()->PlayerGPS()->CurrentLocation());
    Run(3.0f);
    EXPECT_TRUE(notices.empty());
    onHUD = true;
    Run(1.0f);
    EXPECT_EQ(notices, std::vector<int32_t>{8352});

    // A changed terrain sampler: a start marker of the town instead.
    PlayerPositionData_v1 saved = Position(HarrowgateX, HarrowgateY);
    saved.terrainSamplerVersion += 1;
    log.Clear();
    enterExit->RestorePositionHelper(saved, true, true);
    EXPECT_TRUE(log.Contains("HUD: Terrain sampler changed. Repositioning player."));
    ASSERT_TRUE(RunUntilRespawned());
    std::vector<SceneObject*> markers = Location()->StartMarkers();
    ASSERT_FALSE(markers.empty());
    EXPECT_TRUE(std::any_of(markers.begin(), markers.end(),
                            [this](SceneObject* marker) { return Horizontal(marker->transform().position()) < 1e-2f; }));

    // Harrowgate has no dungeon: the player stays outside, and the respawn
    // ends only once the world there stands.
    journal.clear();
    stoodAtCompletion.clear();
    log.Clear();
    const KMPosition harrowgate = PixelCentre(HarrowgateX, HarrowgateY);
    enterExit->RespawnPlayer(harrowgate.X, harrowgate.Y, true, false);
    Engine::RunFrame(FrameTime);
    EXPECT_TRUE(log.Contains(PlayerEnterExit::respawnFallbackMessage));
    EXPECT_TRUE(enterExit->IsRespawning());
    ASSERT_TRUE(RunUntilRespawned());
    EXPECT_EQ(journal, (std::vector<std::string>{"deregister", "pre", "failed", "complete"}));
    EXPECT_EQ(stoodAtCompletion, std::vector<bool>{true});
    EXPECT_EQ(enterExit->WorldContext(), WorldContext::Exterior);

    // A notice primed on arrival is dropped when the player leaves the
    // place before it shows.
    onHUD = false;
    Run(10.0f);
    PlayerGPS::OnEnterLocationRect().Raise(GameManager::Instance()->PlayerGPS()->CurrentLocation());

    // A map pixel without a location: its origin, outside.
    const KMPosition empty = PixelCentre(HarrowgateX + 1, HarrowgateY);
    log.Clear();
    enterExit->RespawnPlayer(empty.X, empty.Y, true, false);
    ASSERT_TRUE(RunUntilRespawned());
    EXPECT_TRUE(log.Contains(PlayerEnterExit::respawnFallbackMessage));
    EXPECT_EQ(enterExit->WorldContext(), WorldContext::Exterior);
    EXPECT_EQ(GameManager::Instance()->PlayerGPS()->CurrentMapPixel().X, HarrowgateX + 1);
    EXPECT_FALSE(GameManager::Instance()->PlayerGPS()->HasCurrentLocation());
    onHUD = true;
    Run(3.0f);
    EXPECT_EQ(notices, std::vector<int32_t>{8352}) << "the notice went with the place";
}

} // namespace
} // namespace km
