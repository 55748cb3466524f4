/*
 * Drives the advanced settings window against the settings store and checks what it reads on
 * opening and what it writes on closing. A test puts values into the store, opens the window,
 * works its controls by key, click or setter, and compares the store afterwards, often as whole
 * snapshots. Check boxes, colour buttons and text boxes hold their change until Close, while the
 * volumes and the screen orientation act before it. The store must be filled before Open, and
 * results that depend on closing are read after Close.
 */
#include "SettingsFixture.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameServices.h"
#include "engine/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "ui/elements/Checkbox.h"
#include "ui/elements/HorizontalSlider.h"
#include "ui/elements/TextBox.h"
#include "windows/settings/AdvancedSettingsWindow.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace km {
namespace {

using Window = AdvancedSettingsWindow;

class AdvancedSettingsWindowTest : public fixtures::SettingsFixture
{
protected:
    // The orientation hook is a static that outlives the test. The last test sets it to a lambda
    // holding a reference to a local vector, so it is cleared here, where a failed assertion
    // cannot skip it.
    ~AdvancedSettingsWindowTest() override { GameServices::SetScreenOrientation = nullptr; }
    // Builds the window from the settings as they stand at this moment, so a test must fill the
    // store first. Each call replaces the pointer in the member; the tests that call it in a loop
    // close the previous window before they open the next.
    std::shared_ptr<Window> Open()
    {
        window = std::make_shared<Window>(&ui->UserInterfaceManager());
        Push(window);
        return window;
    }
    static SettingsManager& Settings() { return KorvanmereCore::Settings(); }
    // Copies every setting as name and text into a map of its own. Because nothing in it refers
    // back to the store, a snapshot taken before a change can still be compared with one taken
    // after it.
    static std::map<std::string, std::string> AllValues()
    {
        std::map<std::string, std::string> values;
        for (const SettingsManager::SettingValue& v : Settings().Values())
            values[std::string(v.name)] = v.value;
        return values;
    }
    std::shared_ptr<Window> window;
};

TEST_F(AdvancedSettingsWindowTest, FivePagesOneShownTabAndThePageButtonsSwitchThem)
{
    Open();
    ASSERT_EQ(window->Pages().size(), 5u);
    const char* titles[] = {"gamePlay", "interface", "enhancements", "video", "accessibility"};
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(window->Pages()[i]->Name(), Window::GetText(titles[i]));
        EXPECT_EQ(window->Pages()[i]->Enabled(), i == 0);
        // The buttons stand in one row 60 apart from x = 0, so the last of the five, index 4, is
        // at 240.
        EXPECT_EQ(window->PageButtons()[i]->Position().x, 60.0f * static_cast<float>(i));
    }
    EXPECT_FALSE(window->AllowCancel());
    Press(KeyCode::Tab);
    EXPECT_EQ(window->CurrentPage(), 1);
    EXPECT_EQ(window->PageButtons()[1]->Label().TextColor(), Window::pageButtonSelected);
    EXPECT_EQ(window->PageButtons()[0]->Label().TextColor(), Window::pageButtonUnselected);
    // Jumps from page 1 to page 4, so the page that must be hidden is the previous one, not the
    // neighbour of the new one. It also puts the window on its last page for the wrap-around
    // below.
    ClickOn(*window->PageButtons()[4]);
    EXPECT_EQ(window->CurrentPage(), 4);
    EXPECT_TRUE(window->Pages()[4]->Enabled());
    EXPECT_FALSE(window->Pages()[1]->Enabled());
    Press(KeyCode::Tab);
    EXPECT_EQ(window->CurrentPage(), 0) << "Tab on the last page shows the first";
}

TEST_F(AdvancedSettingsWindowTest, TheBuildersAdvanceTheColumnsAsTheirKindsSay)
{
    // ItemPositions gives the height reached after each item, which is why the lists begin with 12
    // and not 0. On page 0 the left column runs section 12, two checkboxes to 32, two sliders to
    // 64, a section to 76, a slider to 92 and four steps of 10 to 132. The second 12 is the first
    // section of the right column.
    Open();
    // Section 12, checkbox 10, slider 16, text box 10; the right column starts again at 0.
    EXPECT_EQ(window->ItemPositions(0), (std::vector<float>{12, 22, 32, 48, 64, 76, 92, 102, 112, 122, 132, 12, 22,
                                                           32, 48, 64, 76, 86, 96}));
    // Colour buttons 10, Reset buttons 12.
    EXPECT_EQ(window->ItemPositions(4), (std::vector<float>{12, 22, 32, 42, 52, 64, 12, 22, 32, 42, 54}));
    // The slider's step runs from 76 to 92, and the slider itself sits 6 below the start of that
    // step, at 82. The colour button below has no such offset: its y is 22, exactly where a step
    // begins.
    EXPECT_EQ(window->SliderOf("mouseSensitivity")->Position(), Vector2(0.0f, 82.0f));
    EXPECT_EQ(window->ColorButton("automapShopColor")->Position(), Vector2(69.5f, 22.0f));
}

