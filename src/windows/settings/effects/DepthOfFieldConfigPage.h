#pragma once

#include "windows/settings/GameEffectConfigPage.h"

namespace km {

// The effects window's page of depth of field: focus distance, aperture, focal length and the largest blur; each change is deployed at once.
class DepthOfFieldConfigPage : public GameEffectConfigPage
{
public:
    std::string Key() const override { return "depthOfField"; }
    CoreGameEffectSettingsGroups Group() const override { return CoreGameEffectSettingsGroups::DepthOfField; }
    void Setup(Panel* parent) override;
    void SetDefaults() override;
};

} // namespace km
