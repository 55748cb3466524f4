#pragma once

#include "world/tiles/TerrainMaterialProvider.h"

#include <memory>

namespace km {

class Shader;

// Terrain materials on "Korvanmere/Tilemap": the ground tiles come from the
// tile-set atlas of the material reader's terrain material.
class TilemapTerrainMaterialProvider : public TerrainMaterialProvider
{
public:
    static constexpr const char* ShaderName = "Korvanmere/Tilemap";

    // Finds the shader by name.
    TilemapTerrainMaterialProvider();

    std::shared_ptr<Material> CreateMaterial() override;
    // The atlas of the tile's ground archive, the tile map texture and
    // _TilemapDim 128 on the tile's material. A ground archive without a
    // tile set keeps the atlas the material had.
    void PromoteMaterial(KorvanmereTerrain& korvanmereTerrain, const TerrainMaterialData& terrainMaterialData) override;

private:
    std::shared_ptr<Shader> shader;
};

} // namespace km
