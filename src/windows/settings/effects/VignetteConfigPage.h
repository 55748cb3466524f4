#pragma once

#include "windows/settings/GameEffectConfigPage.h"

namespace km {

// The effects window's page of the vignette: intensity, smoothness, roundness and the rounded form; each change is deployed at once.
class VignetteConfigPage : public GameEffectConfigPage
{
public:
    std::string Key() const override { return "vignette"; }
    CoreGameEffectSettingsGroups Group() const override { return CoreGameEffectSettingsGroups::Vignette; }
    void Setup(Panel* parent) override;
    void SetDefaults() override;
};

} // namespace km
