/*
 * Turns eleven spinners into one effect entry and back, and prices that entry on each change.
 * Spinner order is the shared key: the place table, the value arrays, the support groups and the
 * Spinner enum all use the same index from 0 to 10. A template must be stored before Setup runs,
 * because InitControlState throws without one. After that, a spinner change goes through
 * SpinnerValueChanged, which orders the magnitude pairs, to UpdateCosts, which raises the event
 * and rewrites the cost label.
 */
#include "windows/services/spells/KorvanmereEffectSettingsEditorWindow.h"

#include "engine/render/Texture2D.h"
#include "magic/BaseEntityEffect.h"
#include "magic/EntityEffectBroker.h"
#include "magic/MagicRegistration.h"
#include "rules/formulas/FormulaHelper.h"
#include "scene/readers/ImageReader.h"
#include "ui/elements/Button.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "ui/elements/UpDownSpinner.h"
#include "ui/root/KorvanmereUI.h"

#include <fmt/format.h>

#include <stdexcept>

namespace km {

namespace {

// Position on the native panel and the inclusive limits of one spinner. The table has one row of
// positions per group: y 94 for duration, 114 for chance, 134 for magnitude.
struct SpinnerPlace
{
    float x, y;
    int32_t min, max;
};

// In the order of the settings.
constexpr std::array<SpinnerPlace, KorvanmereEffectSettingsEditorWindow::spinnerCount> places{{
    {64, 94, 1, 60},   {104, 94, 1, 60},   {160, 94, 1, 20},   {64, 114, 1, 100},
    {104, 114, 1, 100}, {160, 114, 1, 20},  {64, 134, 1, 100},  {104, 134, 1, 100},
    {144, 134, 1, 100}, {184, 134, 1, 100}, {235, 134, 1, 20},
}};

// Fills the settings by position, so the array must be in Spinner order: v[3] becomes the chance
// base. ValuesOf is the inverse; a change of order in one must be made in the other.
EffectSettings SettingsOf(const std::array<int32_t, 11>& v)
{
    return EffectSettings{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10]};
}

std::array<int32_t, 11> ValuesOf(const EffectSettings& s)
{
    return {s.DurationBase,     s.DurationPlus,     s.DurationPerLevel, s.ChanceBase,
            s.ChancePlus,       s.ChancePerLevel,   s.MagnitudeBaseMin, s.MagnitudeBaseMax,
            s.MagnitudePlusMin, s.MagnitudePlusMax, s.MagnitudePerLevel};
}

} // namespace

KorvanmereEffectSettingsEditorWindow::KorvanmereEffectSettingsEditorWindow(
    IUserInterfaceManager* uiManager, std::shared_ptr<IUserInterfaceWindow> previous)
    : KorvanmerePopupWindow(uiManager, std::move(previous))
{
}

KorvanmereEffectSettingsEditorWindow::~KorvanmereEffectSettingsEditorWindow() = default;

// The order matters: InitControlState needs the description label and the spinners, and the set-up
// flag must be true before UpdateCosts, since GetEffectEntry reports zeros until then.
void KorvanmereEffectSettingsEditorWindow::Setup()
{
    LoadTextures();
    NativePanel()->SetBackgroundColor(Color(0, 0, 0, 0.65f));
    NativePanel()->SetBackgroundTexture(baseTexture);
    SetupEffectDescriptionPanels();
    SetupSpinners();
    SetupButtons();
    InitControlState();
    spellCostLabel = KorvanmereUI::AddTextLabel(KorvanmereUI::DefaultFont(), Vector2(275, 119), "", NativePanel());
    SetIsSetup(true);
    UpdateCosts();
}

void KorvanmereEffectSettingsEditorWindow::OnPush()
{
    KorvanmerePopupWindow::OnPush();
    // Before Setup there are no spinners or labels to refresh. On later pushes the template may
    // have changed, so description, visible spinners and cost are brought up to date.
    if (!IsSetup())
        return;
    InitControlState();
    UpdateCosts();
}

