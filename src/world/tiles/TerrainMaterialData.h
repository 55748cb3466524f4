#pragma once

#include <cstdint>
#include <memory>

namespace km {

class Material;
class TerrainHeights;
class Texture2D;

// What a material provider needs to fill a tile's material: the material,
// the engine terrain data, the tile map texture and the tile's world climate.
class TerrainMaterialData
{
public:
    // Throws std::invalid_argument naming "material", "terrainData" or
    // "tileMapTexture" (tested in that order) when one of them is missing.
    TerrainMaterialData(std::shared_ptr<km::Material> material, std::shared_ptr<TerrainHeights> terrainData,
                        std::shared_ptr<Texture2D> tileMapTexture, int32_t worldClimate);

    const std::shared_ptr<km::Material>& Material() const { return material_; }
    const std::shared_ptr<TerrainHeights>& TerrainData() const { return terrainData_; }
    const std::shared_ptr<Texture2D>& TileMapTexture() const { return tileMapTexture_; }
    int32_t WorldClimate() const { return worldClimate_; }

private:
    std::shared_ptr<km::Material> material_;
    std::shared_ptr<TerrainHeights> terrainData_;
    std::shared_ptr<Texture2D> tileMapTexture_;
    int32_t worldClimate_;
};

} // namespace km
