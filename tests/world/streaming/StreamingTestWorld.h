#pragma once

#include "core/game/StartGameBehaviour.h"
#include "engine/Engine.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/LogCapture.h"
#include "fixtures/WaitUntil.h"
#include "scene/ActiveSceneObjectDatabase.h"
#include "scene/SceneTemplates.h"
#include "scene/StreamedWorld.h"
#include "scene/towns/DemoTown.h"
#include "world/buildings/BuildingDirectory.h"
#include "world/streaming/FloatingOrigin.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorld.h"
#include "world/streaming/StreamingWorldServices.h"
#include "terrain/TerrainHelper.h"
#include "world/tiles/ITerrainNature.h"
#include "world/tiles/KorvanmereTerrain.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace km::fixtures {

// Nature that lays out nothing (keeps the many-step tests quick); counts
// its layouts.
class NoNature : public ITerrainNature
{
public:
    bool NatureMeshUsed() const override { return false; }
    void LayoutNature(KorvanmereTerrain&, KorvanmereBillboardBatch&, float, int32_t) override { ++layouts; }
    int32_t layouts = 0;
};

// The demo world (Harrowgate's 2 × 2 city on map pixel (180, 150) in
// Korvanmere, region 17; the temple on (200, 140), the dungeon on
// (210, 170); Millbrook on (310, 160) in Glenhallow, region 18) with a
// player (tracker and character controller), a streaming target and a
// streamer that has not run yet.
class StreamingTestWorld : public DemoTownFixture
{
protected:
    static constexpr int32_t kHarrowgateX = 180;
    static constexpr int32_t kHarrowgateY = 150;

    StreamingTestWorld() { ResetStreaming(); }
    ~StreamingTestWorld() override { ResetStreaming(); }

    static void ResetStreaming()
    {
        PlayerGPS::ResetEvents();
        StreamingWorld::ResetEvents();
        FloatingOrigin::ResetEvents();
        KorvanmereTerrain::ResetStatics();
        StreamingWorldServices::Reset();
        StreamedWorld::Reset();
        StartGameBehaviour::ResetStatics();
        ActiveSceneObjectDatabase::Reset();
    }

    // The ready root, the player in the middle of map pixel (x, y) and the
    // streamer keeping `distance` tiles around it. With quickNature the
    // tiles get no nature sprites.
    StreamingWorld* CreateWorld(int32_t x, int32_t y, int32_t distance, bool quickNature = false)
    {
        KorvanmereCore* core = Root();
        SceneTemplates::Register();
        SceneTemplates::AssignTo(*core);
        BuildingDirectory::RegisterWithWorld();
        if (quickNature)
        {
            nature = std::make_shared<NoNature>();
            core->SetTerrainNature(nature);
        }
        player = SceneObject::Create("Player");
        player->SetTag("Player");
        gps = player->AddComponent<PlayerGPS>();
        controller = player->AddComponent<CharacterController>();
        const KMPosition corner = MapsFile::MapPixelToWorldCoord(x, y);
        gps->WorldX = corner.X + MapsFile::WorldMapTerrainDim / 2;
        gps->WorldZ = corner.Y + MapsFile::WorldMapTerrainDim / 2;
        target = SceneObject::Create("StreamingTarget");
        world = SceneObject::Create("StreamingWorld")->AddComponent<StreamingWorld>();
        world->LocalPlayerGPS = gps;
        world->TerrainDistance = distance;
        // The player starts in the middle of the tile, so that whole-tile
        // steps cross one map pixel each.
        world->SetAutoReposition(RepositionMethods::Offset, Vector3(409.6f, 0.0f, 409.6f));
        world->SetStreamingTarget(target);
        return world;
    }

    static void Frame() { Engine::RunFrame(0.02f); }

    // Frames until the streamer has caught up with the player's movement and
    // the tile routine and the location builds have ended; the number run.
    // The tiles' jobs take what the machine gives them, so the wait is
    // bounded by wall-clock time (a minute), not by a count of frames.
    int32_t FramesUntilSettled()
    {
        // Quiet for two frames: a frame that ends the tile routine has not
        // yet followed the player's movement.
        int32_t frames = 0;
        int32_t quiet = 0;
        WaitUntil([&] { return quiet >= 2; },
                  [&] {
                      Frame();
                      ++frames;
                      quiet = Settled() ? quiet + 1 : 0;
                  });
        // Towns go up a block per frame, and go a child per frame.
        for (int32_t i = 0; i < 8; ++i)
            Frame();
        return frames;
    }

    // No tile routine runs, every location is built and the streamer stands
    // on the player's map pixel.
    bool Settled() const
    {
        return !world->IsTerrainUpdateRunning() && LocationsBuilt() &&
               gps->CurrentMapPixel() == KMPosition{world->MapPixelX, world->MapPixelY};
    }

    // Frames until the tile routine has ended (its tiles' jobs run on the
    // workers); false when it never did within a minute.
    bool FramesUntilTheTileRoutineEnds()
    {
        return WaitUntil([this] { return !world->IsTerrainUpdateRunning(); }, Frame);
    }

    // Every active slot with a location has its location built.
    bool LocationsBuilt() const
    {
        for (const TerrainDesc& desc : world->TerrainArray())
            if (desc.active && desc.hasLocation && desc.updateLocation)
                return false;
        return true;
    }

    // Moves the player in the scene (the streamer turns it into world
    // coordinates in its next frame).
    void Walk(const Vector3& delta) { player->transform().SetPosition(player->transform().position() + delta); }

    // The map pixels of the active slots, as "x,y", sorted.
    std::vector<std::string> ActivePixels() const
    {
        std::vector<std::string> pixels;
        for (const TerrainDesc& desc : world->TerrainArray())
            if (desc.active)
                pixels.push_back(std::to_string(desc.mapPixelX) + "," + std::to_string(desc.mapPixelY));
        std::sort(pixels.begin(), pixels.end());
        return pixels;
    }

    static std::vector<std::string> Square(int32_t x, int32_t y, int32_t distance)
    {
        std::vector<std::string> pixels;
        for (int32_t py = y - distance; py <= y + distance; ++py)
            for (int32_t px = x - distance; px <= x + distance; ++px)
                pixels.push_back(std::to_string(px) + "," + std::to_string(py));
        std::sort(pixels.begin(), pixels.end());
        return pixels;
    }

    // The town objects under the streaming target.
    std::vector<SceneObject*> Towns(bool includeInactive = false) const
    {
        std::vector<SceneObject*> towns;
        for (Transform* child : target->transform().children())
            if (child->sceneObject().GetComponent<KorvanmereLocation>() &&
                (includeInactive || child->sceneObject().activeSelf()))
                towns.push_back(&child->sceneObject());
        return towns;
    }

    std::shared_ptr<NoNature> nature;
    SceneObject* player = nullptr;
    PlayerGPS* gps = nullptr;
    CharacterController* controller = nullptr;
    SceneObject* target = nullptr;
    StreamingWorld* world = nullptr;
};

} // namespace km::fixtures
