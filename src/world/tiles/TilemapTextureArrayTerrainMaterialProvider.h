#pragma once

#include "world/tiles/TerrainMaterialProvider.h"

#include <memory>

namespace km {

class Shader;

// Terrain materials on "Korvanmere/TilemapTextureArray": the ground tiles
// come from the texture arrays (albedo and, where the archive has them,
// normal, height and metallic-gloss) of the material reader's terrain
// array material.
class TilemapTextureArrayTerrainMaterialProvider : public TerrainMaterialProvider
{
public:
    static constexpr const char* ShaderName = "Korvanmere/TilemapTextureArray";

    // The device supports 2D texture arrays and the setting
    // EnableTextureArrays is on.
    static bool IsSupported();

    // Finds the shader by name.
    TilemapTextureArrayTerrainMaterialProvider();

    std::shared_ptr<Material> CreateMaterial() override;
    // The arrays of the tile's ground archive and their keywords (a map the
    // archive lacks has its keyword off), and the tile map texture, on the
    // tile's material. A ground archive without arrays keeps the arrays and
    // keywords the material had.
    void PromoteMaterial(KorvanmereTerrain& korvanmereTerrain, const TerrainMaterialData& terrainMaterialData) override;

private:
    std::shared_ptr<Shader> shader;
};

} // namespace km
