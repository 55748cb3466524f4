#pragma once

#include "classic_data/blocks/BuildingReplacementData.h"
#include "classic_data/blocks/KMBlock.h"
#include "classic_data/world/KMLocation.h"
#include "classic_data/world/KMRegion.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace km {

// Loose JSON files in "WorldData" and mods' text assets of the same names
// that replace map locations, blocks and single buildings of town blocks,
// and add new locations to regions with new blocks under new indices. The
// world readers ask it before they read the classic archives. Every answer
// is cached for the run (the variant in force is part of each cache key).
// Only while the setting AssetInjection is on. Main thread only.
class WorldDataReplacement
{
public:
    static constexpr const char* worldData = "WorldData";
    static constexpr int32_t noReplacementIndicator = -1;

    static std::filesystem::path WorldDataPath();

    static std::string GetKMRegionReplacementFilename(int32_t regionIndex);
    static std::string GetKMLocationReplacementFilename(int32_t regionIndex, int32_t locationIndex,
                                                        const std::string& variant = "");
    static std::string GetKMBlockReplacementFilename(const std::string& blockName, const std::string& variant = "");
    static std::string GetBuildingReplacementFilename(const std::string& blockName, int32_t blockIndex,
                                                      int32_t recordIndex, const std::string& variant = "");
    static int32_t MakeLocationKey(int32_t regionIndex, int32_t locationIndex);

    // Extends the region read from the classic files with its added
    // locations; true when it holds some.
    static bool GetKMRegionAdditionalLocationData(int32_t regionIndex, KMRegion& region);
    static bool GetKMLocationReplacementData(int32_t regionIndex, int32_t locationIndex, KMLocation& location);
    // The returned block carries Index = `block`.
    static bool GetKMBlockReplacementData(int32_t block, const std::string& blockName, KMBlock& result);
    static bool GetBuildingReplacementData(const std::string& blockName, int32_t blockIndex, int32_t recordIndex,
                                           BuildingReplacementData& result);
    // -1 when the region has no added locations (or was not read) or lacks the name.
    static int32_t GetNewKMLocationIndex(int32_t regionIndex, const std::string& locationName);
    static int32_t GetNewKMBlockIndex(const std::string& blockName);
    static std::optional<std::string> GetNewKMBlockName(int32_t block);

    // Forgets the misses cached for lookups with a variant (a variant changed).
    static void ForgetVariantMisses();
    // Empties every table (between tests).
    static void ResetStatics();
};

} // namespace km
