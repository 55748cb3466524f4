/*
 * Builds the dithering page from one checkbox bound to its setting, and can turn that setting off
 * again.
 */
#include "windows/settings/effects/DitherConfigPage.h"

namespace km {

void DitherConfigPage::Setup(Panel* parent)
{
    Vector2 position = BeginPage(parent);
    BindCheckbox(parent, "enable", position, KM_SETTING_REF(DitherEnable));
}

void DitherConfigPage::SetDefaults()
{
    SettingsManager& settings = Settings();
    settings.SetDitherEnable(false);
}

} // namespace km
