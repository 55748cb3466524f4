/*
 * Provides the common base of the effect settings pages: it lays out controls, ties each to a
 * setting and applies changes at once. A page calls BeginPage, then the Bind functions, which pass
 * one position down the page and append an entry to `bound`. From then on a user's change runs the
 * control's handler, which writes the setting and calls DeploySettings, while ReadSettings goes
 * the other way and loads the controls from the settings. The `reading` flag separates the two
 * directions, so that loading a control is not taken for a user's change.
 */
#include "windows/settings/GameEffectConfigPage.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "text/TextManager.h"
#include "ui/elements/Checkbox.h"
#include "ui/elements/HorizontalSlider.h"
#include "ui/elements/Outline.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"

#include <utility>

namespace km {

namespace {

// Gap between the top of a slider's label and the slider, in the same units as the position.
constexpr float sliderLabelAdvance = 6.0f;
constexpr float tipTextScale = 0.75f;

// A function-local static is built on first use, so a deployer can be set at any point of
// start-up. There is one for all pages, and it starts empty.
GameEffectConfigPage::Deployer& CurrentDeployer()
{
    static GameEffectConfigPage::Deployer deployer;
    return deployer;
}

} // namespace

// Affects all pages at once. Passing an empty function brings back the route through the game
// manager.
void GameEffectConfigPage::SetDeployer(Deployer deployer) { CurrentDeployer() = std::move(deployer); }

// A deployer that is set takes over completely, and the game manager is not consulted. Without
// either, a warning is logged and the call ends; the values already written to the settings stay
// there.
void GameEffectConfigPage::Deploy(CoreGameEffectSettingsGroups groups)
{
    if (const Deployer& deployer = CurrentDeployer())
    {
        deployer(groups);
        return;
    }
    GameManager* manager = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    StartGameBehaviour* start = manager ? manager->StartGameBehaviour() : nullptr;
    if (!start)
    {
        Log::Warning("The effects settings cannot be applied: there is no game manager.");
        return;
    }
    start->DeployCoreGameEffectSettings(groups);
}

std::string GameEffectConfigPage::Text(const std::string& key)
{
    return TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false);
}

SettingsManager& GameEffectConfigPage::Settings() { return KorvanmereCore::Settings(); }

// Key() doubles as the localization key of the title, and BeginPage adds "Tip" to it for the tip
// panel, so a new page needs both texts.
std::string GameEffectConfigPage::Title() const { return Text(Key()); }

// Runs the readers in the order the controls were bound. Without the scope, setting a control
// could fire its handler, which would write the value back and deploy once per control.
void GameEffectConfigPage::ReadSettings()
{
    ReadingScope scope(*this);
    for (const Bound& control : bound)
        control.read();
}

// Gives the first slider bound under the key, or null if there is none; a check box with the same
// key is passed over. `bound` shares ownership, so the raw pointer holds only as long as its entry
// does.
HorizontalSlider* GameEffectConfigPage::Slider(const std::string& labelKey) const
{
    for (const Bound& control : bound)
        if (control.key == labelKey && control.slider)
            return control.slider.get();
    return nullptr;
}

// The counterpart of Slider for check boxes, with the same lifetime of the result.
km::Checkbox* GameEffectConfigPage::CheckboxOf(const std::string& labelKey) const
{
    for (const Bound& control : bound)
        if (control.key == labelKey && control.checkbox)
            return control.checkbox.get();
    return nullptr;
}

// ---------------------------------------------------------------- layout