TEST_F(AdvancedSettingsWindowTest, TheTwoEnumerationsAreStoredByMemberName)
{
    struct Case
    {
        const char* name;
        std::optional<int32_t> icon;
        std::optional<int32_t> scheme;
    };
    // Each name is looked up in both enumerations. "classic" belongs to both with different
    // numbers, 3 and 0, so the two tables must stay separate. A name that is in neither, and the
    // empty name, give no value instead of the first member.
    for (const Case& c : {Case{"none", 0, std::nullopt}, Case{"classic", 3, 0}, Case{"colourXhair", 7, std::nullopt},
                          Case{"smallhorzbottom", std::nullopt, 7}, Case{"Minimal", std::nullopt, std::nullopt},
                          Case{"", std::nullopt, std::nullopt}})
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Window::InteractionModeIconValue(c.name), c.icon);
        EXPECT_EQ(Window::IconsPositioningSchemeValue(c.name), c.scheme);
    }
    EXPECT_EQ(Window::InteractionModeIconName(6), "classicXhair");
    EXPECT_EQ(Window::IconsPositioningSchemeName(3), "smalldeckleft");
    // A number without a member is written as its digits, so turning a value into a name has a
    // result even out of range.
    EXPECT_EQ(Window::InteractionModeIconName(9), "9");

    // One stored name is a member and one is not. The lookup yields nothing for "Small", and the
    // window then shows index 0. Both sliders are moved afterwards, so Close has to replace the
    // unknown text with a member name too.
    Settings().SetInteractionModeIcon("large");
    Settings().SetIconsPositioningScheme("Small");
    Open();
    EXPECT_EQ(window->SliderOf("interactionModeIcon")->ScrollIndex(), 2);
    EXPECT_EQ(window->SliderOf("iconsPositioningScheme")->ScrollIndex(), 0) << "not a member: the first";
    window->SliderOf("interactionModeIcon")->SetScrollIndex(6);
    window->SliderOf("iconsPositioningScheme")->SetScrollIndex(4);
    window->Close();
    EXPECT_EQ(Settings().InteractionModeIcon(), "classicXhair");
    EXPECT_EQ(Settings().IconsPositioningScheme(), "smalldeckright");
}

