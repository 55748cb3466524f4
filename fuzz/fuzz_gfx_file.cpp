// Loads arbitrary bytes as "FUZZ.GFX" with GfxFile and decodes and converts
// every frame: loading must fail with a message or succeed, decoding must
// fail with an error or succeed, never read outside the bytes.
#include "classic_data/images/GfxFile.h"
#include "fixtures/images/ImageFuzzHarness.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    km::GfxFile reader;
    km::fixtures::FuzzImageReader(reader, "FUZZ.GFX", data, size);
    return 0;
}
