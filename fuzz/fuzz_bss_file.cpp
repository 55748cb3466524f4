// Loads arbitrary bytes as "FUZZ.BSS" with BssFile and decodes and converts
// every frame (header frame counts cut to 256): loading must fail with a
// message or succeed, decoding must fail with an error or succeed, never
// read outside the bytes.
#include "classic_data/images/BssFile.h"
#include "fixtures/images/ImageFuzzHarness.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The reader decodes every frame the header names as it loads: a frame
    // count beyond 256 is cut to 256, so that a few bytes cannot make it
    // build thousands of pictures.
    constexpr size_t frameCountAt = 8;
    constexpr int16_t maxFrames = 256;
    std::vector<uint8_t> bytes(data, data + size);
    if (bytes.size() >= frameCountAt + 2)
    {
        const auto frames = static_cast<int16_t>(bytes[frameCountAt] | bytes[frameCountAt + 1] << 8);
        if (frames > maxFrames)
        {
            bytes[frameCountAt] = static_cast<uint8_t>(maxFrames & 0xFF);
            bytes[frameCountAt + 1] = static_cast<uint8_t>(maxFrames >> 8);
        }
    }
    km::BssFile reader;
    km::fixtures::FuzzImageReader(reader, "FUZZ.BSS", bytes.data(), bytes.size());
    return 0;
}
