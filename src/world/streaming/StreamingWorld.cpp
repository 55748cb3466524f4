/*
 * Keeps a square of terrain tiles around the player by reusing a fixed pool of slots, and turns
 * scene movement into world coordinates. Update compares the tracker's map pixel with MapPixelX
 * and MapPixelY; on a change, or after InitWorld, UpdateWorld assigns slots and the UpdateTerrains
 * routine fills them. With init set the whole square is built in one go, the player's tile first;
 * otherwise the work is spread over frames. Locations, repositioning and world coordinates wait
 * for the routine to end. The steps share terrainArray, and terrainIndexDict maps a pixel to its
 * slot.
 */
#include "world/streaming/StreamingWorld.h"

#include "classic_data/world/MapsFile.h"
#include "core/content/ContentServices.h"
#include "core/content/IContentReader.h"
#include "core/content/KorvanmereCore.h"
#include "core/content/KorvanmereGC.h"
#include "core/game/GameManager.h"
#include "core/game/StartGameBehaviour.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/render/GuiLabel.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Waits.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/UpdateOrder.h"
#include "engine/terrain/Terrain.h"
#include "scene/KorvanmereBillboardBatch.h"
#include "scene/StreamedWorld.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/readers/ClimateSwaps.h"
#include "scene/towns/KorvanmereLocation.h"
#include "world/buildings/BuildingDirectory.h"
#include "time/WorldTime.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorldServices.h"
#include "terrain/TerrainHelper.h"
#include "world/tiles/ITerrainNature.h"
#include "world/tiles/KorvanmereTerrain.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

namespace km {

namespace {

// Valid map pixels run from 0 to 999 across and 0 to 499 down; PlaceTerrain skips the part of the
// square outside them.
constexpr int32_t worldWidth = 1000;
constexpr int32_t worldHeight = 500;
// Marks a slot emptied by a full clear. It lies so far from the map that IsInRange fails for it,
// which frees the slot for reuse.
constexpr int32_t pooledPixel = std::numeric_limits<int32_t>::min();

int64_t ElapsedMilliseconds(std::chrono::steady_clock::time_point started)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
}

// The return after the switch answers a value outside the enumeration, which a cast from stored
// data can produce.
const char* ClimateBaseName(KMLocation::ClimateBaseType type)
{
    switch (type)
    {
    case KMLocation::ClimateBaseType::None:
        return "None";
    case KMLocation::ClimateBaseType::Desert:
        return "Desert";
    case KMLocation::ClimateBaseType::Mountain:
        return "Mountain";
    case KMLocation::ClimateBaseType::Temperate:
        return "Temperate";
    case KMLocation::ClimateBaseType::Swamp:
        return "Swamp";
    }
    return "None";
}

} // namespace

// ------------------------------------------------------------------ events

#define KM_STREAMING_EVENT(name, ...)                                                                                  \
    Event<__VA_ARGS__>& StreamingWorld::name()                                                                         \
    {                                                                                                                  \
        static Event<__VA_ARGS__> event;                                                                               \
        return event;                                                                                                  \
    }

// Every accessor wraps a static local, so an event is created on first use and shared by all
// streamers. An event added here also needs its line in ResetEvents.
KM_STREAMING_EVENT(OnReady)
KM_STREAMING_EVENT(OnTeleportToCoordinates, KMPosition)
KM_STREAMING_EVENT(OnPreInitWorld)
KM_STREAMING_EVENT(OnInitWorld)
KM_STREAMING_EVENT(OnUpdateTerrainsStart)
KM_STREAMING_EVENT(OnUpdateTerrainsEnd)
KM_STREAMING_EVENT(OnClearStreamingWorld)
KM_STREAMING_EVENT(OnCreateLocationSceneObject, KorvanmereLocation*)
KM_STREAMING_EVENT(OnUpdateLocationSceneObject, SceneObject*, bool)
KM_STREAMING_EVENT(OnAvailableLocationSceneObject)
KM_STREAMING_EVENT(OnFloatingOriginChange)

#undef KM_STREAMING_EVENT

void StreamingWorld::ResetEvents()
{
    // The events outlive the streamer, so listeners stay attached until they are cleared here or
    // disconnect themselves.
    OnReady().Clear();
    OnTeleportToCoordinates().Clear();
    OnPreInitWorld().Clear();
    OnInitWorld().Clear();
    OnUpdateTerrainsStart().Clear();
    OnUpdateTerrainsEnd().Clear();
    OnClearStreamingWorld().Clear();
    OnCreateLocationSceneObject().Clear();
    OnUpdateLocationSceneObject().Clear();
    OnAvailableLocationSceneObject().Clear();
    OnFloatingOriginChange().Clear();
}

void StreamingWorld::RaiseOnReadyEvent()
{
    if (OnReady().Count() > 0)
        OnReady().Raise();
}

void StreamingWorld::RaiseOnTeleportToCoordinatesEvent(KMPosition worldPos)
{
    if (OnTeleportToCoordinates().Count() > 0)
        OnTeleportToCoordinates().Raise(worldPos);
}

void StreamingWorld::RaiseOnPreInitWorldEvent()
{
    if (OnPreInitWorld().Count() > 0)
        OnPreInitWorld().Raise();
}

