#pragma once

#include <cstdint>
#include <string>

namespace km {

class Mod;

// The single argument of a mod entry point: built from the mod, its index
// in the manager's list and the number of loaded mods when it is called.
struct InitParams
{
    InitParams(Mod& mod, int32_t modIndex, int32_t loadedModsCount);

    std::string ModTitle;
    int32_t ModIndex = -1;
    int32_t LoadPriority = 0;
    int32_t LoadedModsCount = 0;
    Mod* mod = nullptr;

    Mod& GetMod() const { return *mod; }
};

} // namespace km
