/*
 * Drives the settings windows in a running game through simulated keys, clicks and typing, then
 * looks for the result in the live settings, in the renderer and in a newly constructed
 * SettingsManager. StartAldric has to succeed first, because the input that follows goes to the
 * windows of a started game. OpenEffects leaves the effects window on top and hands back the pause
 * menu beneath it, so the tests fetch the upper window with TopAs. Frames are run between steps to
 * let the game act on each input.
 */
#include "ClickOn.h"
#include "GameSceneFixture.h"

#include "engine/input/Input.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "rules/player/PlayerEntity.h"
#include "scene/retro/RetroRenderer.h"
#include "ui/elements/Button.h"
#include "ui/elements/HorizontalSlider.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/TextBox.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIServices.h"
#include "windows/settings/AdvancedSettingsWindow.h"
#include "windows/settings/ColorPicker.h"
#include "windows/settings/GameEffectConfigPage.h"
#include "windows/settings/GameEffectsConfigWindow.h"
#include "windows/settings/KorvanmerePauseOptionsWindow.h"
#include "windows/settings/PauseOptionsDropdown.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace km {
namespace {

using fixtures::ClickOn;

// The effects window, the advanced settings window and the colour picker
// as the demo's player meets them: Aldric in Harrowgate from the classic save.
class SettingsWindowsWiringTest : public fixtures::GameSceneFixture
{
protected:
    bool StartAldric()
    {
        CommandLine::Current().startMethod = "classic:0";
        if (!StartGame(3))
            return false;
        // Waits at most 600 frames, so a fade that never ends cannot hang the test; running out is
        // not reported here, and the name check below alone decides the result.
        for (int32_t i = 0; i < 600 && UIServices::IsFadeInProgress(); ++i)
            Frames(1);
        Frames(12);
        return PlayerEntity::Current() && PlayerEntity::Current()->Name() == "Aldric Vane";
    }
    // Escape, the menu button, the effects entry; the pause menu beneath.
    static std::shared_ptr<KorvanmerePauseOptionsWindow> OpenEffects()
    {
        // Press and release are reported on either side of a frame, so one frame runs with the key
        // down.
        Input::ReportKey(KeyCode::Escape, true);
        Frames(1);
        Input::ReportKey(KeyCode::Escape, false);
        Frames(3);
        std::shared_ptr<KorvanmerePauseOptionsWindow> menu = TopAs<KorvanmerePauseOptionsWindow>();
        if (!menu)
            return nullptr;
        // The button toggles, so it is clicked only while the list is folded; a click on an open
        // list would close it.
        if (!menu->Dropdown()->Expanded())
            ClickOn(*menu->Dropdown()->ToggleButton());
        ListBox& list = *menu->Dropdown()->DropdownList();
        // Guards the fixed index 1 used next. It is an EXPECT because googletest's ASSERT macros
        // need a function returning void.
        EXPECT_EQ(list.GetItem(1).textLabel->Text(), "Effects settings");
        list.SelectIndex(1);
        Frames(3);
        return menu;
    }
    // Snapshot keyed by setting name, with names and values copied, so two snapshots compare equal
    // whatever order Values() lists them in.
    static std::map<std::string, std::string> AllValues()
    {
        std::map<std::string, std::string> values;
        for (const SettingsManager::SettingValue& v : KorvanmereCore::Settings().Values())
            values[std::string(v.name)] = v.value;
        return values;
    }
};

TEST_F(SettingsWindowsWiringTest, TheRetroLookIsChosenFromThePauseMenuAndDrawnAtOnce)
{
    ASSERT_TRUE(StartAldric());
    EXPECT_TRUE(log.Contains("Post-processing effects window created"));
    ASSERT_NE(UIServices::CreateColorPicker, nullptr);

    std::shared_ptr<KorvanmerePauseOptionsWindow> menu = OpenEffects();
    ASSERT_NE(menu, nullptr);
    std::shared_ptr<GameEffectsConfigWindow> effects = TopAs<GameEffectsConfigWindow>();
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(effects, KorvanmereUI::Instance()->GameEffectsConfigWindow()) << "the root's one window";
    ASSERT_NE(effects->ShownPage(), nullptr);
    EXPECT_EQ(effects->ShownPage()->Key(), "retroMode");

    // A cast to a reference throws std::bad_cast if the page is of another type, which googletest
    // reports as a failure.
    auto& retro = dynamic_cast<GameEffectConfigPage&>(*effects->ShownPage());
    // Moving the slider writes mode 1 to the live settings at once, before Done is clicked; the
    // renderer is checked only after a frame, when it must hold a 320 by 200 texture.
    retro.Slider("mode")->SetScrollIndex(1);
    EXPECT_EQ(KorvanmereCore::Settings().RetroRenderingMode(), 1);
    Frames(1);
    RetroRenderer* renderer = SceneObject::FindObjectOfType<RetroRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->retroMode(), 1);
    ASSERT_NE(renderer->RetroTexture(), nullptr);
    EXPECT_EQ(renderer->RetroTexture()->width(), 320);
    EXPECT_EQ(renderer->RetroTexture()->height(), 200);