void StreamingWorld::RaiseOnInitWorldEvent()
{
    if (OnInitWorld().Count() > 0)
        OnInitWorld().Raise();
    // The world's listeners below the streamer (the weather) hear it there.
    StreamingWorldServices::OnInitWorld().Raise();
}

void StreamingWorld::RaiseOnUpdateTerrainsStartEvent()
{
    if (OnUpdateTerrainsStart().Count() > 0)
        OnUpdateTerrainsStart().Raise();
}

void StreamingWorld::RaiseOnUpdateTerrainsEndEvent()
{
    if (OnUpdateTerrainsEnd().Count() > 0)
        OnUpdateTerrainsEnd().Raise();
}

void StreamingWorld::RaiseOnClearStreamingWorldEvent()
{
    if (OnClearStreamingWorld().Count() > 0)
        OnClearStreamingWorld().Raise();
}

void StreamingWorld::RaiseOnCreateLocationSceneObjectEvent(KorvanmereLocation* location)
{
    if (OnCreateLocationSceneObject().Count() > 0)
        OnCreateLocationSceneObject().Raise(location);
}

void StreamingWorld::RaiseOnUpdateLocationSceneObjectEvent(SceneObject* locationObject, bool allowYield)
{
    if (OnUpdateLocationSceneObject().Count() > 0)
        OnUpdateLocationSceneObject().Raise(locationObject, allowYield);
}

void StreamingWorld::RaiseOnAvailableLocationSceneObjectEvent()
{
    if (OnAvailableLocationSceneObject().Count() > 0)
        OnAvailableLocationSceneObject().Raise();
}

void StreamingWorld::RaiseOnFloatingOriginChangeEvent()
{
    if (OnFloatingOriginChange().Count() > 0)
        OnFloatingOriginChange().Raise();
}

// ------------------------------------------------------------------ life cycle

StreamingWorld::StreamingWorld() { UpdateOrder::Set<StreamingWorld>(updateOrder); }

StreamingWorld::~StreamingWorld() = default;

std::string StreamingWorld::GetSceneName(int32_t mapPixelX, int32_t mapPixelY)
{
    return fmt::format("KorvanmereWorld [mapX={0}, mapY={1}]", mapPixelX, mapPixelY);
}

// Installs the hooks through which other code reaches the streamer. They capture a Handle and
// resolve it on each call, so after the streamer is gone they give null or do nothing instead of
// using a dead pointer.
void StreamingWorld::Awake()
{
    const Handle<StreamingWorld> self(this);
    StreamedWorld::LooseObjectTracker = [self](SceneObject& object, bool stateful, int32_t x, int32_t y,
                                               bool setParent) {
        if (StreamingWorld* world = self.Get())
            world->TrackLooseObject(object, stateful, x, y, setParent);
    };
    StreamedWorld::PlayerLocationObjectSource = [self]() -> SceneObject* {
        StreamingWorld* world = self.Get();
        KorvanmereLocation* location = world ? world->GetPlayerLocationObject() : nullptr;
        return location ? &location->sceneObject() : nullptr;
    };
    StreamedWorld::StreamingTargetSource = [self]() -> Transform* {
        StreamingWorld* world = self.Get();
        return world ? world->StreamingTarget() : nullptr;
    };
    StreamingWorldServices::GetCurrentBuildingDirectory = [self]() -> IBuildingDirectory* {
        StreamingWorld* world = self.Get();
        return world ? world->GetCurrentBuildingDirectory() : nullptr;
    };
    const auto cleanup = [self] {
        if (StreamingWorld* world = self.Get())
            world->CleanupUntrackedObjects();
    };
    // Kept in connections so that OnDestroy can drop both listeners together.
    connections.push_back(StreamingWorldServices::OnStartLoad().Add(cleanup));
    connections.push_back(StartGameBehaviour::OnNewGame().Add(cleanup));
}

void StreamingWorld::Start()
{
    // A tracker that was assigned beforehand is kept; the game manager's is just the fallback.
    if (!LocalPlayerGPS)
        if (GameManager::HasInstance())
            if (PlayerGPS* gps = GameManager::Instance()->PlayerGPS())
                LocalPlayerGPS = gps;
}

void StreamingWorld::OnEnable()
{
    // The exchange uses the flag up, so one interrupted update is resumed once and an ordinary
    // enable starts nothing.
    if (std::exchange(resumeTerrainUpdate, false) && !terrainUpdateRunning)
        terrainRoutine = StartRoutine(UpdateTerrains());
}

