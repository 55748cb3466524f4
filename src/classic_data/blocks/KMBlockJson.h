#pragma once

#include "classic_data/blocks/BuildingReplacementData.h"
#include "classic_data/blocks/KMBlock.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace km {

// The JSON form of block records, as mods write replacement blocks and
// buildings and as the block dump writes them: objects whose members are
// named after the record fields, enumerations by name, byte arrays as
// base64 text (an array of numbers is read too). Four hooks shape the text.
class KMBlockJson
{
public:
    // Ground data: {"Header", "GroundTiles", "GroundScenery"} with the tiles
    // and scenery as 256 records each in file order (y × 16 + x). Writes
    // nothing (returns false) when the ground data has no header.
    static bool RmbGroundDataConverterWrite(const KMBlock::RmbFldGroundData& ground, nlohmann::json& out);
    // Reads only an object of exactly three members (anything else leaves
    // the ground data untouched); a missing "GroundTiles" or
    // "GroundScenery" throws.
    static void RmbGroundDataConverterRead(const nlohmann::json& in, KMBlock::RmbFldGroundData& ground);

    // Drops the model references from the first one whose description is
    // three replacement characters (an unused entry) to the end.
    static void RdbBlockDescProcessor(nlohmann::json& rdbBlockDesc);
    // Keeps only the resource of the object's own type.
    static void RdbObjectProcessor(nlohmann::json& rdbObject);
    // Drops the scales that are 0 (not set).
    static void RmbBlock3dObjectRecordProcessor(nlohmann::json& record);

    // Pretty-printed JSON text of a block or a building replacement.
    static std::string Serialize(const KMBlock& block);
    static std::string Serialize(const BuildingReplacementData& building);
    // Parse JSON text; malformed text or values throw nlohmann::json::exception
    // or std::runtime_error with a message.
    static KMBlock DeserializeBlock(const std::string& text);
    static BuildingReplacementData DeserializeBuilding(const std::string& text);
};

void to_json(nlohmann::json& j, const KMBlock& block);
void from_json(const nlohmann::json& j, KMBlock& block);
void to_json(nlohmann::json& j, const KMBlock::RmbSubRecord& record);
void from_json(const nlohmann::json& j, KMBlock::RmbSubRecord& record);
void to_json(nlohmann::json& j, const BuildingReplacementData& building);
void from_json(const nlohmann::json& j, BuildingReplacementData& building);

} // namespace km