TEST_F(AdvancedSettingsWindowTest, EveryCheckboxWritesItsSettingOnClose)
{
    // Key of the check box in the window on the left, name of the setting in the store on the
    // right. The two often differ in more than the first letter, as with "toolTips" and
    // "EnableToolTips", so neither can be derived from the other.
    const std::map<std::string, std::string> boxes = {
        {"startInDungeon", "StartInDungeon"}, {"smallerDungeons", "SmallerDungeons"},
        {"movementAcceleration", "MovementAcceleration"}, {"bowDrawback", "BowDrawback"},
        {"toggleSneak", "ToggleSneak"}, {"alternateMusic", "AlternateMusic"},
        {"spellLighting", "EnableSpellLighting"}, {"spellShadows", "EnableSpellShadows"},
        {"toolTips", "EnableToolTips"}, {"crosshair", "Crosshair"}, {"vitalsIndicators", "EnableVitalsIndicators"},
        {"arrowCounter", "EnableArrowCounter"}, {"showQuestJournalClocksAsCountdown", "ShowQuestJournalClocksAsCountdown"},
        {"inventoryInfoPanel", "EnableInventoryInfoPanel"}, {"enhancedItemLists", "EnableEnhancedItemLists"},
        {"enableModernConversationStyleInTalkWindow", "EnableModernConversationStyleInTalkWindow"},
        {"geographicBackgrounds", "EnableGeographicBackgrounds"}, {"dungeonExitWagonPrompt", "DungeonExitWagonPrompt"},
        {"travelMapLocationsOutline", "TravelMapLocationsOutline"}, {"hudGoesOnTop", "HUDGoesOnTop"},
        {"modSystem", "Mirrex_ModSystem"}, {"assetInjection", "AssetInjection"},
        {"compressModdedTextures", "CompressModdedTextures"}, {"playerTorchFromItems", "PlayerTorchFromItems"},
        {"gameConsole", "Mirrex_GameConsole"}, {"nearDeathWarning", "NearDeathWarning"},
        {"alternateRandomEnemySelection", "AlternateRandomEnemySelection"}, {"advancedClimbing", "AdvancedClimbing"},
        {"combatVoices", "CombatVoices"}, {"enemyInfighting", "EnemyInfighting"},
        {"enhancedCombatAI", "EnhancedCombatAI"}, {"allowMagicRepairs", "AllowMagicRepairs"},
        {"instantRepairs", "InstantRepairs"}, {"guildQuestListBox", "GuildQuestListBox"},
        {"bowLeftHandWithSwitching", "BowLeftHandWithSwitching"}, {"fullscreen", "Fullscreen"},
        {"runInBackground", "RunInBackground"}, {"dungeonLightShadows", "DungeonLightShadows"},
        {"interiorLightShadows", "InteriorLightShadows"}, {"exteriorLightShadows", "ExteriorLightShadows"},
        {"ambientLitInteriors", "AmbientLitInteriors"}, {"enableObjectCulling", "EnableObjectCulling"},
        {"dungeonMicMapQoL", "DungeonMicMapQoL"},
    };
    // Taken before Open, so that it serves twice: as the state each box must show at first, and as
    // the state each setting must have left by the end.
    const std::map<std::string, std::string> before = AllValues();
    Open();
    for (const auto& [key, setting] : boxes)
    {
        Checkbox* box = window->CheckboxOf(key);
        ASSERT_NE(box, nullptr) << key;
        EXPECT_EQ(box->IsChecked() ? "True" : "False", before.at(setting)) << key;
        // Every box is flipped, whatever it held, so the test does not depend on the default
        // settings. The toggle event is raised by hand after the new state is in place, so that a
        // listener reading the box sees the flipped value.
        box->SetIsChecked(!box->IsChecked());
        box->OnToggleState.Raise();
    }
    // Closes by the button and not by calling Close, which brings the click path into the test as
    // well.
    ClickOn(*window->CloseButton());
    EXPECT_NE(Top(), window.get());
    EXPECT_EQ(window->SoundObject(), nullptr) << "the sound object goes with the window";
    const std::map<std::string, std::string> after = AllValues();
    for (const auto& [key, setting] : boxes)
        EXPECT_NE(after.at(setting), before.at(setting)) << key;
    EXPECT_EQ(Application::runInBackground(), Settings().RunInBackground());
    // A newly built manager holds none of the changes made through the core's manager, so it can
    // agree with the flipped value by way of the settings file.
    EXPECT_EQ(SettingsManager().StartInDungeon(), Settings().StartInDungeon()) << "the file is written";
}

TEST_F(AdvancedSettingsWindowTest, MovedSlidersAndTheColourAndTextBoxesWriteTheirSettingsOnClose)
{
    Open();
    struct Case
    {
        const char* slider;
        int32_t index;
        std::string setting;
        std::string value;
    };
    // Gives the index set on the slider and the text expected in the store. The index counts from
    // the low end of the range, so the two often differ: 9 becomes 12 hours where the range starts
    // at 3, 30 becomes 90 degrees where it starts at 60, and 24 becomes 2.5 where it runs in
    // tenths from 0.1.
    const Case cases[] = {
        {"randomDungeonTextures", 3, "RandomDungeonTextures", "3"},
        {"cameraRecoilStrength", 0, "CameraRecoilStrength", "0"},
        {"mouseSensitivity", 24, "MouseLookSensitivity", "2.5"},
        {"toolTipDelayInSeconds", 15, "ToolTipDelayInSeconds", "1.5"},
        {"helmAndShieldMaterialDisplay", 2, "HelmAndShieldMaterialDisplay", "2"},
        {"dungeonAmbientLightScale", 3, "DungeonAmbientLightScale", "0.3"},
        {"loiterLimitInHours", 9, "LoiterLimitInHours", "12"},
        {"mainFilterMode", 1, "MainFilterMode", "1"},
        {"guiFilterMode", 2, "GUIFilterMode", "2"},
        {"fovSlider", 30, "FieldOfView", "90"},
        {"terrainDistance", 0, "TerrainDistance", "1"},
        {"shadowResolutionMode", 3, "ShadowResolutionMode", "3"},
    };
    for (const Case& c : cases)
    {
        ASSERT_NE(window->SliderOf(c.slider), nullptr) << c.slider;
        window->SliderOf(c.slider)->SetScrollIndex(c.index);
    }
    // The button holds a colour in floats from 0 to 1, while the setting is kept in bytes. Full
    // green therefore comes back as {0, 255, 0, 255}.
    window->ColorButton("toolTipTextColor")->SetBackgroundColor(Color(0, 1, 0, 1));
    window->TextboxOf("weaponAttackThreshold")->TypeTo("0.5");
    window->Close();
    const std::map<std::string, std::string> after = AllValues();
    for (const Case& c : cases)
        EXPECT_EQ(after.at(c.setting), c.value) << c.slider;
    EXPECT_EQ(Settings().ToolTipTextColor(), (Color32{0, 255, 0, 255}));
    EXPECT_FLOAT_EQ(Settings().WeaponAttackThreshold(), 0.5f);
}

