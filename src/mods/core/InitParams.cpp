/*
 * Copies the mod's title and priority but points at the mod, which must outlive it.
 */
#include "mods/core/InitParams.h"

#include "mods/core/Mod.h"

namespace km {

InitParams::InitParams(Mod& mod_, int32_t modIndex, int32_t loadedModsCount)
    : ModTitle(mod_.Title()), ModIndex(modIndex), LoadPriority(mod_.LoadPriority()),
      LoadedModsCount(loadedModsCount), mod(&mod_)
{
}

} // namespace km
