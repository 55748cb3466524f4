// Decodes arbitrary bytes as a climate or politic map: the decoder must fail
// with an error or fill the 500 rows, never write outside them.
#include "classic_data/world/PakFile.h"

#include <cstdint>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    km::PakFile pak;
    try
    {
        pak.Decode(std::vector<uint8_t>(data, data + size));
    }
    catch (const std::runtime_error&)
    {
        for (uint8_t value : pak.Buffer())
            if (value != 0)
                __builtin_trap(); // a failed map is all zero
    }
    if (pak.Buffer().size() != 500500 || pak.GetValue(1001, 0) != -1)
        __builtin_trap();
    return 0;
}
