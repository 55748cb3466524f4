#pragma once

#include "classic_data/world/KMLocation.h"
#include "time/KorvanmereDateTime.h"

#include <cstdint>

namespace km {

enum class ClimateBases : int32_t
{
    Desert = 0,
    Mountain = 1,
    Temperate = 2,
    Swamp = 3,
};

enum class ClimateSeason : int32_t
{
    Summer = 0,
    Winter = 1,
    Rain = 2,
};

enum class ClimateNatureSets : int32_t
{
    RainForest = 0,
    SubTropical = 1,
    Swamp = 2,
    Desert = 3,
    TemperateWoodland = 4,
    WoodlandHills = 5,
    HauntedWoodlands = 6,
    Mountains = 7,
};

// What a texture archive is to the climate rules: its group, its texture
// set and whether it has winter and rain variants.
struct ClimateTextureInfo
{
    KMLocation::ClimateTextureGroup textureGroup = KMLocation::ClimateTextureGroup::None;
    KMLocation::ClimateTextureSet textureSet = KMLocation::ClimateTextureSet::None;
    bool supportsWinter = false;
    bool supportsRain = false;

    bool operator==(const ClimateTextureInfo&) const = default;
};

// The fixed rules that choose texture archives for the world's climate,
// season and weather, and the conversions between the world map's climate
// codes and the program's climate enumerations.
class ClimateSwaps
{
public:
    // The archive to use for a texture of a model or block in the climate and season.
    static int32_t ApplyClimate(int32_t archive, int32_t record, ClimateBases climate, ClimateSeason season);
    static ClimateTextureInfo GetClimateTextureInfo(int32_t archive);
    // Whether the texture is an exterior window (lit at night).
    static bool IsExteriorWindow(int32_t archive, int32_t record);

    static KMLocation::ClimateBaseType FromSceneClimateBase(ClimateBases climate);
    static ClimateBases FromAPIClimateBase(KMLocation::ClimateBaseType climate);
    static ClimateNatureSets FromAPITextureSet(KMLocation::ClimateTextureSet textureSet);

    static int32_t GetNatureArchive(ClimateNatureSets natureSet, ClimateSeason climateSeason);
    static int32_t GetNatureArchive(KMLocation::ClimateTextureSet climateTextureSet,
                                    KorvanmereDateTime::Seasons worldSeason);
    static int32_t GetGroundArchive(ClimateBases climateBase, ClimateSeason climateSeason);
};

} // namespace km
