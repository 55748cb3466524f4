/*
 * Defines the shared static callbacks that let mods step into block reading. They start out empty,
 * and BlocksFile tests each one before calling it.
 */
#include "classic_data/blocks/BlockReplacement.h"

namespace km {

std::function<bool(int32_t, const std::string&, KMBlock&)> BlockReplacement::GetKMBlockReplacementData;
std::function<int32_t(const std::string&)> BlockReplacement::GetNewKMBlockIndex;
std::function<std::optional<std::string>(int32_t)> BlockReplacement::GetNewKMBlockName;
std::function<bool(const std::string&, int32_t, int32_t, BuildingReplacementData&)>
    BlockReplacement::GetBuildingReplacementData;

// An emptied std::function tests false, so the reader goes straight to the archive.
void BlockReplacement::Reset()
{
    GetKMBlockReplacementData = nullptr;
    GetNewKMBlockIndex = nullptr;
    GetNewKMBlockName = nullptr;
    GetBuildingReplacementData = nullptr;
}

} // namespace km
