/*
 * Makes terrain materials and fills them for one tile. CreateMaterial gives a blank material on
 * the shader found at construction; PromoteMaterial later copies the atlas from the shared source
 * material and adds the tile's own tile map.
 */
#include "world/tiles/TilemapTerrainMaterialProvider.h"

#include "core/content/KorvanmereCore.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "scene/readers/MaterialReader.h"
#include "world/tiles/KorvanmereTerrain.h"
#include "world/tiles/TerrainMaterialData.h"

namespace km {

TilemapTerrainMaterialProvider::TilemapTerrainMaterialProvider() : shader(Shader::Find(ShaderName)) {}

std::shared_ptr<Material> TilemapTerrainMaterialProvider::CreateMaterial()
{
    return NewMaterial(shader, ShaderName);
}

void TilemapTerrainMaterialProvider::PromoteMaterial(KorvanmereTerrain&, const TerrainMaterialData& terrainMaterialData)
{
    Material& material = *terrainMaterialData.Material();
    const int32_t groundArchive = GetGroundArchive(terrainMaterialData.WorldClimate());
    // Only the atlas hangs on the source material; the tile map and its size below are set even
    // when there is none.
    if (const std::shared_ptr<Material> source =
            KorvanmereCore::Instance()->MaterialReader().GetTerrainTilesetMaterial(groundArchive))
        material.Set(TileUniforms::TileAtlasTex, source->Get<std::shared_ptr<Texture>>(TileUniforms::TileAtlasTex));
    // Converted to the base pointer type, the same type the atlas is read and set with.
    material.Set(TileUniforms::TilemapTex, std::shared_ptr<Texture>(terrainMaterialData.TileMapTexture()));
    material.Set(TileUniforms::TilemapDim, KorvanmereTerrain::tilemapDim);
}

} // namespace km
