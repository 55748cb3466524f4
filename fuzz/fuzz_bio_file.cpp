// Arbitrary bytes as "BIO.DAT": one piece per zero byte, plus one.
#include "classic_data/saves/BioFile.h"

#include "fixtures/FuzzSupport.h"

#include <algorithm>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    km::fixtures::QuietFuzzOutput();
    km::BioFile bio;
    bio.Read(std::span<const uint8_t>(data, size));
    const auto zeros = static_cast<size_t>(std::count(data, data + size, uint8_t{0}));
    if (bio.Lines.size() != zeros + 1)
        __builtin_trap();
    return 0;
}
