#pragma once

#include "engine/math/Rect.h"
#include "ui/windows/KorvanmerePopupWindow.h"
#include "ui/windows/SaveWindowMode.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace km {

class Button;
class KorvanmereHUD;
class Panel;
class PauseOptionsDropdown;
class TextLabel;
class Texture2D;

// The options menu over the paused game: the picture "OPTN00I0.IMG" with
// hot areas for save, load, exit, continue and the controls window, bars
// for the sound volume, the music volume and the detail (quality) level,
// ticks for the classic full-screen option (the large HUD off) and head
// bobbing, the version line at the screen's bottom right and the dropdown
// of further settings windows. The large HUD, the active spells, the escort
// faces and the vitals keep updating and are drawn over it. A change made
// here writes the settings file when the menu closes (and before the game
// is left); a menu closed without a change writes nothing. Releasing the
// key bound to the pause action, or the back control, closes it, unless a
// shortcut took the keys. The UI root keeps one instance (window type
// PauseOptions). Positions are native units of the picture (150 x 80).
// Main thread only.
class KorvanmerePauseOptionsWindow : public KorvanmerePopupWindow
{
public:
    static constexpr const char* nativeImgName = "OPTN00I0.IMG";
    // The classic text record of the exit question.
    static constexpr int32_t strAreYouSure = 1069;
    // A full bar, in native units.
    static constexpr float barMaxLength = 109.1f;
    static constexpr float barFillHeight = 3.5f;

    KorvanmerePauseOptionsWindow(IUserInterfaceManager* uiManager,
                                 std::shared_ptr<IUserInterfaceWindow> previous = nullptr);
    ~KorvanmerePauseOptionsWindow() override;

    // The detail bar's fill for a quality level: level / (levels - 1), held to 0..1, times the bar.
    static float GetDetailBarWidth(int32_t value);
    // The renderer's number of quality levels.
    static int32_t QualityLevelCount();

    // --- elements (nullptr before setup) ---
    Panel* OptionsPanel() const { return optionsPanel.get(); }
    Button* SaveButton() const { return saveButton.get(); }
    Button* LoadButton() const { return loadButton.get(); }
    Button* ExitButton() const { return exitButton.get(); }
    Button* ContinueButton() const { return continueButton.get(); }
    Button* ControlsButton() const { return controlsButton.get(); }
    Button* FullScreenButton() const { return fullScreenButton.get(); }
    Button* HeadBobbingButton() const { return headBobbingButton.get(); }
    Panel* SoundBarArea() const { return soundBarArea.get(); }
    Panel* MusicBarArea() const { return musicBarArea.get(); }
    Panel* DetailBarArea() const { return detailBarArea.get(); }
    Panel* SoundBar() const { return soundBar.get(); }
    Panel* MusicBar() const { return musicBar.get(); }
    Panel* DetailBar() const { return detailBar.get(); }
    Panel* FullScreenTick() const { return fullScreenTick.get(); }
    Panel* HeadBobbingTick() const { return headBobbingTick.get(); }
    TextLabel* VersionTextLabel() const { return versionTextLabel.get(); }
    PauseOptionsDropdown* Dropdown() const { return dropdown.get(); }
    // A setting changed through the menu since it was made.
    bool SaveSettingsPending() const { return saveSettings; }

    // --- what a click does at x units from a bar's left end ---
    void SoundBarClick(float x);
    void MusicBarClick(float x);
    void DetailBarClick(float x);

    void Update() override;
    void Draw() override;
    void OnPush() override;
    void OnPop() override;

protected:
    void Setup() override;

private:
    std::shared_ptr<Button> AddHotArea(const Rect& rect, std::function<void()> onClick);
    // The bar's fill and the volume for a click; returns the volume.
    float SetVolumeBar(Panel& bar, float x);
    void SaveButton_OnMouseClick();
    void LoadButton_OnMouseClick();
    void OpenSaveWindow(SaveWindowMode mode);
    void ExitButton_OnMouseClick();
    void FullScreenButton_OnMouseClick();
    void HeadBobbingButton_OnMouseClick();
    void UpdateHUDParts();

    std::shared_ptr<Texture2D> nativeTexture;
    std::shared_ptr<Panel> optionsPanel;
    std::shared_ptr<Panel> fullScreenTick;
    std::shared_ptr<Panel> headBobbingTick;
    std::shared_ptr<Panel> musicBar;
    std::shared_ptr<Panel> soundBar;
    std::shared_ptr<Panel> detailBar;
    std::shared_ptr<Panel> soundBarArea;
    std::shared_ptr<Panel> musicBarArea;
    std::shared_ptr<Panel> detailBarArea;
    std::shared_ptr<Button> saveButton;
    std::shared_ptr<Button> loadButton;
    std::shared_ptr<Button> exitButton;
    std::shared_ptr<Button> continueButton;
    std::shared_ptr<Button> controlsButton;
    std::shared_ptr<Button> fullScreenButton;
    std::shared_ptr<Button> headBobbingButton;
    km::KorvanmereHUD* hud = nullptr;
    std::shared_ptr<TextLabel> versionTextLabel;
    std::shared_ptr<PauseOptionsDropdown> dropdown;
    Color versionTextColor{0.75f, 0.75f, 0.75f, 1.0f};
    Color versionShadowColor{0.15f, 0.15f, 0.15f, 1.0f};
    bool saveSettings = false;
    int32_t toggleClosedBinding = 0;
};

} // namespace km
