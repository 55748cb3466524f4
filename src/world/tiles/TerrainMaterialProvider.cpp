/*
 * Works out which ground archive a climate uses in the current season, and picks the provider and
 * material that draw it. The season is read from the world clock at each call, so a result kept by
 * a caller does not follow a later change of season.
 */
#include "world/tiles/TerrainMaterialProvider.h"

#include "classic_data/world/MapsFile.h"
#include "core/content/KorvanmereCore.h"
#include "engine/render/Material.h"
#include "scene/readers/MaterialReader.h"
#include "world/tiles/TilemapTerrainMaterialProvider.h"
#include "world/tiles/TilemapTextureArrayTerrainMaterialProvider.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"

namespace km {

TerrainMaterialProvider::ClimateInfo TerrainMaterialProvider::GetClimateInfo(int32_t worldClimate)
{
    ClimateInfo info;
    info.settings = MapsFile::GetWorldClimateSettings(worldClimate);
    info.groundArchive = info.settings.GroundArchive;
    // Desert skips the season test altogether, so isWinter stays false there even in winter.
    if (info.settings.ClimateType != KMLocation::ClimateBaseType::Desert)
    {
        info.isWinter =
            KorvanmereCore::Instance()->WorldTime().Now().SeasonValue() == KorvanmereDateTime::Seasons::Winter;
        // Winter ground is the next archive number: 302 becomes 303. Only the copy is raised;
        // settings.GroundArchive keeps the base number.
        if (info.isWinter)
            ++info.groundArchive;
    }
    return info;
}

std::shared_ptr<ITerrainMaterialProvider> TerrainMaterialProvider::Default()
{
    if (TilemapTextureArrayTerrainMaterialProvider::IsSupported())
        return std::make_shared<TilemapTextureArrayTerrainMaterialProvider>();
    return std::make_shared<TilemapTerrainMaterialProvider>();
}

std::shared_ptr<Material> TerrainMaterialProvider::NewMaterial(const std::shared_ptr<Shader>& shader,
                                                               const char* shaderName)
{
    // The name matters only when the shader is null.
    return shader ? std::make_shared<Material>(shader) : MaterialReader::CreateMaterial(shaderName);
}

} // namespace km