void KorvanmereEffectSettingsEditorWindow::LoadTextures()
{
    baseTexture = ImageReader::GetTexture(baseTextureFilename, 0, 0, true, alternateAlphaIndex);
}

void KorvanmereEffectSettingsEditorWindow::SetupEffectDescriptionPanels()
{
    descriptionPanel = KorvanmereUI::AddPanel(Rect(5, 19, 312, 69), NativePanel());
    descriptionPanel->SetHorizontalAlignment(HorizontalAlignment::Center);
    descriptionInner = KorvanmereUI::AddPanel(Rect(0, 0, 306, 69), descriptionPanel.get());
    descriptionInner->SetHorizontalAlignment(HorizontalAlignment::Center);
    descriptionInner->SetVerticalAlignment(VerticalAlignment::Middle);
    KorvanmereUI::SetKorvanmerePopupStyle(KorvanmereUI::PopupStyle::Parchment, *descriptionInner);
    descriptionLabel = std::make_shared<MultiFormatTextLabel>();
    descriptionLabel->SetHorizontalAlignment(HorizontalAlignment::Center);
    descriptionLabel->SetVerticalAlignment(VerticalAlignment::Middle);
    descriptionInner->Components().Add(descriptionLabel);
}

void KorvanmereEffectSettingsEditorWindow::SetupSpinners()
{
    for (size_t i = 0; i < spinners.size(); ++i)
    {
        const Rect rect(places[i].x, places[i].y, spinnerWidth, spinnerHeight);
        spinners[i] = UpDownSpinner::Create(rect, Rect(0, 0, 24, 5), Rect(0, 11, 24, 5), Rect(0, 5, 24, 6), 0,
                                            nullptr, NativePanel());
        spinners[i]->SetMouseOverBackgroundColor(ColorOfBytes(200, 200, 200, 100));
    }
    // The ranges raise each spinner to its minimum before anyone listens.
    for (size_t i = 0; i < spinners.size(); ++i)
        spinners[i]->SetRange(places[i].min, places[i].max);
    // The index is captured by value, so each handler keeps its own spinner number, which is cast
    // straight to the enum.
    for (size_t i = 0; i < spinners.size(); ++i)
        spinners[i]->OnValueChanged.Add([this, i] { SpinnerValueChanged(static_cast<Spinner>(i)); }).Release();
}

void KorvanmereEffectSettingsEditorWindow::SetupButtons()
{
    exitButton = KorvanmereUI::AddButton(Rect(281, 94, 24, 16), NativePanel());
    exitButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { ExitButton_OnMouseClick(); }).Release();
}

void KorvanmereEffectSettingsEditorWindow::InitControlState()
{
    // A template that is not a BaseEntityEffect is refused with the same error as a missing one,
    // because only that class is asked for its description and key here.
    auto* effect = dynamic_cast<BaseEntityEffect*>(effectTemplate);
    if (!effectTemplate || !effect)
        throw std::runtime_error(noEffectTemplateError);
    const std::vector<TextFile::Token> description = effect->SpellMakerDescription();
    if (description.empty())
        throw std::runtime_error(fmt::format(
            "KorvanmereEffectSettingsEditorWindow: EffectTemplate {0} does not present any spellmaker description "
            "text.",
            effect->Key()));
    descriptionLabel->SetText(description);
    const EffectProperties& properties = effectTemplate->Properties();
    for (size_t i = 0; i < spinners.size(); ++i)
    {
        // Indices 0 to 2 are duration, 3 to 5 chance and 6 to 10 magnitude; spinner 4, ChancePlus,
        // thus follows SupportChance.
        const bool shown = i < 3 ? properties.SupportDuration
                                 : (i < 6 ? properties.SupportChance : properties.SupportMagnitude);
        spinners[i]->SetEnabled(shown);
    }
}

