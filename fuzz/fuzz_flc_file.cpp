// Loads arbitrary bytes as an FLC animation and plays it through twice:
// every frame decodes or ends playback, never writes outside the frame buffer.
#include "classic_data/media/FlcFile.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include "fixtures/FuzzSupport.h"

#include <cstdint>
#include <iostream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    km::fixtures::QuietFuzzOutput();
    km::Resources::Register("FUZZ.FLC", std::vector<uint8_t>(data, data + size));
    km::FlcFile flc;
    flc.SetTransparency(size > 0 && (data[size - 1] & 1));
    if (!flc.Load("FUZZ.FLC"))
        return 0;
    const int32_t frames = flc.Header().NumOfFrames + 1;
    for (int32_t i = 0; i < 2 * frames && i < 256; ++i)
    {
        if (!flc.BufferNextFrame(-1))
            break;
    }
    return 0;
}
