/*
 * Converts a location to JSON text and back through nlohmann::json. The macros generate a
 * conversion pair for each nested record, and the handwritten pair for KMLocation at the end ties
 * them together. Serialize builds a JSON value and prints it; Deserialize parses text into a JSON
 * value and lets from_json fill a fresh location. Missing members fall back to the values of a
 * default-constructed record at each level, so a partial text is accepted.
 */
#include "classic_data/world/KMLocationJson.h"

#include "engine/json/JsonText.h"

#include <nlohmann/json.hpp>

namespace km {

using nlohmann::json;

// The macros must stand in the namespace of the types, because the library finds the generated
// functions by argument-dependent lookup. The member names double as the JSON keys, so renaming a
// field changes the text format.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(KMRegion::RegionMapTable, MapId, Latitude, Longitude, LocationType,
                                                DungeonType, Discovered, Key, LocationId)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(KMLocation::ClimateSettings, WorldClimate, ClimateType, NatureSet,
                                                GroundArchive, NatureArchive, SkyBase, People, Names)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(KMLocation::LocationDoorElement, BuildingDataIndex, NullValue, Mask,
                                                Unknown1, Unknown2)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(KMLocation::LocationRecordElementHeader, AlwaysOne1, NullValue1,
                                                NullValue2, X, NullValue3, Y, IsExterior, NullValue4, Unknown1,
                                                Unknown2, AlwaysOne2, LocationId, NullValue5, IsInterior,
                                                ExteriorLocationId, NullValue6, LocationName, Unknown3)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(KMLocation::LocationRecordElement, DoorCount, Doors, Header)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(KMLocation::BuildingData, NameSeed, ServiceTimeLimit, Unknown,
                                                Unknown2, Unknown3, Unknown4, FactionId, Sector, LocationId,
                                                BuildingType, Quality)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(KMLocation::ExteriorData, AnotherName, MapId, LocationId, Width,
                                                Height, Unknown2, Unknown3, Letter1ForRMBName, PortTownAndUnknown,
                                                BlockIndex, BlockNumber, BlockCharacter, BlockNames, Unknown4,
                                                NullValue1, NullValue2, Unknown5, NullValue3, Unknown6)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(KMLocation::LocationExterior, RecordElement, BuildingCount, Unknown1,
                                                Buildings, ExteriorData)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(KMLocation::DungeonHeader, NullValue1, Unknown1, Unknown2,
                                                BlockCount, Unknown3)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(KMLocation::DungeonBlock, X, Z, BlockNumberStartIndexBitfield,
                                                BlockNumber, IsStartingBlock, BlockIndex, BlockName, WaterLevel,
                                                CastleBlock)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(KMLocation::LocationDungeon, RecordElement, Header, Blocks)

void to_json(json& j, const KMLocation& l)
{
    // Each inner pair starts with a string, which is what makes the library build an object here
    // and not an array.
    j = json{{"Loaded", l.Loaded},           {"Name", l.Name},         {"RegionName", l.RegionName},
             {"HasDungeon", l.HasDungeon},   {"MapTableData", l.MapTableData}, {"Exterior", l.Exterior},
             {"Dungeon", l.Dungeon},         {"Climate", l.Climate},   {"Politic", l.Politic},
             {"RegionIndex", l.RegionIndex}, {"LocationIndex", l.LocationIndex}};
}

void from_json(const json& j, KMLocation& l)
{
    // Rejects an array, number or null at the outset with the library's own exception type, so
    // callers have one family of errors to catch.
    if (!j.is_object())
        throw json::type_error::create(302, "a location must be a JSON object", &j);
    // One default record supplies every fallback, so the defaults stay those of the structure
    // itself.
    const KMLocation defaults;
    // A member that is present with an unsuitable type still throws; the fallback covers just the
    // missing key.
    l.Loaded = j.value("Loaded", defaults.Loaded);
    l.Name = j.value("Name", defaults.Name);
    l.RegionName = j.value("RegionName", defaults.RegionName);
    l.HasDungeon = j.value("HasDungeon", defaults.HasDungeon);
    l.MapTableData = j.value("MapTableData", defaults.MapTableData);
    // The fallback applies at each level: an Exterior object without Buildings gets an empty list
    // and keeps its other members.
    l.Exterior = j.value("Exterior", defaults.Exterior);
    l.Dungeon = j.value("Dungeon", defaults.Dungeon);
    l.Climate = j.value("Climate", defaults.Climate);
    l.Politic = j.value("Politic", defaults.Politic);
    l.RegionIndex = j.value("RegionIndex", defaults.RegionIndex);
    l.LocationIndex = j.value("LocationIndex", defaults.LocationIndex);
}

// The argument 2 selects line breaks with two spaces per level.
std::string KMLocationJson::Serialize(const KMLocation& location) { return json(location).dump(2); }

// The location is built inside get, so when a conversion throws halfway the caller receives no
// half-filled record.
KMLocation KMLocationJson::Deserialize(const std::string& text) { return JsonText::ParseValue<json>(text).get<KMLocation>(); }

} // namespace km
