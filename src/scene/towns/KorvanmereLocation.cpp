/*
 * Turns a location record into a town in the scene and re-dresses it as the calendar moves.
 * SetLocation succeeds once: it fills the summary, sets the starting look, lays out the blocks as
 * children, applies the climate and works out the rectangle. From then on Update watches the world
 * clock and passes changes through ApplyTimeAndSpace to ApplyClimateSettings, which walks the
 * descendants. Layout and later swaps share the public climate fields, so a caller that changes
 * one sees nothing until the next ApplyClimateSettings.
 */
#include "scene/towns/KorvanmereLocation.h"

#include "classic_data/blocks/BlocksFile.h"
#include "core/content/IContentReader.h"
#include "core/content/KorvanmereCore.h"
#include "engine/scene/SceneObject.h"
#include "scene/Billboard.h"
#include "scene/KorvanmereBillboardBatch.h"
#include "scene/RootReady.h"
#include "scene/doors/KorvanmereStaticDoors.h"
#include "scene/factory/KorvanmereGroundPlane.h"
#include "scene/factory/KorvanmereMesh.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/readers/MeshReader.h"
#include "scene/towns/RMBLayout.h"
#include "terrain/TerrainHelper.h"
#include "time/WorldTime.h"

#include <fmt/format.h>

#include <chrono>
#include <stdexcept>

