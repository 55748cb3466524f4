// Loads arbitrary bytes as an FLC animation (picture sides cut to 512) and
// plays it through twice: every frame decodes or ends playback, never writes
// outside the frame buffer.
#include "classic_data/media/FlcFile.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include "fixtures/FuzzSupport.h"

#include <cstdint>
#include <iostream>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    km::fixtures::QuietFuzzOutput();
    // A header may ask for frames of up to 4096 x 4096 pixels: sides beyond
    // 512 are cut to 512, so that a few bytes cannot make the reader build
    // and fill pictures of tens of megabytes.
    constexpr size_t widthAt = 8, heightAt = 10;
    constexpr int16_t maxSide = 512;
    std::vector<uint8_t> bytes(data, data + size);
    for (const size_t at : {widthAt, heightAt})
        if (bytes.size() >= at + 2 && static_cast<int16_t>(bytes[at] | bytes[at + 1] << 8) > maxSide)
        {
            bytes[at] = static_cast<uint8_t>(maxSide & 0xFF);
            bytes[at + 1] = static_cast<uint8_t>(maxSide >> 8);
        }
    km::Resources::Register("FUZZ.FLC", std::move(bytes));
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