void StreamingWorld::OnDisable()
{
    if (IsDestroyed())
        return;
    RoutineScheduler& routines = RoutineScheduler::Get();
    // The flag still says running while the scheduler no longer has the routine, which means it
    // was cut off halfway. Left like that, Update would return early every frame and wait for an
    // end that never comes.
    if (terrainUpdateRunning && !routines.IsRunning(terrainRoutine))
    {
        // The slots still marked for data or nature get them on enable.
        StopTerrainUpdate();
        resumeTerrainUpdate = true;
    }
    // A town whose blocks were still going up when its build was cut goes;
    // the next location pass builds it whole.
    for (int32_t i = 0; i < maxTerrainArray; ++i)
    {
        const auto slot = static_cast<size_t>(i);
        if (!locationBuilding[slot] || routines.IsRunning(locationRoutines[slot]))
            continue;
        locationBuilding[slot] = false;
        TerrainDesc& desc = terrainArray[slot];
        // Walks backwards so that erasing entry k does not shift entries still to be visited.
        for (size_t k = looseObjectsList.size(); k-- > 0;)
        {
            const LooseObjectDesc& loose = looseObjectsList[k];
            SceneObject* object = loose.gameObject.Get();
            if (loose.statefulObj || loose.mapPixelX != desc.mapPixelX || loose.mapPixelY != desc.mapPixelY ||
                !object || !object->GetComponent<KorvanmereLocation>())
                continue;
            // loose refers into the list and is invalid after this erase; object was read from it
            // beforehand.
            looseObjectsList.erase(looseObjectsList.begin() + static_cast<std::ptrdiff_t>(k));
            Object::Destroy(object);
        }
        // Both flags are needed: this one marks the slot, the other makes Update run the location
        // pass.
        desc.updateLocation = true;
        updateLocations = true;
    }
}

void StreamingWorld::OnDestroy()
{
    StopTerrainUpdate();
    connections.clear();
}

SceneObject* StreamingWorld::PlayerObject() const
{
    PlayerGPS* gps = LocalPlayerGPS.Get();
    return gps ? &gps->sceneObject() : nullptr;
}

// Without a tracker the last pixel known to the streamer stands in.
KMPosition StreamingWorld::TrackerMapPixel() const
{
    PlayerGPS* gps = LocalPlayerGPS.Get();
    return gps ? gps->CurrentMapPixel() : KMPosition{MapPixelX, MapPixelY};
}

// Without a target of its own, the streamer's transform becomes the parent of new tiles.
Transform* StreamingWorld::StreamingTarget() const
{
    if (SceneObject* target = streamingTarget.Get())
        return &target->transform();
    return &const_cast<StreamingWorld*>(this)->transform();
}

void StreamingWorld::SetStreamingTarget(SceneObject* target) { streamingTarget = target; }

// Called from Update until it succeeds, after which isReady answers at once. A suppressed world or
// a missing tracker gives false without a message.
bool StreamingWorld::ReadyCheck()
{
    if (suppressWorld)
        return false;
    if (isReady)
        return true;
    if (!kmCore)
        kmCore = KorvanmereCore::Instance();
    if (!LocalPlayerGPS)
        return false;

    InitWorld();

    if (!kmCore || !kmCore->IsReady())
    {
        // Said once per wait, not every frame.
        if (!saidNotReady)
            Log::Warning(notReadyMessage);
        saidNotReady = true;
        return false;
    }
    saidNotReady = false;

    // The climate and location maps are reworked for a running game alone, and isReady below keeps
    // later calls from repeating it.
    if (Application::isPlaying())
        if (IContentReader* reader = kmCore->ContentReader())
        {
            TerrainHelper::DilateCoastalClimate(*reader, 2);
            TerrainHelper::SmoothLocationNeighbourhood(*reader, 20);
        }

    isReady = true;
    RaiseOnReadyEvent();
    return true;
}

// Starts a new world around the tracker's current pixel. It does not build tiles itself: it
// empties the pool and sets init, and the next Update does the building even if the map pixel has
// not changed.
void StreamingWorld::InitWorld()
{
    PlayerGPS* gps = LocalPlayerGPS.Get();
    if (!gps || suppressWorld)
        return;

    // A teleport in the middle of a tile update: the routine ends here.
    StopTerrainUpdate();

    gps->transform().SetPosition(Vector3::zero());
    RaiseOnPreInitWorldEvent();
    ClearStreamingWorld();

    worldCompensation.x = 0.0f;
    worldCompensation.z = 0.0f;

    // Tile positions are measured from this pixel, so with the compensation at zero the player's
    // tile sits at x 0 and z 0 in the scene, where the player was just put.
    mapOrigin = gps->CurrentMapPixel();
    MapPixelX = mapOrigin.X;
    MapPixelY = mapOrigin.Y;

    const Vector3 player = gps->transform().position();
    playerStartPos = Vector3(player.x, 0.0f, player.z);
    lastPlayerPos = playerStartPos;

    init = true;
    worldX = gps->WorldX;
    worldZ = gps->WorldZ;
    RaiseOnInitWorldEvent();
}

// The slots keep their scene objects for reuse. The index has to be emptied too, or PlaceTerrain
// would find old entries and bring back slots that no longer stand for those pixels.
void StreamingWorld::ClearStreamingWorld()
{
    CollectTerrains(true);
    CollectLooseObjects(true);
    terrainIndexDict.clear();
    RaiseOnClearStreamingWorldEvent();
}

