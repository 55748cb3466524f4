/*
 * Runs the in-game pause menu: a picture of buttons and bars overlaid with clickable areas that
 * open the save, load and controls windows, leave the game, or change volume, detail level, large
 * HUD and head bobbing. Setup builds the elements from the current settings. Each click handler
 * then writes its change straight into the shared settings, redraws its own bar or tick and raises
 * saveSettings. The settings file is written only when that flag is set, in OnPop or just before a
 * confirmed exit. While the window is up, its Update and Draw also drive four HUD parts through
 * the pointer that OnPush looked up.
 */
#include "windows/settings/KorvanmerePauseOptionsWindow.h"

#include "core/app/VersionInfo.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "core/settings/SettingsManager.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Platform.h"
#include "engine/render/Texture2D.h"
#include "player/InputManager.h"
#include "scene/readers/TextureReplacement.h"
#include "text/TextManager.h"
#include "ui/elements/Button.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "ui/hud/EscortingNPCFacePanel.h"
#include "ui/hud/HUDActiveSpells.h"
#include "ui/hud/HUDLarge.h"
#include "ui/hud/HUDVitals.h"
#include "ui/hud/KorvanmereHUD.h"
#include "ui/root/KorvanmereShortcut.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIWindowFactory.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/settings/ControlsWindowParts.h"
#include "windows/settings/PauseOptionsDropdown.h"

#include <fmt/format.h>

#include <algorithm>
#include <any>
#include <stdexcept>

