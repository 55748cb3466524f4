#pragma once

#include "windows/settings/GameEffectConfigPage.h"

#include <array>
#include <memory>

namespace km {

// The effects window's page of the retro look: the rendering mode ("off",
// 320 x 200, 640 x 400), its post-process (posterization or palettization,
// with or without the sky) and the aspect correction, three boxes that act
// as one choice (off, four by three, sixteen by ten). A value outside the
// three ticks no box. Each change is deployed at once.
class RetroModeConfigPage : public GameEffectConfigPage
{
public:
    static constexpr int32_t aspectChoiceCount = 3;

    std::string Key() const override { return "retroMode"; }
    CoreGameEffectSettingsGroups Group() const override { return CoreGameEffectSettingsGroups::RetroMode; }
    void Setup(Panel* parent) override;
    void ReadSettings() override;
    void SetDefaults() override;

    // The aspect boxes: off, four by three, sixteen by ten.
    km::Checkbox* AspectBox(int32_t index) const { return aspectBoxes[static_cast<size_t>(index)].get(); }
    // Ticks the box of the current setting and clears the others.
    void UpdateAspectButtons();

private:
    void AspectBoxClicked(int32_t index);

    std::array<std::shared_ptr<km::Checkbox>, aspectChoiceCount> aspectBoxes;
};

} // namespace km
