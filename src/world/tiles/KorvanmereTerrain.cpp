/*
 * Takes one terrain tile from map data to an engine terrain, with the heavy work in jobs.
 * BeginMapPixelDataUpdate reads the map pixel and chains jobs over buffers in MapData;
 * CompleteMapPixelDataUpdate waits for them, copies their results and disposes of the buffers;
 * PromoteTerrainData then gives heights, tile map and material to the Terrain component. The
 * surface the jobs make moves from pendingSurface to promotedSurface at promotion, where the
 * nature provider can check it. updatePending and updateHandle stand for jobs still using the
 * buffers, which must end before those are freed.
 */
#include "world/tiles/KorvanmereTerrain.h"

#include "core/content/IContentReader.h"
#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/jobs/Jobs.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainHeights.h"
#include "engine/terrain/TerrainMaps.h"
#include "terrain/ITerrainSampler.h"
#include "terrain/ITerrainTexturing.h"
#include "terrain/TerrainHelper.h"
#include "world/tiles/ITerrainMaterialProvider.h"
#include "world/tiles/ITerrainNature.h"
#include "world/tiles/TerrainMaterialData.h"
#include "world/tiles/TerrainTileSurface.h"

#include <span>
#include <utility>
#include <vector>

namespace km {

namespace {

constexpr const char* NotReadyMessage =
    "KorvanmereTerrain: KorvanmereCore component is not ready. Have you set your Vessa2 path?";

// Exact comparison: a surface made for even a slightly different size is not used, and the heights
// come from the samples.
bool SameSize(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// The engine's rows (sample (x, y) at y * dim + x) from samples laid out as
// the jobs' height buffer (sample (x, y) at x * dim + y).
std::vector<float> RowsOf(std::span<const float> samples, int32_t dim)
{
    // With dim 3, sample (2, 1) is read at 2 * 3 + 1 = 7 and written at 1 * 3 + 2 = 5. `samples`
    // must hold at least dim * dim values.
    std::vector<float> rows(static_cast<size_t>(dim) * static_cast<size_t>(dim));
    for (int32_t y = 0; y < dim; ++y)
        for (int32_t x = 0; x < dim; ++x)
            rows[static_cast<size_t>(y) * dim + x] = samples[static_cast<size_t>(x) * dim + y];
    return rows;
}

} // namespace

KorvanmereTerrain::KorvanmereTerrain() = default;

// Jobs may still be reading MapData's buffers, so they are waited for before the members go. After
// OnDestroy no update is pending and there is nothing left to wait for.
KorvanmereTerrain::~KorvanmereTerrain() { AbandonPendingUpdate(); }

Event<KorvanmereTerrain*>& KorvanmereTerrain::OnInstantiateTerrain()
{
    // Built on first use, so handlers can be added before any tile exists.
    static Event<KorvanmereTerrain*> event;
    return event;
}

Event<KorvanmereTerrain*, TerrainHeights*>& KorvanmereTerrain::OnPromoteTerrainData()
{
    static Event<KorvanmereTerrain*, TerrainHeights*> event;
    return event;
}

void KorvanmereTerrain::ResetStatics()
{
    // Drops the handlers of all subscribers, for tiles already made too, since the events are
    // shared.
    OnInstantiateTerrain().Clear();
    OnPromoteTerrainData().Clear();
}

void KorvanmereTerrain::Awake()
{
    // Read once; PromoteTerrainData applies it only when it makes new terrain data.
    heightMapPixelError = KorvanmereCore::Settings().TerrainHeightmapPixelError();
}

void KorvanmereTerrain::Start()
{
    UpdateNeighbours();
    // Makes the next ReadyCheck test the core again and take heightmapDim anew, even if the tile
    // was used before Start.
    ready = false;
}

void KorvanmereTerrain::OnDestroy() { AbandonPendingUpdate(); }

bool KorvanmereTerrain::ReadyCheck()
{
    if (ready)
        return true;
    if (!kmCore)
        kmCore = Handle<KorvanmereCore>(KorvanmereCore::Instance());
    // `ready` stays false here, so each later call tests, and logs, again until the core is ready.
    if (!kmCore->IsReady())
    {
        KorvanmereCore::LogMessage(NotReadyMessage, true);
        return false;
    }
    heightmapDim = kmCore->TerrainSampler()->HeightmapDimension();
    ready = true;
    return true;
}

void KorvanmereTerrain::InstantiateTerrain()
{
    if (!ReadyCheck())
        return;
    // Texture and material are made once and kept when the tile object is reused for another map
    // pixel.
    if (!tileMapTexture)
    {
        tileMapTexture = std::make_shared<Texture2D>(tilemapDim, tilemapDim, TextureFormat::ARGB32, false, true);
        tileMapTexture->SetName("TileMap");
        // Point filtering and clamping hand the material each texel's exact value, unmixed with
        // its neighbours or the opposite edge.
        tileMapTexture->SetFilterMode(FilterMode::Point);
        tileMapTexture->SetWrapMode(TextureWrapMode::Clamp);
    }
    if (!terrainMaterial)
    {
        terrainMaterial = kmCore->TerrainMaterialProvider()->CreateMaterial();
        UpdateClimateMaterial(false);
    }
    // Raised on each call that passes the ready check, also when texture and material existed
    // already.
    RaiseOnInstantiateTerrainEvent();
}

JobHandle KorvanmereTerrain::BeginMapPixelDataUpdate(ITerrainTexturing* texturing)
{
    if (!ReadyCheck())
        return {};
    IContentReader* reader = kmCore->ContentReader();
    if (!reader)
    {
        KorvanmereCore::LogMessage("KorvanmereTerrain: there is no content reader to read the map from.", true);
        return {};
    }
    // Buffers still in use by an earlier update's jobs are freed only once
    // those jobs are done.
    AbandonPendingUpdate();

    ITerrainSampler& sampler = *kmCore->TerrainSampler();
    // The sampler may have been replaced since the last update.
    heightmapDim = sampler.HeightmapDimension();
    // Replaces the whole of MapData, buffers included, which is why the earlier update had to be
    // abandoned first.
    MapData = TerrainHelper::GetMapPixelData(*reader, MapPixelX, MapPixelY);
    MapData.AllocateJobBuffers(heightmapDim);

    JobHandle handle;
    // Each step takes the handle of the one before, so the jobs run in this order: heights,
    // location blending, ground tiles, tile map, surface.
    try
    {
        handle = sampler.ScheduleGenerateSamplesJob(MapData);
        if (MapData.hasLocation)
        {
            handle = TerrainHelper::ScheduleCalcAvgMaxHeightJob(MapData, handle);
            // The location's tiles are stamped here while the heights are sampled.
            TerrainHelper::SetLocationTiles(*reader, MapData);
            if (!sampler.IsLocationTerrainBlended())
                handle = TerrainHelper::ScheduleBlendLocationTerrainJob(MapData, handle);
        }
        // Scheduled only after SetLocationTiles has returned, so the job finds the location's
        // tiles in place.
        if (texturing)
            handle = texturing->ScheduleAssignTilesJob(sampler, MapData, handle, true);
        handle = TerrainHelper::ScheduleUpdateTileMapDataJob(MapData, handle,
                                                             texturing && texturing->ConvertWaterTiles());
        handle = ScheduleSurface(sampler, handle);
    }
    catch (...)
    {
        // A step that throws leaves `handle` at the last one assigned. Recording it as pending
        // lets AbandonPendingUpdate wait for that chain before it frees the buffers the jobs use.
        updateHandle = handle;
        updatePending = true;
        AbandonPendingUpdate();
        throw;
    }
    updateHandle = handle;
    updatePending = true;
    return handle;
}

JobHandle KorvanmereTerrain::ScheduleSurface(const ITerrainSampler& sampler, const JobHandle& after)
{
    auto surface = std::make_shared<TerrainTileSurface>();
    surface->mapPixelX = MapPixelX;
    surface->mapPixelY = MapPixelY;
    surface->origin = transform().position();
    // The size PromoteTerrainData will give the engine terrain's data.
    const int32_t dim = heightmapDim;
    Vector3 size(tileSize, sampler.MaxTerrainHeight() * TerrainScale, tileSize);
    // Promotion keeps the x and z of existing data and makes new data of tileSize when the
    // resolution differs. Guessing the same size here is what lets it accept the surface.
    if (const Terrain* terrain = GetComponent<Terrain>();
        terrain && terrain->terrainData() && terrain->terrainData()->heightmapResolution() == dim)
    {
        size.x = terrain->terrainData()->size().x;
        size.z = terrain->terrainData()->size().z;
    }
    // Only a view of the job buffer, which must therefore outlive the job. The surface is captured
    // as a shared pointer and the tile itself not at all.
    const std::span<const float> samples = MapData.heightmapData.span();
    JobHandle handle = Jobs::Schedule(
        [surface, samples, dim, size] {
            try
            {
                auto heights = std::make_shared<TerrainHeights>(dim);
                heights->SetSize(size);
                heights->SetHeights(0, 0, RowsOf(samples, dim), dim);
                surface->maps = TerrainMaps::Begin(*heights);
                surface->heights = std::move(heights);
            }
            catch (...)
            {
                // Left empty: the promotion then reads the samples itself.
                surface->heights.reset();
            }
        },
        after);
    // Each batch builds its own rows of the maps: with dim 129, the last one would have a single
    // row left.
    constexpr int32_t rowsPerJob = 8;
    const JobHandle maps = Jobs::ScheduleBatches(
        dim, rowsPerJob,
        [surface](int32_t first, int32_t end) {
            if (surface->heights)
                surface->maps.BuildRows(*surface->heights, first, end);
        },
        handle);
    // Held for PromoteTerrainData while the jobs still fill it; it may be read only once the
    // update has completed.
    pendingSurface = surface;
    // Dropped before the provider is asked, so that one which schedules nothing does not leave the
    // last map pixel's preparation on the tile.
    preparedNature.reset();
    if (const std::shared_ptr<ITerrainNature>& nature = kmCore->TerrainNature())
        handle = nature->ScheduleNaturePreparation(*this, surface, handle);
    // The maps and the nature jobs both follow the heights but not each other, so the handle
    // returned has to cover both.
    return Jobs::WhenAll(handle, maps);
}

const TerrainTileSurface* KorvanmereTerrain::PromotedSurface() const
{
    // While an update is pending its jobs may still be writing the new preparation, so no surface
    // is offered for comparison.
    if (updatePending || !promotedSurface)
        return nullptr;
    const Terrain* terrain = GetComponent<Terrain>();
    const std::shared_ptr<const TerrainHeights> data = promotedData.lock();
    // The surface counts only while the terrain has the same data object at the version recorded
    // at promotion. A handler or mod that changes the heights afterwards moves the version on and
    // makes this null.
    if (!terrain || !data || terrain->terrainData() != data || data->version() != promotedVersion)
        return nullptr;
    return promotedSurface.get();
}

void KorvanmereTerrain::CompleteMapPixelDataUpdate(ITerrainTexturing*)
{
    if (!updatePending)
        return;
    // Cleared first: should a job's exception come out of Complete, the update is over and is not
    // waited for again.
    updatePending = false;
    try
    {
        updateHandle.Complete();
        updateHandle = {};
        // Copies the results out of the job buffers, so it must come before they are disposed of
        // below.
        MapData.ReadJobBuffers();
        TileMap.assign(MapData.tileMap.begin(), MapData.tileMap.end());
    }
    catch (...)
    {
        // Neither a half-made surface nor its nature may reach a later promotion.
        updateHandle = {};
        pendingSurface.reset();
        preparedNature.reset();
        DisposeNativeMemory();
        throw;
    }
    DisposeNativeMemory();
}

void KorvanmereTerrain::UpdateClimateMaterial(bool)
{
    // Only notes the climate; the material is filled at the next promotion. To take effect there
    // it must be called after BeginMapPixelDataUpdate has read the new map pixel.
    currentWorldClimate = MapData.worldClimate;
}

void KorvanmereTerrain::PromoteTerrainData()
{
    if (!ReadyCheck())
        return;
    Terrain* terrain = GetComponent<Terrain>();
    if (!terrain)
    {
        KorvanmereCore::LogMessage("KorvanmereTerrain: the tile object has no Terrain component.", true);
        return;
    }
    const ITerrainSampler& sampler = *kmCore->TerrainSampler();
    const int32_t dim = sampler.HeightmapDimension();

    // Made once per tile object, and again only if the sampler changed the
    // number of samples.
    std::shared_ptr<TerrainHeights> terrainData = terrain->terrainData();
    if (!terrainData || terrainData->heightmapResolution() != dim)
    {
        terrainData = std::make_shared<TerrainHeights>(dim);
        terrainData->SetName("TerrainData");
        terrainData->SetSize({tileSize, sampler.MaxTerrainHeight(), tileSize});
        terrain->SetTerrainData(terrainData);
        terrain->SetBasemapDistance(10000.0f);
        terrain->SetHeightmapPixelError(heightMapPixelError);
    }

    // TileMap is filled by a completed update; until it has one entry per tile the texture keeps
    // what it had.
    if (tileMapTexture && static_cast<int32_t>(TileMap.size()) == tilemapDim * tilemapDim)
    {
        tileMapTexture->SetPixels32(TileMap);
        tileMapTexture->Upload(false);
    }

    const TerrainMaterialData materialData(terrainMaterial, terrainData, tileMapTexture, currentWorldClimate);
    kmCore->TerrainMaterialProvider()->PromoteMaterial(*this, materialData);
    terrain->SetMaterialTemplate(terrainMaterial);

    // The size and the heights go together, as one change of the data (and
    // one of its collider).
    const Vector3 size(terrainData->size().x, sampler.MaxTerrainHeight() * TerrainScale, terrainData->size().z);

    // The jobs' surface when it was made for this size; else the samples,
    // indexed (y, x) column by column, turned into the engine's rows.
    const std::shared_ptr<TerrainTileSurface> surface = updatePending ? nullptr : std::exchange(pendingSurface, nullptr);
    // Forgotten before anything is set, so heights that come from the samples are not taken for a
    // surface made by the jobs.
    promotedSurface.reset();
    const Array2D<float>& samples = MapData.heightmapSamples;
    // Resolution and size can differ if the sampler or TerrainScale changed after the update
    // began; the surface is then left and the samples are turned into rows here.
    if (surface && surface->heights && surface->heights->heightmapResolution() == dim &&
        SameSize(surface->heights->size(), size))
    {
        terrainData->SetSizeAndHeights(size, surface->heights->heights(), dim);
        terrain->SetMaps(std::move(surface->maps));
        // Handed over: what stays is the surface's identity, for the nature provider.
        surface->heights.reset();
        // The nature preparation holds this same object, and DefaultTerrainNature compares the two
        // pointers to accept it.
        promotedSurface = surface;
        promotedData = terrainData;
        // Read after the heights are set, so that this promotion's own change does not count as a
        // later one.
        promotedVersion = terrainData->version();
    }
    else if (samples.Width == dim && samples.Height == dim)
    {
        terrainData->SetSizeAndHeights(size, RowsOf(samples.Data, dim), dim);
    }
    else
    {
        // No samples of this resolution: the heights stay as they are and only the size is brought
        // up to date.
        terrainData->SetSize(size);
    }

    // Raised last, so handlers find size, heights and material in place.
    RaiseOnPromoteTerrainDataEvent(terrainData.get());
}

void KorvanmereTerrain::UpdateNeighbours()
{
    // Passes on the handles as they stand now. Start is the only caller in this class, so whoever
    // changes a neighbour later has to call this again.
    if (Terrain* terrain = GetComponent<Terrain>())
        terrain->SetNeighbors(LeftNeighbour.Get(), TopNeighbour.Get(), RightNeighbour.Get(), BottomNeighbour.Get());
}

void KorvanmereTerrain::DisposeNativeMemory() noexcept { MapData.DisposeNativeMemory(); }

void KorvanmereTerrain::AbandonPendingUpdate() noexcept
{
    // The wait comes before DisposeNativeMemory, since running jobs still read and write the
    // buffers. Calling this with nothing pending does no waiting, but still drops the surface and
    // the buffers.
    if (updatePending)
    {
        updatePending = false;
        try
        {
            updateHandle.Complete();
        }
        catch (...)
        {
            // The update is dropped; what its jobs threw goes with it.
        }
        updateHandle = {};
    }
    pendingSurface.reset();
    DisposeNativeMemory();
}

void KorvanmereTerrain::RaiseOnInstantiateTerrainEvent() { OnInstantiateTerrain().Raise(this); }

void KorvanmereTerrain::RaiseOnPromoteTerrainDataEvent(TerrainHeights* terrainData)
{
    OnPromoteTerrainData().Raise(this, terrainData);
}

} // namespace km
