#pragma once

#include "windows/settings/GameEffectConfigPage.h"

namespace km {

// The effects window's page of dithering, on or off; each change is deployed at once.
class DitherConfigPage : public GameEffectConfigPage
{
public:
    std::string Key() const override { return "dither"; }
    CoreGameEffectSettingsGroups Group() const override { return CoreGameEffectSettingsGroups::Dither; }
    void Setup(Panel* parent) override;
    void SetDefaults() override;
};

} // namespace km
