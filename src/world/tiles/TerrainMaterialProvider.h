#pragma once

#include "classic_data/world/KMLocation.h"
#include "world/tiles/ITerrainMaterialProvider.h"

#include <cstdint>
#include <memory>

namespace km {

class Shader;

// Base of the terrain material providers: the ground archive of a world
// climate in the current season, and the default provider for this device.
class TerrainMaterialProvider : public ITerrainMaterialProvider
{
public:
    // Shader properties of the tile-set atlas variant.
    struct TileUniforms
    {
        static constexpr const char* TileAtlasTex = "_TileAtlasTex";
        static constexpr const char* TilemapTex = "_TilemapTex";
        static constexpr const char* TilemapDim = "_TilemapDim";
    };

    // Shader properties of the texture-array variant.
    struct TileTexArrUniforms
    {
        static constexpr const char* TileTexArr = "_TileTexArr";
        static constexpr const char* TileNormalMapTexArr = "_TileNormalMapTexArr";
        static constexpr const char* TileParallaxMapTexArr = "_TileParallaxMapTexArr";
        static constexpr const char* TileMetallicGlossMapTexArr = "_TileMetallicGlossMapTexArr";
        static constexpr const char* TilemapTex = "_TilemapTex";
    };

    struct ClimateInfo
    {
        int32_t groundArchive = 0;
        KMLocation::ClimateSettings settings;
        bool isWinter = false;
    };

    // The climate's settings and its ground archive, one higher in winter
    // (except in the desert, which has no winter ground).
    virtual ClimateInfo GetClimateInfo(int32_t worldClimate);
    int32_t GetGroundArchive(int32_t worldClimate) { return GetClimateInfo(worldClimate).groundArchive; }

    // A new texture-array provider when the device supports texture arrays
    // and the setting EnableTextureArrays is on, else a new atlas provider.
    static std::shared_ptr<ITerrainMaterialProvider> Default();

protected:
    // A new material on `shader`; without it one the material reader makes
    // shaderless, logging the missing shader once.
    static std::shared_ptr<Material> NewMaterial(const std::shared_ptr<Shader>& shader, const char* shaderName);
};

} // namespace km