namespace km {

namespace {

constexpr float BlockSide = BlocksFile::RMBDimension * MeshReader::GlobalScale;
// Classic world units of one terrain tile.
constexpr int32_t TileWorldUnits = static_cast<int32_t>(BlocksFile::TileDimension);

} // namespace

// The early return leaves isSet false, so the call can be repeated once the root is ready; after a
// success a second call throws. Both throwing checks come before the first write to the summary,
// so a refused record leaves it as it was.
void KorvanmereLocation::SetLocation(const KMLocation& location, bool performLayout)
{
    if (!ReadyCheck())
        return;
    if (isSet)
        throw std::runtime_error("This location has already been set.");
    if (!location.Loaded)
        throw std::runtime_error("KMLocation not loaded.");

    summary.MapID = location.MapTableData.MapId;
    summary.Longitude = location.MapTableData.Longitude;
    summary.Latitude = location.MapTableData.Latitude;
    // The world coordinate is taken from the map pixel, not from the longitude and latitude
    // directly, so it marks the pixel and not the town inside it; GetLocationRect adds that
    // offset.
    const KMPosition pixel = MapsFile::LongitudeLatitudeToMapPixel(summary.Longitude, summary.Latitude);
    const KMPosition world = MapsFile::MapPixelToWorldCoord(pixel.X, pixel.Y);
    summary.MapPixelX = pixel.X;
    summary.MapPixelY = pixel.Y;
    summary.WorldCoordX = world.X;
    // KMPosition is flat: its Y is the scene's z.
    summary.WorldCoordZ = world.Y;
    summary.RegionName = location.RegionName;
    summary.LocationName = location.Name;
    summary.WorldClimate = static_cast<MapsFile::Climates>(location.Climate.WorldClimate);
    summary.LocationType = location.MapTableData.LocationType;
    summary.DungeonType = location.MapTableData.DungeonType;
    summary.HasDungeon = location.HasDungeon;
    summary.Climate = ClimateSwaps::FromAPIClimateBase(location.Climate.ClimateType);
    summary.Nature = ClimateSwaps::FromAPITextureSet(location.Climate.NatureSet);
    summary.SkyBase = location.Climate.SkyBase;
    summary.BlockWidth = location.Exterior.ExteriorData.Width;
    summary.BlockHeight = location.Exterior.ExteriorData.Height;
    // The whole record is copied because LayoutLocation and SetLocationRect read it from here.
    // Summary() returns by value, so each call copies this record too.
    summary.LegacyLocation = location;

    // The town starts in summer whatever the date, and Update corrects that later. These fields
    // must be set before LayoutLocation, which picks the nature archive and the blocks' look from
    // them.
    CurrentSeason = ClimateSeason::Summer;
    CurrentClimate = summary.Climate;
    CurrentNatureSet = summary.Nature;

    if (performLayout)
    {
        // Layout comes first because ApplyClimateSettings works on the descendants that it
        // creates.
        LayoutLocation();
        ApplyClimateSettings();
    }
    // Needs only the summary, so the rectangle is also there when the layout was skipped.
    SetLocationRect();
    isSet = true;
}

void KorvanmereLocation::LayoutLocation()
{
    // A steady clock, so a change of the system time cannot distort the logged duration.
    const auto started = std::chrono::steady_clock::now();
    KorvanmereCore* core = kmCore.Get();
    const KMLocation& location = summary.LegacyLocation;

    // With batching, one nature, one lights and one animals batch serve the
    // whole town.
    KorvanmereBillboardBatch* natureBatch = nullptr;
    KorvanmereBillboardBatch* lightsBatch = nullptr;
    KorvanmereBillboardBatch* animalsBatch = nullptr;
    if (core->Option_BatchBillboards)
    {
        natureBatch = SceneObjectHelper::CreateBillboardBatchSceneObject(
            ClimateSwaps::GetNatureArchive(CurrentNatureSet, CurrentSeason), &transform());
        lightsBatch = SceneObjectHelper::CreateBillboardBatchSceneObject(SceneObjectHelper::LightFlatArchive,
                                                                         &transform());
        animalsBatch = SceneObjectHelper::CreateBillboardBatchSceneObject(SceneObjectHelper::AnimalFlatArchive,
                                                                          &transform());
        // Kept so that ApplyClimateToSprites can switch the archive later. The lights and animals
        // batches are not touched again after the layout, so they are not remembered.
        summary.NatureBillboardBatch = natureBatch;
    }

    const int32_t width = summary.BlockWidth;
    const int32_t height = summary.BlockHeight;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            // Blocks stand edge to edge from the town's corner: with a side of 102.4, block x 2, y
            // 1 gets (204.8, 0, 102.4).
            const Vector3 origin(x * BlockSide, 0.0f, y * BlockSide);
            // The batches hang on the town and not on a block, so they must know the block's
            // origin before its flats are added; the creating call below is given the grid
            // position but not this origin.
            for (KorvanmereBillboardBatch* batch : {natureBatch, lightsBatch, animalsBatch})
                if (batch)
                    batch->BlockOrigin = origin;
            const std::string blockName = RMBLayout::LocationBlockName(location, x, y);
            SceneObject* block = SceneObjectHelper::CreateRMBBlockSceneObject(
                blockName, x, y, summary.MapID, location.LocationIndex, core->Option_RMBGroundPlane,
                core->Option_CityBlockTemplate, natureBatch, lightsBatch, animalsBatch, nullptr, nullptr,
                CurrentNatureSet, CurrentSeason);
            // A block that cannot be created leaves a gap. The others keep their places, since
            // each origin comes from x and y alone.
            if (!block)
                continue;
            // Parented before it is placed, so that the origin counts from the town's transform
            // and not from the world.
            block->transform().SetParent(&transform(), false);
            block->transform().SetLocalPosition(origin);
        }
    // Applied once after the last block, when the flats of the whole town have been gathered.
    for (KorvanmereBillboardBatch* batch : {natureBatch, lightsBatch, animalsBatch})
        if (batch)
            batch->Apply();

    // Has to follow the loop, as it searches the sprites of the finished blocks.
    EnumerateStartMarkers();
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    KorvanmereCore::LogMessage(fmt::format("Time to layout location: {0}ms", elapsed.count()));
}

// Turns position and size into edges, cut to whole units: x 1000 with width 4096 becomes left 1000
// and right 5096. The smaller z is stored as top.
void KorvanmereLocation::SetLocationRect()
{
    const Rect worldRect = GetLocationRect(summary.LegacyLocation);
    rect.left = static_cast<int32_t>(worldRect.x);
    rect.right = static_cast<int32_t>(worldRect.x + worldRect.width);
    rect.top = static_cast<int32_t>(worldRect.y);
    rect.bottom = static_cast<int32_t>(worldRect.y + worldRect.height);
}

