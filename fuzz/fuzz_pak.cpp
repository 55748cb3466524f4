// Decodes arbitrary bytes as a climate or politic map: the decoder must fail
// with an error or fill the 500 rows, never write outside them.
#include "classic_data/world/PakFile.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    km::PakFile pak;
    try
    {
        pak.Decode(std::vector<uint8_t>(data, data + size));
    }
    catch (const std::runtime_error&)
    {
        // A failed map is all zero (compared in one call: a loop here would
        // cost more than the decoding).
        static const std::vector<uint8_t> zeros(km::PakFile::pakBufferLengthValue, 0);
        if (pak.Buffer().size() != zeros.size() || std::memcmp(pak.Buffer().data(), zeros.data(), zeros.size()) != 0)
            __builtin_trap();
    }
    if (pak.Buffer().size() != 500500 || pak.GetValue(1001, 0) != -1)
        __builtin_trap();
    return 0;
}
