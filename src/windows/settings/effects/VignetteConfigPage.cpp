/*
 * Binds the vignette's two switches and three values from 0 to 1 to their settings, one below the
 * other through a shared position, and holds their defaults.
 */
#include "windows/settings/effects/VignetteConfigPage.h"

namespace km {

void VignetteConfigPage::Setup(Panel* parent)
{
    Vector2 position = BeginPage(parent);
    BindCheckbox(parent, "enable", position, KM_SETTING_REF(VignetteEnable));
    BindTenths(parent, "intensity", 100, 0.0f, 1.0f, position, KM_SETTING_REF(VignetteIntensity));
    BindTenths(parent, "smoothness", 100, 0.0f, 1.0f, position, KM_SETTING_REF(VignetteSmoothness));
    BindTenths(parent, "roundness", 100, 0.0f, 1.0f, position, KM_SETTING_REF(VignetteRoundness));
    BindCheckbox(parent, "rounded", position, KM_SETTING_REF(VignetteRounded));
}

void VignetteConfigPage::SetDefaults()
{
    // Stores the values without deploying them; the three numbers stay inside the 0 to 1 bounds
    // given in Setup.
    SettingsManager& settings = Settings();
    settings.SetVignetteEnable(false);
    settings.SetVignetteIntensity(0.6f);
    settings.SetVignetteSmoothness(0.3f);
    settings.SetVignetteRoundness(0.5f);
    settings.SetVignetteRounded(false);
}

} // namespace km