namespace km {

namespace {

using Shortcut = KorvanmereShortcut::Buttons;

constexpr float optionsPanelTop = 40.0f;
constexpr float versionTextScale = 0.75f;
// Relative to the button that holds the tick. One rectangle serves both ticks because both toggle
// buttons are 70 by 8.
const Rect tickRect(64.0f, 3.2f, 3.7f, 3.2f);

SettingsManager& Settings() { return KorvanmereCore::Settings(); }

// Two decimals, halves to even: a click in the first or last hundredth gives exactly 0 or 1.
float RoundToHundredths(float value)
{
    // Widened to double before scaling. For example 0.125 becomes 12.5, which rounds to the even
    // 12 and gives 0.12.
    return static_cast<float>(RoundToEven(static_cast<double>(value) * 100.0) / 100.0);
}

// The width is in the bar's own units, from 0 to barMaxLength, so callers scale their value first.
// The fill is a child of the bar and moves with it.
std::shared_ptr<Panel> AddFill(Panel& bar, float width)
{
    std::shared_ptr<Panel> fill =
        KorvanmereUI::AddPanel(Rect(0.0f, 1.0f, width, KorvanmerePauseOptionsWindow::barFillHeight), &bar);
    fill->SetBackgroundColor(KorvanmereUI::KorvanmereCoreDefaultCheckboxToggleColor);
    return fill;
}

std::shared_ptr<Panel> AddTick(Panel& area)
{
    std::shared_ptr<Panel> tick = KorvanmereUI::AddPanel(tickRect, &area);
    tick->SetBackgroundColor(KorvanmereUI::KorvanmereCoreDefaultCheckboxToggleColor);
    return tick;
}

} // namespace

KorvanmerePauseOptionsWindow::KorvanmerePauseOptionsWindow(IUserInterfaceManager* manager,
                                                           std::shared_ptr<IUserInterfaceWindow> previous)
    : KorvanmerePopupWindow(manager, std::move(previous))
{
    // The game shows through, and only this window decides when it closes.
    SetScreenDimColor(Color::clear());
    // Closing is handled by the key check in Update and by CancelWindow calls in the button
    // handlers. The dim colour set above must be in place before Setup, which copies it to the
    // parent panel.
    SetAllowCancel(false);
}

KorvanmerePauseOptionsWindow::~KorvanmerePauseOptionsWindow() = default;

int32_t KorvanmerePauseOptionsWindow::QualityLevelCount() { return Platform::MaxQualityLevel + 1; }

// Maps a quality level to a fill width, with level 0 empty and the highest level full. With six
// levels, level 2 gives 2 / 5 = 0.4 of barMaxLength. Levels outside the range are clamped to an
// empty or full bar.
float KorvanmerePauseOptionsWindow::GetDetailBarWidth(int32_t value)
{
    const float t = static_cast<float>(value) / static_cast<float>(QualityLevelCount() - 1);
    return std::clamp(t, 0.0f, 1.0f) * barMaxLength;
}

// ---------------------------------------------------------------- setup

std::shared_ptr<Button> KorvanmerePauseOptionsWindow::AddHotArea(const Rect& rect, std::function<void()> onClick)
{
    // The button gets no text or texture of its own, so what the player sees is the background
    // picture. The rectangles passed in are in optionsPanel units and have to match that picture.
    // optionsPanel must exist before the first call.
    std::shared_ptr<Button> button = KorvanmereUI::AddButton(rect, optionsPanel.get());
    button->OnMouseClick
        .Add([onClick = std::move(onClick)](BaseScreenComponent*, Vector2) {
            ControlsWindowParts::PlayClick();
            onClick();
        })
        .Release();
    return button;
}

// Order matters here: the texture gives optionsPanel its size, optionsPanel is the parent of the
// buttons and bars, and each bar or toggle button must exist before its fill or tick is added to
// it.
void KorvanmerePauseOptionsWindow::Setup()
{
    nativeTexture = KorvanmereUI::GetTextureFromImg(nativeImgName);
    // Stops before any element is made, since the texture is dereferenced for its size just below.
    if (!nativeTexture)
        throw std::runtime_error("KorvanmereOptionsWindow: Could not load native texture.");

    parentPanel->SetBackgroundColor(ScreenDimColor());
    const Vector2 size = TextureReplacement::GetSize(*nativeTexture, nativeImgName);
    optionsPanel = KorvanmereUI::AddPanel(Rect(0.0f, optionsPanelTop, size.x, size.y), nativePanel.get());
    optionsPanel->SetHorizontalAlignment(HorizontalAlignment::Center);
    optionsPanel->SetBackgroundColor(Color::black());
    optionsPanel->SetBackgroundTexture(nativeTexture);

    dropdown = std::make_shared<PauseOptionsDropdown>(uiManager);
    parentPanel->Components().Add(dropdown);

    const auto shortcut = [](Shortcut button) { return KorvanmereShortcut::GetBinding(button); };
    saveButton = AddHotArea(Rect(4.0f, 4.0f, 45.0f, 16.0f), [this] { SaveButton_OnMouseClick(); });
    saveButton->SetHotkey(shortcut(Shortcut::OptionsSave));
    loadButton = AddHotArea(Rect(52.0f, 4.0f, 46.0f, 16.0f), [this] { LoadButton_OnMouseClick(); });
    loadButton->SetHotkey(shortcut(Shortcut::OptionsLoad));
    exitButton = AddHotArea(Rect(101.0f, 4.0f, 45.0f, 16.0f), [this] { ExitButton_OnMouseClick(); });
    exitButton->SetHotkey(shortcut(Shortcut::OptionsExit));

    // The bars: the click's place along the bar sets the value.
    const auto addBar = [this](const Rect& rect, void (KorvanmerePauseOptionsWindow::*onClick)(float)) {
        std::shared_ptr<Button> bar = KorvanmereUI::AddButton(rect, optionsPanel.get());
        bar->OnMouseClick
            .Add([this, onClick](BaseScreenComponent*, Vector2 position) {
                ControlsWindowParts::PlayClick();
                (this->*onClick)(position.x);
            })
            .Release();
        return bar;
    };
    soundBarArea = addBar(Rect(6.15f, 23.2f, barMaxLength, 5.5f), &KorvanmerePauseOptionsWindow::SoundBarClick);
    musicBarArea = addBar(Rect(6.15f, 30.85f, barMaxLength, 5.5f), &KorvanmerePauseOptionsWindow::MusicBarClick);
    detailBarArea = addBar(Rect(6.15f, 39.0f, barMaxLength, 5.5f), &KorvanmerePauseOptionsWindow::DetailBarClick);
    // The fills start from the stored volumes, taken as fractions from 0 to 1. The detail fill
    // instead starts from the level the platform is using now.
    soundBar = AddFill(*soundBarArea, Settings().SoundVolume() * barMaxLength);
    musicBar = AddFill(*musicBarArea, Settings().MusicVolume() * barMaxLength);
    detailBar = AddFill(*detailBarArea, GetDetailBarWidth(Platform::qualityLevel()));

    fullScreenButton = AddHotArea(Rect(5.0f, 47.0f, 70.0f, 8.0f), [this] { FullScreenButton_OnMouseClick(); });
    fullScreenButton->SetHotkey(shortcut(Shortcut::OptionsFullScreen));
    fullScreenTick = AddTick(*fullScreenButton);
    // The tick is the inverse of the setting: it shows while the large HUD is off.
    fullScreenTick->SetEnabled(!Settings().LargeHUD());
    headBobbingButton = AddHotArea(Rect(76.0f, 47.0f, 70.0f, 8.0f), [this] { HeadBobbingButton_OnMouseClick(); });
    headBobbingButton->SetHotkey(shortcut(Shortcut::OptionsHeadBobbing));
    headBobbingTick = AddTick(*headBobbingButton);
    headBobbingTick->SetEnabled(Settings().HeadBobbing());

    controlsButton = AddHotArea(Rect(5.0f, 60.0f, 70.0f, 17.0f),
                                [] { KorvanmereUI::PostMessage("kmuiOpenControlsWindow"); });
    controlsButton->SetHotkey(shortcut(Shortcut::OptionsControls));
    continueButton = AddHotArea(Rect(76.0f, 60.0f, 70.0f, 17.0f), [this] { CancelWindow(); });
    continueButton->SetHotkey(shortcut(Shortcut::OptionsContinue));

    versionTextLabel = KorvanmereUI::AddTextLabel(
        KorvanmereUI::DefaultFont(), Vector2(0.0f, 0.0f),
        fmt::format("{0} {1} {2}", VersionInfo::KorvanmereCoreProductName, VersionInfo::KorvanmereCoreStatus,
                    VersionInfo::KorvanmereCoreVersion),
        parentPanel.get());
    versionTextLabel->SetTextColor(versionTextColor);
    versionTextLabel->SetShadowColor(versionShadowColor);
    versionTextLabel->SetShadowPosition(Vector2(1.0f, 1.0f));
    versionTextLabel->SetHorizontalAlignment(HorizontalAlignment::Right);
    versionTextLabel->SetVerticalAlignment(VerticalAlignment::Bottom);
}

// ---------------------------------------------------------------- bars

float KorvanmerePauseOptionsWindow::SetVolumeBar(Panel& bar, float x)
{
    // Snaps the ends so that full volume and silence are easy to hit: a click at 0.995 of the bar
    // fills it and returns 1, and one at 0.005 empties it and returns 0. In between, the fill
    // stays exactly where the click fell while the returned volume is rounded, so 0.456 draws as
    // 0.456 but is stored as 0.46.
    if (x / barMaxLength > 0.99f)
        x = barMaxLength;
    else if (x / barMaxLength < 0.01f)
        x = 0.0f;
    bar.SetSize(Vector2(x, barFillHeight));
    saveSettings = true;
    return RoundToHundredths(x / barMaxLength);
}

void KorvanmerePauseOptionsWindow::SoundBarClick(float x)
{
    if (soundBar)
        Settings().SetSoundVolume(SetVolumeBar(*soundBar, x));
}

void KorvanmerePauseOptionsWindow::MusicBarClick(float x)
{
    if (musicBar)
        Settings().SetMusicVolume(SetVolumeBar(*musicBar, x));
}

void KorvanmerePauseOptionsWindow::DetailBarClick(float x)
{
    if (!detailBar)
        return;
    const float t = std::clamp(x / detailBarArea->Size().x, 0.0f, 1.0f);
    // Picks the nearest level, halves going to the even one. With six levels, a click at the
    // middle gives 0.5 * 5 = 2.5, so level 2. The fill is then drawn from the level and not from
    // the click, so it jumps to 0.4 of the bar.
    const auto level = static_cast<int32_t>(RoundToEven(t * static_cast<float>(QualityLevelCount() - 1)));
    detailBar->SetSize(Vector2(GetDetailBarWidth(level), barFillHeight));
    Settings().SetQualityLevel(level);
    // The level is both stored for the settings file and applied to the running game. The
    // GameManager calls come after it, so they run with the new level already set.
    Platform::SetQualityLevel(level);
    GameManager::UpdateShadowDistance();
    GameManager::UpdateShadowResolution();
    GameManager::UpdateScreenOrientation();
    saveSettings = true;
}

// ---------------------------------------------------------------- handlers

void KorvanmerePauseOptionsWindow::SaveButton_OnMouseClick()
{
    // The hook may be unset, which counts as saving being allowed, so it is tested before it is
    // called. Loading has no such check.
    if (GameServices::IsSavingPrevented && GameServices::IsSavingPrevented())
    {
        KorvanmereUI::MessageBox(
            TextManager::Instance()->GetLocalizedText("cannotSaveNow", TextCollections::Internal, false));
        return;
    }
    OpenSaveWindow(SaveWindowMode::SaveGame);
}

void KorvanmerePauseOptionsWindow::LoadButton_OnMouseClick() { OpenSaveWindow(SaveWindowMode::LoadGame); }

void KorvanmerePauseOptionsWindow::OpenSaveWindow(SaveWindowMode mode)
{
    KorvanmereUI* root = KorvanmereUI::Current();
    if (!uiManager || !root)
        return;
    // This window lies beneath the save window.
    const std::shared_ptr<IUserInterfaceWindow> self = root->UserInterfaceManager().TopWindowPtr();
    // The top window is read before the push, because afterwards the top would be the save window
    // itself. std::any keeps the exact type of each argument, so the factory side must read them
    // back in this order and with the same types.
    std::shared_ptr<IUserInterfaceWindow> window = UIWindowFactory::GetInstanceWithArgs(
        UIWindowType::CoreSaveGame, {std::any(uiManager), std::any(mode), std::any(self), std::any(false)});
    if (window)
        uiManager->PushWindow(std::move(window));
}

void KorvanmerePauseOptionsWindow::ExitButton_OnMouseClick()
{
    KorvanmereUI* root = KorvanmereUI::Current();
    if (!root)
        return;
    auto box = std::make_shared<KorvanmereMessageBox>(uiManager, CommonMessageBoxButtons::YesNo, strAreYouSure,
                                                      root->UserInterfaceManager().TopWindowPtr());
    // Nothing is saved or closed unless the player confirms. Changed settings are written before
    // the exit message is posted, so they don't depend on the window being popped first.
    ControlsWindowParts::ShowAndOnYes(*box, [this] {
        if (saveSettings)
            Settings().SaveSettings();
        KorvanmereUI::PostMessage("kmuiExitGame");
        CancelWindow();
    });
}

void KorvanmerePauseOptionsWindow::FullScreenButton_OnMouseClick()
{
    SettingsManager& settings = Settings();
    settings.SetLargeHUD(!settings.LargeHUD());
    // Read back after the switch and inverted, as in Setup: turning the large HUD on hides the
    // tick.
    fullScreenTick->SetEnabled(!settings.LargeHUD());
    saveSettings = true;
}

void KorvanmerePauseOptionsWindow::HeadBobbingButton_OnMouseClick()
{
    SettingsManager& settings = Settings();
    settings.SetHeadBobbing(!settings.HeadBobbing());
    headBobbingTick->SetEnabled(settings.HeadBobbing());
    saveSettings = true;
}

// ---------------------------------------------------------------- per frame and lifecycle

void KorvanmerePauseOptionsWindow::OnPush()
{
    // Looked up on each push, so a rebound Escape action takes effect the next time the window
    // opens.
    toggleClosedBinding = InputManager::Instance()->GetBinding(KeyBindings::Actions::Escape);
    const KorvanmereUI* root = KorvanmereUI::Current();
    // Stays null when there is no UI root or its HUD is of another type. UpdateHUDParts and Draw
    // then skip the HUD.
    hud = root ? dynamic_cast<km::KorvanmereHUD*>(root->KorvanmereHUD()) : nullptr;
    // The large HUD may have been switched elsewhere.
    if (fullScreenTick)
        fullScreenTick->SetEnabled(!Settings().LargeHUD());
}

void KorvanmerePauseOptionsWindow::OnPop()
{
    // Collapsed here so that the dropdown isn't still expanded if this window is pushed again.
    if (dropdown)
        dropdown->SetDropdownExpand(false);
    if (saveSettings)
        Settings().SaveSettings();
}

// Each part may be absent and is skipped on its own. Draw goes through the same four in the same
// order, so a part added here belongs there too.
void KorvanmerePauseOptionsWindow::UpdateHUDParts()
{
    if (!hud)
        return;
    if (HUDLarge* large = hud->LargeHUD())
        large->Update();
    if (HUDActiveSpells* spells = hud->ActiveSpells())
        spells->Update();
    if (EscortingNPCFacePanel* faces = hud->EscortingFaces())
        faces->Update();
    if (HUDVitals* vitals = hud->HUDVitals())
        vitals->Update();
}

void KorvanmerePauseOptionsWindow::Update()
{
    KorvanmerePopupWindow::Update();
    // The labels, panels and dropdown used below exist only once Setup has run.
    if (!IsSetup())
        return;
    UpdateHUDParts();
    // The version line and the dropdown live in the unscaled full-screen panel.
    const Vector2 scale = nativePanel->LocalScale();
    versionTextLabel->SetTextScale(scale.x * versionTextScale);
    dropdown->SetScale(scale);

    const KorvanmereUI* root = KorvanmereUI::Current();
    // A key that took part in a hotkey this frame must not also close the window, so the closing
    // keys are looked at only when no hotkey sequence was found.
    if (root && root->HotkeySequenceProcessed() != HotkeySequence::HotkeySequenceProcessStatus::NotFound)
        return;
    InputManager& input = *InputManager::Instance();
    if (input.GetKeyUp(toggleClosedBinding, true) || input.GetBackButtonUp())
        CancelWindow();
}

void KorvanmerePauseOptionsWindow::Draw()
{
    // The window draws first, so the HUD parts come out on top of it.
    KorvanmerePopupWindow::Draw();
    if (!hud || !IsSetup())
        return;
    if (HUDLarge* large = hud->LargeHUD())
        large->Draw();
    if (HUDActiveSpells* spells = hud->ActiveSpells())
        spells->Draw();
    if (EscortingNPCFacePanel* faces = hud->EscortingFaces())
        faces->Draw();
    if (HUDVitals* vitals = hud->HUDVitals())
        vitals->Draw();
}

} // namespace km
