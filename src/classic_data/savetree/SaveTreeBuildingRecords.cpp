/*
 * Reads the building block that follows the header, leaving the cursor where the save-tree records
 * begin.
 */
#include "classic_data/savetree/SaveTreeBuildingRecords.h"

#include "classic_data/files/ByteCursor.h"

namespace km {

void SaveTreeBuildingRecords::Read(ByteCursor& cursor)
{
    StreamPosition = static_cast<int64_t>(cursor.Position());
    RecordLength = cursor.I32();
    constexpr auto recordSize = static_cast<int32_t>(KMLocation::BuildingData::RecordLength);
    // Whole-number division drops a partial record: 60 bytes hold 2 records of 26. A zero or
    // negative length gives 0, which keeps the size below from wrapping.
    const int32_t count = RecordLength >= 1 ? RecordLength / recordSize : 0;
    // The stated length is checked against the data before it sizes anything.
    cursor.Need(static_cast<size_t>(count) * KMLocation::BuildingData::RecordLength);
    NumberOfBuildings = count;
    RecordData.clear();
    RecordData.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        RecordData.push_back(KMLocation::BuildingData::Read(cursor));
}

} // namespace km
