// Loads arbitrary bytes with ImgFile and decodes and converts every frame:
// loading must fail with a message or succeed, decoding must fail with an
// error or succeed, never read outside the bytes. The first byte picks the
// file name, which selects the stored form; the rest is the file.
#include "classic_data/images/ImgFile.h"
#include "fixtures/images/ImageFuzzHarness.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const char* const names[] = {"PICTURE.IMG", "TITL00I0.IMG"};
    if (size == 0)
        return 0;
    km::ImgFile reader;
    km::fixtures::FuzzImageReader(reader, names[data[0] % (sizeof names / sizeof names[0])], data + 1, size - 1);
    return 0;
}
