// The mod's own entry to its settings.
#include "mods/core/Mod.h"
#include "mods/settings/ModSettings.h"
#include "mods/settings/ModSettingsChange.h"

#include <stdexcept>

namespace km {

ModSettings Mod::GetSettings() { return ModSettings(*this); }

void Mod::LoadSettings()
{
    if (!LoadSettingsCallback)
        throw std::logic_error("LoadSettingsCallback is not set.");
    LoadSettingsCallback(GetSettings(), ModSettingsChange());
}

} // namespace km
