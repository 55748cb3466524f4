/*
 * Plays the pause menu through key presses and clicks, from opening it to leaving the game. The
 * long test is one chain: the key bound in the controls window is the one that later walks the
 * player, and the volume set at the start is looked for in the settings file at the end, so its
 * parts cannot be reordered freely. Windows are fetched from the top of the stack after each step
 * and asserted before use. The short test checks that the pictures and the text the menu needs can
 * be loaded.
 */
#include "ClickOn.h"
#include "GameSceneFixture.h"

#include "engine/Application.h"
#include "engine/FileText.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "core/content/ITextProvider.h"
#include "player/InputManager.h"
#include "player/motor/PlayerMotor.h"
#include "rules/player/PlayerEntity.h"
#include "save/SaveLoadManager.h"
#include "ui/elements/Button.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextBox.h"
#include "ui/elements/TextLabel.h"
#include "ui/hud/HUDActiveSpells.h"
#include "ui/hud/KorvanmereHUD.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIWindowFactory.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/save/KorvanmereCoreSaveGameWindow.h"
#include "windows/settings/KorvanmereControlsWindow.h"
#include "windows/settings/KorvanmerePauseOptionsWindow.h"
#include "windows/settings/PauseOptionsDropdown.h"
#include "world/music/KorvanmereSongPlayer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace km {
namespace {

using fixtures::ClickOn;

// The pause menu and the controls windows as the demo's player meets them:
// Aldric in Harrowgate from the classic save.
class PauseMenuWiringTest : public fixtures::GameSceneFixture
{
protected:
    // Holds the key down for the given number of frames, then runs three more after the release so
    // the window it opens or closes can settle.
    static void Press(KeyCode key, int32_t held = 1)
    {
        Input::ReportKey(key, true);
        Frames(held);
        Input::ReportKey(key, false);
        Frames(3);
    }
    bool StartAldric()
    {
        CommandLine::Current().startMethod = "classic:0";
        if (!StartGame(3))
            return false;
        // Waits out the opening fade, for 600 frames at most, before the tests send any input.
        for (int32_t i = 0; i < 600 && UIServices::IsFadeInProgress(); ++i)
            Frames(1);
        Frames(12);
        // The entity is checked for null before its name is read; false here makes the calling
        // test stop at its assertion.
        return PlayerEntity::Current() && PlayerEntity::Current()->Name() == "Aldric Vane";
    }
    // Returns null when something other than the menu ends up on top, so callers assert the
    // result.
    std::shared_ptr<KorvanmerePauseOptionsWindow> OpenMenu()
    {
        Press(KeyCode::Escape);
        return TopAs<KorvanmerePauseOptionsWindow>();
    }
};

TEST_F(PauseMenuWiringTest, AldricTurnsTheMusicDownRebindsForwardsSavesAndLeaves)
{
    ASSERT_TRUE(StartAldric());
    ASSERT_TRUE(UIWindowFactory::IsRegistered(UIWindowType::PauseOptions));

    // Escape: the menu over the paused game, with the version line.
    std::shared_ptr<KorvanmerePauseOptionsWindow> menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(GameManager::IsGamePaused());
    EXPECT_EQ(menu->VersionTextLabel()->Text(), "Korvanmere Core Release 1.1.1");

    // The music bar, 30 units in: the volume, the fill and the song follow.
    ClickOn(*menu->MusicBarArea(), 30.0f);
    // This same 0.27 has to come back as "MusicVolume = 0.27" from the settings file after the
    // exit.
    EXPECT_FLOAT_EQ(KorvanmereCore::Settings().MusicVolume(), 0.27f);
    EXPECT_NEAR(menu->MusicBar()->Size().x, 30.0f, 0.05f);
    KorvanmereSongPlayer* songs = SceneObject::FindObjectOfType<KorvanmereSongPlayer>();
    ASSERT_NE(songs, nullptr);
    ASSERT_NE(songs->AudioSource(), nullptr);
    EXPECT_FLOAT_EQ(songs->AudioSource()->volume(), 0.27f);

    // Controls: MoveForwards waits for a key, the Up arrow becomes it.
    ClickOn(*menu->ControlsButton());
    std::shared_ptr<KorvanmereControlsWindow> controls = TopAs<KorvanmereControlsWindow>();
    ASSERT_NE(controls, nullptr);
    Button* forwards = controls->BindingButton(static_cast<int32_t>(KeyBindings::Actions::MoveForwards));
    ASSERT_NE(forwards, nullptr);
    ClickOn(*forwards);
    EXPECT_TRUE(controls->WaitingForInput());
    // Held for six frames instead of one, while the window is waiting for the key that it will
    // bind.
    Press(KeyCode::UpArrow, 6);
    EXPECT_EQ(forwards->Label().Text(), "Up");

    // Continue: the bindings file binds MoveForwards to UpArrow.
    ClickOn(*controls->ContinueButton());
    // The same menu object must be on top again, since the test goes on using its pointer.
    EXPECT_EQ(TopAs<KorvanmerePauseOptionsWindow>(), menu);
    // Read after Continue has closed the controls window, as the binding is expected on disk from
    // then on.
    const std::optional<std::string> keyBinds = FileText::Read(InputManager::Instance()->GetKeyBindsSavePath());
    ASSERT_TRUE(keyBinds);
    EXPECT_EQ(InputManager::Instance()->GetKeyBindsSavePath().filename(), "KeyBinds.txt");
    // The file maps from key to action, so the key's name stands on the left.
    EXPECT_NE(keyBinds->find("\"UpArrow\": \"MoveForwards\""), std::string::npos) << *keyBinds;

    // The dropdown lies over the active-spell icons while open.
    auto* hud = dynamic_cast<KorvanmereHUD*>(KorvanmereUI::Instance()->KorvanmereHUD());
    ASSERT_NE(hud, nullptr);
    ClickOn(*menu->Dropdown()->ToggleButton());
    EXPECT_TRUE(menu->Dropdown()->Expanded());
    // The icons are switched off while the list is unfolded and must come back once the menu is
    // closed, which is checked below.
    EXPECT_FALSE(hud->ActiveSpells()->Enabled());

    // Back in the game, the Up arrow walks Aldric forwards.
    ClickOn(*menu->ContinueButton());
    EXPECT_EQ(TopAs<KorvanmerePauseOptionsWindow>(), nullptr);
    EXPECT_TRUE(hud->ActiveSpells()->Enabled()) << "closing the menu folds the list";
    Frames(12);
    PlayerMotor* motor = GameManager::Instance()->PlayerMotor();
    // A copy of the position, so the walk that follows does not change it.
    const Vector3 start = motor->transform().position();
    Input::ReportKey(KeyCode::UpArrow, true);
    Frames(30);
    Input::ReportKey(KeyCode::UpArrow, false);
    const Vector3 moved = motor->transform().position() - start;
    // Height is left out, so falling or stepping up does not pass for walking. A move of (0.6, -2,
    // 0.9) counts as the square root of 0.36 + 0.81, about 1.08, and would just pass.
    EXPECT_GT(std::sqrt(moved.x * moved.x + moved.z * moved.z), 1.0f);

    // Escape, Save, a name: saved.
    int32_t saves = 0;
    const Connection onSave = SaveLoadManager::OnSave().Add([&](const SaveData_v1&) { ++saves; });
    Frames(12);
    // Closing and reopening may give another window, so the pointer is fetched again.
    menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ClickOn(*menu->SaveButton());
    std::shared_ptr<KorvanmereCoreSaveGameWindow> save = TopAs<KorvanmereCoreSaveGameWindow>();
    ASSERT_NE(save, nullptr);
    save->SaveNameTextBox()->SetText("Up the road");
    save->GoButton()->TriggerMouseClick();
    // Gives up the test's share of the window before the frames in which the save runs.
    save.reset();
    fixtures::RunFramesUntil([&] { return saves != 0; });
    EXPECT_EQ(saves, 1);

    // Exit, Yes: the game is left with the settings written.
    Frames(12);
    menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ClickOn(*menu->ExitButton());
    std::shared_ptr<KorvanmereMessageBox> question = TopAs<KorvanmereMessageBox>();
    ASSERT_NE(question, nullptr);
    question->Buttons()[0]->TriggerMouseClick();
    // The click only posts the message. It is still waiting here, and the quit request is looked
    // for after the next frame has dealt with it.
    EXPECT_EQ(Windows().PeekMessage(), "kmuiExitGame");
    Frames(1);
    EXPECT_TRUE(Application::quitRequested());
    const std::optional<std::string> settings =
        FileText::Read(SettingsManager::PersistentDataPath() / SettingsManager::settingsIniName);
    ASSERT_TRUE(settings);
    // Checks the value as text, so the number must be written with exactly these two decimals.
    EXPECT_NE(settings->find("MusicVolume = 0.27"), std::string::npos);
}

TEST_F(PauseMenuWiringTest, TheDemoHoldsTheMenusPicturesAndTheExitQuestion)
{
    ASSERT_TRUE(StartGame(2));
    struct Picture
    {
        const char* name;
        int32_t width, height;
    };
    // The sizes are the expected width and height of each picture in pixels; the name is added to
    // a failure so the loop shows which one is wrong.
    for (const Picture& p : {Picture{"OPTN00I0.IMG", 154, 80}, Picture{"CNFG00I0.IMG", 320, 200},
                             Picture{"CNFG00I1.IMG", 168, 45}})
    {
        const std::shared_ptr<Texture2D> texture = KorvanmereUI::GetTextureFromImg(p.name);
        // A missing picture ends the whole test here, because the size checks would use the null
        // pointer.
        ASSERT_NE(texture, nullptr) << p.name;
        EXPECT_EQ(texture->width(), p.width) << p.name;
        EXPECT_EQ(texture->height(), p.height) << p.name;
    }
    const auto tokens = KorvanmereCore::Instance()->TextProvider()->GetRSCTokens(1069);
    // Both a missing record and one without tokens count as a failure; the order keeps the second
    // test from touching a missing one.
    EXPECT_TRUE(tokens && !tokens->empty());
    // These two come from the resources by bare name, not from the IMG files above, so they
    // exercise the other lookup.
    for (const char* picture : {"hamburger_button", "advanced_controls_button"})
        EXPECT_NE(KorvanmereUI::GetTextureFromResources(picture), nullptr) << picture;
}

} // namespace
} // namespace km
