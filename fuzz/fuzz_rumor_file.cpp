// Arbitrary bytes as "RUMOR.DAT": records or an error for a cut fixed part;
// no text is longer than the bytes that hold it.
#include "classic_data/saves/RumorFile.h"

#include "fixtures/FuzzSupport.h"

#include <cstdint>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    km::fixtures::QuietFuzzOutput();
    km::RumorFile file;
    try
    {
        file.Read(std::span<const uint8_t>(data, size));
    }
    catch (const std::runtime_error&)
    {
        return 0;
    }
    size_t total = 0;
    for (const auto& rumor : file.rumors())
    {
        if (rumor.RumorText.size() > rumor.TextLength)
            __builtin_trap();
        total += km::RumorFile::FixedLength + rumor.RumorText.size();
    }
    if (total != size)
        __builtin_trap();
    return 0;
}
