// Loads arbitrary bytes as "SKY00.DAT" with SkyFile and decodes and converts
// every frame: loading must fail with a message or succeed, decoding must
// fail with an error or succeed, never read outside the bytes.
#include "classic_data/images/SkyFile.h"
#include "fixtures/images/ImageFuzzHarness.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    km::SkyFile reader;
    km::fixtures::FuzzImageReader(reader, "SKY00.DAT", data, size);
    return 0;
}
