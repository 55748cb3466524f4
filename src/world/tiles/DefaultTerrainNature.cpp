/*
 * Chooses which ground cells of a terrain tile carry a nature sprite and fills the tile's
 * billboard batch with them. The choice itself, Place, works from a Ground value and its seed, so
 * it can run in the tile's jobs or on the main thread. ScheduleNaturePreparation keeps a job's
 * placement on the tile; PlacementOf later takes it up if it still fits the promoted surface, or
 * chooses anew. SpritesOf then offers near cells to NatureMeshReplacement and returns the rest for
 * the batch. Generator states travel with the placement, so that later draws continue the tile's
 * own sequence.
 */
#include "world/tiles/DefaultTerrainNature.h"

#include "classic_data/world/MapsFile.h"
#include "core/content/KorvanmereCore.h"
#include "engine/jobs/Jobs.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainHeights.h"
#include "scene/KorvanmereBillboardBatch.h"
#include "terrain/ITerrainSampler.h"
#include "terrain/MapPixelData.h"
#include "terrain/TerrainHelper.h"
#include "world/tiles/KorvanmereTerrain.h"
#include "world/tiles/NatureMeshReplacement.h"
#include "world/tiles/TerrainTileSurface.h"

#include <algorithm>

namespace km {

namespace {

// Ground cells along one side of a tile. Cell (x, y) has index x + y * cells in the tile bytes and
// the slopes, so cell (3, 2) is at 259.
constexpr int32_t cells = MapPixelData::tilemapDim;

// Draws seeded with a tile's key while it lives, going on from `from`; the
// generator's state before is put back after.
class SeededDraws
{
public:
    // `from` is a whole generator state, not a seed, so the draws can resume midway through a
    // tile's sequence. saved_ is taken before either call overwrites the engine's state.
    SeededDraws(int32_t seed, const RandomState& from) : saved_(Random::State())
    {
        // Seeded as before the draws were made elsewhere, so that the
        // generator is left as drawing them here would leave it.
        Random::InitState(seed);
        Random::SetState(from);
    }
    // Runs on early returns and exceptions too, so other users of the shared generator find it as
    // they left it.
    ~SeededDraws() { Random::SetState(saved_); }
    // A copy would restore the state a second time, later, and undo draws made in between.
    SeededDraws(const SeededDraws&) = delete;
    SeededDraws& operator=(const SeededDraws&) = delete;

private:
    RandomState saved_;
};

// Exact, with no tolerance: any shift of the tile makes PlacementOf take the heights again.
bool SamePosition(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Where a sprite stands on ground of this height: sprites on slopes sink by
// one unit per 70 degrees of steepness.
float SpriteBase(float height, float steepness) { return height - steepness / DefaultTerrainNature::slopeSinkRatio; }

// The steepness of the surface at ground cell (x, y).
float SteepnessAt(const TerrainHeights& data, int32_t x, int32_t y)
{
    // Positions are given as fractions of the tile: cell 64 asks at 0.5 and the last cell, 127, at
    // about 0.992.
    return data.GetSteepness(static_cast<float>(x) / static_cast<float>(cells), static_cast<float>(y) / cells);
}

// The placement a tile's jobs made, with the surface and the position it was made for.
class PreparedPlacement final : public NaturePreparation
{
public:
    // Owning the surface keeps its address from being reused while this lives, so PlacementOf can
    // compare pointers to tell whether the tile still shows the same surface.
    std::shared_ptr<const TerrainTileSurface> surface;
    // The sampler's values it was chosen with.
    int32_t dim = 0;
    float beach = 0.0f;
    float top = 0.0f;
    // Set by the placement job as its last step. While it is false PlacementOf ignores the
    // placement and chooses its own.
    bool made = false;
    DefaultTerrainNature::Placement placement;
};

} // namespace

void DefaultTerrainNature::LayoutNature(KorvanmereTerrain& tile, KorvanmereBillboardBatch& batch, float,
                                        int32_t terrainDist)
{
    Terrain* terrain = tile.GetComponent<Terrain>();
    if (!terrain || !terrain->terrainData())
        return;
    // Cleared before a placement is sought, so a tile with nothing to lay out ends with an empty
    // batch and not with the sprites it had before.
    batch.Clear();
    NatureMeshReplacement::ClearNatureSceneObjects(*terrain);
    const int32_t seed = TerrainHelper::MakeTerrainKey(tile.MapPixelX, tile.MapPixelY);
    Placement chosen;
    // Points either into the preparation kept on the tile or at `chosen`, so the preparation may
    // be dropped only after the last use below.
    const Placement* placement = PlacementOf(tile, chosen);
    const std::vector<Sprite> sprites =
        placement ? SpritesOf(*placement, tile, batch.TextureArchive, terrainDist) : std::vector<Sprite>();
    // The batch draws its sprites' start frames while the tile's seed holds.
    const SeededDraws seeded(seed, placement ? placement->after : RandomSequence(seed).State());
    std::vector<KorvanmereBillboardBatch::BasicInfo> items;
    items.reserve(sprites.size());
    for (const Sprite& sprite : sprites)
        items.emplace_back(sprite.record, sprite.localPosition);
    batch.AddItems(items);
    batch.Apply();
    // Used up: a later layout of the tile chooses its cells again.
    tile.SetPreparedNature(nullptr);
}

std::vector<DefaultTerrainNature::Sprite> DefaultTerrainNature::LayoutSprites(KorvanmereTerrain& tile, int32_t archive,
                                                                              int32_t terrainDist)
{
    // Unlike LayoutNature, this leaves the tile's preparation in place, so a following layout can
    // still use it.
    Placement chosen;
    const Placement* placement = PlacementOf(tile, chosen);
    if (!placement)
        return {};
    return SpritesOf(*placement, tile, archive, terrainDist);
}

std::vector<DefaultTerrainNature::Sprite> DefaultTerrainNature::SpritesOf(const Placement& placement,
                                                                          KorvanmereTerrain& tile, int32_t archive,
                                                                          int32_t terrainDist)
{
    std::vector<Sprite> sprites;
    sprites.reserve(placement.candidates.size());
    const int32_t seed = TerrainHelper::MakeTerrainKey(tile.MapPixelX, tile.MapPixelY);
    const SeededDraws seeded(seed, placement.after);
    Terrain* terrain = tile.GetComponent<Terrain>();
    // From distance 2 on, each candidate becomes a sprite and no model is asked for.
    if (terrainDist > 1 || !terrain)
    {
        for (const Candidate& candidate : placement.candidates)
            sprites.push_back(candidate.sprite);
        return sprites;
    }
    // A model replacement draws from the generator as it stood at its cell
    // (and puts it back), so that it sees what it saw when cells were chosen
    // here one by one.
    for (const Candidate& candidate : placement.candidates)
    {
        // Without this, the result at one cell would depend on how much the calls for earlier
        // cells had drawn.
        Random::SetState(candidate.state);
        if (NatureMeshReplacement::ImportNatureSceneObject(archive, candidate.sprite.record, *terrain, candidate.x,
                                                           candidate.y))
        {
            // Set here and cleared nowhere in this class. Skipping the push below keeps a sprite
            // from standing inside the model.
            natureMeshUsed = true;
            continue;
        }
        sprites.push_back(candidate.sprite);
    }
    return sprites;
}

const DefaultTerrainNature::Placement* DefaultTerrainNature::PlacementOf(KorvanmereTerrain& tile,
                                                                         Placement& chosen) const
{
    Terrain* terrain = tile.GetComponent<Terrain>();
    if (!terrain || !terrain->terrainData())
        return nullptr;
    const ITerrainSampler& sampler = *KorvanmereCore::Instance()->TerrainSampler();
    const int32_t dim = sampler.HeightmapDimension();
    // Null while an update is pending or once the terrain's data has changed since its promotion;
    // the tile then goes to the fresh choice below.
    const TerrainTileSurface* surface = tile.PromotedSurface();
    const Vector3 origin = terrain->transform().position();
    // The cast turns away a preparation made by another nature provider. A surface that is not
    // null also means that the tile's jobs have ended, so `made` and the placement can be read
    // without racing the job that writes them. The sampler's values are compared because a
    // replaced sampler could move the beach test.
    if (const auto* prepared = dynamic_cast<const PreparedPlacement*>(tile.PreparedNature());
        prepared && prepared->made && surface && prepared->surface.get() == surface &&
        surface->mapPixelX == tile.MapPixelX && surface->mapPixelY == tile.MapPixelY && prepared->dim == dim &&
        prepared->beach == sampler.BeachElevation() && prepared->top == sampler.MaxTerrainHeight())
    {
        if (SamePosition(surface->origin, origin))
            return &prepared->placement;
        // Moved since (the floating origin): the same cells, their heights
        // taken again where the tile stands now.
        chosen = prepared->placement;
        // Place uses the origin for the sprites' heights alone, so cells, records, slopes and
        // generator states all carry over. The change is made in the copy, and the prepared
        // placement stays as the job left it.
        const TerrainHeights& data = *terrain->terrainData();
        for (Candidate& candidate : chosen.candidates)
        {
            Vector3& base = candidate.sprite.localPosition;
            base.y = SpriteBase(Terrain::SurfaceHeightAt(data, origin, origin + Vector3(base.x, 0.0f, base.z)),
                                candidate.steepness);
        }
        return &chosen;
    }

    const MapPixelData& map = tile.MapData;
    // A tile whose update never completed has nothing to lay out on.
    if (map.heightmapSamples.Width != dim || map.heightmapSamples.Height != dim || map.tilemapSamples.Width != cells ||
        map.tilemapSamples.Height != cells)
        return nullptr;
    // The same inputs as in ScheduleNaturePreparation, but from heightmapSamples and
    // tilemapSamples: the job buffers are disposed of when the tile's update completes.
    Ground ground;
    ground.surface = terrain->terrainData().get();
    ground.origin = origin;
    ground.heightSamples = map.heightmapSamples.Data;
    ground.dim = dim;
    ground.tiles = map.tilemapSamples.Data;
    ground.locationRect = map.locationRect;
    ground.chances = GetChances(map);
    ground.beach = sampler.BeachElevation();
    ground.top = sampler.MaxTerrainHeight();
    ground.seed = TerrainHelper::MakeTerrainKey(tile.MapPixelX, tile.MapPixelY);
    chosen = Place(ground);
    return &chosen;
}

JobHandle DefaultTerrainNature::ScheduleNaturePreparation(KorvanmereTerrain& tile,
                                                          const std::shared_ptr<const TerrainTileSurface>& surface,
                                                          const JobHandle& after)
{
    KorvanmereCore* core = KorvanmereCore::Instance();
    // Handing `after` back keeps the tile's chain of jobs whole. The tile has dropped its older
    // preparation before this call, so PlacementOf will choose on the main thread.
    if (!core || !core->TerrainSampler() || !surface)
        return after;
    const ITerrainSampler& sampler = *core->TerrainSampler();
    const MapPixelData& map = tile.MapData;
    const int32_t dim = sampler.HeightmapDimension();
    // Place indexes both buffers without checking their length, so other sizes are turned down
    // here.
    if (map.heightmapData.Length() != dim * dim || map.tilemapData.Length() != MapPixelData::tilemapLength)
        return after;
    auto prepared = std::make_shared<PreparedPlacement>();
    prepared->surface = surface;
    prepared->dim = dim;
    prepared->beach = sampler.BeachElevation();
    prepared->top = sampler.MaxTerrainHeight();
    Ground ground;
    // Taken from the surface and not from the live transform: PlacementOf compares this same value
    // with the tile's position to notice a move.
    ground.origin = surface->origin;
    // The job's buffers live until the tile's update completes, after this job.
    ground.heightSamples = map.heightmapData.span();
    ground.dim = dim;
    // Bytes still 255 for assigned water are no nature ground, as the 0 they become.
    ground.tiles = map.tilemapData.span();
    ground.locationRect = map.locationRect;
    ground.chances = GetChances(map);
    ground.beach = sampler.BeachElevation();
    ground.top = sampler.MaxTerrainHeight();
    ground.seed = TerrainHelper::MakeTerrainKey(tile.MapPixelX, tile.MapPixelY);
    // Put on the tile before the jobs have run; until `made` is set it counts as no preparation.
    tile.SetPreparedNature(prepared);
    // The cells' slopes side by side, then the draws in cell order.
    auto steepness = std::make_shared<std::vector<float>>(static_cast<size_t>(cells) * cells);
    // Each batch writes only its own range of the vector, so no lock is needed. Index 259 is cell
    // (259 % 128, 259 / 128) = (3, 2), the order Place reads. A batch of 1024 cells is eight rows.
    const JobHandle slopes = Jobs::ScheduleBatches(
        cells * cells, 1024,
        [prepared, steepness](int32_t first, int32_t end) {
            if (const TerrainHeights* heights = prepared->surface->heights.get())
                for (int32_t i = first; i < end; ++i)
                    (*steepness)[static_cast<size_t>(i)] = SteepnessAt(*heights, i % cells, i / cells);
        },
        after);
    // One job, not batches, because each draw depends on how many came before it. `ground` is
    // copied in with its surface still null, as the heights exist only once the tile's surface job
    // has run.
    return Jobs::Schedule(
        [prepared, ground, steepness]() mutable {
            if (!prepared->surface->heights)
                return; // no surface: chosen on the main thread
            ground.surface = prepared->surface->heights.get();
            prepared->placement = Place(ground, *steepness);
            prepared->made = true;
        },
        slopes);
}

DefaultTerrainNature::Chances DefaultTerrainNature::GetChances(const MapPixelData& mapData)
{
    const bool desert =
        MapsFile::GetWorldClimateSettings(mapData.worldClimate).ClimateType == KMLocation::ClimateBaseType::Desert;
    const float climate = desert ? 0.25f : 1.0f;
    // Map height 64 gives 0.5, so grass gets 0.5 * 0.9 = 0.45, or 0.1125 in the desert. Height 20
    // would give 0.16 and is raised to 0.4; above 128 the factor stays 1, so no chance passes its
    // base value.
    const float elevation = std::clamp(static_cast<float>(mapData.worldHeight) / 128.0f, 0.4f, 1.0f);
    Chances chances;
    chances.grass = elevation * baseChanceOnGrass * climate;
    chances.dirt = elevation * baseChanceOnDirt * climate;
    chances.stone = elevation * baseChanceOnStone * climate;
    return chances;
}

std::optional<Rect> DefaultTerrainNature::ExclusionRect(const Rect& locationRect)
{
    Rect rect = locationRect;
    // A rectangle at (10, 12) of 16 by 16 becomes one at (6, 8) of 24 by 24. With x or y at 0
    // nothing is widened, and the test below fails too.
    if (rect.x > 0 && rect.y > 0)
    {
        rect.x -= natureClearance;
        rect.y -= natureClearance;
        rect.width += natureClearance * 2;
        rect.height += natureClearance * 2;
    }
    // Tested again after widening: a location starting at x = 4 now starts at 0 and excludes
    // nothing.
    if (rect.x > 0 && rect.y > 0)
        return rect;
    return std::nullopt;
}

DefaultTerrainNature::Placement DefaultTerrainNature::Place(const Ground& ground, std::span<const float> steepnesses)
{
    Placement placement;
    // A sequence of its own, not the engine's shared generator, which lets this run on a worker
    // thread.
    RandomSequence random(ground.seed);
    const TerrainHeights& data = *ground.surface;
    const int32_t dim = ground.dim;
    const std::optional<Rect> exclusion = ExclusionRect(ground.locationRect);
    const Chances& chances = ground.chances;
    // Local distance from one cell to the next: the spacing of the height samples times the dim /
    // 128 samples per cell.
    const float step = data.heightmapScale().x * static_cast<float>(dim) / static_cast<float>(cells);
    const float lastSample = static_cast<float>(dim - 1);

    // The order of cells and of tests is part of the result. A number is drawn after the slope,
    // location and ground tests but before the beach test; moving a test across that draw would
    // shift the numbers of later cells and change the tile's nature.
    for (int32_t y = 0; y < cells; ++y)
    {
        for (int32_t x = 0; x < cells; ++x)
        {
            const float steepness = !steepnesses.empty() ? steepnesses[static_cast<size_t>(x + y * cells)]
                                                         : SteepnessAt(data, x, y);
            if (steepness > maxSteepness)
                continue;
            // The far edges are outside: (6, 8) of 24 by 24 covers x from 6 to 29 and y from 8 to
            // 31.
            if (exclusion && exclusion->x <= x && x < exclusion->x + exclusion->width && exclusion->y <= y &&
                y < exclusion->y + exclusion->height)
                continue;

            float chance = 0.0f;
            // Only the low six bits name the ground, so 130 (128 + 2) is grass just like 2. Other
            // grounds go on to the next cell without using up a number.
            switch (ground.tiles[static_cast<size_t>(x + y * cells)] & 63)
            {
            case 1: chance = chances.dirt; break;
            case 2: chance = chances.grass; break;
            case 3: chance = chances.stone; break;
            default: continue;
            }
            if (random.value() > chance)
                continue;

            // The fraction is cut off: with dim 129, cell 64 gives 64.5 and so sample 64. The
            // clamp holds the index within the last sample.
            const auto hx = static_cast<int32_t>(
                std::clamp(static_cast<float>(x) / static_cast<float>(cells) * static_cast<float>(dim), 0.0f, lastSample));
            const auto hy = static_cast<int32_t>(
                std::clamp(static_cast<float>(y) / static_cast<float>(cells) * static_cast<float>(dim), 0.0f, lastSample));
            // With dim 129, sample (64, 32) is at 64 * 129 + 32 = 8288. A cell exactly at beach
            // height keeps its nature.
            if (ground.heightSamples[static_cast<size_t>(hx) * static_cast<size_t>(dim) + static_cast<size_t>(hy)] *
                    ground.top <
                ground.beach)
                continue;

            const float px = static_cast<float>(x) * step;
            const float pz = static_cast<float>(y) * step;
            const float height = Terrain::SurfaceHeightAt(data, ground.origin, ground.origin + Vector3(px, 0.0f, pz));
            // Range leaves out its upper bound, hence the + 1. This second draw is made only for
            // cells that get a sprite.
            const int32_t record = random.Range(firstNatureRecord, lastNatureRecord + 1);
            placement.candidates.push_back(
                {x, y, {record, Vector3(px, SpriteBase(height, steepness), pz)}, steepness, random.State()});
        }
    }
    // Counts the draws of cells that were turned down as well; the batch's own draws go on from
    // here.
    placement.after = random.State();
    return placement;
}

} // namespace km
