#pragma once

#include "core/game/StartGameBehaviour.h"
#include "core/settings/SettingsManager.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "windows/settings/IGameEffectConfigPage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace km {

class Checkbox;
class HorizontalSlider;
class Panel;
class TextLabel;

// A setting of the settings manager as its getter and setter.
template <typename T>
struct SettingRef
{
    const T& (SettingsManager::*get)() const;
    void (SettingsManager::*set)(T);
};
#define KM_SETTING_REF(Name) {&SettingsManager::Name, &SettingsManager::Set##Name}

// The base of the built-in effect pages: the layout operations (a tip strip
// along the top, labelled checkboxes 12 units a row, labelled sliders 18
// units a row, from the running position (2, 10) on) and controls bound to
// settings. A bound control writes its setting and deploys the page's group
// only when the user moves it; reading the settings into the controls
// writes nothing, so a stored value outside a control's range shows clamped
// and is kept until the control is moved. Labels and entries are keys of
// the internal text collection. Main thread only.
class GameEffectConfigPage : public IGameEffectConfigPage
{
public:
    static constexpr Rect aboutPanelRect{0.0f, 0.0f, 145.0f, 6.0f};
    static constexpr Vector2 settingsStartPos{2.0f, 10.0f};
    static constexpr float yIncrement = 12.0f;
    static constexpr Color aboutPanelBackgroundColor{0.4f, 0.4f, 0.4f, 0.65f};
    static constexpr Color aboutPanelTextColor{0.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color aboutPanelTextShadowColor{0.0f, 0.5f, 0.5f, 0.5f};
    static constexpr Vector2 sliderSize{70.0f, 6.0f};

    // Where pages send their groups; the game manager's start-game
    // component by default (nothing, logged, without one). Tests record.
    using Deployer = std::function<void(CoreGameEffectSettingsGroups groups)>;
    static void SetDeployer(Deployer deployer);
    static void Deploy(CoreGameEffectSettingsGroups groups);

    // The page's group.
    virtual CoreGameEffectSettingsGroups Group() const = 0;
    std::string Title() const override;
    void DeploySettings() override { Deploy(Group()); }
    // Every bound control from its setting.
    void ReadSettings() override;

    // --- the bound controls, by label key (nullptr for none) ---
    HorizontalSlider* Slider(const std::string& labelKey) const;
    km::Checkbox* CheckboxOf(const std::string& labelKey) const;

    // --- layout operations ---
    std::shared_ptr<Panel> AddTipPanel(Panel* parent, const std::string& text);
    std::shared_ptr<TextLabel> AddLabel(Panel* parent, const std::string& text, Vector2 position);
    // Advances y by yIncrement.
    std::shared_ptr<km::Checkbox> AddCheckbox(Panel* parent, const std::string& label, Vector2& position);
    // Advances y by 6 + yIncrement; the caller sets the range.
    std::shared_ptr<HorizontalSlider> AddSlider(Panel* parent, const std::string& label, int32_t count,
                                                Vector2& position);
    static void StyleIndicator(HorizontalSlider& slider);

    // The internal text of a key.
    static std::string Text(const std::string& key);
    static SettingsManager& Settings();

protected:
    // The tip strip of "<key>Tip"; the running position at the first row.
    Vector2 BeginPage(Panel* parent);

    // --- bound controls: each reads its setting in ReadSettings and, when
    //     the user moves it, writes it and deploys (then runs `after`) ---
    km::Checkbox* BindCheckbox(Panel* parent, const std::string& key, Vector2& position, SettingRef<bool> setting);
    // Tenths from min (count steps): written index / 10 + min.
    HorizontalSlider* BindTenths(Panel* parent, const std::string& key, int32_t count, float min, float max,
                                 Vector2& position, SettingRef<float> setting);
    // Whole numbers from min: written index + min.
    HorizontalSlider* BindIntegers(Panel* parent, const std::string& key, int32_t count, int32_t min, int32_t max,
                                   Vector2& position, SettingRef<int32_t> setting);
    // Entries (internal keys): written index.
    HorizontalSlider* BindChoices(Panel* parent, const std::string& key, const std::vector<std::string>& entryKeys,
                                  Vector2& position, SettingRef<int32_t> setting,
                                  std::function<void(int32_t index)> after = {});

    // True while controls are being filled from the settings: their
    // handlers then write nothing.
    bool Reading() const { return reading; }
    struct ReadingScope
    {
        explicit ReadingScope(GameEffectConfigPage& page) : page(page), was(page.reading) { page.reading = true; }
        ~ReadingScope() { page.reading = was; }
        GameEffectConfigPage& page;
        bool was;
    };

private:
    struct Bound
    {
        std::string key;
        std::shared_ptr<HorizontalSlider> slider;
        std::shared_ptr<km::Checkbox> checkbox;
        std::function<void()> read;
    };
    HorizontalSlider* BindSlider(Panel* parent, const std::string& key, int32_t count, Vector2& position,
                                 const std::function<void(HorizontalSlider&)>& range,
                                 std::function<void(HorizontalSlider&)> write, std::function<void()> read);

    std::vector<Bound> bound;
    bool reading = false;
};

} // namespace km
