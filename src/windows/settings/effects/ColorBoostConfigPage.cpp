/*
 * Binds the colour boost settings to controls, one below the other in call order, and writes their
 * defaults. Dungeons, interiors and exteriors have separate scales, while radius and intensity are
 * single values.
 */
#include "windows/settings/effects/ColorBoostConfigPage.h"

namespace km {

void ColorBoostConfigPage::Setup(Panel* parent)
{
    Vector2 position = BeginPage(parent);
    BindCheckbox(parent, "enable", position, KM_SETTING_REF(ColorBoostEnable));
    BindTenths(parent, "radius", 500, 0.1f, 50.0f, position, KM_SETTING_REF(ColorBoostRadius));
    BindTenths(parent, "intensity", 10, 0.0f, 1.0f, position, KM_SETTING_REF(ColorBoostIntensity));
    BindTenths(parent, "dungeonScale", 80, 0.0f, 8.0f, position, KM_SETTING_REF(ColorBoostDungeonScale));
    BindTenths(parent, "interiorScale", 80, 0.0f, 8.0f, position, KM_SETTING_REF(ColorBoostInteriorScale));
    BindTenths(parent, "exteriorScale", 80, 0.0f, 8.0f, position, KM_SETTING_REF(ColorBoostExteriorScale));
    BindTenths(parent, "dungeonFalloff", 80, 0.0f, 8.0f, position, KM_SETTING_REF(ColorBoostDungeonFalloff));
}

void ColorBoostConfigPage::SetDefaults()
{
    SettingsManager& settings = Settings();
    settings.SetColorBoostEnable(false);
    settings.SetColorBoostRadius(25.0f);
    settings.SetColorBoostIntensity(1.0f);
    settings.SetColorBoostDungeonScale(1.5f);
    settings.SetColorBoostInteriorScale(0.5f);
    settings.SetColorBoostExteriorScale(0.2f);
    settings.SetColorBoostDungeonFalloff(0.0f);
}

} // namespace km
