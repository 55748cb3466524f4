#pragma once

#include "windows/settings/GameEffectConfigPage.h"

namespace km {

// The effects window's page of the colour boost: the light's radius, its intensity and its scale and falloff in dungeons, interiors and outside; each change is deployed at once.
class ColorBoostConfigPage : public GameEffectConfigPage
{
public:
    std::string Key() const override { return "colorBoost"; }
    CoreGameEffectSettingsGroups Group() const override { return CoreGameEffectSettingsGroups::ColorBoost; }
    void Setup(Panel* parent) override;
    void SetDefaults() override;
};

} // namespace km
