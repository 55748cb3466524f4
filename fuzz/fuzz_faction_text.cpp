// Parses arbitrary text as a faction tree: it must parse or fail with an
// error, and every child list must name factions of the tree.
#include "classic_data/world/FactionFile.h"

#include <cstdint>
#include <stdexcept>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    km::FactionFile file;
    try
    {
        file.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    }
    catch (const std::runtime_error&)
    {
        return 0;
    }
    for (const auto& [id, faction] : file.FactionDict())
    {
        if (faction.id != id)
            __builtin_trap();
        if (faction.children)
            for (int32_t child : *faction.children)
                if (!file.FactionDict().count(child))
                    __builtin_trap();
    }
    return 0;
}