EffectEntry KorvanmereEffectSettingsEditorWindow::GetEffectEntry()
{
    auto* effect = dynamic_cast<BaseEntityEffect*>(effectTemplate);
    if (!effect)
        throw std::runtime_error(noEffectTemplateError);
    std::array<int32_t, 11> values{};
    if (IsSetup())
        for (size_t i = 0; i < spinners.size(); ++i)
            values[i] = spinners[i]->Value();
    EffectEntry entry;
    entry.Key = effect->Key();
    entry.Settings = SettingsOf(values);
    return entry;
}

void KorvanmereEffectSettingsEditorWindow::SetEffectEntry(const EffectEntry& entry)
{
    // Before set-up the call leaves everything unchanged, the template included.
    if (!IsSetup())
        return;
    EntityEffectBroker* broker = MagicRegistration::Broker();
    BaseEntityEffect* effect = broker ? broker->GetEffectTemplate(entry.Key) : nullptr;
    if (!effect)
        throw std::runtime_error(fmt::format("SetEffectEntry() could not find effect key {0}", entry.Key));
    // The template goes first because storing it also resets the spinners; in the other order the
    // reset would overwrite the entry's values.
    SetEffectTemplate(effect);
    SetSpinners(entry.Settings);
}

void KorvanmereEffectSettingsEditorWindow::SetEffectTemplate(IEntityEffect* effect)
{
    // Stored before the spinners move, so cost updates raised by the reset already use the new
    // template. Before set-up only the pointer is kept.
    effectTemplate = effect;
    SetSpinners(EffectSettings{});
}

void KorvanmereEffectSettingsEditorWindow::SetSpinners(const EffectSettings& settings)
{
    if (!IsSetup())
        return;
    const std::array<int32_t, 11> values = ValuesOf(settings);
    // Values are set one at a time and the change handlers run in between. Going from 1 and 1 to a
    // magnitude of 10 to 20, the minimum of 10 first lifts the maximum to 10, then the maximum is
    // set to 20.
    for (size_t i = 0; i < spinners.size(); ++i)
        spinners[i]->SetValue(values[i]);
}

void KorvanmereEffectSettingsEditorWindow::SpinnerValueChanged(Spinner spinner)
{
    // The magnitude pairs stay ordered; the corrected spinner raises its own change.
    const auto keepOrdered = [this, spinner](Spinner min, Spinner max) {
        // Only the partner of the moved spinner gives way: with 5 to 10, raising the minimum to 12
        // makes the maximum 12, and lowering the maximum to 3 makes the minimum 3. The nested
        // change then finds the pair equal and stops.
        UpDownSpinner& low = SpinnerAt(min);
        UpDownSpinner& high = SpinnerAt(max);
        if (spinner == min && low.Value() > high.Value())
            high.SetValue(low.Value());
        else if (spinner == max && high.Value() < low.Value())
            low.SetValue(high.Value());
    };
    keepOrdered(MagnitudeBaseMin, MagnitudeBaseMax);
    keepOrdered(MagnitudePlusMin, MagnitudePlusMax);
    UpdateCosts();
}

void KorvanmereEffectSettingsEditorWindow::UpdateCosts()
{
    // Raised ahead of the checks, so listeners are told even without a template or label. They run
    // before the label is rewritten and would still read the previous cost from it; GetEffectEntry
    // already gives the new values.
    RaiseSettingsChanged();
    if (!effectTemplate || !spellCostLabel)
        return;
    const FormulaHelper::SpellCost cost = FormulaHelper::CalculateEffectCosts(GetEffectEntry(), nullptr);
    spellCostLabel->SetText(std::to_string(cost.spellPointCost));
}

// Neither the template nor the spinner values are cleared here.
void KorvanmereEffectSettingsEditorWindow::ExitButton_OnMouseClick() { CloseWindow(); }

} // namespace km
