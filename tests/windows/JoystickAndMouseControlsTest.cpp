/*
 * Operates the joystick and mouse settings windows through clicks, key taps and reported axis
 * values, then reads labels, pending edits and settings. The two windows save by different routes:
 * joystick edits wait in static stores, which outlive a closed window, until SaveSettings copies
 * them out, while changed mouse options are written when the input manager saves its key bindings.
 * They also differ on duplicates, since the joystick window refuses to close and the mouse window
 * leaves the check to the keyboard window beneath it.
 */
#include "SettingsFixture.h"

#include "core/settings/SettingsText.h"
#include "engine/Preferences.h"
#include "fixtures/LogCapture.h"
#include "ui/elements/Checkbox.h"
#include "ui/elements/HorizontalSlider.h"
#include "ui/elements/TextBox.h"
#include "windows/settings/KorvanmereControlsWindow.h"
#include "windows/settings/KorvanmereCoreMouseControlsWindow.h"
#include "windows/settings/KorvanmereJoystickControlsWindow.h"

#include <gtest/gtest.h>

#include <string>

namespace km {
namespace {

using Actions = KeyBindings::Actions;
using JoystickWindow = KorvanmereJoystickControlsWindow;
using MouseWindow = KorvanmereCoreMouseControlsWindow;

class JoystickControlsTest : public fixtures::SettingsFixture
{
protected:
    JoystickControlsTest()
    {
        // The keyboard controls window fills the stores before this window opens.
        JoystickWindow::ResetUnsavedSettings();
        window = std::make_shared<JoystickWindow>(&ui->UserInterfaceManager());
        Push(window);
    }
    // Reported axis values are static state, so all 16 return to zero here; an axis left pushed
    // would otherwise still be moving when the next test begins.
    ~JoystickControlsTest() override
    {
        for (int axis = 1; axis <= 16; ++axis)
            Input::ReportAxis("Axis" + std::to_string(axis), 0.0f);
    }

    // Pushes the axis one way for a few frames, then lets it go; a nudge of
    // the mouse takes the pointer back from the controller's cursor.
    static void MoveAxis(int axis, float value)
    {
        const std::string name = "Axis" + std::to_string(axis);
        Input::ReportAxis(name, value);
        // The value is held over several frames because input is read frame by frame, so the
        // window gets to see the push before it is released.
        for (int i = 0; i < 6; ++i)
            Frame();
        Input::ReportAxis(name, 0.0f);
        Input::ReportMouseMotion(Vector2(1.0f, 0.0f));
        Frame();
        // The motion is put back to zero and another frame run, so the nudge does not carry on
        // into the next step.
        Input::ReportMouseMotion(Vector2(0.0f, 0.0f));
        Frame();
    }
    // Reads the pending store and not the window, so it shows what a save would take.
    static std::string Stored(const std::string& key) { return JoystickWindow::UnsavedKeybindDict()[key]; }

