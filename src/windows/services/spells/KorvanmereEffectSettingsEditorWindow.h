#pragma once

#include "engine/Event.h"
#include "rules/records/EffectEntry.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <array>
#include <cstdint>
#include <memory>

namespace km {

class Button;
class IEntityEffect;
class MultiFormatTextLabel;
class Panel;
class TextLabel;
class Texture2D;
class UpDownSpinner;

// Edits the eleven numbers of one spell effect (duration, chance and
// magnitude settings) with up-down spinners, shows the effect's spell maker
// description and its own spell-point cost, and raises OnSettingsChanged
// on every change. The spell maker owns one (type EffectSettingsEditor)
// and pushes it to add or edit an effect. Spinners the template does not
// support are hidden, their values still part of the entry; the magnitude
// pairs stay ordered (min never above max). Native units. Main thread only.
class KorvanmereEffectSettingsEditorWindow : public KorvanmerePopupWindow
{
public:
    static constexpr int32_t spinnerWidth = 24;
    static constexpr int32_t spinnerHeight = 16;
    static constexpr const char* baseTextureFilename = "MASK05I0.IMG";
    static constexpr int32_t alternateAlphaIndex = 12;
    static constexpr const char* noEffectTemplateError =
        "KorvanmereEffectSettingsEditorWindow does not have an EffectTemplate set.";
    static constexpr int32_t spinnerCount = 11;

    // The spinners in the order of their settings.
    enum Spinner : int32_t
    {
        DurationBase,
        DurationPlus,
        DurationPerLevel,
        ChanceBase,
        ChancePlus,
        ChancePerLevel,
        MagnitudeBaseMin,
        MagnitudeBaseMax,
        MagnitudePlusMin,
        MagnitudePlusMax,
        MagnitudePerLevel,
    };

    KorvanmereEffectSettingsEditorWindow(IUserInterfaceManager* uiManager,
                                         std::shared_ptr<IUserInterfaceWindow> previous = nullptr);
    ~KorvanmereEffectSettingsEditorWindow() override;

    void OnPush() override;

    IEntityEffect* EffectTemplate() const { return effectTemplate; }
    // Raised at every change of a value (and at the start of each cost update).
    Event<>& OnSettingsChanged() { return onSettingsChanged; }

    UpDownSpinner& SpinnerAt(Spinner spinner) const { return *spinners[static_cast<size_t>(spinner)]; }
    TextLabel* SpellCostLabel() const { return spellCostLabel.get(); }
    MultiFormatTextLabel* DescriptionLabel() const { return descriptionLabel.get(); }

    // The template's key with the spinners' values (all 0 before set-up);
    // throws std::runtime_error without a template.
    virtual EffectEntry GetEffectEntry();
    // After set-up: the broker's template of the key and the entry's values;
    // throws std::runtime_error for a key the broker does not know.
    virtual void SetEffectEntry(const EffectEntry& entry);
    // Stores the template and puts every spinner at its minimum.
    virtual void SetEffectTemplate(IEntityEffect* effect);

protected:
    void Setup() override;
    virtual void LoadTextures();
    virtual void SetupEffectDescriptionPanels();
    virtual void SetupSpinners();
    virtual void SetupButtons();
    virtual void InitControlState();
    virtual void UpdateCosts();
    virtual void SetSpinners(const EffectSettings& settings);

private:
    void RaiseSettingsChanged() { onSettingsChanged.Raise(); }
    void SpinnerValueChanged(Spinner spinner);
    void ExitButton_OnMouseClick();

    IEntityEffect* effectTemplate = nullptr;
    std::shared_ptr<Texture2D> baseTexture;
    std::array<std::shared_ptr<UpDownSpinner>, spinnerCount> spinners;
    std::shared_ptr<Panel> descriptionPanel, descriptionInner;
    std::shared_ptr<MultiFormatTextLabel> descriptionLabel;
    std::shared_ptr<TextLabel> spellCostLabel;
    std::shared_ptr<Button> exitButton;
    Event<> onSettingsChanged;
};

} // namespace km
