/*
 * Plays the demo save through reported touches and checks what the game makes of them. Touches go
 * in through Input, a frame is run, and the result is read from the touch manager, the input
 * manager, the player's motor or the layout files. The fixture turns the mobile profile on before
 * the game starts, and the last test turns it off again to show that no touch controls are then
 * built. Each press, move and release needs a frame of its own to be seen as a separate step.
 */
#include "GameSceneFixture.h"

#include "android/layouts/AndroidUpgradeManager.h"
#include "android/layouts/TouchscreenLayoutsManager.h"
#include "android/layouts/TouchscreenLayoutsPanel.h"
#include "android/touch/TouchscreenButton.h"
#include "core/app/AppPaths.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "android/touch/TouchscreenInputManagerBehaviour.h"
#include "core/app/AScreen.h"
#include "core/app/KorvanmereCoreApplication.h"
#include "core/game/GameManager.h"
#include "engine/input/Input.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Platform.h"
#include "player/InputManager.h"
#include "player/TouchscreenInputManager.h"
#include "player/motor/PlayerMotor.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/IUserInterfaceWindow.h"
#include "windows/settings/KorvanmerePauseOptionsWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace km {
namespace {

// The demo's classic save started on a phone, played by touch alone.
class TouchControlsWiringTest : public fixtures::GameSceneFixture
{
protected:
    TouchControlsWiringTest()
    {
        // Start method, profile and cache path are set in the constructor because the game reads
        // them once a test calls Arrive.
        CommandLine::Current().startMethod = "classic:0";
        KorvanmereCoreApplication::SetMobileProfile(true);
        // Exports and imports work in the cache: this test's own.
        Paths::SetCachePath(Paths::PersistentDataPath() / "cache");
    }

