// Parses arbitrary text as flat captions: it must parse or fail with an
// error, and every record must sit under its own flat id.
#include "classic_data/world/FlatsFile.h"

#include <cstdint>
#include <stdexcept>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    km::FlatsFile file;
    try
    {
        file.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    }
    catch (const std::runtime_error&)
    {
        return 0;
    }
    for (const auto& [id, flat] : file.FlatsDict())
        if (km::FlatsFile::GetFlatID(flat.archive, flat.record) != id)
            __builtin_trap();
    return 0;
}
