/*
 * Prints a region or a location as indented JSON text, for reading the loaded data in full. The
 * macros generate the conversion of each nested record, and the two Serialize overloads build a
 * JSON value from the argument and dump it with two spaces per level. In a region, MapNameLookup
 * becomes an object because its keys are strings, while MapIdLookup has integer keys and becomes
 * an array of [key, value] pairs in no fixed order. The member names are the JSON keys, so a
 * renamed field also changes the output.
 */
#include "classic_data/world/KMWorldJson.h"

#include "classic_data/world/KMLocation.h"
#include "classic_data/world/KMRegion.h"

#include <nlohmann/json.hpp>

namespace km {

using Json = nlohmann::json;

// Field by field (a JSON object lists its names in order); enumerations as
// their numbers.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(KMRegion::RegionMapTable, MapId, Latitude, Longitude, LocationType, DungeonType,
                                   Discovered, Key, LocationId)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(KMRegion, Name, LocationCount, MapNames, MapTable, MapIdLookup, MapNameLookup)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(KMLocation::ClimateSettings, WorldClimate, ClimateType, NatureSet, GroundArchive,
                                   NatureArchive, SkyBase, People, Names)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(KMLocation::LocationDoorElement, BuildingDataIndex, NullValue, Mask, Unknown1,
                                   Unknown2)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(KMLocation::LocationRecordElementHeader, AlwaysOne1, NullValue1, NullValue2, X,
                                   NullValue3, Y, IsExterior, NullValue4, Unknown1, Unknown2, AlwaysOne2, LocationId,
                                   NullValue5, IsInterior, ExteriorLocationId, NullValue6, LocationName, Unknown3)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(KMLocation::LocationRecordElement, DoorCount, Doors, Header)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(KMLocation::BuildingData, NameSeed, ServiceTimeLimit, Unknown, Unknown2, Unknown3,
                                   Unknown4, FactionId, Sector, LocationId, BuildingType, Quality)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(KMLocation::ExteriorData, AnotherName, MapId, LocationId, Width, Height, Unknown2,
                                   Unknown3, Letter1ForRMBName, PortTownAndUnknown, BlockIndex, BlockNumber,
                                   BlockCharacter, BlockNames, Unknown4, NullValue1, NullValue2, Unknown5, NullValue3,
                                   Unknown6)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(KMLocation::LocationExterior, RecordElement, BuildingCount, Unknown1, Buildings,
                                   ExteriorData)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(KMLocation::DungeonHeader, NullValue1, Unknown1, Unknown2, BlockCount, Unknown3)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(KMLocation::DungeonBlock, X, Z, BlockNumberStartIndexBitfield, BlockNumber,
                                   IsStartingBlock, BlockIndex, BlockName, WaterLevel, CastleBlock)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(KMLocation::LocationDungeon, RecordElement, Header, Blocks)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(KMLocation, Loaded, Name, RegionName, HasDungeon, MapTableData, Exterior, Dungeon,
                                   Climate, Politic, RegionIndex, LocationIndex)

std::string KMWorldJson::Serialize(const KMRegion& region) { return Json(region).dump(2); }

// The conversion copies the whole location, with its buildings and blocks, into a JSON value
// before printing, so the record itself is left unchanged. The library's dump throws a type_error
// when a string in the record is not valid UTF-8.
std::string KMWorldJson::Serialize(const KMLocation& location) { return Json(location).dump(2); }

} // namespace km
