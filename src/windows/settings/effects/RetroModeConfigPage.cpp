/*
 * Lays out the retro page and makes three checkboxes behave as one choice. The mode and
 * post-process lists are bound to their settings, while the aspect boxes are wired by hand: a
 * click stores the box's index and deploys it, and a read of the settings ticks the matching box
 * again.
 */
#include "windows/settings/effects/RetroModeConfigPage.h"

#include "ui/elements/Checkbox.h"

namespace km {

void RetroModeConfigPage::Setup(Panel* parent)
{
    Vector2 position = BeginPage(parent);
    BindChoices(parent, "mode", {"retroModeOff", "retroMode320x200", "retroMode640x400"}, position,
                KM_SETTING_REF(RetroRenderingMode));
    BindChoices(parent, "postProcess",
                {"off", "posterizationFull", "posterizationMinusSky", "palettizationFull", "palettizationMinusSky"},
                position, KM_SETTING_REF(PostProcessingInRetroMode));
    AddLabel(parent, Text("retroModeAspectCorrection"), position);
    position.y += yIncrement;
    const char* boxKeys[aspectChoiceCount] = {"off", "FourThree", "SixteenTen"};
    for (int32_t i = 0; i < aspectChoiceCount; ++i)
    {
        aspectBoxes[static_cast<size_t>(i)] = AddCheckbox(parent, Text(boxKeys[i]), position);
        // Captures i by value, so each box reports its own index, and this, so the page must
        // outlive the handler.
        aspectBoxes[static_cast<size_t>(i)]->OnToggleState.Add([this, i] { AspectBoxClicked(i); }).Release();
    }
    UpdateAspectButtons();
}

void RetroModeConfigPage::AspectBoxClicked(int32_t index)
{
    // A click flips the box; the boxes are one choice, so the clicked one
    // stays ticked even when it already was.
    for (int32_t i = 0; i < aspectChoiceCount; ++i)
        aspectBoxes[static_cast<size_t>(i)]->SetIsChecked(i == index);
    Settings().SetRetroModeAspectCorrection(index);
    DeploySettings();
}

void RetroModeConfigPage::UpdateAspectButtons()
{
    // Skips boxes that Setup has not made yet, so settings can be read before the page is built.
    const int32_t current = Settings().RetroModeAspectCorrection();
    for (int32_t i = 0; i < aspectChoiceCount; ++i)
        if (aspectBoxes[static_cast<size_t>(i)])
            aspectBoxes[static_cast<size_t>(i)]->SetIsChecked(i == current);
}

void RetroModeConfigPage::ReadSettings()
{
    // The base class knows nothing of the hand-wired aspect boxes, so they are brought up to date
    // here.
    GameEffectConfigPage::ReadSettings();
    UpdateAspectButtons();
}

void RetroModeConfigPage::SetDefaults()
{
    SettingsManager& settings = Settings();
    settings.SetRetroRenderingMode(0);
    settings.SetPostProcessingInRetroMode(0);
    settings.SetRetroModeAspectCorrection(0);
}

} // namespace km
