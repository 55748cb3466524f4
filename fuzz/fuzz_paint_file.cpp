// Loads arbitrary bytes as "PAINT.DAT" and reads records in and past the file.
#include "classic_data/media/PaintFile.h"
#include "engine/Resources.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    km::Resources::Register("PAINT.DAT", std::vector<uint8_t>(data, data + size));
    km::PaintFile paint;
    if (!paint.Load("PAINT.DAT", km::FileUsage::UseMemory, true))
        return 0;
    for (uint32_t record = 0; record <= size / 40 + 1; ++record)
        paint.Read(record);
    paint.Read(0xFFFFFFFFu);
    return 0;
}
