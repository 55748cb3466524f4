#pragma once

#include "windows/settings/GameEffectConfigPage.h"

namespace km {

// The effects window's page of bloom: intensity, threshold, diffusion and the fast mode; each change is deployed at once.
class BloomConfigPage : public GameEffectConfigPage
{
public:
    std::string Key() const override { return "bloom"; }
    CoreGameEffectSettingsGroups Group() const override { return CoreGameEffectSettingsGroups::Bloom; }
    void Setup(Panel* parent) override;
    void SetDefaults() override;
};

} // namespace km
