// Arbitrary bytes as "IMAGE.RAW": always an 80 x 50 thumbnail (or empty for
// no bytes) that converts to colours.
#include "classic_data/saves/SaveImage.h"
#include "engine/Resources.h"

#include "fixtures/FuzzSupport.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    km::fixtures::QuietFuzzOutput();
    km::Resources::Register("IMAGE.RAW", std::vector<uint8_t>(data, data + size));
    km::SaveImage image;
    if (!image.Load("IMAGE.RAW", km::FileUsage::UseMemory, true))
        __builtin_trap();
    const auto bitmap = image.GetKMBitmap();
    if (size == 0 ? !bitmap->IsEmpty() : bitmap->Data.size() != 4000)
        __builtin_trap();
    if (!bitmap->IsEmpty() && image.GetColor32(*bitmap, 0).size() != 4000)
        __builtin_trap();
    return 0;
}