    static void Frames(int32_t count) { Engine::RunFrames(count, FrameTime); }
    static TouchscreenInputManagerBehaviour* Touch() { return TouchscreenInputManagerBehaviour::Instance(); }
    // Dereferences the result of Find, so the name must belong to the current layout; the first
    // test asserts its names before using this.
    static TouchscreenButton& Button(const char* name) { return *Touch()->Layouts().Find(name); }
    static Vector2 Centre(const TouchscreenButton& b)
    {
        // Converts the button's canvas rectangle to the screen coordinates that ReportTouch takes.
        const Rect r = Touch()->buttonsCanvas.ScreenRect(*b.rect);
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    static void Tap(Vector2 at)
    {
        // Finger 5 is kept apart from fingers 0 to 3 of the tests, so a tap can happen while
        // another finger is down.
        Input::ReportTouch(5, at, true);
        Frames(1);
        Input::ReportTouch(5, at, false);
        Frames(1);
    }
    // Asks the touch layer alone, while InputManager::GetKey shows what reaches the game.
    static bool Held(KeyCode key) { return TouchscreenInputManager::GetKey(static_cast<int32_t>(key)); }
};

TEST_F(TouchControlsWiringTest, OnAPhoneTheTouchControlsMoveLookActAndEdit)
{
    ASSERT_TRUE(Arrive());
    ASSERT_NE(Touch(), nullptr);
    EXPECT_TRUE(log.Contains("VirtualJoystick: Updating size of rect tf"));
    for (const char* name : {"toggle-edit", "jump", "activate", "swing", "escape", "menu", "inventory", "sheet"})
        ASSERT_NE(Touch()->Layouts().Find(name), nullptr) << name;
    EXPECT_TRUE(Button("jump").rect->sprite.has_value()) << "the built-in sheet's face";
    InputManager* input = InputManager::Instance();
    input->SetEnableController(true);
    PlayerMotor* motor = GameManager::Instance()->PlayerMotor();
    // Time for the player to settle on the ground, from which the jump has to start.
    Frames(30);
    ASSERT_TRUE(motor->IsGrounded());

    // A finger on "jump" for 10 frames holds Space in each of them, and Aldric leaves the ground.
    const float groundY = motor->transform().position().y;
    // Reported before the loop, so the first of the 10 frames already sees the finger.
    Input::ReportTouch(0, Centre(Button("jump")), true);
    int32_t heldFrames = 0;
    float highest = groundY;
    for (int32_t i = 0; i < 10; ++i)
    {
        Frames(1);
        heldFrames += input->GetKey(KeyCode::Space) ? 1 : 0;
        highest = std::max(highest, motor->transform().position().y);
    }
    Input::ReportTouch(0, Centre(Button("jump")), false);
    // The top of the jump may come after the finger is lifted, so the height is followed for 30
    // more frames.
    for (int32_t i = 0; i < 30; ++i)
    {
        Frames(1);
        highest = std::max(highest, motor->transform().position().y);
    }
    EXPECT_EQ(heldFrames, 10);
    EXPECT_FALSE(Held(KeyCode::Space));
    EXPECT_GT(highest, groundY + 0.2f) << "Aldric jumped";
    // Lets Aldric land before the walk's start position is taken.
    Frames(60);

    // The left half dragged up 0.6 of its radius walks forwards.
    const float radius = Touch()->leftJoystick.joystickRadius;
    const Vector3 start = motor->transform().position();
    const Vector3 forward = motor->transform().forward();
    // A quarter of the width lies in the left half, where the joystick takes its centre from the
    // press.
    const Vector2 press(AScreen::width() * 0.25f, AScreen::height() * 0.4f);
    Input::ReportTouch(1, press, true);
    Frames(1);
    Input::ReportTouch(1, {press.x, press.y + 0.6f * radius}, true);
    Frames(1);
    // The axis is the drag divided by the radius: 0.6 of the radius gives 0.6.
    EXPECT_NEAR(TouchscreenInputManager::GetAxis(KeyBindings::AxisActions::MovementVertical), 0.6f, 1e-4f);
    // With the frame before it this makes 60 frames of walking, the 1 s of the check below.
    Frames(59);
    Input::ReportTouch(1, {press.x, press.y + 0.6f * radius}, false);
    Frames(1);
    const Vector3 walked = motor->transform().position() - start;
    // The way walked is projected on the starting direction, in x and z only, so a slope or step
    // does not count.
    EXPECT_GE(walked.x * forward.x + walked.z * forward.z, 1.0f) << "at least 1 unit forwards in 1 s";

    // A 0.2 s tap on the right half holds Mouse3 for exactly one frame.
    const Vector2 look(AScreen::width() * 0.6f, AScreen::height() * 0.5f);
    Input::ReportTouch(2, look, true);
    Frames(12);
    Input::ReportTouch(2, look, false);
    // Counting starts after the release, which is what turns the short touch into a key. A sum of
    // 1 over 5 frames excludes both a missed key and one that stays down.
    int32_t mouse3 = 0;
    for (int32_t i = 0; i < 5; ++i)
    {
        Frames(1);
        mouse3 += input->GetKey(KeyCode::Mouse3) ? 1 : 0;
    }
    EXPECT_EQ(mouse3, 1);

    // "toggle-edit": paused, the HUD hidden; "jump" dragged 60 px right lands on the grid.
    Tap(Centre(Button("toggle-edit")));
    EXPECT_TRUE(Touch()->IsEditingControls());
    EXPECT_TRUE(GameManager::IsGamePaused());
    EXPECT_FALSE(KorvanmereUI::Instance()->KorvanmereHUD()->Enabled());
    const Vector2 jumpStart = Button("jump").rect->anchoredPosition;
    const Vector2 from = Centre(Button("jump"));
    // Press, move and release each get a frame, or the drag would not be seen as one.
    Input::ReportTouch(3, from, true);
    Frames(1);
    Input::ReportTouch(3, {from.x + 60, from.y}, true);
    Frames(1);
    Input::ReportTouch(3, {from.x + 60, from.y}, false);
    Frames(1);
    // Both axes snap to multiples of 20, even y, which was not dragged. An x of -95 moved by 60 is
    // -35, which lands on -40.
    const Vector2 expected{20 * std::round((jumpStart.x + 60) / 20), 20 * std::round(jumpStart.y / 20)};
    EXPECT_EQ(Button("jump").rect->anchoredPosition, expected);
    Tap(Centre(Button("toggle-edit")));
    EXPECT_FALSE(GameManager::IsGamePaused());
    EXPECT_TRUE(KorvanmereUI::Instance()->KorvanmereHUD()->Enabled());
    Frames(30); // the input manager's wait after a pause

    // With a finger on "jump", "escape" opens the pause window; the next frame
    // the controls are hidden and nothing is held.
    Input::ReportTouch(0, Centre(Button("jump")), true);
    Frames(1);
    ASSERT_TRUE(Held(KeyCode::Space));
    Input::ReportTouch(5, Centre(Button("escape")), true);
    Frames(1);
    ASSERT_TRUE(Held(KeyCode::Escape));
    Input::ReportTouch(5, Centre(Button("escape")), false);
    // Finger 0 stays on "jump" all this time, while the pause window comes up.
    Frames(3);
    auto pause = std::dynamic_pointer_cast<KorvanmerePauseOptionsWindow>(
        KorvanmereUI::Instance()->UserInterfaceManager().TopWindowPtr());
    ASSERT_NE(pause, nullptr);
    Frames(1);
    EXPECT_FALSE(Touch()->buttonsCanvas.enabled);
    EXPECT_FALSE(TouchscreenInputManager::IsTouchscreenActive());
    // The finger has not been lifted, so Space is let go because the controls are hidden and not
    // because of a release.
    EXPECT_FALSE(Held(KeyCode::Space));
    EXPECT_FALSE(Held(KeyCode::Escape));
    Input::ReportTouch(0, Centre(Button("jump")), false);
    Frames(1);
}

// A layout made, edited, exported, deleted and imported in the game's editor panel.
TEST_F(TouchControlsWiringTest, TheEditorPanelMakesEditsSharesAndKeepsLayouts)
{
    ASSERT_TRUE(Arrive());
    TouchscreenLayoutsManager& layouts = Touch()->Layouts();
    ASSERT_NE(layouts.CurrentLayout(), nullptr);
    EXPECT_EQ(layouts.CurrentLayout()->name, "default-layout");
    EXPECT_TRUE(log.Contains("Loaded layout: default-layout"));
    ASSERT_NE(layouts.Panel(), nullptr) << "the game builds the panel";
    TouchscreenLayoutsPanel& panel = *layouts.Panel();
    // Edit mode is entered first; the panel is worked from there until the second tap on the
    // toggle.
    Tap(Centre(Button("toggle-edit")));
    ASSERT_TRUE(Touch()->IsEditingControls());

    // "<Create New Layout>", "thumbs" typed, Create tapped.
    panel.layoutsDropdown->SetValue(panel.layoutsDropdown->IndexOf("<Create New Layout>"));
    CanvasUIPopup& popup = layouts.Popup();
    ASSERT_TRUE(popup.IsInputFieldShown());
    // The text arrives through Input and needs a frame to reach the popup's field.
    Input::ReportText("thumbs");
    Frames(1);
    // Create is the popup's yes button. It is tapped on the screen here, so the touch path is
    // tested too; later popups are answered directly.
    const Rect create = popup.canvas.ScreenRect(popup.YesButton());
    Tap({create.x + create.width * 0.5f, create.y + create.height * 0.5f});
    // A layout has a folder of its own, and folder and file both bear its name.
    const auto file = AppPaths::LayoutsPath() / "thumbs" / "thumbs.json";
    ASSERT_TRUE(std::filesystem::is_regular_file(file));
    EXPECT_EQ(TouchscreenLayoutsManager::LastSelectedLayout(), "thumbs");

    // "jump" dragged 100 px (left: it sits by the right edge) and given the key F in the panel.
    const Vector2 from = Centre(Button("jump"));
    Input::ReportTouch(3, from, true);
    Frames(1);
    Input::ReportTouch(3, {from.x - 100, from.y}, true);
    Frames(1);
    Input::ReportTouch(3, {from.x - 100, from.y}, false);
    Frames(1);
    // Taken after the drag, grid included, so file and import are compared with the place the
    // button really got.
    const float movedX = Button("jump").rect->anchoredPosition.x;
    // Makes "jump" the button the panel edits, so that the key chosen next goes to it.
    Touch()->EditTouchscreenButton(&Button("jump"));
    panel.keyDropdown->SetValue(panel.keyDropdown->IndexOf("F"));
    Tap(Centre(Button("toggle-edit")));
    EXPECT_FALSE(Touch()->IsEditingControls());
    // Reads the file anew on each call, so it shows what was stored and not what the layout holds
    // in memory. A missing "jump" throws and fails the test.
    auto record = [&](const std::filesystem::path& path) {
        const auto onDisk = TouchscreenLayoutConfiguration::ReadFromPath(path);
        for (const auto& r : onDisk.value().buttons)
            if (r.name == "jump")
                return r;
        throw std::runtime_error("no jump");
    };
    EXPECT_EQ(record(file).positionX, movedX);
    EXPECT_EQ(record(file).KeyCodeMapping(), KeyCode::F);

    // Export (kept in the cache), delete, import it back.
    auto& headless = dynamic_cast<HeadlessPlatform&>(Platform::backend());
    // The headless platform takes its answers from lists filled beforehand: this one for the
    // export, pickAnswers for the import.
    headless.exportAnswers = {false};
    panel.exportLayoutButton->onClick.Raise();
    ASSERT_EQ(headless.exports.size(), 1u);
    const std::string zip = (Paths::PersistentDataPath() / "thumbs-kept.zip").string();
    // A copy outside the cache is what the import picks later, so it does not depend on the
    // exported file staying there.
    std::filesystem::copy_file(headless.exports.back(), zip);
    // Each popup is answered before the next button is raised, as they share one popup.
    popup.Answer(true);
    panel.deleteLayoutButton->onClick.Raise();
    popup.Answer(true);
    // Another layout takes over once the current one is deleted.
    EXPECT_NE(layouts.CurrentLayout()->name, "thumbs");
    EXPECT_FALSE(std::filesystem::exists(file));
    headless.pickAnswers = {zip};
    panel.importLayoutButton->onClick.Raise();
    popup.Answer(true);
    EXPECT_EQ(layouts.CurrentLayout()->name, "thumbs");
    // The reset asks for confirmation as well, hence the answer that follows.
    Touch()->ResetButtonTransforms();
    popup.Answer(true);
    EXPECT_EQ(Button("jump").rect->anchoredPosition.x, movedX) << "a reset restores the exported place";
    EXPECT_EQ(Button("jump").myKey, KeyCode::F);
    // Gives the upgrade check time to run and store its version.
    Frames(75);
    EXPECT_EQ(Preferences::GetString(AndroidUpgradeManager::VersionKey), "1.1.1.8") << "the upgrade check ran";
}

// On the desktop there are no touch controls.
TEST_F(TouchControlsWiringTest, OnTheDesktopThereAreNone)
{
    // Overrides the constructor's choice, which only works before Arrive starts the game.
    KorvanmereCoreApplication::SetMobileProfile(false);
    ASSERT_TRUE(Arrive());
    EXPECT_EQ(Touch(), nullptr);
}

} // namespace
} // namespace km
