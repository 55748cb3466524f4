#pragma once

#include "classic_data/blocks/BuildingReplacementData.h"
#include "classic_data/blocks/KMBlock.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace km {

// What the block reader asks of the mod system's world-data replacement:
// whole replacement blocks, blocks that mods add, and replacement buildings.
// The mod system registers these; with nothing registered the reader behaves
// as with no mods installed.
struct BlockReplacement
{
    // True with a complete replacement block for the index and name.
    static std::function<bool(int32_t blockIndex, const std::string& blockName, KMBlock& block)>
        GetKMBlockReplacementData;
    // The index mods assigned to a new block of that name; -1 when none.
    static std::function<int32_t(const std::string& blockName)> GetNewKMBlockIndex;
    // The name of a block mods add under that index; none when none.
    static std::function<std::optional<std::string>(int32_t blockIndex)> GetNewKMBlockName;
    // True with the replacement of building `recordIndex` of a town block.
    static std::function<bool(const std::string& blockName, int32_t blockIndex, int32_t recordIndex,
                              BuildingReplacementData& building)>
        GetBuildingReplacementData;

    // Unregisters everything (used between tests).
    static void Reset();
};

} // namespace km