void StreamingWorld::Update()
{
    if (!ReadyCheck())
        return;
    PlayerGPS* gps = LocalPlayerGPS.Get();
    if (!gps)
        return;

    const KMPosition current = gps->CurrentMapPixel();
    if (current.X != MapPixelX || current.Y != MapPixelY || init)
    {
        Log::Message(fmt::format("Entering new map pixel X={0}, Y={1}", current.X, current.Y));
        // Saved before MapPixelX and MapPixelY change, since PlaceTerrain compares distances from
        // the old pixel with those from the new one.
        prevMapPixel = KMPosition{MapPixelX, MapPixelY};
        MapPixelX = current.X;
        MapPixelY = current.Y;
        if (terrainUpdateRunning)
        {
            // One tile routine at a time: slots that fell out of range are
            // free again, and the running routine takes the new square's
            // slots in another pass.
            CollectTerrains(false);
            terrainsPlacedWhileRunning = true;
        }
        UpdateWorld();
        // Comes after UpdateWorld, which gives the player's pixel its slot, and before the
        // routine, which then skips the finished tile.
        InitPlayerTerrain();
        if (!terrainUpdateRunning)
            terrainRoutine = StartRoutine(UpdateTerrains());
        updateLocations = true;
        // Cleared after StartRoutine. The routine does not yield while init is set, so the first
        // square is complete by now; clearing the flag earlier would spread it over frames.
        init = false;
    }

    // Locations wait for finished tiles. lastPlayerPos is not advanced here, so movement during
    // these frames is added by the first Update that gets past this point.
    if (terrainUpdateRunning)
    {
        updateLocations = true;
        return;
    }

    if (updateLocations)
    {
        UpdateLocations();
        updateLocations = false;
    }

    ApplyAutoReposition();

    if (GameManager::HasInstance() && GameManager::Instance()->IsPlayerInsideDungeon())
        return;

    const Vector3 player = gps->transform().position();
    // The sums are kept in double because the tracker stores whole numbers. Three steps worth 0.4
    // units add 1.2 here, while adding them to the truncated value would lose each one.
    worldX += (static_cast<double>(player.x) - static_cast<double>(lastPlayerPos.x)) * SceneMapRatio;
    worldZ += (static_cast<double>(player.z) - static_cast<double>(lastPlayerPos.z)) * SceneMapRatio;
    gps->WorldX = static_cast<int32_t>(worldX);
    gps->WorldZ = static_cast<int32_t>(worldZ);
    // Set before the call below, which works out the player's tile from lastPlayerPos.
    lastPlayerPos = player;

    UpdatePlayerTerrainTileIndex();
}

void StreamingWorld::OnDrawGui()
{
    if (ShowDebugString)
        GuiLabel::DrawWithShadow(Rect(8.0f, 28.0f, 800.0f, 24.0f), GetDebugString());
}

std::string StreamingWorld::GetDebugString() const
{
    PlayerGPS* gps = LocalPlayerGPS.Get();
    if (!gps)
        return {};
    std::string text = fmt::format("[{0},{1}] [{2},{3}] You are in the {4} region with a {5} climate.", MapPixelX,
                                   MapPixelY, gps->WorldX, gps->WorldZ, gps->CurrentLocalizedRegionName(),
                                   ClimateBaseName(gps->ClimateSettings().ClimateType));
    if (gps->HasCurrentLocation())
        text += fmt::format(" {0} is nearby.", gps->CurrentLocalizedLocationName());
    return text;
}

// ------------------------------------------------------------------ tile lookups

int32_t StreamingWorld::SlotOf(int32_t mapPixelX, int32_t mapPixelY) const
{
    // -1 means the pixel has no slot. A slot that is found may be inactive, since collecting alone
    // does not remove its index entry.
    const auto found = terrainIndexDict.find(TerrainHelper::MakeTerrainKey(mapPixelX, mapPixelY));
    return found == terrainIndexDict.end() ? -1 : found->second;
}

SceneObject* StreamingWorld::GetTerrainFromPixel(KMPosition mapPixel) const
{
    return GetTerrainFromPixel(mapPixel.X, mapPixel.Y);
}

SceneObject* StreamingWorld::GetTerrainFromPixel(int32_t mapPixelX, int32_t mapPixelY) const
{
    const int32_t slot = SlotOf(mapPixelX, mapPixelY);
    return slot < 0 ? nullptr : terrainArray[static_cast<size_t>(slot)].terrainObject.Get();
}

Transform* StreamingWorld::GetTerrainTransform(int32_t mapPixelX, int32_t mapPixelY) const
{
    SceneObject* object = GetTerrainFromPixel(mapPixelX, mapPixelY);
    return object ? &object->transform() : nullptr;
}

Terrain* StreamingWorld::GetTerrain(int32_t mapPixelX, int32_t mapPixelY) const
{
    SceneObject* object = GetTerrainFromPixel(mapPixelX, mapPixelY);
    return object ? object->GetComponent<Terrain>() : nullptr;
}

Transform* StreamingWorld::GetPlayerTerrainTransform() const { return GetTerrainTransform(MapPixelX, MapPixelY); }

KorvanmereTerrain* StreamingWorld::GetPlayerTerrain() const
{
    SceneObject* object = GetTerrainFromPixel(MapPixelX, MapPixelY);
    return object ? object->GetComponent<KorvanmereTerrain>() : nullptr;
}

KorvanmereTerrain* StreamingWorld::TileOf(int32_t slot) const
{
    SceneObject* object = terrainArray[static_cast<size_t>(slot)].terrainObject.Get();
    return object ? object->GetComponent<KorvanmereTerrain>() : nullptr;
}

// The larger of the two axis distances, so diagonal neighbours count as 1: from (10,10) to (12,11)
// is 2. The subtraction is done in 64 bits because x may be pooledPixel, and subtracting a
// positive coordinate from that would overflow 32 bits.
int64_t StreamingWorld::GetTerrainDist(KMPosition position, int32_t x, int32_t y)
{
    const int64_t dx = std::llabs(static_cast<int64_t>(x) - position.X);
    const int64_t dy = std::llabs(static_cast<int64_t>(y) - position.Y);
    return std::max(dx, dy);
}

