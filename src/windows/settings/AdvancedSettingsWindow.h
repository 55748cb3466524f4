#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/platform/Resolution.h"
#include "engine/scene/Handle.h"
#include "ui/windows/KorvanmerePopupWindow.h"
#include "windows/settings/GameEffectConfigPage.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace km {

class Button;
class Checkbox;
class HorizontalSlider;
class KorvanmereAudioSource;
class Panel;
class SceneObject;
class TextBox;
class TextLabel;

// The popup of the advanced settings: five pages (game play, interface,
// enhancements, video, accessibility) of labelled checkboxes, sliders, text
// boxes and colour buttons in two columns, over 76 of the user's settings;
// Tab or the page buttons switch pages. Close writes the controls into the
// settings and saves the file. Only what the user moved changes: a stored
// value a slider cannot show is shown clamped and kept until its slider is
// moved. The sound and music volumes and the screen orientation take effect
// at once; the resolution and full-screen mode are applied on close only
// when one of them changed, the quality level and the frame rate only when
// changed. Labels are keys of the "GameSettings" table, tooltips the key
// followed by "Info". The back control does not close it. Main thread only.
class AdvancedSettingsWindow : public KorvanmerePopupWindow,
                               public std::enable_shared_from_this<AdvancedSettingsWindow>
{
public:
    // The stored values of the setting InteractionModeIcon (member names).
    enum class InteractionModeIconModes : int32_t
    {
        none = 0,
        minimal = 1,
        large = 2,
        classic = 3,
        colour = 4,
        monochrome = 5,
        classicXhair = 6,
        colourXhair = 7,
    };
    // The stored values of the setting IconsPositioningScheme (member names).
    enum class IconsPositioningSchemes : int32_t
    {
        classic = 0,
        medium = 1,
        small = 2,
        smalldeckleft = 3,
        smalldeckright = 4,
        smallvertleft = 5,
        smallvertright = 6,
        smallhorzbottom = 7,
    };
    static constexpr const char* textTable = "GameSettings";
    static constexpr const char* textNotFound = "<TextError-NotFound>";
    static constexpr const char* soundObjectName = "KorvanmereAdvancedSettingsWindow";

    static constexpr float topY = 8.0f;
    static constexpr Vector2 topBarSize{318.0f, 10.0f};
    static constexpr Vector2 pageSize{318.0f, 165.0f};
    static constexpr Vector2 offset{10.0f, 20.0f};
    static constexpr float columnHeight = 140.0f;
    static constexpr float topBarButtonsLength = 60.0f;
    static constexpr float itemTextScale = 0.9f;
    static constexpr float sectionSpacing = 12.0f;
    static constexpr float itemSpacing = 10.0f;
    static constexpr Color backgroundColor{0.0f, 0.0f, 0.0f, 0.7f};
    static constexpr Color closeButtonColor{0.2f, 0.2f, 0.2f, 0.6f};
    static constexpr Color itemColor{0.0f, 0.8f, 0.0f, 1.0f};
    static constexpr Color pageButtonSelected{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color pageButtonUnselected{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr Color resetButtonColor{0.0f, 0.5f, 0.0f, 0.4f};

    explicit AdvancedSettingsWindow(IUserInterfaceManager* uiManager);
    ~AdvancedSettingsWindow() override;

    // --- member names of the two enumerations ---
    static std::optional<int32_t> InteractionModeIconValue(std::string_view name);
    static std::string InteractionModeIconName(int32_t value);
    static std::optional<int32_t> IconsPositioningSchemeValue(std::string_view name);
    static std::string IconsPositioningSchemeName(int32_t value);

    // --- text ---
    static std::string GetText(const std::string& key);
    static std::string GetInfo(const std::string& key);
    static void LocalizeOptions(std::vector<std::string>& options);
    static std::string GetAndroidFallbackText(const std::string& key);

    // --- pages ---
    void NextPage();
    // Shows the page at the index (its button's index).
    void SelectPage(int32_t index);
    int32_t CurrentPage() const { return currentPage; }
    const std::vector<std::shared_ptr<Panel>>& Pages() const { return pages; }
    const std::vector<std::shared_ptr<Button>>& PageButtons() const { return pagesButton; }
    Button* CloseButton() const { return closeButton.get(); }

    // --- the controls by label key (nullptr for none) ---
    km::Checkbox* CheckboxOf(const std::string& key) const;
    HorizontalSlider* SliderOf(const std::string& key) const;
    Button* ColorButton(const std::string& key) const;
    TextBox* TextboxOf(const std::string& key) const;
    TextLabel* InfoLine() const { return infoLine.get(); }
    // The two Reset buttons: automap, dungeon micro-map.
    Button* AutomapResetButton() const { return automapReset.get(); }
    Button* MicroMapResetButton() const { return microMapReset.get(); }
    // Where the running position stood after each item of the last page built, in order.
    const std::vector<float>& ItemPositions(int32_t page) const { return itemPositions[static_cast<size_t>(page)]; }
    bool ApplyScreenChangesPending() const { return applyScreenChanges; }
    SceneObject* SoundObject() const;

    // Writes what the user changed into the settings and saves the file.
    void SaveSettings();
    // Close: save, the sound object destroyed, the window popped.
    void Close();
    static void ApplyScreenChanges(const Resolution& resolution, bool fullscreen, std::optional<int32_t> qualityLevel);

    void Update() override;

protected:
    void Setup() override;

private:
    using Builder = void (AdvancedSettingsWindow::*)(Panel* left, Panel* right);

    void LoadSettings();
    void AddPage(const std::string& titleKey, Builder builder);
    void Gameplay(Panel* left, Panel* right);
    void Interface(Panel* left, Panel* right);
    void Enhancements(Panel* left, Panel* right);
    void Video(Panel* left, Panel* right);
    void Accessibility(Panel* left, Panel* right);

    // --- control builders: each places one item at y and advances it ---
    std::shared_ptr<TextLabel> AddLabel(Panel* panel, const std::string& key);
    void AddSectionTitle(Panel* panel, const std::string& key);
    std::shared_ptr<km::Checkbox> AddCheckbox(Panel* panel, const std::string& key, bool state);
    std::shared_ptr<HorizontalSlider> AddSlider(Panel* panel, const std::string& key, int32_t selected,
                                                std::vector<std::string> choices);
    std::shared_ptr<HorizontalSlider> AddSlider(Panel* panel, const std::string& key, float min, float max,
                                                float start);
    std::shared_ptr<HorizontalSlider> AddSlider(Panel* panel, const std::string& key, int32_t min, int32_t max,
                                                int32_t start);
    std::shared_ptr<TextBox> AddTextbox(Panel* panel, const std::string& key, const std::string& text);
    std::shared_ptr<Button> AddColorPicker(Panel* panel, const std::string& key, const Color& color);
    std::shared_ptr<TextLabel> AddInfo(Panel* panel, const std::string& text, const std::string& description);
    std::shared_ptr<Button> AddButton(Panel* panel, const std::string& label, std::function<void()> handler);

    // --- controls bound to settings ---
    void Check(Panel* panel, const std::string& key, SettingRef<bool> setting);
    HorizontalSlider* Choice(Panel* panel, const std::string& key, const std::string& listName,
                             SettingRef<int32_t> setting);
    void Tenths(Panel* panel, const std::string& key, float min, float max, SettingRef<float> setting);
    void Integers(Panel* panel, const std::string& key, int32_t min, int32_t max, SettingRef<int32_t> setting);
    void Colour(Panel* panel, const std::string& key, SettingRef<Color32> setting);
    std::vector<std::string> List(const std::string& listName) const;
    // The slider was moved by the user since the window was built.
    bool Moved(const HorizontalSlider* slider) const { return moved.contains(slider); }
    void TrackMoves(HorizontalSlider& slider);

    std::vector<std::shared_ptr<Panel>> pages;
    std::vector<std::shared_ptr<Button>> pagesButton;
    std::shared_ptr<Panel> bar;
    std::shared_ptr<Button> closeButton;
    int32_t currentPage = 0;
    float y = 0.0f;
    bool applyScreenChanges = false;
    bool building = false;
    std::vector<Resolution> resolutions;
    Handle<KorvanmereAudioSource> soundSource;

    std::map<std::string, std::shared_ptr<km::Checkbox>> checkboxes;
    std::map<std::string, std::shared_ptr<HorizontalSlider>> sliders;
    std::map<std::string, std::shared_ptr<Button>> colorButtons;
    std::map<std::string, std::shared_ptr<TextBox>> textboxes;
    std::shared_ptr<TextLabel> infoLine;
    std::shared_ptr<Button> automapReset;
    std::shared_ptr<Button> microMapReset;
    std::vector<std::vector<float>> itemPositions;
    std::set<const HorizontalSlider*> moved;
    // Writers of the controls into their settings, run by SaveSettings.
    std::vector<std::function<void()>> savers;
};

} // namespace km