// Uses nothing but the record, so a town's area can be asked for without a component or a layout.
// The minimum corner is the map pixel's corner plus the town's tile origin in world units; a town
// of 3 by 2 blocks then extends 3 and 2 times WorldMapRMBDim.
Rect KorvanmereLocation::GetLocationRect(const KMLocation& location)
{
    const KMPosition pixel =
        MapsFile::LongitudeLatitudeToMapPixel(location.MapTableData.Longitude, location.MapTableData.Latitude);
    const KMPosition world = MapsFile::MapPixelToWorldCoord(pixel.X, pixel.Y);
    const KMPosition origin = TerrainHelper::GetLocationTerrainTileOrigin(location);
    const auto& exterior = location.Exterior.ExteriorData;
    const int32_t minX = world.X + origin.X * TileWorldUnits;
    const int32_t minZ = world.Y + origin.Y * TileWorldUnits;
    return Rect(static_cast<float>(minX), static_cast<float>(minZ),
                static_cast<float>(exterior.Width * MapsFile::WorldMapRMBDim),
                static_cast<float>(exterior.Height * MapsFile::WorldMapRMBDim));
}

KorvanmereLocation::WorldRect KorvanmereLocation::LocationRect() const { return rect; }

// An empty list triggers a new search on each call, so a town without markers is walked every
// time. Handles that no longer resolve are left out of the result, and the caller does not own the
// pointers it gets.
std::vector<SceneObject*> KorvanmereLocation::StartMarkers()
{
    if (startMarkers.empty())
        EnumerateStartMarkers();
    std::vector<SceneObject*> markers;
    for (const Handle<SceneObject>& marker : startMarkers)
        if (SceneObject* object = marker.Get())
            markers.push_back(object);
    return markers;
}

std::vector<KorvanmereStaticDoors*> KorvanmereLocation::StaticDoorCollections() const
{
    return AllInDescendants<KorvanmereStaticDoors>(false);
}

void KorvanmereLocation::Update()
{
    // The order counts: kmCore is dereferenced only after ReadyCheck has returned true.
    if (!isSet || !ReadyCheck() || !kmCore->Option_AutomateTextureSwaps)
        return;
    KorvanmereDateTime& now = kmCore->WorldTime().Now();
    const KorvanmereDateTime::Seasons season = now.SeasonValue();
    const bool cityLights = now.IsCityLightsOn();
    // The starting values, fall with the lights off, match the look after SetLocation with default
    // fields: summer materials and day windows. A town first updated on a fall day therefore needs
    // no pass, while one in spring gets a pass that changes nothing visible.
    if (season != lastSeason || cityLights != lastCityLightsFlag)
    {
        ApplyTimeAndSpace();
        lastSeason = season;
        lastCityLightsFlag = cityLights;
    }
}

void KorvanmereLocation::ApplyTimeAndSpace()
{
    if (!ReadyCheck())
        return;
    KorvanmereDateTime& now = kmCore->WorldTime().Now();
    // Seasons other than winter all count as summer, so a fall evening with the lights on gives
    // Summer and Night. Values set by hand in these two fields are overwritten here.
    CurrentSeason = now.SeasonValue() == KorvanmereDateTime::Seasons::Winter ? ClimateSeason::Winter
                                                                              : ClimateSeason::Summer;
    WindowTextureStyle = now.IsCityLightsOn() ? km::WindowStyle::Night : km::WindowStyle::Day;
    ApplyClimateSettings();
}

