/*
 * Binds three controls to the motion blur settings, handing one position from control to control,
 * and holds their defaults.
 */
#include "windows/settings/effects/MotionBlurConfigPage.h"

namespace km {

void MotionBlurConfigPage::Setup(Panel* parent)
{
    Vector2 position = BeginPage(parent);
    BindCheckbox(parent, "enable", position, KM_SETTING_REF(MotionBlurEnable));
    BindIntegers(parent, "shutterAngle", 360, 0, 360, position, KM_SETTING_REF(MotionBlurShutterAngle));
    BindIntegers(parent, "sampleCount", 32, 4, 32, position, KM_SETTING_REF(MotionBlurSampleCount));
}

void MotionBlurConfigPage::SetDefaults()
{
    // Only stores the values: this method neither deploys them nor touches the controls.
    SettingsManager& settings = Settings();
    settings.SetMotionBlurEnable(false);
    settings.SetMotionBlurShutterAngle(270);
    settings.SetMotionBlurSampleCount(8);
}

} // namespace km
