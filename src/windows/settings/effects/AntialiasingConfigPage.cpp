/*
 * Binds the antialiasing settings to controls and writes their defaults. The controls are laid out
 * in the order of the calls, because they share one running position.
 */
#include "windows/settings/effects/AntialiasingConfigPage.h"

namespace km {

void AntialiasingConfigPage::Setup(Panel* parent)
{
    Vector2 position = BeginPage(parent);
    BindChoices(parent, "method", {"none", "fxaa", "smaa", "taa"}, position, KM_SETTING_REF(AntialiasingMethod));
    BindCheckbox(parent, "fxaaFastMode", position, KM_SETTING_REF(AntialiasingFXAAFastMode));
    BindChoices(parent, "smaaQuality", {"low", "medium", "high"}, position, KM_SETTING_REF(AntialiasingSMAAQuality));
    BindTenths(parent, "taaSharpness", 30, 0.0f, 3.0f, position, KM_SETTING_REF(AntialiasingTAASharpness));
}

void AntialiasingConfigPage::SetDefaults()
{
    SettingsManager& settings = Settings();
    settings.SetAntialiasingMethod(0);
    settings.SetAntialiasingFXAAFastMode(false);
    // Counts from zero in the list given in Setup, so 1 is "medium"; method 0 above is likewise
    // "none".
    settings.SetAntialiasingSMAAQuality(1);
    settings.SetAntialiasingTAASharpness(0.3f);
}

} // namespace km