// Uses the same square as UpdateWorld, borders included. The two must agree, or tiles just placed
// would be collected again.
bool StreamingWorld::IsInRange(int32_t x, int32_t y) const
{
    return std::llabs(static_cast<int64_t>(x) - MapPixelX) <= TerrainDistance &&
           std::llabs(static_cast<int64_t>(y) - MapPixelY) <= TerrainDistance;
}

// ------------------------------------------------------------------ the pool

void StreamingWorld::UpdateWorld()
{
    // The side is twice TerrainDistance plus one: a distance of 3 asks for 7 by 7, or 49 tiles,
    // fewer at the map's edge. The pool has to be large enough for that.
    for (int32_t y = MapPixelY - TerrainDistance; y <= MapPixelY + TerrainDistance; ++y)
        for (int32_t x = MapPixelX - TerrainDistance; x <= MapPixelX + TerrainDistance; ++x)
            PlaceTerrain(x, y);
}

// Brings back the slot that still holds this pixel or takes a free one. A returning tile keeps its
// terrain data, while a new one is marked for data and nature and filled later.
void StreamingWorld::PlaceTerrain(int32_t mapPixelX, int32_t mapPixelY)
{
    if (mapPixelX < 0 || mapPixelX >= worldWidth || mapPixelY < 0 || mapPixelY >= worldHeight)
        return;

    const int32_t key = TerrainHelper::MakeTerrainKey(mapPixelX, mapPixelY);
    if (const auto found = terrainIndexDict.find(key); found != terrainIndexDict.end())
    {
        TerrainDesc& desc = terrainArray[static_cast<size_t>(found->second)];
        if (!desc.active)
        {
            desc.active = true;
            if (SceneObject* terrain = desc.terrainObject.Get())
                terrain->SetActive(true);
            if (SceneObject* batch = desc.billboardBatchObject.Get())
                batch->SetActive(true);
            // The location object is tracked in looseObjectsList and not in the slot, so the
            // returning tile is queued for the location pass again.
            desc.updateLocation = desc.hasLocation;
        }
        if (kmCore && kmCore->TerrainNature() && kmCore->TerrainNature()->NatureMeshUsed())
        {
            // Nature is laid out anew when a tile crosses the line between distance 1 and more.
            // Moving from (100,50) to (101,50), tile (102,50) goes from 2 to 1 and (99,50) from 1
            // to 2, so both are redone; (100,50) goes from 0 to 1 and is not.
            const int64_t before = GetTerrainDist(prevMapPixel, desc.mapPixelX, desc.mapPixelY);
            const int64_t now = GetTerrainDist(TrackerMapPixel(), desc.mapPixelX, desc.mapPixelY);
            if ((before == 1 && now > 1) || (before > 1 && now == 1))
                desc.updateNature = true;
        }
        return;
    }

    const int32_t slot = FindFreeSlot();
    if (slot < 0)
        return;
    TerrainDesc& desc = terrainArray[static_cast<size_t>(slot)];
    desc.active = true;
    desc.updateData = true;
    desc.updateNature = true;
    // Jobs begun for the slot's last pixel are not this one's.
    dataBegun[static_cast<size_t>(slot)] = false;
    // Set before CreateTerrainSceneObjects, which names the new objects after the pixel.
    desc.mapPixelX = mapPixelX;
    desc.mapPixelY = mapPixelY;
    if (!desc.terrainObject)
        CreateTerrainSceneObjects(slot);
    // Map Y grows downwards while scene z grows upwards, hence the reversed subtraction. With the
    // origin at (200,100), tile (202,99) lies two tiles along x and one along z. The compensation
    // lines new tiles up with those moved by earlier origin shifts.
    if (SceneObject* terrain = desc.terrainObject.Get())
        terrain->transform().SetLocalPosition(
            Vector3(worldCompensation.x + static_cast<float>(mapPixelX - mapOrigin.X) * mapPixelSize,
                    worldCompensation.y,
                    static_cast<float>(mapOrigin.Y - mapPixelY) * mapPixelSize + worldCompensation.z));
    terrainIndexDict[key] = slot;
    IContentReader* reader = kmCore ? kmCore->ContentReader() : nullptr;
    desc.hasLocation = reader && reader->HasLocation(mapPixelX, mapPixelY);
    desc.updateLocation = desc.hasLocation;
}

int32_t StreamingWorld::FindFreeSlot()
{
    const int32_t slot = FindNextAvailableTerrain();
    if (slot >= 0)
        return slot;
    // The pool is full: slots that fell out of range and were not collected
    // yet are collected and the search repeated; failing that, the tile is
    // skipped (the game goes on).
    Log::Error(poolExhaustedMessage);
    // Collecting makes out-of-range slots inactive, which is what the search requires of a slot
    // that already has an object.
    CollectTerrains(false);
    return FindNextAvailableTerrain();
}

