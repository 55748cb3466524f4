/*
 * Binds the bloom settings to controls and writes their defaults; the order of the bind calls is
 * the order on the page.
 */
#include "windows/settings/effects/BloomConfigPage.h"

namespace km {

void BloomConfigPage::Setup(Panel* parent)
{
    Vector2 position = BeginPage(parent);
    BindCheckbox(parent, "enable", position, KM_SETTING_REF(BloomEnable));
    BindTenths(parent, "intensity", 500, 0.0f, 50.0f, position, KM_SETTING_REF(BloomIntensity));
    BindTenths(parent, "threshold", 100, 0.1f, 10.0f, position, KM_SETTING_REF(BloomThreshold));
    BindTenths(parent, "diffusion", 100, 1.0f, 10.0f, position, KM_SETTING_REF(BloomDiffusion));
    BindCheckbox(parent, "bloomFastMode", position, KM_SETTING_REF(BloomFastMode));
}

// Each default lies within its slider's range, for example a threshold of 0.7 in 0.1 to 10, so the
// page can show it unchanged.
void BloomConfigPage::SetDefaults()
{
    SettingsManager& settings = Settings();
    settings.SetBloomEnable(false);
    settings.SetBloomIntensity(5.0f);
    settings.SetBloomThreshold(0.7f);
    settings.SetBloomDiffusion(6.0f);
    settings.SetBloomFastMode(false);
}

} // namespace km
