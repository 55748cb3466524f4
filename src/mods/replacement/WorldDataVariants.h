#pragma once

#include "mods/replacement/WorldVariationData_v1.h"

#include <cstdint>
#include <optional>
#include <string>

namespace km {

struct BlockRecordKey;

// The named variants that switch a location, an added location, a block or
// one building of a block to another world-data file, and the location the
// world was last read for. Quests and mods set them; the world-data lookups
// read them; saves keep them. Main thread only.
class WorldDataVariants
{
public:
    static constexpr const char* NoVariant = "";
    // The location key of block and building variants that apply everywhere.
    static constexpr int32_t AnyLocationKey = -8;

    // Each setter logs, forgets the world data cached for variants and
    // empties the town layout's location cache. A variant beginning with a
    // digit or '-' is refused (logged, false, nothing changes): appended to
    // a file name it would name another place's file.
    // True when the location had a variant before.
    static bool SetLocationVariant(int32_t regionIndex, int32_t locationIndex, const std::string& variant);
    // True when the added location had no variant before, and when the
    // region holds no added location of that name (nothing changes then).
    static bool SetNewLocationVariant(int32_t regionIndex, const std::string& locationName, const std::string& variant);
    // True when the key had no variant before.
    static bool SetBlockVariant(const std::string& blockName, const std::string& variant, int32_t locationKey);
    static bool SetBuildingVariant(const std::string& blockName, int32_t recordIndex, const std::string& variant,
                                   int32_t locationKey);
    static void SetLastLocationKeyTo(int32_t regionIndex, int32_t locationIndex);
    static int32_t LastLocationKey();

    // The location's variant (empty for none); remembers the key as the
    // last one. `isNewLocation` tells a variant of an added location.
    static std::string GetLocationVariant(int32_t locationKey, bool& isNewLocation);
    // Empty while the last location key is negative; else the variant at
    // that location, else the any-location one, else empty.
    static std::string GetBlockVariant(const std::string& blockName);
    // Fills the key's variant from the last location's, else the
    // any-location one; returns it (empty when none, the key unchanged).
    static std::string GetBuildingVariant(BlockRecordKey& key, const std::string& blockName);
    // Exactly the variant set for that place; none when none.
    static std::optional<std::string> GetBlockVariant(int32_t regionIndex, int32_t locationIndex,
                                                      const std::string& blockName);
    static std::optional<std::string> GetBuildingVariant(int32_t regionIndex, int32_t locationIndex,
                                                         const std::string& blockName, int32_t recordIndex);

    // Empties the four tables (the last location key stays).
    static void Clear();
    static const WorldVariationData_v1& GetWorldVariationSaveData();
    // Each table present in the record replaces the live one.
    static void RestoreWorldVariationData(const std::optional<WorldVariationData_v1>& data);

    // Everything back to the start of a run (between tests).
    static void ResetStatics();
};

} // namespace km