// Returns a slot without an object, or an inactive one that is out of range and not being worked
// on by the routine, and -1 if there is none.
int32_t StreamingWorld::FindNextAvailableTerrain()
{
    for (int32_t i = 0; i < maxTerrainArray; ++i)
    {
        TerrainDesc& desc = terrainArray[static_cast<size_t>(i)];
        // An inactive slot inside the square is kept because PlaceTerrain may be about to bring it
        // back. routineSlot is kept because its jobs are still running, and a new pixel would
        // receive the old pixel's terrain.
        if (desc.terrainObject && (desc.active || i == routineSlot || IsInRange(desc.mapPixelX, desc.mapPixelY)))
            continue;
        if (desc.terrainObject)
        {
            const auto found = terrainIndexDict.find(TerrainHelper::MakeTerrainKey(desc.mapPixelX, desc.mapPixelY));
            // The entry goes just when it points at this slot; the pixel may have been given to
            // another slot meanwhile.
            if (found != terrainIndexDict.end() && found->second == i)
                terrainIndexDict.erase(found);
        }
        return i;
    }
    return -1;
}

// Hides slots and keeps their objects. A partial collect also keeps pixel and index entry, so a
// player who turns back gets the tile again without a rebuild.
void StreamingWorld::CollectTerrains(bool collectAll)
{
    for (TerrainDesc& desc : terrainArray)
    {
        SceneObject* terrain = desc.terrainObject.Get();
        if (!terrain || !desc.active || (!collectAll && IsInRange(desc.mapPixelX, desc.mapPixelY)))
            continue;
        terrain->SetName("Pooled");
        desc.active = false;
        terrain->SetActive(false);
        if (SceneObject* batch = desc.billboardBatchObject.Get())
            batch->SetActive(false);
        if (collectAll)
        {
            desc.mapPixelX = pooledPixel;
            desc.mapPixelY = pooledPixel;
            desc.updateLocation = desc.hasLocation;
        }
    }
}

void StreamingWorld::CreateTerrainSceneObjects(int32_t slot)
{
    TerrainDesc& desc = terrainArray[static_cast<size_t>(slot)];
    SceneObject* terrain = SceneObjectHelper::CreateKorvanmereTerrainSceneObject(StreamingTarget());
    terrain->SetName(TerrainHelper::GetTerrainName(desc.mapPixelX, desc.mapPixelY));
    // As a child of the terrain, the batch moves along with it when the slot is given a new pixel.
    SceneObject* batch = SceneObject::Create(
        fmt::format("KorvanmereBillboardBatch [{0},{1}]", desc.mapPixelX, desc.mapPixelY), &terrain->transform());
    batch->transform().SetLocalPosition(Vector3::zero());
    batch->AddComponent<KorvanmereBillboardBatch>();
    desc.terrainObject = terrain;
    desc.billboardBatchObject = batch;
}

// ------------------------------------------------------------------ the tile routine

Routine StreamingWorld::UpdateTerrains()
{
    RaiseOnUpdateTerrainsStartEvent();
    terrainUpdateRunning = true;
    const auto started = std::chrono::steady_clock::now();

    // While the routine is suspended, Update may place tiles in slots this pass has already gone
    // by. It then sets the flag, and another pass picks them up.
    do
    {
        terrainsPlacedWhileRunning = false;
        CollectTerrains(false);
        if (init)
            BeginAllTerrainData();
        else
            PrefetchTerrainData();
        for (int32_t i = 0; i < maxTerrainArray; ++i)
        {
            if (!terrainArray[static_cast<size_t>(i)].active)
                continue;
            if (terrainArray[static_cast<size_t>(i)].updateData)
            {
                if (init)
                {
                    UpdateTerrainData(i);
                }
                else
                {
                    // Reserves the slot across the wait, so the flag cleared below still belongs
                    // to the pixel that was loaded.
                    routineSlot = i;
                    co_await UpdateTerrainDataRoutine(i);
                    routineSlot = -1;
                }
                terrainArray[static_cast<size_t>(i)].updateData = false;
            }
            // active is tested again because Update may have collected the slot during the wait.
            // Its nature mark then stays set and is dealt with if the tile comes back.
            if (terrainArray[static_cast<size_t>(i)].active && terrainArray[static_cast<size_t>(i)].updateNature)
            {
                UpdateTerrainNature(i);
                terrainArray[static_cast<size_t>(i)].updateNature = false;
                if (!init)
                    co_await WaitForEndOfFrame();
            }
        }
    } while (terrainsPlacedWhileRunning);

    if (init)
        KorvanmereGC::ThrottledUnloadUnusedAssets(true, true, 1.0f);
    // Done after the passes, since a tile can be linked to its neighbours once those have their
    // slots.
    UpdateNeighbours();
    Log::Message(fmt::format("Time to update terrains: {0}ms", ElapsedMilliseconds(started)));
    // Cleared before the event, so listeners already see the update as finished.
    terrainUpdateRunning = false;
    terrainRoutine = {};
    RaiseOnUpdateTerrainsEndEvent();
}

// Does nothing when no update runs, so callers need not test first. The slots' own updateData and
// updateNature marks are left set, and a later routine takes up the rest.
void StreamingWorld::StopTerrainUpdate()
{
    if (!terrainUpdateRunning)
        return;
    if (terrainRoutine)
        StopRoutine(terrainRoutine);
    terrainRoutine = {};
    routineSlot = -1;
    // Marks of jobs begun ahead are dropped, so the next update begins the data of those slots
    // anew.
    dataBegun.fill(false);
    terrainUpdateRunning = false;
    terrainsPlacedWhileRunning = false;
    // Every start has its end, also for a routine cut short.
    RaiseOnUpdateTerrainsEndEvent();
}