std::shared_ptr<Panel> GameEffectConfigPage::AddTipPanel(Panel* parent, const std::string& text)
{
    std::shared_ptr<Panel> panel = KorvanmereUI::AddPanel(aboutPanelRect, parent);
    panel->Outline().SetEnabled(true);
    panel->SetBackgroundColor(aboutPanelBackgroundColor);
    panel->SetVerticalAlignment(VerticalAlignment::Top);
    std::shared_ptr<TextLabel> label =
        KorvanmereUI::AddTextLabel(KorvanmereUI::DefaultFont(), Vector2(0.0f, 0.0f), text, panel.get());
    label->SetTextColor(aboutPanelTextColor);
    label->SetShadowColor(aboutPanelTextShadowColor);
    label->SetHorizontalAlignment(HorizontalAlignment::Center);
    label->SetVerticalAlignment(VerticalAlignment::Middle);
    label->SetTextScale(tipTextScale);
    return panel;
}

std::shared_ptr<TextLabel> GameEffectConfigPage::AddLabel(Panel* parent, const std::string& text, Vector2 position)
{
    return KorvanmereUI::AddTextLabel(KorvanmereUI::DefaultFont(), position, text, parent);
}

// `position` is both input and output: it moves down by yIncrement, ready for the next control.
// The box starts unchecked and shows the real setting only after ReadSettings.
std::shared_ptr<km::Checkbox> GameEffectConfigPage::AddCheckbox(Panel* parent, const std::string& label,
                                                                Vector2& position)
{
    std::shared_ptr<km::Checkbox> checkbox = KorvanmereUI::AddCheckbox(position, false, parent);
    checkbox->Label().SetText(label);
    position.y += yIncrement;
    return checkbox;
}

// Takes two steps down: from y = 20 the label sits at 20, the slider at 26, and the next control
// starts at 26 + yIncrement.
std::shared_ptr<HorizontalSlider> GameEffectConfigPage::AddSlider(Panel* parent, const std::string& label,
                                                                  int32_t count, Vector2& position)
{
    AddLabel(parent, label, position);
    position.y += sliderLabelAdvance;
    auto slider = std::make_shared<HorizontalSlider>();
    slider->SetPosition(position);
    slider->SetSize(sliderSize);
    slider->SetBackgroundColor(Color::black());
    slider->Reset(count, count, 0);
    // Without a parent the slider is added nowhere, and the returned pointer alone keeps it alive.
    if (parent)
        parent->Components().Add(slider);
    position.y += yIncrement;
    return slider;
}

// Called after the range is set, because it styles the indicator label found at that moment and
// skips a null one.
void GameEffectConfigPage::StyleIndicator(HorizontalSlider& slider)
{
    slider.SetIndicatorOffset(2);
    if (TextLabel* indicator = slider.Indicator())
    {
        indicator->SetTextColor(Color::white());
        indicator->SetShadowPosition(Vector2(0.0f, 0.0f));
    }
}

// The returned start position is meant to be kept in a variable, since the Bind functions take it
// by reference and advance it.
Vector2 GameEffectConfigPage::BeginPage(Panel* parent)
{
    AddTipPanel(parent, Text(Key() + "Tip"));
    return settingsStartPos;
}

// ---------------------------------------------------------------- bound controls

km::Checkbox* GameEffectConfigPage::BindCheckbox(Panel* parent, const std::string& key, Vector2& position,
                                                 SettingRef<bool> setting)
{
    std::shared_ptr<km::Checkbox> checkbox = AddCheckbox(parent, Text(key), position);
    // The handler belongs to the check box itself, so capturing the shared pointer there would
    // form a cycle and keep the box alive for good. The raw pointer avoids that, and the entry in
    // `bound` holds the ownership.
    km::Checkbox* raw = checkbox.get();
    checkbox->OnToggleState
        .Add([this, raw, setting] {
            if (reading)
                return;
            (Settings().*setting.set)(raw->IsChecked());
            // Deploying comes after the write, so that what is applied already includes the new
            // value.
            DeploySettings();
        })
        .Release();
    bound.push_back({key, nullptr, checkbox, [raw, setting] { raw->SetIsChecked((Settings().*setting.get)()); }});
    return raw;
}

