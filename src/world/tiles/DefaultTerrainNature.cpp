#include "world/tiles/DefaultTerrainNature.h"

#include "classic_data/world/MapsFile.h"
#include "core/content/KorvanmereCore.h"
#include "engine/Random.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainHeights.h"
#include "scene/KorvanmereBillboardBatch.h"
#include "terrain/ITerrainSampler.h"
#include "terrain/MapPixelData.h"
#include "terrain/TerrainHelper.h"
#include "world/tiles/KorvanmereTerrain.h"
#include "world/tiles/NatureMeshReplacement.h"

#include <algorithm>

namespace km {

namespace {

constexpr int32_t cells = MapPixelData::tilemapDim;

// Draws seeded with a tile's key while it lives; the generator's state
// before is put back after.
class SeededDraws
{
public:
    explicit SeededDraws(int32_t seed) : saved_(Random::State()) { Random::InitState(seed); }
    ~SeededDraws() { Random::SetState(saved_); }
    SeededDraws(const SeededDraws&) = delete;
    SeededDraws& operator=(const SeededDraws&) = delete;

private:
    RandomState saved_;
};

} // namespace

void DefaultTerrainNature::LayoutNature(KorvanmereTerrain& tile, KorvanmereBillboardBatch& batch, float,
                                        int32_t terrainDist)
{
    Terrain* terrain = tile.GetComponent<Terrain>();
    if (!terrain || !terrain->terrainData())
        return;
    batch.Clear();
    NatureMeshReplacement::ClearNatureSceneObjects(*terrain);
    // The batch draws its sprites' start frames while the tile's seed holds.
    const SeededDraws seeded(TerrainHelper::MakeTerrainKey(tile.MapPixelX, tile.MapPixelY));
    for (const Sprite& sprite : PlaceSprites(tile, batch.TextureArchive, terrainDist))
        batch.AddItem(sprite.record, sprite.localPosition);
    batch.Apply();
}

std::vector<DefaultTerrainNature::Sprite> DefaultTerrainNature::LayoutSprites(KorvanmereTerrain& tile, int32_t archive,
                                                                              int32_t terrainDist)
{
    const SeededDraws seeded(TerrainHelper::MakeTerrainKey(tile.MapPixelX, tile.MapPixelY));
    return PlaceSprites(tile, archive, terrainDist);
}

DefaultTerrainNature::Chances DefaultTerrainNature::GetChances(const MapPixelData& mapData)
{
    const bool desert =
        MapsFile::GetWorldClimateSettings(mapData.worldClimate).ClimateType == KMLocation::ClimateBaseType::Desert;
    const float climate = desert ? 0.25f : 1.0f;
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
    if (rect.x > 0 && rect.y > 0)
    {
        rect.x -= natureClearance;
        rect.y -= natureClearance;
        rect.width += natureClearance * 2;
        rect.height += natureClearance * 2;
    }
    if (rect.x > 0 && rect.y > 0)
        return rect;
    return std::nullopt;
}

std::vector<DefaultTerrainNature::Sprite> DefaultTerrainNature::PlaceSprites(KorvanmereTerrain& tile, int32_t archive,
                                                                             int32_t terrainDist)
{
    std::vector<Sprite> sprites;
    Terrain* terrain = tile.GetComponent<Terrain>();
    if (!terrain || !terrain->terrainData())
        return sprites;
    const TerrainHeights& data = *terrain->terrainData();
    const MapPixelData& map = tile.MapData;
    const ITerrainSampler& sampler = *KorvanmereCore::Instance()->TerrainSampler();
    const int32_t dim = sampler.HeightmapDimension();
    // A tile whose update never completed has nothing to lay out on.
    if (map.heightmapSamples.Width != dim || map.heightmapSamples.Height != dim || map.tilemapSamples.Width != cells ||
        map.tilemapSamples.Height != cells)
        return sprites;

    const std::optional<Rect> exclusion = ExclusionRect(map.locationRect);
    const Chances chances = GetChances(map);
    const float step = data.heightmapScale().x * static_cast<float>(dim) / static_cast<float>(cells);
    const float beach = sampler.BeachElevation();
    const float top = sampler.MaxTerrainHeight();
    const Vector3 origin = terrain->transform().position();
    const float lastSample = static_cast<float>(dim - 1);

    for (int32_t y = 0; y < cells; ++y)
    {
        for (int32_t x = 0; x < cells; ++x)
        {
            const float steepness =
                data.GetSteepness(static_cast<float>(x) / static_cast<float>(cells), static_cast<float>(y) / cells);
            if (steepness > maxSteepness)
                continue;
            if (exclusion && exclusion->x <= x && x < exclusion->x + exclusion->width && exclusion->y <= y &&
                y < exclusion->y + exclusion->height)
                continue;

            float chance = 0.0f;
            switch (map.tilemapSamples(x, y) & 63)
            {
            case 1: chance = chances.dirt; break;
            case 2: chance = chances.grass; break;
            case 3: chance = chances.stone; break;
            default: continue;
            }
            if (Random::value() > chance)
                continue;

            const auto hx = static_cast<int32_t>(
                std::clamp(static_cast<float>(x) / static_cast<float>(cells) * static_cast<float>(dim), 0.0f, lastSample));
            const auto hy = static_cast<int32_t>(
                std::clamp(static_cast<float>(y) / static_cast<float>(cells) * static_cast<float>(dim), 0.0f, lastSample));
            if (map.heightmapSamples(hy, hx) * top < beach)
                continue;

            const float px = static_cast<float>(x) * step;
            const float pz = static_cast<float>(y) * step;
            const float height = terrain->HeightAt(origin + Vector3(px, 0.0f, pz));
            const int32_t record = Random::Range(firstNatureRecord, lastNatureRecord + 1);
            if (terrainDist <= 1 && NatureMeshReplacement::ImportNatureSceneObject(archive, record, *terrain, x, y))
            {
                natureMeshUsed = true;
                continue;
            }
            // Sprites on slopes sink by one unit per 70 degrees of steepness.
            sprites.push_back({record, Vector3(px, height - steepness / slopeSinkRatio, pz)});
        }
    }
    return sprites;
}

} // namespace km
