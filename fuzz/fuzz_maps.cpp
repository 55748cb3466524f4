// Loads arbitrary bytes as the world map archive and reads every region and
// location (with smaller dungeons on): every request must give a record or
// the empty record, never read outside the bytes.
#include "classic_data/world/MapsFile.h"
#include "classic_data/world/WorldMapServices.h"
#include "engine/Resources.h"

#include "fixtures/FuzzSupport.h"

#include <cstdint>
#include <iostream>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    km::fixtures::QuietFuzzOutput(false);
    km::Resources::Register("MAPS.BSA", std::vector<uint8_t>(data, data + size));
    km::WorldMapServices::SmallerDungeons = [] { return true; };

    // One reader for every input: each Load starts it afresh, and its
    // climate and politic maps (half a megabyte each) are cleared, not made again.
    static km::MapsFile maps;
    if (!maps.Load("MAPS.BSA", km::FileUsage::UseMemory, true))
        return 0;
    size_t total = 0;
    for (int32_t r = -1; r <= maps.RegionCount() && r < 70; ++r)
    {
        const km::KMRegion region = maps.GetRegion(r);
        const int32_t count = static_cast<int32_t>(std::min<uint32_t>(region.LocationCount, 200));
        for (int32_t l = -1; l <= count; ++l)
        {
            try
            {
                const km::KMLocation location = maps.GetLocation(r, l);
                total += location.Exterior.ExteriorData.BlockNames.size() + location.Dungeon.Blocks.size();
                if (location.Loaded && !location.Exterior.ExteriorData.BlockNames.empty() &&
                    km::MapsFile::GetRmbBlockName(location, 0, 0) != location.Exterior.ExteriorData.BlockNames[0])
                    __builtin_trap();
            }
            catch (const std::runtime_error&)
            {
                // A dungeon without a border or inner block cannot be shrunk: a reported error.
            }
            total += static_cast<size_t>(maps.ReadLocationIdFast(r, l) + 1);
        }
    }
    (void)total;
    km::WorldMapServices::Reset();
    return 0;
}
