#pragma once

#include "windows/settings/GameEffectConfigPage.h"

namespace km {

// The effects window's page of antialiasing: the method ("none" is off) and the options of each method, which stay editable whatever method is chosen; each change is deployed at once.
class AntialiasingConfigPage : public GameEffectConfigPage
{
public:
    std::string Key() const override { return "antialiasing"; }
    CoreGameEffectSettingsGroups Group() const override { return CoreGameEffectSettingsGroups::Antialiasing; }
    void Setup(Panel* parent) override;
    void SetDefaults() override;
};

} // namespace km
