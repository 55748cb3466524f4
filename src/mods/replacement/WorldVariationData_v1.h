#pragma once

#include "engine/json/JsonText.h"

#include <compare>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace km {

// A block variant's key: the location it applies at (or AnyLocationKey) and the block.
struct VariantBlockKey
{
    int32_t locationKey = 0;
    std::string blockName;

    VariantBlockKey() = default;
    VariantBlockKey(int32_t locationKey, std::string blockName) : locationKey(locationKey), blockName(std::move(blockName))
    {
    }
    auto operator<=>(const VariantBlockKey&) const = default;
    bool operator==(const VariantBlockKey&) const = default;
};

// A building variant's key: location (or AnyLocationKey), block and building record.
struct VariantBuildingKey
{
    int32_t locationKey = 0;
    std::string blockName;
    int32_t recordIndex = 0;

    VariantBuildingKey() = default;
    VariantBuildingKey(int32_t locationKey, std::string blockName, int32_t recordIndex)
        : locationKey(locationKey), blockName(std::move(blockName)), recordIndex(recordIndex)
    {
    }
    auto operator<=>(const VariantBuildingKey&) const = default;
    bool operator==(const VariantBuildingKey&) const = default;
};

// "WorldVariationData.txt" of a save: the world variants in force. Maps with
// record keys are written as arrays of {"Key", "Value"}.
struct WorldVariationData_v1
{
    static constexpr const char* Version = "v1";
    std::vector<int32_t> newLocationVariants;
    std::map<int32_t, std::string> locationVariants;
    std::map<VariantBlockKey, std::string> blockVariants;
    std::map<VariantBuildingKey, std::string> buildingVariants;

    bool operator==(const WorldVariationData_v1&) const = default;
};

void WriteJson(JsonText::Json& json, const VariantBlockKey& record);
void ReadJson(const JsonText::Json& json, VariantBlockKey& record);
void WriteJson(JsonText::Json& json, const VariantBuildingKey& record);
void ReadJson(const JsonText::Json& json, VariantBuildingKey& record);
void WriteJson(JsonText::Json& json, const WorldVariationData_v1& record);
void ReadJson(const JsonText::Json& json, WorldVariationData_v1& record);

} // namespace km