// The climate use decides whose nature set counts, the record's or the public field's, while the
// season is the current one in both cases. Disabled leaves the switch and gets the fixed summer
// woodland.
int32_t KorvanmereLocation::GetNatureArchive() const
{
    switch (ClimateUse)
    {
    case LocationClimateUse::Custom:
        return ClimateSwaps::GetNatureArchive(CurrentNatureSet, CurrentSeason);
    case LocationClimateUse::UseLocation:
        return ClimateSwaps::GetNatureArchive(summary.Nature, CurrentSeason);
    case LocationClimateUse::Disabled:
        break;
    }
    return ClimateSwaps::GetNatureArchive(ClimateNatureSets::TemperateWoodland, ClimateSeason::Summer);
}

// UseLocation reads the climate from the summary and ignores CurrentClimate; Custom does the
// reverse. Season and window style come from the public fields in both. Values are set outright
// and not accumulated, so repeated calls are harmless.
void KorvanmereLocation::ApplyClimateSettings()
{
    if (!ReadyCheck())
        return;
    KorvanmereCore* core = kmCore.Get();

    for (KorvanmereMesh* mesh : AllInDescendants<KorvanmereMesh>(false))
    {
        switch (ClimateUse)
        {
        case LocationClimateUse::Disabled:
            mesh->DisableClimate(core);
            break;
        case LocationClimateUse::UseLocation:
            mesh->SetClimate(summary.Climate, CurrentSeason, WindowTextureStyle);
            break;
        case LocationClimateUse::Custom:
            mesh->SetClimate(CurrentClimate, CurrentSeason, WindowTextureStyle);
            break;
        }
    }

    for (KorvanmereGroundPlane* ground : AllInDescendants<KorvanmereGroundPlane>(false))
    {
        switch (ClimateUse)
        {
        case LocationClimateUse::Disabled:
            // Meshes can have their climate disabled, whereas the ground is given a fixed
            // temperate summer instead.
            ground->SetClimate(core, ClimateBases::Temperate, ClimateSeason::Summer);
            break;
        case LocationClimateUse::UseLocation:
            ground->SetClimate(core, summary.Climate, CurrentSeason);
            break;
        case LocationClimateUse::Custom:
            ground->SetClimate(core, CurrentClimate, CurrentSeason);
            break;
        }
    }

    ApplyClimateToSprites(GetNatureArchive());
}

void KorvanmereLocation::ApplyClimateToSprites(int32_t natureArchive)
{
    for (Billboard* sprite : AllInDescendants<Billboard>(false))
    {
        const BillboardSummary& current = sprite->Summary();
        if (current.FlatType == FlatTypes::Nature)
        {
            // Swapped about its foot: down by the old half height, up by the new.
            sprite->transform().Translate(Vector3(0.0f, -current.Size.y * 0.5f, 0.0f), Space::World);
            // The old height must be used before SetMaterial, and the summary read again after it.
            // A sprite of height 2 centred at y 1 drops to 0, and with a new height of 3 rises to
            // 1.5, so its foot stays at 0.
            sprite->SetMaterial(natureArchive, current.Record, 0);
            sprite->transform().Translate(Vector3(0.0f, sprite->Summary().Size.y * 0.5f, 0.0f), Space::World);
        }
        else
            sprite->SetMaterial(current.Archive, current.Record, 0);
    }
    // Resolves to nothing when batching is off or the layout was skipped; the loop above then does
    // all the work.
    if (KorvanmereBillboardBatch* batch = summary.NatureBillboardBatch.Get())
    {
        batch->SetMaterial(natureArchive, true);
        batch->Apply();
    }
}

void KorvanmereLocation::EnumerateStartMarkers()
{
    // Emptied first, so a repeated search does not list a marker twice.
    startMarkers.clear();
    for (Billboard* sprite : AllInDescendants<Billboard>(false))
    {
        const BillboardSummary& current = sprite->Summary();
        if (current.FlatType == FlatTypes::Editor && current.EditorFlatType == EditorFlatTypes::Start)
            startMarkers.emplace_back(&sprite->sceneObject());
    }
}

// Methods that use kmCore call this first, except LayoutLocation, which relies on the check made
// by SetLocation.
bool KorvanmereLocation::ReadyCheck() { return RootReady(kmCore, notReadyMessage); }

} // namespace km
