// Respawning at world coordinates and at a saved position: the routine that
// waits for the frame to end, builds the dungeon or building or lets the
// streaming world rebuild the exterior, and says when the player stands.
#include "player/transitions/PlayerEnterExit.h"

#include "classic_data/world/MapsFile.h"
#include "core/content/IContentReader.h"
#include "core/content/KorvanmereCore.h"
#include "engine/routine/WaitForEndOfFrame.h"
#include "engine/scene/SceneObject.h"
#include "player/transitions/EnterExitServices.h"
#include "scene/dungeons/KorvanmereDungeon.h"
#include "terrain/ITerrainSampler.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorld.h"

namespace km {

namespace {

constexpr const char* terrainChangedMessage = "Terrain sampler changed. Repositioning player.";
constexpr const char* noExteriorDoorsMessage = "Building has no exterior doors. Repositioning player.";
constexpr float repositionPopupDelay = 1.0f;

// The exterior stands: no initialisation pending, no tiles being built and
// the player placed. A streamer that is switched off builds nothing, so it
// is not waited for.
bool WorldStands(const StreamingWorld* world)
{
    if (!world || !world->isActiveAndEnabled())
        return true;
    return !world->IsInit() && !world->IsTerrainUpdateRunning() &&
           world->AutoRepositionMethod() == RepositionMethods::None;
}

} // namespace

void PlayerEnterExit::RespawnPlayer(int32_t worldX, int32_t worldZ, bool insideDungeon, bool importEnemies)
{
    RespawnPlayer(worldX, worldZ, insideDungeon, false, {}, false, importEnemies, true);
}

void PlayerEnterExit::RespawnPlayer(int32_t worldX, int32_t worldZ, bool insideDungeon, bool insideBuilding,
                                    const std::vector<StaticDoor>& doors, bool forceReposition, bool importEnemies,
                                    bool start)
{
    DestroyDungeon();
    DestroyInterior();
    EnterExitServices::DeregisterAll(true);
    isRespawning = true;
    SetExteriorDoors(doors);
    StartRoutine(Respawner(worldX, worldZ, insideDungeon, insideBuilding, forceReposition, importEnemies, start));
}

Routine PlayerEnterExit::Respawner(int32_t worldX, int32_t worldZ, bool insideDungeon, bool insideBuilding,
                                   bool forceReposition, bool importEnemies, bool start)
{
    // However the routine ends (also stopped half-way, as when the scene
    // unloads or the player's object is switched off), nobody is left
    // waiting for a respawn that will never finish.
    struct RespawnGuard
    {
        Handle<PlayerEnterExit> owner;
        ~RespawnGuard()
        {
            if (PlayerEnterExit* enterExit = owner.Get())
                enterExit->isRespawning = false;
        }
    } guard{this};

    co_await WaitForEndOfFrame{};

    const bool playerWasInDungeon = isPlayerInsideDungeon;
    const bool playerWasInBuilding = isPlayerInside && !isPlayerInsideDungeon;
    ResetDungeonBlock();
    isPlayerInside = false;
    isPlayerInsideDungeon = false;
    isPlayerInsideDungeonCastle = false;
    blockWaterLevel = noWaterLevel;

    if (PlayerGPS* gps = GPS())
    {
        gps->WorldX = worldX;
        gps->WorldZ = worldZ;
    }
    const KMPosition pixel = MapsFile::WorldCoordToMapPixel(worldX, worldZ);
    StreamingWorld* world = World();
    if (world)
    {
        world->MapPixelX = pixel.X;
        world->MapPixelY = pixel.Y;
    }
    IContentReader* reader = kmCore ? kmCore->ContentReader() : nullptr;
    IContentReader::MapSummary summary;
    const bool hasLocation = reader && reader->HasLocation(pixel.X, pixel.Y, summary);

    if (insideDungeon || insideBuilding)
    {
        bool placed = false;
        const bool building = !insideDungeon && insideBuilding && !exteriorDoors.empty();
        if (hasLocation && (insideDungeon || building))
        {
            if (world)
                world->TeleportToCoordinates(pixel.X, pixel.Y, RepositionMethods::None);
            KMLocation location;
            if (reader->GetLocation(summary.RegionIndex, summary.MapIndex, location))
                placed = insideDungeon ? StartDungeonInterior(location, true, importEnemies)
                                       : StartBuildingInterior(location, exteriorDoors.front(), start);
            if (world)
                world->SetSuppressWorld(false);
        }
        if (placed)
        {
            isRespawning = false;
            RaiseOnRespawnerCompleteEvent();
            co_return;
        }
        // No place to go in (no location here, no street door, or the
        // dungeon or building could not stand): the player goes outside, and
        // the respawn ends once the world there stands.
        KorvanmereCore::LogMessage(respawnFallbackMessage);
        EnableExteriorParent(true);
        if (world)
            world->TeleportToCoordinates(pixel.X, pixel.Y, RepositionMethods::Origin);
    }
    else
    {
        EnableExteriorParent(true);
        if (world)
        {
            if (forceReposition)
                world->TeleportToCoordinates(pixel.X, pixel.Y, RepositionMethods::RandomStartMarker);
            else
                world->TeleportToWorldCoordinates(worldX, worldZ);
        }
    }

    while (!WorldStands(world))
        co_await WaitForEndOfFrame{};

    if (playerWasInDungeon)
        RaiseOnTransitionDungeonExteriorEvent();
    else if (playerWasInBuilding)
        RaiseOnTransitionExteriorEvent();
    isRespawning = false;
    RaiseOnRespawnerCompleteEvent();
}

void PlayerEnterExit::RestorePositionHelper(const PlayerPositionData_v1& playerPosition, bool start,
                                            bool importEnemies)
{
    bool terrainMatches = false;
    if (kmCore || (KorvanmereCore::HasInstance() && (kmCore = KorvanmereCore::Instance())))
        if (const std::shared_ptr<ITerrainSampler>& sampler = kmCore->TerrainSampler())
            terrainMatches = playerPosition.terrainSamplerName == sampler->ToString() &&
                             playerPosition.terrainSamplerVersion == sampler->Version();

    bool forceReposition = false;
    if (!terrainMatches && !playerPosition.insideDungeon)
    {
        ShowHUDText(terrainChangedMessage, repositionPopupDelay);
        forceReposition = true;
    }
    if (playerPosition.exteriorDoors.empty() && playerPosition.insideBuilding)
    {
        ShowHUDText(noExteriorDoorsMessage, repositionPopupDelay);
        forceReposition = true;
    }

    if (playerPosition.insideDungeon)
        RespawnPlayer(playerPosition.worldPosX, playerPosition.worldPosZ, true, false, {}, false, importEnemies, true);
    else if (playerPosition.insideBuilding && !playerPosition.exteriorDoors.empty() && !forceReposition)
        RespawnPlayer(playerPosition.worldPosX, playerPosition.worldPosZ, false, true, playerPosition.exteriorDoors,
                      false, false, start);
    else
        RespawnPlayer(playerPosition.worldPosX, playerPosition.worldPosZ, false, false, {}, forceReposition, true,
                      true);
}

} // namespace km