// The shared path of the three slider kinds: `range` sets up the scale, `write` stores a user's
// change and `read` loads the setting. `range` runs during the call and may refer to the caller's
// locals; the other two are kept and must own or copy what they use.
HorizontalSlider* GameEffectConfigPage::BindSlider(Panel* parent, const std::string& key, int32_t count,
                                                   Vector2& position,
                                                   const std::function<void(HorizontalSlider&)>& range,
                                                   std::function<void(HorizontalSlider&)> write,
                                                   std::function<void()> read)
{
    std::shared_ptr<HorizontalSlider> slider = AddSlider(parent, Text(key), count, position);
    {
        // The first value is set under the scope and before the handler is attached, so building a
        // page writes and deploys nothing.
        ReadingScope scope(*this);
        range(*slider);
    }
    StyleIndicator(*slider);
    HorizontalSlider* raw = slider.get();
    slider->OnScroll
        .Add([this, raw, write = std::move(write)] {
            if (reading)
                return;
            write(*raw);
            DeploySettings();
        })
        .Release();
    bound.push_back({key, slider, nullptr, std::move(read)});
    return raw;
}

// The slider rests at `min` until ReadSettings loads the stored value.
HorizontalSlider* GameEffectConfigPage::BindTenths(Panel* parent, const std::string& key, int32_t count, float min,
                                                   float max, Vector2& position, SettingRef<float> setting)
{
    HorizontalSlider* raw = BindSlider(
        parent, key, count, position, [&](HorizontalSlider& s) { s.SetIndicator(min, max, min); },
        [setting](HorizontalSlider& s) { (Settings().*setting.set)(s.GetValue()); }, [] {});
    // The reader needs the slider's pointer, which exists only once BindSlider has returned, so an
    // empty one is passed and replaced here. back() is the entry BindSlider just appended; nothing
    // may be added to `bound` in between.
    bound.back().read = [raw, setting] { raw->SetValue((Settings().*setting.get)()); };
    return raw;
}

// Works like BindTenths, including the late reader, but takes the whole number from Value()
// instead of GetValue().
HorizontalSlider* GameEffectConfigPage::BindIntegers(Panel* parent, const std::string& key, int32_t count,
                                                     int32_t min, int32_t max, Vector2& position,
                                                     SettingRef<int32_t> setting)
{
    HorizontalSlider* raw = BindSlider(
        parent, key, count, position, [&](HorizontalSlider& s) { s.SetIndicator(min, max, min); },
        [setting](HorizontalSlider& s) { (Settings().*setting.set)(s.Value()); }, [] {});
    bound.back().read = [raw, setting] { raw->SetValue((Settings().*setting.get)()); };
    return raw;
}

// The setting stores the position in `entryKeys`, so with three entries the last is saved as 2.
// Reordering the keys or inserting one changes what stored values mean.
HorizontalSlider* GameEffectConfigPage::BindChoices(Panel* parent, const std::string& key,
                                                    const std::vector<std::string>& entryKeys, Vector2& position,
                                                    SettingRef<int32_t> setting, std::function<void(int32_t)> after)
{
    std::vector<std::string> entries;
    for (const std::string& entry : entryKeys)
        entries.push_back(Text(entry));
    const auto count = static_cast<int32_t>(entries.size());
    HorizontalSlider* raw = BindSlider(
        parent, key, count, position, [&](HorizontalSlider& s) { s.SetIndicator(entries, 0); },
        [setting, after](HorizontalSlider& s) {
            // `after` runs before the setting is written, so it must use the index it is given;
            // the setting still holds the old choice at this point.
            if (after)
                after(s.ScrollIndex());
            (Settings().*setting.set)(s.ScrollIndex());
        },
        [] {});
    bound.back().read = [raw, setting, after] {
        raw->SetScrollIndex((Settings().*setting.get)());
        // `after` runs on loading as well, so whatever depends on the choice follows ReadSettings
        // too. It gets the index the slider reports, not the raw setting.
        if (after)
            after(raw->ScrollIndex());
    };
    return raw;
}

} // namespace km
