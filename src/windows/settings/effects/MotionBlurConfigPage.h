#pragma once

#include "windows/settings/GameEffectConfigPage.h"

namespace km {

// The effects window's page of motion blur: the shutter angle and the sample count; each change is deployed at once.
class MotionBlurConfigPage : public GameEffectConfigPage
{
public:
    std::string Key() const override { return "motionBlur"; }
    CoreGameEffectSettingsGroups Group() const override { return CoreGameEffectSettingsGroups::MotionBlur; }
    void Setup(Panel* parent) override;
    void SetDefaults() override;
};

} // namespace km
