/*
 * Binds the depth of field settings to controls in page order and writes their defaults. The focal
 * length is bound as a whole number, distance and aperture as fractions.
 */
#include "windows/settings/effects/DepthOfFieldConfigPage.h"

namespace km {

void DepthOfFieldConfigPage::Setup(Panel* parent)
{
    Vector2 position = BeginPage(parent);
    BindCheckbox(parent, "enable", position, KM_SETTING_REF(DepthOfFieldEnable));
    BindTenths(parent, "focusDistance", 1000, 0.1f, 100.0f, position, KM_SETTING_REF(DepthOfFieldFocusDistance));
    BindTenths(parent, "aperture", 320, 0.1f, 32.0f, position, KM_SETTING_REF(DepthOfFieldAperture));
    BindIntegers(parent, "focalLength", 300, 1, 300, position, KM_SETTING_REF(DepthOfFieldFocalLength));
    BindChoices(parent, "maxBlurSize", {"small", "medium", "large", "veryLarge"}, position, KM_SETTING_REF(DepthOfFieldMaxBlurSize));
}

void DepthOfFieldConfigPage::SetDefaults()
{
    SettingsManager& settings = Settings();
    settings.SetDepthOfFieldEnable(false);
    settings.SetDepthOfFieldFocusDistance(3.8f);
    settings.SetDepthOfFieldAperture(5.0f);
    settings.SetDepthOfFieldFocalLength(50);
    // An index into the four sizes listed in Setup, counted from zero: 1 is "medium" and 3 would
    // be "veryLarge", so reordering that list changes what stored values mean.
    settings.SetDepthOfFieldMaxBlurSize(1);
}

} // namespace km
