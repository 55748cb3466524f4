#pragma once

#include "classic_data/world/KMLocation.h"

#include <cstdint>
#include <vector>

namespace km {

class ByteCursor;

// The building block of "SAVETREE.DAT": a byte length, then that many bytes
// of 26-byte building records (whole records only).
struct SaveTreeBuildingRecords
{
    int64_t StreamPosition = 0;
    int32_t RecordLength = 0;
    int32_t NumberOfBuildings = 0;
    std::vector<KMLocation::BuildingData> RecordData;

    // Reads the block at the cursor. A length below 1 holds no records; a
    // block that runs past the end of the data throws EndOfStreamError before
    // anything is allocated for it.
    void Read(ByteCursor& cursor);
};

} // namespace km
