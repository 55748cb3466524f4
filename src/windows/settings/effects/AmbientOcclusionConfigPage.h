#pragma once

#include "windows/settings/GameEffectConfigPage.h"

#include <memory>
#include <vector>

namespace km {

// The effects window's page of ambient occlusion: on or off, the method
// (the scalable one always, the multi-scale volumetric one too on a device
// of shader level 45 or more), the intensity, and the options of the
// chosen method in one of two panels beneath: radius and quality for the
// scalable method, thickness for the volumetric one. A stored method the
// device cannot run shows as the scalable one and is kept until the user
// chooses. Each change is deployed at once.
class AmbientOcclusionConfigPage : public GameEffectConfigPage
{
public:
    static constexpr int32_t volumetricShaderLevel = 45;

    std::string Key() const override { return "ambientOcclusion"; }
    CoreGameEffectSettingsGroups Group() const override { return CoreGameEffectSettingsGroups::AmbientOcclusion; }
    void Setup(Panel* parent) override;
    void ReadSettings() override;
    void SetDefaults() override;

    // The method entries' keys the device supports.
    static std::vector<std::string> GetSupportedMethods();

    Panel* Method0Panel() const { return method0Panel.get(); }
    Panel* Method1Panel() const { return method1Panel.get(); }

private:
    void ShowMethodPanel(int32_t method);

    std::shared_ptr<Panel> method0Panel;
    std::shared_ptr<Panel> method1Panel;
};

} // namespace km