    ClickOn(*effects->DoneButton());
    EXPECT_EQ(TopAs<GameEffectsConfigWindow>(), nullptr);
    EXPECT_EQ(SettingsManager().RetroRenderingMode(), 1) << "settings.ini holds it";
    // Middle is the starting point for the check at the end, where the same window object must sit
    // at the top right.
    EXPECT_EQ(effects->MainPanel()->VerticalAlignment(), VerticalAlignment::Middle);

    // Back in the game with the large HUD on, the window opens at the top right.
    ClickOn(*menu->ContinueButton());
    KorvanmereCore::Settings().SetLargeHUD(true);
    Frames(3);
    OpenEffects();
    EXPECT_EQ(TopAs<GameEffectsConfigWindow>(), effects);
    EXPECT_EQ(effects->ShownPage()->Key(), "retroMode");
    EXPECT_EQ(effects->MainPanel()->VerticalAlignment(), VerticalAlignment::Top);
    EXPECT_EQ(effects->MainPanel()->HorizontalAlignment(), HorizontalAlignment::Right);
}

TEST_F(SettingsWindowsWiringTest, ATooltipColourIsPickedAndOnlyItChangesInTheFile)
{
    ASSERT_TRUE(StartAldric());
    // Taken before the window exists, so a setting altered merely by opening or closing it would
    // show up too.
    const std::map<std::string, std::string> before = AllValues();
    auto advanced = std::make_shared<AdvancedSettingsWindow>(&Windows());
    Windows().PushWindow(advanced);
    Frames(3);
    advanced->SelectPage(1);
    Frames(2);
    Button* button = advanced->ColorButton("toolTipTextColor");
    ASSERT_NE(button, nullptr);
    ClickOn(*button);
    std::shared_ptr<ColorPicker> picker = TopAs<ColorPicker>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->Sender(), button);
    // Two digits a channel with alpha last: 00, FF, 00, FF becomes Color32{0, 255, 0, 255}.
    picker->HexColor()->TypeTo("00FF00FF");
    ClickOn(*picker->OkButton());
    EXPECT_EQ(TopAs<AdvancedSettingsWindow>(), advanced);
    EXPECT_EQ(button->BackgroundColor().ToColor32(), (Color32{0, 255, 0, 255}));

    ClickOn(*advanced->CloseButton());
    EXPECT_EQ(TopAs<AdvancedSettingsWindow>(), nullptr);
    SettingsManager file;
    EXPECT_EQ(file.ToolTipTextColor(), (Color32{0, 255, 0, 255}));
    std::map<std::string, std::string> after = AllValues();
    // The picked colour is removed from both maps; after that a changed value, a new name or a
    // lost one makes them unequal.
    after.erase("ToolTipTextColor");
    std::map<std::string, std::string> expected = before;
    expected.erase("ToolTipTextColor");
    EXPECT_EQ(after, expected) << "every other setting as it was";
}

} // namespace
} // namespace km
