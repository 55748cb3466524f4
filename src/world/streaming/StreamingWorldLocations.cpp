// The streaming world's towns and loose objects: location objects built one
// block per frame on the active tiles, and objects tied to map pixels that
// go when their pixel leaves the streamed square.
#include "world/streaming/StreamingWorld.h"

#include "classic_data/world/MapsFile.h"
#include "core/content/IContentReader.h"
#include "core/content/KorvanmereCore.h"
#include "engine/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Waits.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainHeights.h"
#include "scene/KorvanmereBillboardBatch.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/readers/ClimateSwaps.h"
#include "scene/towns/KorvanmereLocation.h"
#include "world/buildings/BuildingDirectory.h"
#include "time/WorldTime.h"
#include "scene/towns/RMBLayout.h"
#include "world/buildings/BuildingDirectory.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorldServices.h"
#include "terrain/TerrainHelper.h"
#include "world/tiles/KorvanmereTerrain.h"

#include <fmt/format.h>

#include <chrono>
#include <stdexcept>

namespace km {

namespace {

// One block spans 16 ground tiles (16 × 6.4 = 102.4), and eight blocks span a map pixel's tile (8
// × 102.4 = 819.2, mapPixelSize).
constexpr float blockSide = 102.4f;
constexpr float groundTileSide = 6.4f;

// Waits for the end of a frame once per direct child, then destroys the
// object with its children.
Routine DestroySceneObjectIterative(Handle<SceneObject> object)
{
    // The child count is taken once and sets only the number of frames to wait: an object with
    // three children lives three more frames, then goes with all of them in one call. The handle
    // is tested after each wait because the object may be destroyed elsewhere in the meantime.
    const int32_t children = object ? object->transform().childCount() : 0;
    for (int32_t i = 0; i < children; ++i)
    {
        co_await WaitForEndOfFrame();
        if (!object)
            co_return;
    }
    if (SceneObject* gone = object.Get())
        Object::Destroy(gone);
}

// Decides whether a location gets the population manager hook in UpdateLocation; a type not listed
// here gets none.
bool AddsPopulation(KMRegion::LocationTypes type)
{
    switch (type)
    {
    case KMRegion::LocationTypes::TownCity:
    case KMRegion::LocationTypes::TownHamlet:
    case KMRegion::LocationTypes::TownVillage:
    case KMRegion::LocationTypes::HomeFarms:
    case KMRegion::LocationTypes::ReligionTemple:
    case KMRegion::LocationTypes::Tavern:
    case KMRegion::LocationTypes::HomeWealthy:
        return true;
    default:
        return false;
    }
}

} // namespace

// ------------------------------------------------------------------ loose objects

void StreamingWorld::TrackLooseObject(SceneObject& object, bool statefulObj, int32_t mapPixelX, int32_t mapPixelY,
                                      bool setParent)
{
    LooseObjectDesc desc;
    desc.gameObject = &object;
    // Each coordinate falls back on its own, so passing (210, -1) while MapPixelY is 213 tracks
    // the object at (210, 213). Nothing looks for an earlier entry, so tracking an object twice
    // lists it twice.
    desc.mapPixelX = mapPixelX == -1 ? MapPixelX : mapPixelX;
    desc.mapPixelY = mapPixelY == -1 ? MapPixelY : mapPixelY;
    desc.statefulObj = statefulObj;
    looseObjectsList.push_back(desc);
    if (setParent)
        object.transform().SetParent(StreamingTarget());
}

void StreamingWorld::ClearStatefulLooseObjects()
{
    // Walking from the back lets an entry be erased without shifting those still to be visited.
    // The test happens before the decrement, so an empty list ends the loop at once and the
    // unsigned index never wraps inside the body.
    for (size_t i = looseObjectsList.size(); i-- > 0;)
    {
        if (!looseObjectsList[i].statefulObj)
            continue;
        if (SceneObject* object = looseObjectsList[i].gameObject.Get())
            Object::Destroy(object);
        // The entry goes even when its object is already dead, so stale handles do not pile up.
        looseObjectsList.erase(looseObjectsList.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void StreamingWorld::CollectLooseObjects(bool collectAll)
{
    for (size_t i = looseObjectsList.size(); i-- > 0;)
    {
        // A copy, not a reference: the entry is erased below before its object is used.
        const LooseObjectDesc desc = looseObjectsList[i];
        // Statefulness plays no part here; an object of either kind goes once its pixel is out of
        // range, or regardless of range with collectAll.
        if (!collectAll && IsInRange(desc.mapPixelX, desc.mapPixelY))
            continue;
        // Erased before the object is destroyed, since that can take several frames:
        // FindLocationObject must not return a town that is on its way out.
        looseObjectsList.erase(looseObjectsList.begin() + static_cast<std::ptrdiff_t>(i));
        if (SceneObject* object = desc.gameObject.Get())
            DestroyLooseObject(*object);
    }
}

void StreamingWorld::DestroyLooseObject(SceneObject& object)
{
    // Switched off at once so that it vanishes this frame, while the destruction itself may come
    // frames later.
    object.SetActive(false);
    // A switched-off world (the player indoors, carried on by a teleport)
    // runs no routines: the object goes at once instead of staying behind,
    // switched off, for good.
    if (!sceneObject().activeInHierarchy())
    {
        Object::Destroy(&object);
        return;
    }
    StartRoutine(DestroySceneObjectIterative(Handle<SceneObject>(&object)));
}

KorvanmereLocation* StreamingWorld::FindLocationObject(int32_t mapPixelX, int32_t mapPixelY) const
{
    // The list is searched in the order of tracking. Entries whose object has died are passed
    // over, so a dead town does not hide a live one on the same pixel.
    for (const LooseObjectDesc& desc : looseObjectsList)
    {
        if (desc.statefulObj || desc.mapPixelX != mapPixelX || desc.mapPixelY != mapPixelY)
            continue;
        if (SceneObject* object = desc.gameObject.Get())
            if (KorvanmereLocation* location = object->GetComponent<KorvanmereLocation>())
                return location;
    }
    return nullptr;
}

KorvanmereLocation* StreamingWorld::GetPlayerLocationObject() const { return FindLocationObject(MapPixelX, MapPixelY); }

// Returns the handle stored by UpdateLocations, whereas GetPlayerLocationObject searches the list
// anew.
KorvanmereLocation* StreamingWorld::CurrentPlayerLocationObject() const { return currentPlayerLocationObject.Get(); }

BuildingDirectory* StreamingWorld::GetCurrentBuildingDirectory() const
{
    KorvanmereLocation* location = currentPlayerLocationObject.Get();
    BuildingDirectory* directory = location ? location->GetComponent<BuildingDirectory>() : nullptr;
    if (!directory)
        return nullptr;
    PlayerGPS* gps = LocalPlayerGPS.Get();
    // Without a tracker the id is -1, and the comparison below then decides as usual.
    const int32_t trackerMapId = gps ? gps->CurrentMapID() : -1;
    if (directory->MapID() == trackerMapId)
        return directory;
    Log::Warning(fmt::format("GetCurrentBuildingDirectory() MapID={0} does not match PlayerGPS.CurrentLocation "
                             "MapID={1}. StreamingWorld might still be loading locations.",
                             directory->MapID(), trackerMapId));
    return nullptr;
}

void StreamingWorld::CleanupUntrackedObjects()
{
    if (!StreamingWorldServices::IsEnemyOrMissile)
        return;
    // Gathered first and destroyed afterwards, so the child list is not altered while it is being
    // walked.
    std::vector<SceneObject*> doomed;
    for (Transform* child : StreamingTarget()->children())
        if (StreamingWorldServices::IsEnemyOrMissile(child->sceneObject()))
            doomed.push_back(&child->sceneObject());
    for (SceneObject* object : doomed)
        Object::Destroy(object);
}

// ------------------------------------------------------------------ locations

void StreamingWorld::UpdateLocations()
{
    // Out-of-range objects leave the list first, so the builds started below find only towns that
    // are staying.
    CollectLooseObjects(false);
    for (int32_t i = 0; i < maxTerrainArray; ++i)
        if (terrainArray[static_cast<size_t>(i)].active && terrainArray[static_cast<size_t>(i)].hasLocation)
        {
            // A build still under way keeps its handle; one that ended at once leaves none.
            const RunningRoutine build = StartRoutine(UpdateLocation(i, true));
            if (RoutineScheduler::Get().IsRunning(build))
                locationRoutines[static_cast<size_t>(i)] = build;
        }
    // Looked up after the builds have started: UpdateLocation tracks its town before its first
    // wait, so a town begun in the loop is already found here, though most of its blocks may still
    // be to come.
    currentPlayerLocationObject = GetPlayerLocationObject();
    RaiseOnAvailableLocationSceneObjectEvent();
}

SceneObject* StreamingWorld::CreateLocationSceneObject(int32_t slot, KMLocation& locationOut)
{
    // Reset first, and filled only on success, so a null return always comes with a default
    // location.
    locationOut = KMLocation();
    KorvanmereTerrain* tile = TileOf(slot);
    if (!tile || !tile->MapData.hasLocation || !kmCore || !kmCore->ContentReader())
        return nullptr;
    KMLocation location;
    if (!kmCore->ContentReader()->GetLocation(tile->MapData.mapRegionIndex, tile->MapData.mapLocationIndex,
                                              location) ||
        !location.Loaded)
        return nullptr;

    SceneObject& terrainObject = tile->sceneObject();
    const Vector3 tilePosition = terrainObject.transform().position();
    float height = 0.0f;
    if (Terrain* terrain = terrainObject.GetComponent<Terrain>())
        if (const std::shared_ptr<TerrainHeights>& data = terrain->terrainData())
        {
            // The ground is sampled at one point, 0.55 of the heightmap's width from the tile's
            // position along both x and z. The whole town stands at that height; without a terrain
            // or its data it stays at the tile's own level.
            const float s = data->heightmapScale().x * static_cast<float>(tile->HeightmapDim()) * 0.55f;
            height = terrain->HeightAt(tilePosition + Vector3(s, 0.0f, s));
        }

    SceneObject* object =
        SceneObject::Create(SceneObjectHelper::GetLocationName(location.RegionName, location.Name), StreamingTarget());
    object->transform().SetPosition(tilePosition + Vector3(0.0f, height, 0.0f));
    auto* component = object->AddComponent<KorvanmereLocation>();
    component->SetLocation(location, false);
    // Handlers get a location whose data is set but which has no blocks, building directory or
    // loose object entry yet.
    RaiseOnCreateLocationSceneObjectEvent(component);
    locationOut = location;
    return object;
}

Routine StreamingWorld::UpdateLocation(int32_t slot, bool allowYield)
{
    TerrainDesc& desc = terrainArray[static_cast<size_t>(slot)];
    if (!desc.active || !desc.hasLocation || !desc.updateLocation)
        co_return;
    const auto started = std::chrono::steady_clock::now();
    // Cleared before anything is built, so a second call for this slot ends at the check above,
    // even if the location could not be created.
    desc.updateLocation = false;
    // The pixel is copied out of the pool slot, and the town is tracked under these values.
    const int32_t mapPixelX = desc.mapPixelX;
    const int32_t mapPixelY = desc.mapPixelY;
    // A town back in range before its old object was collected keeps that
    // object rather than standing twice.
    if (FindLocationObject(mapPixelX, mapPixelY))
        co_return;

    KMLocation location;
    // Held as a handle because the town can be collected during any of the waits below.
    Handle<SceneObject> object = CreateLocationSceneObject(slot, location);
    if (object)
    {
        // Set only for a build that yields; one that does not yield finishes within a single call.
        locationBuilding[static_cast<size_t>(slot)] = allowYield;
        RMBLayout::LocationBlocks blocks;
        auto* directory = object->AddComponent<BuildingDirectory>();
        try
        {
            // Also fills the block list that the loop below builds from, so the directory has to
            // come before the blocks.
            directory->SetLocation(location, blocks);
        }
        catch (const std::runtime_error& e)
        {
            // The town still stands; its buildings are not known.
            Log::Error(fmt::format("StreamingWorld: the buildings of {0} could not be read: {1}", location.Name,
                                   e.what()));
        }
        // Tracked before the first wait, so that a later update finds this town instead of
        // building another, and so that it can be collected while half built. It already sits
        // under the streaming target, hence no reparenting.
        TrackLooseObject(*object, false, mapPixelX, mapPixelY, false);

        PlayerGPS* gps = LocalPlayerGPS.Get();
        // Read once, so every block gets the same season even if the game's clock passes into the
        // next one during the build.
        const KorvanmereDateTime::Seasons season = kmCore->WorldTime().Now().SeasonValue();
        const KMLocation::ClimateTextureSet natureSet =
            gps ? gps->ClimateSettings().NatureSet : MapsFile::DefaultClimateSettings().NatureSet;
        Transform& parent = object->transform();
        // The three batches are shared by all blocks of the town and applied once, after the last
        // block.
        Handle<KorvanmereBillboardBatch> nature = SceneObjectHelper::CreateBillboardBatchSceneObject(
            ClimateSwaps::GetNatureArchive(natureSet, season), &parent);
        Handle<KorvanmereBillboardBatch> lights =
            SceneObjectHelper::CreateBillboardBatchSceneObject(SceneObjectHelper::LightFlatArchive, &parent);
        Handle<KorvanmereBillboardBatch> animals =
            SceneObjectHelper::CreateBillboardBatchSceneObject(SceneObjectHelper::AnimalFlatArchive, &parent);

        const int32_t width = location.Exterior.ExteriorData.Width;
        const int32_t height = location.Exterior.ExteriorData.Height;
        const KMPosition tileOrigin = TerrainHelper::GetLocationTerrainTileOrigin(location);
        // Turns the town's first ground tile into scene units: a tile origin of X = 48 gives 48 ×
        // 6.4 = 307.2.
        const Vector3 origin(static_cast<float>(tileOrigin.X) * groundTileSide, 0.05f,
                             static_cast<float>(tileOrigin.Y) * groundTileSide);

        Handle<KorvanmereLocation> component = object->GetComponent<KorvanmereLocation>();
        const std::string regionName = location.RegionName;
        // Called before the loop, which then reports each block through SetCityNavigationBlock.
        // Each of these hooks is optional and skipped when unset.
        if (StreamingWorldServices::AddCityNavigation)
            StreamingWorldServices::AddCityNavigation(*object, regionName, location.Name, width, height);
        if (StreamingWorldServices::AddPopulationManager && AddsPopulation(location.MapTableData.LocationType))
            StreamingWorldServices::AddPopulationManager(*object);

        const ClimateNatureSets blockNature = component ? component->Summary().Nature
                                                        : ClimateNatureSets::TemperateWoodland;
        const ClimateSeason blockSeason =
            season == KorvanmereDateTime::Seasons::Winter ? ClimateSeason::Winter : ClimateSeason::Summer;
        // Blocks are stored row by row. With a width of 3, the block at x = 1, y = 2 has index 2 ×
        // 3 + 1 = 7. The index advances with x even where a block is missing, so later blocks keep
        // their places.
        int32_t blockIndex = 0;
        // Both loops test the handle again after each wait and stop building once the town is
        // gone.
        for (int32_t y = 0; y < height && object; ++y)
        {
            for (int32_t x = 0; x < width && object; ++x, ++blockIndex)
            {
                // With a town origin of x = 307.2, the block in column 2 starts at 307.2 + 2 ×
                // 102.4 = 512.
                const Vector3 blockOrigin = origin + Vector3(static_cast<float>(x) * blockSide, 0.0f,
                                                             static_cast<float>(y) * blockSide);
                // Must be set before the block is created below, because the same batches serve
                // each block in turn.
                for (KorvanmereBillboardBatch* batch : {nature.Get(), lights.Get(), animals.Get()})
                    if (batch)
                        batch->BlockOrigin = blockOrigin;

                // Null when the list was not filled or is shorter than width × height; that place
                // is then left empty.
                const KMBlock* block = blocks && blockIndex < static_cast<int32_t>(blocks->size())
                                           ? &(*blocks)[static_cast<size_t>(blockIndex)]
                                           : nullptr;
                if (block)
                {
                    SceneObject* blockObject = SceneObjectHelper::CreateRMBBlockSceneObject(
                        *block, x, y, location.MapTableData.MapId, location.LocationIndex, false,
                        kmCore->Option_CityBlockTemplate, nature.Get(), lights.Get(), animals.Get(), nullptr,
                        nullptr, blockNature, blockSeason);
                    if (blockObject)
                    {
                        blockObject->transform().SetParent(&object->transform(), false);
                        blockObject->transform().SetLocalPosition(blockOrigin);
                    }
                    // A yielding build shows the town while it grows, so the climate is applied
                    // after each block; otherwise once at the end is enough.
                    if (allowYield && component)
                        component->ApplyClimateSettings();
                    if (StreamingWorldServices::SetCityNavigationBlock)
                        StreamingWorldServices::SetCityNavigationBlock(*object, *block, x, y);
                }
                // Waits for empty places too, so an 8 × 8 town takes 64 frames.
                if (allowYield)
                    co_await WaitForEndOfFrame();
            }
        }

        // The object may have been collected while the blocks went up.
        if (object)
        {
            if (!allowYield && component)
                component->ApplyClimateSettings();
            for (KorvanmereBillboardBatch* batch : {nature.Get(), lights.Get(), animals.Get()})
                if (batch)
                    batch->Apply();
            RaiseOnUpdateLocationSceneObjectEvent(object.Get(), allowYield);
        }
        locationBuilding[static_cast<size_t>(slot)] = false;
    }
    // Measures elapsed time, so a yielding build also counts the frames it waited through. Calls
    // that ended early above log nothing.
    Log::Message(fmt::format("Time to update location {1}: {0}ms",
                             std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                                   started)
                                 .count(),
                             slot));
}

} // namespace km
