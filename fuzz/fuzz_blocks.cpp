// Reads arbitrary bytes as one block record of "BLOCKS.BSA": the first byte
// picks the kind (town, dungeon, raw) and the dungeon block's archive index
// (so the corrections run too); the rest is the record. Reading must give a
// block or the empty block with a message, never read outside the bytes.
// The block read from a small input is then written as JSON and read back.
#include "classic_data/blocks/BlocksFile.h"
#include "classic_data/blocks/KMBlockJson.h"
#include "engine/Resources.h"
#include "fixtures/BsaWriter.h"

#include "fixtures/FuzzSupport.h"

#include <cstdint>
#include <iostream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    km::fixtures::QuietFuzzOutput(false);
    if (size < 1)
        return 0;
    static const char* const kinds[] = {"TOWNAA01.RMB", "N0000001.RDB", "N0000001.RDI", "OTHER.TXT"};
    static const int32_t correctedIndices[] = {0, 945, 958, 975, 994, 1025, 1034, 1036};
    const uint8_t selector = data[0];
    const char* name = kinds[selector & 3];
    const int32_t index = (selector & 3) == 1 ? correctedIndices[(selector >> 2) & 7] : 0;

    auto writer = km::fixtures::BsaWriter::Names();
    for (int32_t i = 0; i < index; ++i)
        writer.AddNamed("P.TXT", {});
    writer.AddNamed(name, std::vector<uint8_t>(data + 1, data + size));
    km::Resources::Register("BLOCKS.BSA", writer.Build());

    km::BlocksFile blocks;
    if (blocks.Load("BLOCKS.BSA", km::FileUsage::UseMemory, true))
    {
        const km::KMBlock block = blocks.GetBlock(index);
        // The JSON round trip costs more than the reading: small inputs only.
        if (!block.Name.empty() && size <= 4096)
        {
            try
            {
                (void)km::KMBlockJson::DeserializeBlock(km::KMBlockJson::Serialize(block));
            }
            catch (const std::exception&)
            {
                // Bytes that are not UTF-8 text fail to serialize; that is reported, not a crash.
            }
        }
    }
    km::Resources::Unregister("BLOCKS.BSA");
    return 0;
}