void StreamingWorld::BeginTerrainData(int32_t slot, KorvanmereTerrain& tile)
{
    const TerrainDesc& desc = terrainArray[static_cast<size_t>(slot)];
    tile.TerrainScale = TerrainScale;
    tile.MapPixelX = desc.mapPixelX;
    tile.MapPixelY = desc.mapPixelY;
    tile.InstantiateTerrain();
}

void StreamingWorld::BeginAllTerrainData()
{
    // The whole square at once: every tile's jobs run side by side on the
    // workers while the main thread completes them one by one.
    for (int32_t i = 0; i < maxTerrainArray; ++i)
    {
        const TerrainDesc& desc = terrainArray[static_cast<size_t>(i)];
        KorvanmereTerrain* tile = desc.active && desc.updateData ? TileOf(i) : nullptr;
        if (!tile || dataBegun[static_cast<size_t>(i)])
            continue;
        BeginTerrainData(i, *tile);
        tile->BeginMapPixelDataUpdate(kmCore ? kmCore->TerrainTexturing().get() : nullptr);
        dataBegun[static_cast<size_t>(i)] = true;
    }
}

// Starts the jobs of the waiting tiles ahead of their turn but leaves InstantiateTerrain to
// UpdateTerrainDataRoutine, so that main-thread work is spread over the frames.
void StreamingWorld::PrefetchTerrainData()
{
    ITerrainTexturing* texturing = kmCore ? kmCore->TerrainTexturing().get() : nullptr;
    for (int32_t i = 0; i < maxTerrainArray; ++i)
    {
        const TerrainDesc& desc = terrainArray[static_cast<size_t>(i)];
        KorvanmereTerrain* tile = desc.active && desc.updateData ? TileOf(i) : nullptr;
        if (!tile || dataBegun[static_cast<size_t>(i)])
            continue;
        tile->TerrainScale = TerrainScale;
        tile->MapPixelX = desc.mapPixelX;
        tile->MapPixelY = desc.mapPixelY;
        tile->BeginMapPixelDataUpdate(texturing);
        // Marked just when jobs are really pending; otherwise UpdateTerrainDataRoutine begins them
        // itself on the tile's turn.
        dataBegun[static_cast<size_t>(i)] = tile->UpdatePending();
    }
}

// The blocking form, used while init is set. Jobs begun by BeginAllTerrainData are taken over, and
// for the player's tile, which comes before that, they are begun here.
void StreamingWorld::UpdateTerrainData(int32_t slot)
{
    KorvanmereTerrain* tile = TileOf(slot);
    if (!tile)
        return;
    if (!std::exchange(dataBegun[static_cast<size_t>(slot)], false))
    {
        BeginTerrainData(slot, *tile);
        tile->BeginMapPixelDataUpdate(kmCore ? kmCore->TerrainTexturing().get() : nullptr);
    }
    // Completing waits for the tile's jobs.
    CompleteUpdateTerrainDataJobs(slot, *tile);
}

Routine StreamingWorld::UpdateTerrainDataRoutine(int32_t slot)
{
    KorvanmereTerrain* tile = TileOf(slot);
    if (!tile)
        co_return;
    const TerrainDesc& desc = terrainArray[static_cast<size_t>(slot)];
    JobHandle handle;
    // Jobs begun ahead are used if they are still pending and were begun for the pixel the slot
    // holds now; otherwise they are begun again. The exchange uses the mark up in either case.
    if (std::exchange(dataBegun[static_cast<size_t>(slot)], false) && tile->UpdatePending() &&
        tile->MapPixelX == desc.mapPixelX && tile->MapPixelY == desc.mapPixelY)
    {
        // Its jobs run already (PrefetchTerrainData).
        BeginTerrainData(slot, *tile);
        handle = tile->PendingUpdateHandle();
    }
    else
    {
        BeginTerrainData(slot, *tile);
        handle = tile->BeginMapPixelDataUpdate(kmCore ? kmCore->TerrainTexturing().get() : nullptr);
    }
    // Polls once per frame, so the main thread is not held up by the workers.
    while (!handle.IsCompleted())
        co_await NextFrame();
    // The tile may have gone with its object meanwhile.
    if (KorvanmereTerrain* still = TileOf(slot); still == tile)
        CompleteUpdateTerrainDataJobs(slot, *tile);
}

void StreamingWorld::CompleteUpdateTerrainDataJobs(int32_t slot, KorvanmereTerrain& tile)
{
    ITerrainTexturing* texturing = kmCore ? kmCore->TerrainTexturing().get() : nullptr;
    if (!tile.UpdatePending())
        return; // nothing was begun (content root not ready: logged by the tile)
    tile.CompleteMapPixelDataUpdate(texturing);
    tile.UpdateClimateMaterial(init);
    tile.PromoteTerrainData();
    // A slot collected while its jobs ran stays hidden.
    SceneObject* terrain = terrainArray[static_cast<size_t>(slot)].terrainObject.Get();
    // A reused slot was hidden when collected and is shown again here, once its new terrain is in
    // place. Both callers took the tile from this same object, so the pointer is not null.
    terrain->SetActive(terrainArray[static_cast<size_t>(slot)].active);
    terrain->SetName(TerrainHelper::GetTerrainName(tile.MapPixelX, tile.MapPixelY));
}