    std::shared_ptr<JoystickWindow> window;
};

TEST_F(JoystickControlsTest, AnAxisRowTakesTheAxisMovedAndNothingElse)
{
    KorvanmereCore::Settings().SetEnableController(true);
    Button& walk = *window->KeybindButton("MovementHorizontal");
    struct Case
    {
        int axis;
        float value; // a push one way is code 5000 + 2 (axis - 1), the other way one more
        const char* name;
    };
    // Axis 4 is pushed both ways, giving codes 5006 and 5007, and both must come out as plain
    // Axis4: the direction is dropped. Axis 16 the other way is 5031. It comes last, and the
    // checks after the loop rely on the row still holding it.
    for (const Case& c : {Case{1, 1.0f, "Axis1"}, Case{4, 1.0f, "Axis4"}, Case{4, -1.0f, "Axis4"},
                          Case{16, -1.0f, "Axis16"}})
    {
        SCOPED_TRACE(c.axis);
        ClickOn(walk);
        MoveAxis(c.axis, c.value);
        EXPECT_EQ(walk.Label().Text(), c.name);
        EXPECT_EQ(Stored("MovementHorizontal"), c.name);
    }
    // A mouse click is no axis: the row keeps its axis.
    ClickOn(walk);
    // The first click makes the row wait for input; this second one is the input it is offered and
    // must turn down.
    ClickOn(walk);
    EXPECT_EQ(walk.Label().Text(), "Axis16");
    EXPECT_EQ(Stored("MovementHorizontal"), "Axis16");

    // Two axis actions on one axis hold the window open.
    Button& look = *window->KeybindButton("CameraVertical");
    ClickOn(look);
    // Axis 16 already belongs to the walk row, and it is pushed in the opposite direction this
    // time, so the clash is between axes and not between codes.
    MoveAxis(16, 1.0f);
    EXPECT_EQ(look.Label().TextColor(), Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(walk.Label().TextColor(), Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(window->AllowCancel());
    // With a clash present the button brings up the message box in place of closing the window.
    ClickOn(*window->ContinueButton());
    EXPECT_EQ(BoxText(), Internal("multipleAssignments"));
}

TEST_F(JoystickControlsTest, MenuRowsTakeTheFirstButtonAndTwoOnOneButtonHoldTheWindow)
{
    Button& left = *window->KeybindButton("Left-Click");
    Button& back = *window->KeybindButton("Back");
    // Both rows are given the same button in turn. The second assignment is accepted and then
    // marked, not rejected.
    for (Button* row : {&left, &back})
    {
        ClickOn(*row);
        Tap(KeyCode::JoystickButton5);
    }
    // The label shows a short form, while the store keeps the full key name that saving needs.
    EXPECT_EQ(left.Label().Text(), "JOY B5");
    EXPECT_EQ(Stored("Back"), "JoystickButton5");
    EXPECT_EQ(back.Label().TextColor(), Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(window->AllowCancel());
    // Moving one of the two rows to a free button is enough to clear the mark from both and let
    // the window close.
    ClickOn(back);
    Tap(KeyCode::JoystickButton6);
    EXPECT_TRUE(window->AllowCancel());
    EXPECT_EQ(left.Label().TextColor(), KorvanmereUI::KorvanmereDefaultTextColor);
}

TEST_F(JoystickControlsTest, EditsWaitInTheStoresUntilSavedAndTwoBoxesActAtOnce)
{
    SettingsManager& settings = KorvanmereCore::Settings();
    // The controller box sets the setting at once, and the input manager follows it.
    ClickOn(*window->EnableControllerCheckbox());
    EXPECT_TRUE(settings.EnableController());
    EXPECT_TRUE(input->EnableController());
    ClickOn(*window->EnableOnScreenControlsCheckbox());
    EXPECT_FALSE(TouchscreenInputManager::IsTouchscreenInputEnabled());
    // The fallback passed here is 1, so reading 0 proves that the preference was really written.
    EXPECT_EQ(Preferences::GetInt(TouchscreenInputManager::touchscreenInputEnabledKey, 1), 0);

    // A value between tenths shows as its tenth, and the store keeps what the slider holds.
    ClickOn(*window->ContinueButton());
    settings.SetJoystickDeadzone(0.25f);
    // The stores still hold the old deadzone after the setting changes, so they are refilled
    // before the window is pushed again. Without this the slider would show the earlier value.
    JoystickWindow::ResetUnsavedSettings();
    ui->UserInterfaceManager().PushWindow(window);
    Frame();
    EXPECT_EQ(window->DeadzoneSlider()->IndicatorText(), "0.2");
    window->CameraSensitivitySlider()->SetValue(2.5f);
    ClickOn(*window->ContinueButton());
    EXPECT_FLOAT_EQ(std::get<float>(JoystickWindow::UnsavedSettingsDict()["JoystickDeadzone"]), 0.2f);
    EXPECT_FLOAT_EQ(settings.JoystickLookSensitivity(), 1.0f) << "not yet saved";
    // No reset this time: the window reads the stores, so the unsaved 2.5 must come back although
    // the setting is still 1.0.
    ui->UserInterfaceManager().PushWindow(window);
    Frame();
    EXPECT_EQ(window->CameraSensitivitySlider()->IndicatorText(), "2.5") << "the edit shows again";

    // Saving: the stored values into the settings and the input manager, both files written.
    JoystickWindow::UnsavedKeybindDict()["MovementVertical"] = "Axis7";
    JoystickWindow::UnsavedKeybindDict()["Back"] = "JoystickButton9";
    JoystickWindow::UnsavedSettingsDict()["InvertCameraVertical"] = true;
    // The capture has to exist before SaveSettings runs, because the log lines checked below are
    // written during that call.
    fixtures::LogCapture log;
    JoystickWindow::SaveSettings();
    EXPECT_FLOAT_EQ(settings.JoystickDeadzone(), 0.2f);
    EXPECT_FLOAT_EQ(settings.JoystickLookSensitivity(), 2.5f);
    EXPECT_TRUE(input->GetAxisActionInversion(KeyBindings::AxisActions::CameraVertical));
    EXPECT_EQ(input->GetAxisBinding(KeyBindings::AxisActions::MovementVertical), "Axis7");
    EXPECT_EQ(input->GetJoystickUIBinding(KeyBindings::JoystickUIActions::Back), ToCode(KeyCode::JoystickButton9));
    EXPECT_TRUE(log.Contains("Bound AxisAction MovementVertical with Code Axis7"));
    EXPECT_TRUE(log.Contains("Bound joystick Back with Code JoystickButton9"));
    EXPECT_FALSE(log.Contains("Bound joystick Left-Click")) << "unchanged bindings are left alone";
    EXPECT_TRUE(std::filesystem::exists(input->GetKeyBindsSavePath()));
    EXPECT_TRUE(std::filesystem::exists(SettingsManager::PersistentDataPath() / SettingsManager::settingsIniName));
}

class MouseControlsTest : public fixtures::SettingsFixture
{
protected:
    // Drops pending key bindings and pushes the same window object each time. A test that closes
    // and reopens therefore checks that the window refreshes itself, not that a new one starts out
    // right.
    void Open()
    {
        Manager().ResetUnsavedKeybinds();
        if (!window)
            window = std::make_shared<MouseWindow>(&ui->UserInterfaceManager());
        Push(window);
    }
    void Close() { ClickOn(*window->ContinueButton()); }

    std::shared_ptr<MouseWindow> window;
};

TEST_F(MouseControlsTest, TheThresholdIsReadAsDecimalPointTextHeldToItsRange)
{
    SettingsManager& settings = KorvanmereCore::Settings();
    Open();
    struct Case
    {
        const char* typed;
        float before;
        float after;
    };
    // Numbers are held to 0.001 through 1, so 5 becomes 1 and 0.0001 becomes 0.001. Text that is
    // no number, including an empty box and a decimal comma, leaves the earlier threshold alone.
    for (const Case& c : {Case{"5", 0.05f, 1.0f}, Case{"0.0001", 0.05f, 0.001f}, Case{"0.5", 0.05f, 0.5f},
                          Case{"", 0.3f, 0.3f}, Case{"abc", 0.3f, 0.3f}, Case{"0,5", 0.3f, 0.3f}})
    {
        SCOPED_TRACE(c.typed);
        settings.SetWeaponAttackThreshold(c.before);
        // The window is open from the step before, so it is closed and opened again to pick up the
        // threshold just set.
        Close();
        Open();
        EXPECT_EQ(window->WeaponAttackThresholdTextbox()->DefaultText(), SettingsText::FormatFloat(c.before));
        window->WeaponAttackThresholdTextbox()->SetText(c.typed);
        // Saving the key bindings is what makes the window's text reach the setting; typing alone
        // changes nothing.
        input->SaveKeyBinds();
        EXPECT_FLOAT_EQ(settings.WeaponAttackThreshold(), c.after);
    }
}

TEST_F(MouseControlsTest, SmoothingStartsAtTheFactorsChoiceAndAnUnlistedFactorIsKeptUntilChosen)
{
    SettingsManager& settings = KorvanmereCore::Settings();
    settings.SetMouseLookSmoothingFactor(0.5f);
    Open();
    EXPECT_EQ(window->MouseSmoothingSlider()->ScrollIndex(), 3);
    EXPECT_EQ(window->MouseSmoothingSlider()->IndicatorText(), "Medium");

    settings.SetMouseLookSmoothingFactor(0.55f);
    Close();
    Open();
    // Index 0 here means that no choice matches, not that the first was picked. The save must tell
    // the two apart, or merely opening the window would overwrite 0.55.
    EXPECT_EQ(window->MouseSmoothingSlider()->ScrollIndex(), 0) << "no choice for 0.55";
    input->SaveKeyBinds();
    EXPECT_FLOAT_EQ(settings.MouseLookSmoothingFactor(), 0.55f);
    // Moving the slider counts as a choice, and index 2 stands for 0.4, one step below the 0.5 at
    // index 3.
    window->MouseSmoothingSlider()->SetScrollIndex(2);
    input->SaveKeyBinds();
    EXPECT_FLOAT_EQ(settings.MouseLookSmoothingFactor(), 0.4f);
}

TEST_F(MouseControlsTest, OptionsChangedHereAreWrittenOnTheNextKeyBindingsSaveAndOthersAreKept)
{
    SettingsManager& settings = KorvanmereCore::Settings();
    settings.SetMouseLookSensitivity(1.0f);
    Open();
    window->MouseSensitivitySlider()->SetValue(3.0f);
    ClickOn(*window->ToggleSneakCheckbox());
    window->WeaponSwingModeSlider()->SetScrollIndex(2);
    Close();
    EXPECT_FLOAT_EQ(settings.MouseLookSensitivity(), 1.0f) << "closing writes nothing";

    // Changed elsewhere meanwhile: kept.
    settings.SetInvertMouseVertical(true);
    settings.SetBowDrawback(true);
    // The save happens with the window already closed, so its edits must survive closing. It may
    // write just the options changed in it; writing all of them would undo the two set in between.
    input->SaveKeyBinds();
    EXPECT_FLOAT_EQ(settings.MouseLookSensitivity(), 3.0f);
    EXPECT_TRUE(settings.ToggleSneak());
    EXPECT_EQ(settings.WeaponSwingMode(), 2);
    EXPECT_TRUE(settings.InvertMouseVertical());
    EXPECT_TRUE(settings.BowDrawback());
    EXPECT_TRUE(std::filesystem::exists(SettingsManager::PersistentDataPath() / SettingsManager::settingsIniName));

    // Every opening shows the settings as they are now.
    settings.SetMouseLookSensitivity(7.5f);
    // The earlier edit to 3.0 has been saved and must not return: the slider takes 7.5 from the
    // setting.
    Open();
    EXPECT_FLOAT_EQ(window->MouseSensitivitySlider()->GetValue(), 7.5f);
    EXPECT_TRUE(window->InvertMouseVerticalCheckbox()->IsChecked());
}

TEST_F(MouseControlsTest, ItsBindingsAreEditsOfTheShownSetThatTheKeyboardWindowChecks)
{
    auto keyboard = std::make_shared<KorvanmereControlsWindow>(&ui->UserInterfaceManager());
    // The keyboard window goes underneath, so it is on top again once the mouse window closes.
    Push(keyboard);
    Open();
    Button& quickSave = *window->KeybindButton("QuickSave");
    ClickOn(quickSave);
    Tap(KeyCode::W);
    EXPECT_EQ(quickSave.Label().Text(), "W");
    EXPECT_EQ(quickSave.Label().TextColor(), Manager().internalDupeColor) << "MoveForwards has W";
    // The edit lands in the binding set shared with the keyboard window, which is how that window
    // comes to know of the clash.
    EXPECT_EQ(*Manager().GetUnsavedBinding(Actions::QuickSave, ControlsConfigManager::UnaryBindings::Current), "W");
    Close();
    EXPECT_EQ(Top(), keyboard.get()) << "duplicates do not hold this window";
    EXPECT_FALSE(keyboard->AllowCancel());
    // Quick save and moving forwards now share W, so the keyboard window refuses to close until
    // one of them changes.
    ClickOn(*keyboard->ContinueButton());
    EXPECT_EQ(BoxText(), Internal("multipleAssignments"));
}

} // namespace
} // namespace km
