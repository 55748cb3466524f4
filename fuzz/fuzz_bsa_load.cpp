// Loads arbitrary bytes as a record archive in memory mode and reads every
// record: the load must fail with a message or succeed, never read outside
// the bytes.
#include "classic_data/files/BsaFile.h"
#include "classic_data/files/FileErrors.h"
#include "engine/Resources.h"

#include "fixtures/FuzzSupport.h"

#include <cstdint>
#include <iostream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    km::fixtures::QuietFuzzOutput(false);
    const char* name = "FUZZ.BSA";
    km::Resources::Register(name, std::vector<uint8_t>(data, data + size));

    // Inputs with an odd last byte also carry one patch taken from their
    // first bytes, so that patch bounds are fuzzed too.
    km::PatchList patches;
    if (size >= 6 && (data[size - 1] & 1))
    {
        const int32_t offset = static_cast<int32_t>(static_cast<uint32_t>(data[0]) | (static_cast<uint32_t>(data[1]) << 8) |
                                                    (static_cast<uint32_t>(data[2]) << 16) |
                                                    (static_cast<uint32_t>(data[3]) << 24));
        patches.Add(offset, std::vector<uint8_t>(data + 4, data + 4 + (data[4] % 3)));
    }

    km::BsaFile bsa;
    try
    {
        if (!bsa.Load(name, km::FileUsage::UseMemory, true, patches.empty() ? nullptr : &patches))
            return 0;
    }
    catch (const km::IndexOutOfRangeError&)
    {
        return 0;
    }

    size_t total = 0;
    for (int32_t i = -1; i <= bsa.Count(); ++i)
    {
        if (auto bytes = bsa.GetRecordBytes(i))
            total += bytes->size();
        if (auto proxy = bsa.GetRecordProxy(i))
            total += static_cast<size_t>(proxy->Length());
        total += bsa.GetRecordName(i).size() + bsa.GetRecordId(i);
        total += static_cast<size_t>(bsa.GetRecordLength(i));
        if (i >= 0 && i < bsa.Count() && bsa.GetRecordIndex(bsa.GetRecordName(i)) > i)
            __builtin_trap(); // the first record of a name is found first
    }
    (void)total;
    return 0;
}
