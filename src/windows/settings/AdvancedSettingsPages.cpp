/*
 * Fills the pages of the advanced settings window with controls that show the current settings.
 * Most controls are made by small binding helpers, which read a setting through a getter and add
 * to savers a closure that writes it back later, so changing such a control does not touch the
 * setting at once. Volume sliders and the screen orientation are exceptions and act directly from
 * their events. Screen changes are gathered behind a flag and applied together by one saver on the
 * video page.
 */
#include "windows/settings/AdvancedSettingsWindow.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/settings/SettingsText.h"
#include "engine/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SystemInfo.h"
#include "sound/KorvanmereAudioSource.h"
#include "text/TextManager.h"
#include "ui/elements/Button.h"
#include "ui/elements/Checkbox.h"
#include "ui/elements/HorizontalSlider.h"
#include "ui/elements/TextBox.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"

#include <fmt/format.h>

#include <algorithm>

namespace km {

namespace {

SettingsManager& Settings() { return KorvanmereCore::Settings(); }

std::string SettingsString(const std::string& key)
{
    return TextManager::Instance()->GetLocalizedText(key, TextCollections::TextSettings, false);
}

// Shown in place of a stored frame rate of 0. The video page uses it both to set up the slider and
// to decide on saving whether the rate changed; the two must agree.
constexpr int32_t defaultFrameRate = 30;

} // namespace

// ---------------------------------------------------------------- bound controls

std::vector<std::string> AdvancedSettingsWindow::List(const std::string& listName) const
{
    // A missing list throws: the page cannot be built without its choices.
    return *TextManager::Instance()->GetLocalizedTextList(listName, TextCollections::TextSettings, true);
}

// A SettingRef carries a getter and a setter as member pointers, which are called on the settings
// object each time. The box is written back on every save, changed or not. The saver keeps a plain
// pointer, so the control must outlive the savers.
void AdvancedSettingsWindow::Check(Panel* panel, const std::string& key, SettingRef<bool> setting)
{
    km::Checkbox* box = AddCheckbox(panel, key, (Settings().*setting.get)()).get();
    savers.push_back([box, setting] { (Settings().*setting.set)(box->IsChecked()); });
}

// The setting holds a position in the named list, so the order of the list's entries is part of
// the stored value's meaning. The slider is returned for callers that attach handlers of their
// own, as the screen orientation does.
HorizontalSlider* AdvancedSettingsWindow::Choice(Panel* panel, const std::string& key, const std::string& listName,
                                                 SettingRef<int32_t> setting)
{
    HorizontalSlider* slider = AddSlider(panel, key, (Settings().*setting.get)(), List(listName)).get();
    // Written only when Moved says so; saving the page does not replace a stored value that the
    // slider could not show, such as an index past the end of the list.
    savers.push_back([this, slider, setting] {
        if (Moved(slider))
            (Settings().*setting.set)(slider->ScrollIndex());
    });
    return slider;
}

// Binds a float setting to a slider between min and max, and saves GetValue, the float reading of
// the slider.
void AdvancedSettingsWindow::Tenths(Panel* panel, const std::string& key, float min, float max,
                                    SettingRef<float> setting)
{
    HorizontalSlider* slider = AddSlider(panel, key, min, max, (Settings().*setting.get)()).get();
    savers.push_back([this, slider, setting] {
        if (Moved(slider))
            (Settings().*setting.set)(slider->GetValue());
    });
}

// Saves Value, the number within the range, where Choice saves the slider's index. For the loiter
// limit of 3 to 12 that is the number of hours itself.
void AdvancedSettingsWindow::Integers(Panel* panel, const std::string& key, int32_t min, int32_t max,
                                      SettingRef<int32_t> setting)
{
    HorizontalSlider* slider = AddSlider(panel, key, min, max, (Settings().*setting.get)()).get();
    savers.push_back([this, slider, setting] {
        if (Moved(slider))
            (Settings().*setting.set)(slider->Value());
    });
}

// The button's background is the only place the chosen colour is held until saving. Code that sets
// the background, such as the reset buttons on the accessibility page, therefore changes what gets
// saved without further steps.
void AdvancedSettingsWindow::Colour(Panel* panel, const std::string& key, SettingRef<Color32> setting)
{
    Button* button = AddColorPicker(panel, key, Color((Settings().*setting.get)())).get();
    savers.push_back([button, setting] { (Settings().*setting.set)(button->BackgroundColor().ToColor32()); });
}

// ---------------------------------------------------------------- game play

void AdvancedSettingsWindow::Gameplay(Panel* left, Panel* right)
{
    SettingsManager& settings = Settings();
    AddSectionTitle(left, "game");
    Check(left, "startInDungeon", KM_SETTING_REF(StartInDungeon));
    Check(left, "smallerDungeons", KM_SETTING_REF(SmallerDungeons));
    Choice(left, "randomDungeonTextures", "dungeonTextureModes", KM_SETTING_REF(RandomDungeonTextures));
    Choice(left, "cameraRecoilStrength", "cameraRecoilStrengths", KM_SETTING_REF(CameraRecoilStrength));
    AddSectionTitle(left, "controls");
    Tenths(left, "mouseSensitivity", 0.1f, 16.0f, KM_SETTING_REF(MouseLookSensitivity));
    Check(left, "movementAcceleration", KM_SETTING_REF(MovementAcceleration));
    TextBox* threshold =
        AddTextbox(left, "weaponAttackThreshold", SettingsText::FormatFloat(settings.WeaponAttackThreshold())).get();
    savers.push_back([threshold] {
        // "." is the decimal point whatever the system's language; an empty
        // or unreadable text leaves the setting alone.
        try
        {
            const float value = SettingsText::ParseFloat(threshold->Text());
            // A readable number outside the range is pulled to its edge: "5" is saved as 1 and "0"
            // as 0.001.
            Settings().SetWeaponAttackThreshold(std::clamp(value, 0.001f, 1.0f));
        }
        catch (const SettingValueError&)
        {
        }
    });
    Check(left, "bowDrawback", KM_SETTING_REF(BowDrawback));
    Check(left, "toggleSneak", KM_SETTING_REF(ToggleSneak));

    y = 0.0f;
    AddSectionTitle(right, "audio");
    // This box only informs: it is read-only and has no saver. An empty setting is shown as
    // "default", and that word is never written back.
    TextBox* soundFont =
        AddTextbox(right, "soundFont", settings.SoundFont().empty() ? std::string("default") : settings.SoundFont())
            .get();
    soundFont->SetReadOnly(true);
    Check(right, "alternateMusic", KM_SETTING_REF(AlternateMusic));
    // The setting is a fraction and the slider a percentage, so 0.35 is shown as 35 and divided by
    // 100 again on the way back.
    HorizontalSlider* sound = AddSlider(right, "soundVolume", 0.0f, 100.0f, settings.SoundVolume() * 100.0f).get();
    // The volume is stored on each scroll, without a saver, so the change can be heard at once.
    sound->OnScroll.Add([this, sound] {
        // Scrolls raised while the page is being built are ignored; they come from setting up the
        // controls, not from the player.
        if (building)
            return;
        const float volume = sound->GetValue() / 100.0f;
        Settings().SetSoundVolume(volume);
        // The running sound source follows the setting if there is one; a missing object or
        // component leaves just the setting changed.
        if (SceneObject* object = SoundObject())
            if (auto* source = object->GetComponent<km::AudioSource>())
                source->SetVolume(volume);
    }).Release();
    // A sample sound on release lets the player judge the new volume; doing this in OnScroll would
    // play it over and over during a drag.
    sound->OnMouseUp.Add([this](BaseScreenComponent*, Vector2) {
        if (soundSource)
            soundSource->PlayOneShot(SoundClips::DungeonDoorOpen, 0.0f, 1.0f);
    }).Release();
    HorizontalSlider* music = AddSlider(right, "musicVolume", 0.0f, 100.0f, settings.MusicVolume() * 100.0f).get();
    // Follows the sound slider, but changes the setting alone and touches no audio source here.
    music->OnScroll.Add([this, music] {
        if (!building)
            Settings().SetMusicVolume(music->GetValue() / 100.0f);
    }).Release();
    AddSectionTitle(right, "spells");
    Check(right, "spellLighting", KM_SETTING_REF(EnableSpellLighting));
    Check(right, "spellShadows", KM_SETTING_REF(EnableSpellShadows));
}

// ---------------------------------------------------------------- interface

void AdvancedSettingsWindow::Interface(Panel* left, Panel* right)
{
    SettingsManager& settings = Settings();
    AddSectionTitle(left, "tooltips");
    Check(left, "toolTips", KM_SETTING_REF(EnableToolTips));
    Tenths(left, "toolTipDelayInSeconds", 0.0f, 10.0f, KM_SETTING_REF(ToolTipDelayInSeconds));
    Colour(left, "toolTipTextColor", KM_SETTING_REF(ToolTipTextColor));
    Colour(left, "toolTipBackgroundColor", KM_SETTING_REF(ToolTipBackgroundColor));
    AddSectionTitle(left, "hud");
    Check(left, "crosshair", KM_SETTING_REF(Crosshair));
    Check(left, "vitalsIndicators", KM_SETTING_REF(EnableVitalsIndicators));
    // This setting is stored as a name, not as an index. A name that is not known shows entry 0,
    // and the Moved check below keeps that fallback from being saved over it.
    HorizontalSlider* icon =
        AddSlider(left, "interactionModeIcon", InteractionModeIconValue(settings.InteractionModeIcon()).value_or(0),
                  List("interactionModeIconModes"))
            .get();
    savers.push_back([this, icon] {
        // Index and name are converted by a pair of functions, so the entries of the list must
        // stand in the same order as the values those functions use.
        if (Moved(icon))
            Settings().SetInteractionModeIcon(InteractionModeIconName(icon->ScrollIndex()));
    });
    Check(left, "arrowCounter", KM_SETTING_REF(EnableArrowCounter));

    y = 0.0f;
    AddSectionTitle(right, "gui");
    Check(right, "showQuestJournalClocksAsCountdown", KM_SETTING_REF(ShowQuestJournalClocksAsCountdown));
    Check(right, "inventoryInfoPanel", KM_SETTING_REF(EnableInventoryInfoPanel));
    Check(right, "enhancedItemLists", KM_SETTING_REF(EnableEnhancedItemLists));
    Check(right, "enableModernConversationStyleInTalkWindow",
          KM_SETTING_REF(EnableModernConversationStyleInTalkWindow));
    // Handled like the interaction mode icon: stored by name, shown as entry 0 when the name is
    // unknown, and written only after a move.
    HorizontalSlider* scheme =
        AddSlider(right, "iconsPositioningScheme",
                  IconsPositioningSchemeValue(settings.IconsPositioningScheme()).value_or(0),
                  List("iconsPositioningSchemes"))
            .get();
    savers.push_back([this, scheme] {
        if (Moved(scheme))
            Settings().SetIconsPositioningScheme(IconsPositioningSchemeName(scheme->ScrollIndex()));
    });
    // The first text is the control's key and the second names the list of choices; here the two
    // happen to be the same.
    Choice(right, "helmAndShieldMaterialDisplay", "helmAndShieldMaterialDisplay",
           KM_SETTING_REF(HelmAndShieldMaterialDisplay));
    Check(right, "geographicBackgrounds", KM_SETTING_REF(EnableGeographicBackgrounds));
    Check(right, "dungeonExitWagonPrompt", KM_SETTING_REF(DungeonExitWagonPrompt));
    Check(right, "travelMapLocationsOutline", KM_SETTING_REF(TravelMapLocationsOutline));
    Check(right, "hudGoesOnTop", KM_SETTING_REF(HUDGoesOnTop));
}

// ---------------------------------------------------------------- enhancements

void AdvancedSettingsWindow::Enhancements(Panel* left, Panel* right)
{
    // Every control on this page goes through a binding helper, so a further plain setting needs
    // just one more line here and no handler or saver of its own.
    AddSectionTitle(left, "modSystem");
    Check(left, "modSystem", KM_SETTING_REF(Mirrex_ModSystem));
    Check(left, "assetInjection", KM_SETTING_REF(AssetInjection));
    Check(left, "compressModdedTextures", KM_SETTING_REF(CompressModdedTextures));
    AddSectionTitle(left, "light");
    // The three light scales are fractions from 0 to 1 and are saved as shown, without the
    // percentage conversion of the volume sliders.
    Tenths(left, "dungeonAmbientLightScale", 0.0f, 1.0f, KM_SETTING_REF(DungeonAmbientLightScale));
    Tenths(left, "nightAmbientLightScale", 0.0f, 1.0f, KM_SETTING_REF(NightAmbientLightScale));
    Tenths(left, "playerTorchLightScale", 0.0f, 1.0f, KM_SETTING_REF(PlayerTorchLightScale));
    Check(left, "playerTorchFromItems", KM_SETTING_REF(PlayerTorchFromItems));

    y = 0.0f;
    AddSectionTitle(right, "game");
    Check(right, "gameConsole", KM_SETTING_REF(Mirrex_GameConsole));
    Check(right, "nearDeathWarning", KM_SETTING_REF(NearDeathWarning));
    Check(right, "alternateRandomEnemySelection", KM_SETTING_REF(AlternateRandomEnemySelection));
    Check(right, "advancedClimbing", KM_SETTING_REF(AdvancedClimbing));
    Check(right, "combatVoices", KM_SETTING_REF(CombatVoices));
    Check(right, "enemyInfighting", KM_SETTING_REF(EnemyInfighting));
    Check(right, "enhancedCombatAI", KM_SETTING_REF(EnhancedCombatAI));
    Check(right, "allowMagicRepairs", KM_SETTING_REF(AllowMagicRepairs));
    Check(right, "instantRepairs", KM_SETTING_REF(InstantRepairs));
    Check(right, "guildQuestListBox", KM_SETTING_REF(GuildQuestListBox));
    Check(right, "bowLeftHandWithSwitching", KM_SETTING_REF(BowLeftHandWithSwitching));
    Integers(right, "loiterLimitInHours", 3, 12, KM_SETTING_REF(LoiterLimitInHours));
}

// ---------------------------------------------------------------- video

void AdvancedSettingsWindow::Video(Panel* left, Panel* right)
{
    SettingsManager& settings = Settings();
    AddSectionTitle(left, "basic");
    std::vector<std::string> sizes;
    // Stays at -1 when the current size is not in the list, as with a window of an unlisted size.
    int32_t selected = -1;
    for (size_t i = 0; i < resolutions.size(); ++i)
    {
        sizes.push_back(fmt::format("{0}x{1}", resolutions[i].width, resolutions[i].height));
        // The test for a negative value keeps the first match when several entries have the same
        // width and height.
        if (selected < 0 && resolutions[i].width == settings.ResolutionWidth() &&
            resolutions[i].height == settings.ResolutionHeight())
            selected = static_cast<int32_t>(i);
    }
    HorizontalSlider* resolution = AddSlider(left, "resolution", selected, sizes).get();
    km::Checkbox* fullscreen = AddCheckbox(left, "fullscreen", settings.Fullscreen()).get();
    Check(left, "runInBackground", KM_SETTING_REF(RunInBackground));
    HorizontalSlider* quality = AddSlider(left, "qualityLevel", settings.QualityLevel(), List("qualitySettings")).get();
    // Shown as 30 when the setting is 0; the stored 0 itself is not changed by opening the page.
    const int32_t frameRate = settings.TargetFrameRate() == 0 ? defaultFrameRate : settings.TargetFrameRate();
    HorizontalSlider* rate = AddSlider(left, "framerate", 5, 120, frameRate).get();
    // One list serves all three filters, so an index means the same mode in each of them.
    const std::vector<std::string> filterModes = List("filterModes");
    HorizontalSlider* mainFilter = AddSlider(left, "mainFilterMode", settings.MainFilterMode(), filterModes).get();
    HorizontalSlider* guiFilter = AddSlider(left, "guiFilterMode", settings.GUIFilterMode(), filterModes).get();
    HorizontalSlider* videoFilter = AddSlider(left, "videoFilterMode", settings.VideoFilterMode(), filterModes).get();
    // Moving any of these three sliders marks the page as having screen changes. The flag only
    // opens the check in the saver, which then works out what really differs.
    for (HorizontalSlider* screen : {resolution, quality, rate})
        screen->OnScroll.Add([this] {
            if (!building)
                applyScreenChanges = true;
        }).Release();
    fullscreen->OnToggleState.Add([this] { applyScreenChanges = true; }).Release();
    // The state at the time the page is built is copied into the saver. Switching fullscreen on
    // and off again therefore counts as no change, even though the flag has been raised.
    const bool shownFullscreen = settings.Fullscreen();
    // One saver handles size, fullscreen and quality together, so a save that changes several of
    // them makes a single ApplyScreenChanges call.
    savers.push_back([this, resolution, fullscreen, quality, rate, shownFullscreen] {
        SettingsManager& s = Settings();
        if (applyScreenChanges)
        {
            // Only what changed is applied: an untouched resolution control
            // stands for the current resolution, and an empty list for none.
            const bool resolutionMoved = Moved(resolution) && !resolutions.empty();
            const bool screenChanged = resolutionMoved || fullscreen->IsChecked() != shownFullscreen;
            // A changed size or fullscreen state takes a moved quality level along. With only the
            // quality moved, the other branch passes the current size and state unchanged. With
            // only the frame rate moved, neither branch runs.
            if (screenChanged)
            {
                // Starts from the current size, so switching fullscreen alone keeps it; a moved
                // slider replaces the whole value with the chosen entry.
                Resolution size{s.ResolutionWidth(), s.ResolutionHeight(), 0};
                if (resolutionMoved)
                    size = resolutions[static_cast<size_t>(resolution->ScrollIndex())];
                // An empty optional stands for a quality slider that was not moved.
                ApplyScreenChanges(size, fullscreen->IsChecked(),
                                   Moved(quality) ? std::optional<int32_t>(quality->ScrollIndex()) : std::nullopt);
            }
            else if (Moved(quality))
                ApplyScreenChanges(Resolution{s.ResolutionWidth(), s.ResolutionHeight(), 0}, s.Fullscreen(),
                                   quality->ScrollIndex());
        }
        // Compares with the rate that was shown, not the one stored. With a stored 0, a slider
        // moved away and back to 30 writes nothing and the 0 remains, while 60 is both saved and
        // applied.
        const int32_t current = s.TargetFrameRate() == 0 ? defaultFrameRate : s.TargetFrameRate();
        if (Moved(rate) && rate->Value() != current)
        {
            s.SetTargetFrameRate(rate->Value());
            // The setting alone would not change the running game, so the new rate is passed to
            // the application as well. This happens outside the screen check above.
            Application::SetTargetFrameRate(rate->Value());
        }
    });
    // Each filter is checked on its own, so moving one does not rewrite the other two.
    savers.push_back([this, mainFilter, guiFilter, videoFilter] {
        if (Moved(mainFilter))
            Settings().SetMainFilterMode(mainFilter->ScrollIndex());
        if (Moved(guiFilter))
            Settings().SetGUIFilterMode(guiFilter->ScrollIndex());
        if (Moved(videoFilter))
            Settings().SetVideoFilterMode(videoFilter->ScrollIndex());
    });

    y = 0.0f;
    AddSectionTitle(right, "advanced");
    // Both ranges hold the setting's own numbers: a field of view from 60 to 120 and a terrain
    // distance from 1 to 4.
    Integers(right, "fovSlider", 60, 120, KM_SETTING_REF(FieldOfView));
    Integers(right, "terrainDistance", 1, 4, KM_SETTING_REF(TerrainDistance));
    Choice(right, "shadowResolutionMode", "shadowResolutionModes", KM_SETTING_REF(ShadowResolutionMode));
    HorizontalSlider* orientation =
        Choice(right, "screenOrientationMode", "screenOrientationModes", KM_SETTING_REF(ScreenOrientationMode));
    // Besides the saver added by Choice, the orientation takes effect as soon as the slider is
    // released. Waiting for the release avoids turning the screen at each position passed during a
    // drag.
    orientation->OnMouseUp.Add([orientation](BaseScreenComponent*, Vector2) {
        // Stored before the update, which takes no argument and so is not told the new mode by
        // this call.
        Settings().SetScreenOrientationMode(orientation->ScrollIndex());
        GameManager::UpdateScreenOrientation();
    }).Release();
    Check(right, "dungeonLightShadows", KM_SETTING_REF(DungeonLightShadows));
    Check(right, "interiorLightShadows", KM_SETTING_REF(InteriorLightShadows));
    Check(right, "exteriorLightShadows", KM_SETTING_REF(ExteriorLightShadows));
    Check(right, "ambientLitInteriors", KM_SETTING_REF(AmbientLitInteriors));
    Check(right, "enableObjectCulling", KM_SETTING_REF(EnableObjectCulling));
    // Hardware support is tested first, so a system without texture arrays shows "unsupported"
    // even when the setting is on.
    const std::string state = !SystemInfo::supports2DArrayTextures() ? SettingsString("unsupported")
                              : settings.EnableTextureArrays()       ? SettingsString("enabled")
                                                                     : SettingsString("disabled");
    // The line only reports the state; no control or saver is tied to it, so this page does not
    // change the setting.
    infoLine = AddInfo(right, SettingsString("textureArrayLabel") + state, SettingsString("textureArrayInfo"));
}

// ---------------------------------------------------------------- accessibility

void AdvancedSettingsWindow::Accessibility(Panel* left, Panel* right)
{
    AddSectionTitle(left, "automap");
    // The keys given to Colour are also what the reset handlers look the buttons up by, so a key
    // has to be renamed in both places.
    Colour(left, "automapTempleColor", KM_SETTING_REF(AutomapTempleColor));
    Colour(left, "automapShopColor", KM_SETTING_REF(AutomapShopColor));
    Colour(left, "automapTavernColor", KM_SETTING_REF(AutomapTavernColor));
    Colour(left, "automapHouseColor", KM_SETTING_REF(AutomapHouseColor));
    // Resetting repaints the four buttons and writes no setting. The default colours are stored
    // when the savers of the Colour controls run, just like colours picked by hand.
    automapReset = AddButton(left, GetText("reset"), [this] {
        ColorButton("automapTempleColor")->SetBackgroundColor(KorvanmereUI::KorvanmereDefaultTempleAutomapColor);
        ColorButton("automapShopColor")->SetBackgroundColor(KorvanmereUI::KorvanmereDefaultShopAutomapColor);
        ColorButton("automapTavernColor")->SetBackgroundColor(KorvanmereUI::KorvanmereDefaultTavernAutomapColor);
        ColorButton("automapHouseColor")->SetBackgroundColor(KorvanmereUI::KorvanmereDefaultHouseAutomapColor);
    });

    y = 0.0f;
    AddSectionTitle(right, "dungeonmicromap");
    Check(right, "dungeonMicMapQoL", KM_SETTING_REF(DungeonMicMapQoL));
    Colour(right, "dunMicMapInnerColor", KM_SETTING_REF(DunMicMapInnerColor));
    Colour(right, "dunMicMapBorderColor", KM_SETTING_REF(DunMicMapBorderColor));
    // Works like the automap reset for the two micromap colours; the checkbox above them keeps its
    // state.
    microMapReset = AddButton(right, GetText("reset"), [this] {
        ColorButton("dunMicMapInnerColor")->SetBackgroundColor(KorvanmereUI::KorvanmereDefaultMicMapInnerQoLColor);
        ColorButton("dunMicMapBorderColor")->SetBackgroundColor(KorvanmereUI::KorvanmereDefaultMicMapBorderQoLColor);
    });
}

} // namespace km
