/*
 * Makes terrain materials that draw the ground from texture arrays. IsSupported tells whether the
 * device and the settings allow them; CreateMaterial gives a material on the shader found at
 * construction, and PromoteMaterial copies arrays, filter flag and keywords from the archive's
 * shared source material before adding the tile's own tile map.
 */
#include "world/tiles/TilemapTextureArrayTerrainMaterialProvider.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/SystemInfo.h"
#include "scene/readers/MaterialReader.h"
#include "world/tiles/TerrainMaterialData.h"

namespace km {

namespace {

// 1 when the albedo array's sampler blends neighbouring texels: the shader
// then blends across the edges of the tiles that the tile set wraps.
constexpr const char* TileTexArrFiltered = "_TileTexArrFiltered";

// Copies the off state as well as the on state, so a keyword left on by the tile's previous
// archive is cleared.
void AssignKeyWord(const char* keyword, const Material& source, Material& destination)
{
    destination.SetKeyword(keyword, source.HasKeyword(keyword));
}

} // namespace

bool TilemapTextureArrayTerrainMaterialProvider::IsSupported()
{
    return SystemInfo::supports2DArrayTextures() && KorvanmereCore::Settings().EnableTextureArrays();
}

TilemapTextureArrayTerrainMaterialProvider::TilemapTextureArrayTerrainMaterialProvider()
    : shader(Shader::Find(ShaderName))
{
}

std::shared_ptr<Material> TilemapTextureArrayTerrainMaterialProvider::CreateMaterial()
{
    return NewMaterial(shader, ShaderName);
}

void TilemapTextureArrayTerrainMaterialProvider::PromoteMaterial(KorvanmereTerrain&,
                                                                 const TerrainMaterialData& terrainMaterialData)
{
    Material& material = *terrainMaterialData.Material();
    const int32_t groundArchive = GetGroundArchive(terrainMaterialData.WorldClimate());
    if (const std::shared_ptr<Material> source =
            KorvanmereCore::Instance()->MaterialReader().GetTerrainTextureArrayMaterial(groundArchive))
    {
        // A map the source lacks is skipped, so the material can still hold an earlier archive's
        // texture in that slot; the keyword copied below is what turns off.
        for (const char* name : {TileTexArrUniforms::TileTexArr, TileTexArrUniforms::TileNormalMapTexArr,
                                 TileTexArrUniforms::TileParallaxMapTexArr,
                                 TileTexArrUniforms::TileMetallicGlossMapTexArr})
            if (std::shared_ptr<Texture> texture = source->Get<std::shared_ptr<Texture>>(name))
                material.Set(name, std::move(texture));
        // Point filtering gives 0, the other filter modes 1. It is taken from the source's albedo
        // so that flag and array change together.
        if (const auto albedo = source->Get<std::shared_ptr<Texture>>(TileTexArrUniforms::TileTexArr))
            material.Set(TileTexArrFiltered, albedo->filterMode() == FilterMode::Point ? 0.0f : 1.0f);
        AssignKeyWord("_NORMALMAP", *source, material);
        AssignKeyWord("_PARALLAXMAP", *source, material);
        AssignKeyWord("_METALLICGLOSSMAP", *source, material);
    }
    // Outside the block because the tile map belongs to the tile, not to the archive.
    material.Set(TileTexArrUniforms::TilemapTex, std::shared_ptr<Texture>(terrainMaterialData.TileMapTexture()));
}

} // namespace km