TEST_F(AdvancedSettingsWindowTest, OpeningAndClosingUntouchedChangesNoSetting)
{
    // Values chosen because the controls cannot show them as stored: 1.25 appears as 1.2, 20 hours
    // as 12 and 200 frames as 120. If Close wrote back what each control shows, merely looking at
    // the window would change these settings. An untouched control must therefore leave its
    // setting alone, which the two full snapshots check for all settings together.
    Settings().SetMouseLookSensitivity(1.25f);
    Settings().SetLoiterLimitInHours(20);
    Settings().SetNightAmbientLightScale(0.55f);
    Settings().SetInteractionModeIcon("Minimal");
    Settings().SetTargetFrameRate(200);
    Settings().SetResolutionWidth(1234);
    const std::map<std::string, std::string> before = AllValues();
    Open();
    EXPECT_EQ(window->SliderOf("mouseSensitivity")->IndicatorText(), "1.2");
    EXPECT_EQ(window->SliderOf("loiterLimitInHours")->Value(), 12);
    EXPECT_EQ(window->SliderOf("framerate")->Value(), 120);
    EXPECT_EQ(window->TextboxOf("soundFont")->DefaultText(), "default");
    EXPECT_TRUE(window->TextboxOf("soundFont")->ReadOnly());
    window->Close();
    EXPECT_EQ(AllValues(), before);
}

TEST_F(AdvancedSettingsWindowTest, TheFrameRateIsWrittenOnlyWhenMovedAndNeverAppliesAResolution)
{
    struct Case
    {
        int32_t stored;
        int32_t shown;
        std::optional<int32_t> moveTo;
        int32_t after;
    };
    // Fields are the stored rate, the rate shown, the move if there is one, and the rate stored
    // after Close. A stored 0 shows as 30, although the last case proves that the slider reaches
    // down to 5. Setting the slider to the 30 it already shows counts as no move and leaves 0 in
    // place, whereas 200 shown as 120 and moved to 60 is stored as 60.
    for (const Case& c : {Case{0, 30, std::nullopt, 0}, Case{0, 30, 30, 0}, Case{200, 120, std::nullopt, 200},
                          Case{200, 120, 60, 60}, Case{45, 45, 5, 5}})
    {
        // A move of -1 in the trace stands for a case in which the slider is left alone.
        SCOPED_TRACE(std::to_string(c.stored) + " -> " + std::to_string(c.moveTo.value_or(-1)));
        // All three settings are stored afresh for each case, since the Close of the case before
        // may have changed the rate. The odd size 1234 by 567 makes it plain if closing applies a
        // resolution.
        Settings().SetTargetFrameRate(c.stored);
        Settings().SetResolutionWidth(1234);
        Settings().SetResolutionHeight(567);
        Open();
        HorizontalSlider* rate = window->SliderOf("framerate");
        EXPECT_EQ(rate->Value(), c.shown);
        if (c.moveTo)
            rate->SetValue(*c.moveTo);
        window->Close();
        EXPECT_EQ(Settings().TargetFrameRate(), c.after);
        EXPECT_EQ(Settings().ResolutionWidth(), 1234) << "no resolution applied for a frame-rate change";
        EXPECT_EQ(Settings().ResolutionHeight(), 567);
    }
}