// Has to follow the data update, because the climate that chooses the nature set is read from the
// tile's MapData.
void StreamingWorld::UpdateTerrainNature(int32_t slot)
{
    TerrainDesc& desc = terrainArray[static_cast<size_t>(slot)];
    KorvanmereTerrain* tile = TileOf(slot);
    SceneObject* batchObject = desc.billboardBatchObject.Get();
    KorvanmereBillboardBatch* batch = batchObject ? batchObject->GetComponent<KorvanmereBillboardBatch>() : nullptr;
    if (tile && batch && kmCore && kmCore->IsReady())
    {
        const KMLocation::ClimateSettings settings = MapsFile::GetWorldClimateSettings(tile->MapData.worldClimate);
        batch->SetMaterial(ClimateSwaps::GetNatureArchive(settings.NatureSet, kmCore->WorldTime().Now().SeasonValue()));
        // The distance is 64 bits wide and is capped before the cast, so a huge value cannot wrap
        // to a negative one.
        if (const std::shared_ptr<ITerrainNature>& nature = kmCore->TerrainNature())
            nature->LayoutNature(*tile, *batch, TerrainScale,
                                 static_cast<int32_t>(std::min<int64_t>(
                                     GetTerrainDist(TrackerMapPixel(), desc.mapPixelX, desc.mapPixelY),
                                     std::numeric_limits<int32_t>::max())));
    }
    if (batchObject)
        batchObject->SetActive(true);
}

// Finishes the player's own tile and its location before the rest of the square. Acts just while
// init is set, and stops without a slot, as when the pixel lies off the map.
void StreamingWorld::InitPlayerTerrain()
{
    if (!init)
        return;
    const auto started = std::chrono::steady_clock::now();
    CollectLooseObjects(false);
    const int32_t slot = SlotOf(MapPixelX, MapPixelY);
    if (slot < 0)
        return;
    TerrainDesc& desc = terrainArray[static_cast<size_t>(slot)];
    UpdateTerrainData(slot);
    // Cleared by hand, as are the nature and location marks below, so that the later passes do not
    // build this tile a second time.
    desc.updateData = false;
    UpdateTerrainNature(slot);
    desc.updateNature = false;
    Log::Message(fmt::format("Time to init player terrain: {0}ms", ElapsedMilliseconds(started)));
    // Without yielding, the routine runs to its end here.
    StartRoutine(UpdateLocation(slot, false));
    desc.updateLocation = false;
}

void StreamingWorld::UpdateNeighbours()
{
    for (const TerrainDesc& desc : terrainArray)
    {
        SceneObject* object = desc.terrainObject.Get();
        KorvanmereTerrain* tile = object ? object->GetComponent<KorvanmereTerrain>() : nullptr;
        if (!tile)
            continue;
        if (desc.active)
        {
            // A pixel without a slot gives null, as at the rim of the square. Top is Y - 1 because
            // map Y grows downwards.
            tile->LeftNeighbour = GetTerrain(desc.mapPixelX - 1, desc.mapPixelY);
            tile->RightNeighbour = GetTerrain(desc.mapPixelX + 1, desc.mapPixelY);
            tile->TopNeighbour = GetTerrain(desc.mapPixelX, desc.mapPixelY - 1);
            tile->BottomNeighbour = GetTerrain(desc.mapPixelX, desc.mapPixelY + 1);
        }
        else
        {
            // A hidden tile gives up its links, so it does not hold on to terrains that may soon
            // stand elsewhere.
            tile->LeftNeighbour = nullptr;
            tile->RightNeighbour = nullptr;
            tile->TopNeighbour = nullptr;
            tile->BottomNeighbour = nullptr;
        }
        tile->UpdateNeighbours();
    }
}

void StreamingWorld::UpdatePlayerTerrainTileIndex()
{
    // Stays -1 when the player's tile is missing or its tile map does not have the expected size,
    // which also keeps the index below within bounds.
    playerTilemapIndex = -1;
    SceneObject* object = GetTerrainFromPixel(MapPixelX, MapPixelY);
    KorvanmereTerrain* tile = object ? object->GetComponent<KorvanmereTerrain>() : nullptr;
    constexpr int32_t dim = KorvanmereTerrain::tilemapDim;
    if (!tile || tile->TileMap.size() != static_cast<size_t>(dim) * dim)
        return;
    const Vector3 tilePosition = object->transform().position();
    // The clamp covers a player on or just past the edge. With a dim of 128, halfway across gives
    // column 64, and the far edge gives 128, which becomes 127.
    const int32_t column = std::clamp(
        static_cast<int32_t>((lastPlayerPos.x - tilePosition.x) / mapPixelSize * static_cast<float>(dim)), 0, dim - 1);
    const int32_t row = std::clamp(
        static_cast<int32_t>((lastPlayerPos.z - tilePosition.z) / mapPixelSize * static_cast<float>(dim)), 0, dim - 1);
    // The map is stored row by row. The shift drops the two lowest bits of the red value, so 46
    // gives index 11.
    playerTilemapIndex = tile->TileMap[static_cast<size_t>(column + row * dim)].r >> 2;
}

} // namespace km
