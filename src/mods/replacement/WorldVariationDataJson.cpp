/*
 * Writes and reads the set of world variants and its two key types as JSON, through one WriteJson
 * and ReadJson pair per type. The names in a pair have to stay identical, or a written value would
 * not be found again on reading. Only the outer record carries a "$version", which is checked
 * before its lists and maps are read.
 */
#include "engine/json/JsonRecord.h"
#include "mods/replacement/WorldVariationData_v1.h"

namespace km {

void WriteJson(JsonText::Json& json, const VariantBlockKey& record)
{
    JsonRecord::Put(json, "locationKey", record.locationKey);
    JsonRecord::Put(json, "blockName", record.blockName);
}

void ReadJson(const JsonText::Json& json, VariantBlockKey& record)
{
    JsonRecord::Get(json, "locationKey", record.locationKey);
    JsonRecord::Get(json, "blockName", record.blockName);
}

void WriteJson(JsonText::Json& json, const VariantBuildingKey& record)
{
    JsonRecord::Put(json, "locationKey", record.locationKey);
    JsonRecord::Put(json, "blockName", record.blockName);
    JsonRecord::Put(json, "recordIndex", record.recordIndex);
}

void ReadJson(const JsonText::Json& json, VariantBuildingKey& record)
{
    JsonRecord::Get(json, "locationKey", record.locationKey);
    JsonRecord::Get(json, "blockName", record.blockName);
    JsonRecord::Get(json, "recordIndex", record.recordIndex);
}

void WriteJson(JsonText::Json& json, const WorldVariationData_v1& record)
{
    json["$version"] = WorldVariationData_v1::Version;
    JsonRecord::Put(json, "newLocationVariants", record.newLocationVariants);
    JsonRecord::Put(json, "locationVariants", record.locationVariants);
    JsonRecord::Put(json, "blockVariants", record.blockVariants);
    JsonRecord::Put(json, "buildingVariants", record.buildingVariants);
}

void ReadJson(const JsonText::Json& json, WorldVariationData_v1& record)
{
    // A missing "$version" is accepted, but one that is present must be the string "v1": both "v2"
    // and the number 1 throw. is_string() is tested first so that get runs only on a string.
    // Throwing here leaves the record as the caller passed it.
    if (const auto it = json.find("$version");
        it != json.end() && !(it->is_string() && it->get<std::string>() == WorldVariationData_v1::Version))
        throw JsonError("The world variants are of another version.");
    JsonRecord::Get(json, "newLocationVariants", record.newLocationVariants);
    JsonRecord::Get(json, "locationVariants", record.locationVariants);
    JsonRecord::Get(json, "blockVariants", record.blockVariants);
    JsonRecord::Get(json, "buildingVariants", record.buildingVariants);
}

} // namespace km
