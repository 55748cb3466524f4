#include "GameSceneFixture.h"

#include "android/platform/AndroidScreenManager.h"
#include "core/app/AScreen.h"
#include "core/app/KorvanmereCoreApplication.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SystemKeyboard.h"
#include "engine/render/Screen.h"
#include "engine/scene/UpdateOrder.h"
#include "player/CapturedInput.h"
#include "rules/player/PlayerEntity.h"
#include "save/SaveLoadManager.h"
#include "ui/elements/Button.h"
#include "ui/elements/TextBox.h"
#include "ui/elements/TouchscreenKeyboardManager.h"
#include "windows/save/KorvanmereCoreSaveGameWindow.h"
#include "windows/settings/KorvanmerePauseOptionsWindow.h"

#include <gtest/gtest.h>

#include <vector>

namespace km {
namespace {

// Reads the mouse axis where the game reads it: in the frame, after the input manager.
class MouseProbe : public Component
{
public:
    float mouseX = 0.0f;

protected:
    void Awake() override { UpdateOrder::Set<MouseProbe>(100); }
    void Update() override { mouseX = CapturedInput::GetAxis("Mouse X"); }
};

// The demo's classic save started as the game starts it, headless.
class AndroidWiringTest : public fixtures::GameSceneFixture
{
protected:
    AndroidWiringTest() { CommandLine::Current().startMethod = "classic:0"; }

    static void Press(KeyCode key)
    {
        Input::ReportKey(key, true);
        Frames(1);
        Input::ReportKey(key, false);
        Frames(2);
    }
};

// The mobile profile: the Android version, the save window's name typed on
// the on-screen keyboard, the window standing in for a display that turns.
TEST_F(AndroidWiringTest, OnAPhoneTheKeyboardTypesTheSaveNameAndTheScreenTurns)
{
    KorvanmereCoreApplication::SetMobileProfile(true);
    ASSERT_TRUE(Arrive());
    EXPECT_TRUE(log.Contains("Welcome to Korvanmere Core 1.1.1.8"));
    EXPECT_TRUE(log.Contains("AndroidScreenManager: Current screen updated to new resolution"));
    EXPECT_TRUE(Input::mouseSendsTouches()) << "the desktop's mouse is one finger";

    // Escape, Save: a tap on the name box opens the keyboard's field.
    Frames(12);
    Press(KeyCode::Escape);
    auto pause = TopAs<KorvanmerePauseOptionsWindow>();
    ASSERT_NE(pause, nullptr);
    pause->SaveButton()->TriggerMouseClick();
    Frames(2);
    auto window = TopAs<KorvanmereCoreSaveGameWindow>();
    ASSERT_NE(window, nullptr);
    const Rect box = window->SaveNameTextBox()->Rectangle();
    const Vector2 finger(box.x + 2.0f, static_cast<float>(AScreen::height()) - (box.y + box.height * 0.5f));
    Input::ReportTouch(0, finger, true);
    Frames(1);
    Input::ReportTouch(0, finger, false);
    Frames(1);
    ASSERT_TRUE(SystemKeyboard::visible());
    EXPECT_EQ(TouchscreenKeyboardManager::Instance()->CurrentTextbox(), window->SaveNameTextBox());

    // "Quick", submitted: the save is written under that name.
    int32_t saves = 0;
    const Connection onSave = SaveLoadManager::OnSave().Add([&](const SaveData_v1&) { ++saves; });
    Input::ReportText("Quick");
    Frames(1);
    EXPECT_EQ(window->SaveNameTextBox()->Text(), "Quick");
    Press(KeyCode::Return);
    window.reset();
    fixtures::RunFramesUntil([&] { return saves != 0; });
    ASSERT_EQ(saves, 1);
    SaveLoadManager* manager = SaveLoadManager::Instance();
    EXPECT_NE(manager->FindSaveFolderByNames(PlayerEntity::Current()->Name(), "Quick"), -1);
    EXPECT_FALSE(SystemKeyboard::visible());

    // The window made tall: one change to (720, 1280), and the portrait setting holds.
    std::vector<Vector2Int> changes;
    const Connection changed =
        AndroidScreenManager::ScreenResolutionChanged().Add([&](Vector2Int size) { changes.push_back(size); });
    KorvanmereCore::Settings().SetScreenOrientationMode(2);
    Screen::SetSize(720, 1280);
    Frames(5);
    EXPECT_EQ(changes, std::vector<Vector2Int>{Vector2Int(720, 1280)});
    EXPECT_EQ(Platform::orientation(), ScreenOrientation::Portrait);
}

// On the desktop the locked cursor is captured through the desktop's Java side.
TEST_F(AndroidWiringTest, OnTheDesktopMouseLookReadsTheCapturedPointer)
{
    ASSERT_TRUE(Arrive());
    EXPECT_TRUE(log.Contains("PointerCaptureNativeInterface: Android PointerCaptureHelper initialized."));
    EXPECT_FALSE(log.Contains("AndroidScreenManager: Current screen updated")) << "no screen watch";
    EXPECT_EQ(TouchscreenKeyboardManager::Instance(), nullptr);
    auto* probe = SceneObject::Create("Probe")->AddComponent<MouseProbe>();
    Input::ReportMousePosition({400.0f, 300.0f}); // a mouse is there
    Frames(3);
    ASSERT_TRUE(Input::cursorLocked());
    ASSERT_TRUE(CapturedInput::IsPointerCaptured());
    Input::ReportMouseMotion({30.0f, 0.0f});
    Frames(1);
    EXPECT_NEAR(probe->mouseX, 3.0f, 1e-5f);
    Frames(1);
    EXPECT_EQ(probe->mouseX, 0.0f);
}

} // namespace
} // namespace km