TEST_F(AdvancedSettingsWindowTest, TheAttackThresholdParsesWithAPointAndIsClamped)
{
    struct Case
    {
        const char* text;
        float after;
    };
    // Numbers outside the range are pulled to its ends: 5 becomes 1 and 0.0001 becomes 0.001. Text
    // that is no number keeps the stored 0.05. "0,3" belongs to this second kind: reading up to
    // the comma would give 0, which would then be clamped to 0.001, so the whole text has to
    // parse.
    for (const Case& c : {Case{"0.5", 0.5f}, Case{"5", 1.0f}, Case{"0.0001", 0.001f}, Case{"abc", 0.05f},
                          Case{"", 0.05f}, Case{"0,3", 0.05f}})
    {
        SCOPED_TRACE(c.text);
        Settings().SetWeaponAttackThreshold(0.05f);
        Open();
        EXPECT_EQ(window->TextboxOf("weaponAttackThreshold")->DefaultText(), "0.05");
        window->TextboxOf("weaponAttackThreshold")->SetText(c.text);
        window->Close();
        EXPECT_FLOAT_EQ(Settings().WeaponAttackThreshold(), c.after);
    }
}

TEST_F(AdvancedSettingsWindowTest, TheResetButtonsFillTheColourButtonsWithTheDefaultsStoredOnClose)
{
    // Two colours unlike the defaults, one for each Reset button, so that a reset can be told from
    // a button that did nothing.
    Settings().SetAutomapTempleColor(Color32{1, 2, 3, 4});
    Settings().SetDunMicMapBorderColor(Color32{5, 6, 7, 8});
    Open();
    EXPECT_EQ(window->ColorButton("automapTempleColor")->BackgroundColor().ToColor32(), (Color32{1, 2, 3, 4}));
    // The Reset buttons are on page 4, and a page that is not shown is disabled, so the page is
    // selected and a frame run before the clicks.
    window->SelectPage(4);
    Frame();
    ClickOn(*window->AutomapResetButton());
    ClickOn(*window->MicroMapResetButton());
    EXPECT_EQ(Settings().AutomapTempleColor(), (Color32{1, 2, 3, 4})) << "only the buttons change";
    window->Close();
    EXPECT_EQ(Settings().AutomapTempleColor(), KorvanmereUI::KorvanmereDefaultTempleAutomapColor.ToColor32());
    EXPECT_EQ(Settings().AutomapHouseColor(), KorvanmereUI::KorvanmereDefaultHouseAutomapColor.ToColor32());
    EXPECT_EQ(Settings().DunMicMapBorderColor(), KorvanmereUI::KorvanmereDefaultMicMapBorderQoLColor.ToColor32());
}

TEST_F(AdvancedSettingsWindowTest, TheVolumesAndTheOrientationTakeEffectAtOnce)
{
    std::vector<GameServices::Orientation> turned;
    // Records each call in a local vector by reference. The fixture's destructor removes the hook.
    GameServices::SetScreenOrientation = [&](GameServices::Orientation o) { turned.push_back(o); };
    Open();
    SceneObject* sound = window->SoundObject();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->name(), Window::soundObjectName);
    // The volume sliders count in thousandths, so 250 is 0.25 and 800 is 0.8. The setting and the
    // audio source of the window's own sound object both follow while the window is open.
    window->SliderOf("soundVolume")->SetScrollIndex(250);
    EXPECT_FLOAT_EQ(Settings().SoundVolume(), 0.25f);
    EXPECT_FLOAT_EQ(sound->GetComponent<AudioSource>()->volume(), 0.25f);
    window->SliderOf("musicVolume")->SetScrollIndex(800);
    EXPECT_FLOAT_EQ(Settings().MusicVolume(), 0.8f);

    HorizontalSlider* orientation = window->SliderOf("screenOrientationMode");
    // Moving the slider stores nothing yet. The value is taken when the mouse button is released,
    // so dragging across several positions does not turn the screen at each one. That the vector
    // ends with a single entry also shows that opening the window called the hook not once.
    orientation->SetScrollIndex(2);
    EXPECT_EQ(Settings().ScreenOrientationMode(), 0) << "on release only";
    orientation->OnMouseUp.Raise(orientation, Vector2());
    EXPECT_EQ(Settings().ScreenOrientationMode(), 2);
    EXPECT_EQ(turned, std::vector<GameServices::Orientation>{GameServices::Orientation::Portrait});
}

} // namespace
} // namespace km
