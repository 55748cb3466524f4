// Loads arbitrary bytes with CifRciFile and decodes and converts every frame:
// loading must fail with a message or succeed, decoding must fail with an
// error or succeed, never read outside the bytes. The first byte picks the
// file name, which selects the stored form; the rest is the file.
#include "classic_data/images/CifRciFile.h"
#include "fixtures/images/ImageFuzzHarness.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const char* const names[] = {"PICTURES.CIF", "WEAPON01.CIF", "WEAPON09.CIF", "NOTE.RCI", "TFAC00I0.RCI"};
    if (size == 0)
        return 0;
    km::CifRciFile reader;
    km::fixtures::FuzzImageReader(reader, names[data[0] % (sizeof names / sizeof names[0])], data + 1, size - 1);
    return 0;
}
