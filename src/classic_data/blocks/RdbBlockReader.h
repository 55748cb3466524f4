#pragma once

#include "classic_data/blocks/KMBlock.h"
#include "classic_data/files/BinaryReader.h"

#include <cstdint>

namespace km {

// Reads the dungeon-block (".RDB") and raw (".RDI") records of
// "BLOCKS.BSA", and applies the corrections of the few dungeon blocks of the
// classic data that are known to be damaged. Errors are thrown with a
// message; the block reader turns them into an empty block.
class RdbBlockReader
{
public:
    // Reads a whole dungeon block from the start of its record.
    static void ReadRdbBlock(BinaryReader& reader, KMBlock::RdbBlockDesc& block);
    // Corrections of the block at `blockIndex` of the archive (most blocks
    // have none).
    static void ApplyCorrections(int32_t blockIndex, KMBlock::RdbBlockDesc& block);
    // The 512 bytes of a raw record.
    static void ReadRdiBlock(BinaryReader& reader, KMBlock::RdiBlockDesc& block);

    // An unsigned decimal number with optional surrounding spaces and an
    // optional plus sign; 0 when the text is not one or overflows.
    static uint32_t ParseUnsigned(const std::string& text);
};

} // namespace km
