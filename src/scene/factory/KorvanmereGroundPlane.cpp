/*
 * Gives a ground plane its look by turning the per-tile colours into a small point-sampled texture
 * and handing it to a private copy of the archive's tile-set material. The climate overload only
 * looks up the archive and passes it on, so both routes build the material in one place. The tile
 * map must be filled before either call, because its colours are copied at that moment and later
 * edits do not reach the texture.
 */
#include "scene/factory/KorvanmereGroundPlane.h"

#include "core/content/KorvanmereCore.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "scene/readers/MaterialReader.h"

namespace km {

void KorvanmereGroundPlane::SetClimate(KorvanmereCore* root, int32_t archive, ClimateSeason season)
{
    MaterialReader& reader = (root ? root : KorvanmereCore::Instance())->MaterialReader();
    const std::shared_ptr<Material> tileset = reader.GetTerrainTilesetMaterial(archive);
    if (!tileset)
        return;

    const size_t tiles = static_cast<size_t>(tileMapDim) * static_cast<size_t>(tileMapDim);
    std::vector<Color32> pixels = tileMap;
    // Brings the copy to one entry per texel, cutting extra entries or padding with transparent
    // black: a dimension of 16 needs 256.
    pixels.resize(tiles, Color32(0, 0, 0, 0));
    auto texture = std::make_shared<Texture2D>(tileMapDim, tileMapDim, TextureFormat::RGBA32, false, true);
    texture->SetPixels32(std::move(pixels));
    texture->SetFilterMode(FilterMode::Point);
    texture->SetWrapMode(TextureWrapMode::Clamp);

    // Copied because the settings below belong to this plane alone and must not reach other users
    // of the reader's material.
    auto material = std::make_shared<Material>(*tileset);
    material->Set("_TilemapTex", std::shared_ptr<Texture>(texture));
    material->Set("_TilemapDim", tileMapDim);
    material->SetKeyword(GroundPlaneKeyword, true);
    summary.season = season;
    summary.archive = archive;
    if (MeshRenderer* renderer = GetComponent<MeshRenderer>())
        renderer->SetSharedMaterial(std::move(material));
}

void KorvanmereGroundPlane::SetClimate(KorvanmereCore* root, ClimateBases climate, ClimateSeason season)
{
    SetClimate(root, ClimateSwaps::GetGroundArchive(climate, season), season);
    summary.climate = climate;
}

} // namespace km
