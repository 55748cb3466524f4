#pragma once

#include "SettingsFixture.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/StartGameBehaviour.h"
#include "engine/render/Graphics.h"
#include "engine/render/RecordingDevice.h"
#include "ui/elements/Panel.h"
#include "windows/settings/GameEffectConfigPage.h"

#include <memory>
#include <vector>

namespace km::fixtures {

// The settings windows' fixture with the effect pages' deploys recorded
// instead of reaching a renderer, and the device's shader level settable.
class EffectsFixture : public SettingsFixture
{
protected:
    EffectsFixture()
    {
        GameEffectConfigPage::SetDeployer([this](CoreGameEffectSettingsGroups groups) { deploys.push_back(groups); });
    }
    ~EffectsFixture() override
    {
        GameEffectConfigPage::SetDeployer(nullptr);
        SetShaderLevel(DeviceCaps{}.graphicsShaderLevel);
    }
    static void SetShaderLevel(int32_t level)
    {
        if (auto* device = dynamic_cast<RecordingDevice*>(&Graphics::device()))
        {
            DeviceCaps caps = device->caps();
            caps.graphicsShaderLevel = level;
            device->SetCaps(caps);
        }
    }
    static SettingsManager& Settings() { return KorvanmereCore::Settings(); }
    // A page set up in a panel of its own, as the window gives it one.
    template <typename Page>
    std::shared_ptr<Page> MakePage()
    {
        auto page = std::make_shared<Page>();
        panels.push_back(std::make_shared<Panel>());
        page->Setup(panels.back().get());
        return page;
    }

    std::vector<CoreGameEffectSettingsGroups> deploys;
    std::vector<std::shared_ptr<Panel>> panels;
};

} // namespace km::fixtures
