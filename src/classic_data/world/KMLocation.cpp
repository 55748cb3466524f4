/*
 * Tests a location for a custom block and decodes the building record that the world map and town
 * blocks share.
 */
#include "classic_data/world/KMLocation.h"

#include "classic_data/files/ByteCursor.h"

namespace km {

bool KMLocation::HasCustomLocationPosition() const
{
    const auto& data = Exterior.ExteriorData;
    // The emptiness test must come before BlockNames[0]; rfind with position 0 matches at the
    // start of the name and nowhere else.
    return data.Width == 1 && data.Height == 1 && !data.BlockNames.empty() &&
           data.BlockNames[0].rfind("CUST", 0) == 0;
}

KMLocation::BuildingData KMLocation::BuildingData::Read(ByteCursor& cursor)
{
    BuildingData building;
    // These reads follow the stored byte order and consume 26 bytes, RecordLength.
    building.NameSeed = cursor.U16();
    building.ServiceTimeLimit = cursor.U32();
    building.Unknown = cursor.U16();
    building.Unknown2 = cursor.U16();
    building.Unknown3 = cursor.U32();
    building.Unknown4 = cursor.U32();
    building.FactionId = cursor.U16();
    building.Sector = cursor.I16();
    building.LocationId = cursor.U16();
    building.BuildingType = static_cast<BuildingTypes>(cursor.U8());
    building.Quality = cursor.U8();
    return building;
}

} // namespace km
