/*
 * Drives the controls window as a player would, with reported mouse and key input and frames in
 * between. A click on a binding button starts a wait, the next key or held pair becomes an unsaved
 * text in the shared manager, and closing the window applies and saves it. Keys used twice block
 * closing and switching sets until they are resolved. Since the unsaved sets live in the manager
 * and not in the window, a test that changes bindings from outside must reload the manager and
 * then refresh the buttons.
 */
#include "SettingsFixture.h"

#include "engine/FileText.h"
#include "windows/settings/KorvanmereControlsWindow.h"
#include "windows/settings/KorvanmereCoreMouseControlsWindow.h"
#include "windows/settings/KorvanmereJoystickControlsWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace km {
namespace {

using Actions = KeyBindings::Actions;
using UnaryBindings = ControlsConfigManager::UnaryBindings;

// The game reserves no key; a test reserves one through the bindings' own table.
struct ReservedKeysOf : InputManager
{
    // The member is named through the derived class, which may reach it, but the resulting pointer
    // belongs to the base that declares it and so applies to any KeyBindings; no ReservedKeysOf
    // object is made. The result refers to the live table, so a key added here stays until it is
    // removed.
    static std::vector<int32_t>& Of(KeyBindings& bindings) { return bindings.*(&ReservedKeysOf::reservedKeys); }
};

class ControlsWindowTest : public fixtures::SettingsFixture
{
protected:
    // The base fixture is built first, so the interface manager is there by now. Each test starts
    // with this window already open, showing the bindings of that moment.
    ControlsWindowTest()
    {
        window = std::make_shared<KorvanmereControlsWindow>(&ui->UserInterfaceManager());
        Push(window);
    }

    // Meant for actions that have a button in this window; for others, such as QuickSave,
    // BindingButton returns null.
    Button& Of(Actions action) const
    {
        Button* button = window->BindingButton(static_cast<int32_t>(action));
        EXPECT_NE(button, nullptr);
        return *button;
    }
    std::string Unsaved(Actions action) const
    {
        const std::string* text = Manager().GetUnsavedBinding(action, UnaryBindings::Current);
        return text ? *text : std::string("<none>");
    }
    // Binds a key through the window: a click on the button, the key tapped.
    void Rebind(Actions action, KeyCode key)
    {
        // The click starts the wait and the tap ends it. Only the unsaved text changes; the real
        // binding follows when the window closes.
        ClickOn(Of(action));
        Tap(key);
    }

    // Held here as well as by the window stack, so a test can go on using it after it closes and
    // push it again.
    std::shared_ptr<KorvanmereControlsWindow> window;
};

TEST_F(ControlsWindowTest, ThirtyEightButtonsStandInNineColumnsAndShowTheirKeys)
{
    ASSERT_TRUE(window->IsSetup());
    size_t buttons = 0;
    for (const auto& group : window->AllKeys())
        buttons += group.size();
    EXPECT_EQ(window->AllKeys().size(), 9u);
    EXPECT_EQ(buttons, 38u);
    struct Place
    {
        Actions action;
        float x, y;
    };
    const Place places[] = {
        {Actions::MoveForwards, 57, 13},  {Actions::MoveRight, 57, 68},     {Actions::FloatUp, 164, 13},
        {Actions::Run, 164, 68},          {Actions::Rest, 270, 13},         {Actions::TalkMode, 270, 68},
        {Actions::CastSpell, 102, 80},    {Actions::UseMagicItem, 102, 113}, {Actions::ReadyWeapon, 102, 125},
        {Actions::SwitchHand, 102, 147},  {Actions::Status, 102, 159},      {Actions::Inventory, 102, 181},
        {Actions::ActivateCenterObject, 270, 80}, {Actions::ActivateCursor, 270, 91},
        {Actions::LookUp, 270, 103},      {Actions::Sneak, 270, 136},       {Actions::LogBook, 270, 148},
        {Actions::TravelMap, 270, 181},
    };
    for (const Place& place : places)
    {
        Button& button = Of(place.action);
        EXPECT_EQ(button.Name(), KeyBindings::ActionName(place.action));
        const Rect r = button.Rectangle();
        // Places are in native units and rectangles in screen pixels. One native unit is 3.6
        // pixels, so a button 47 wide measures 169.2.
        const Vector2 corner = ScreenOf(place.x, place.y);
        EXPECT_NEAR(r.x, corner.x, 0.01f) << button.Name();
        EXPECT_NEAR(r.y, corner.y, 0.01f) << button.Name();
        EXPECT_NEAR(r.width, 47 * 3.6f, 0.01f) << button.Name();
    }
    EXPECT_EQ(Of(Actions::MoveForwards).Label().Text(),
              ControlsConfigManager::GetButtonText(input->GetBinding(Actions::MoveForwards, true), false));
    EXPECT_EQ(window->BindingButton(static_cast<int32_t>(Actions::QuickSave)), nullptr) << "the mouse window's";
    EXPECT_EQ(window->CurrentBindingsButton()->Label().Text(), "Primary");
}

TEST_F(ControlsWindowTest, AKeyTappedOrACombinationHeldBecomesTheUnsavedBinding)
{
    Button& forwards = Of(Actions::MoveForwards);
    ClickOn(forwards);
    EXPECT_EQ(forwards.Label().Text(), "") << "waiting";
    EXPECT_TRUE(window->WaitingForInput());
    EXPECT_FALSE(window->AllowCancel()) << "no closing while a key is awaited";
    Tap(KeyCode::UpArrow);
    EXPECT_FALSE(window->WaitingForInput());
    EXPECT_EQ(forwards.Label().Text(), "UP");
    EXPECT_EQ(Unsaved(Actions::MoveForwards), "UpArrow");
    EXPECT_EQ(input->GetBinding(Actions::MoveForwards, true), ToCode(KeyCode::W)) << "unsaved until the window closes";

    // One key held, another pressed: the combination of the two.
    Button& jump = Of(Actions::Jump);
    ClickOn(jump);
    Input::ReportKey(KeyCode::LeftShift, true);
    // Shift stays down long enough for the wait after the first key to pass, which is what makes
    // the next key the second half of a pair.
    for (int i = 0; i < 6; ++i)
        Frame();
    Tap(KeyCode::W);
    Input::ReportKey(KeyCode::LeftShift, false);
    Frame();
    EXPECT_EQ(jump.Label().Text(), "LSHIFT + W");
    EXPECT_EQ(Unsaved(Actions::Jump), "LeftShift + W");

    // A tap quicker than the wait after the first key binds that key alone.
    Button& crouch = Of(Actions::Crouch);
    ClickOn(crouch);
    Frame();
    // C is down for a single frame and already released when the wait ends, so it is bound alone.
    // V comes after the wait is over and does not turn it into a pair.
    Input::ReportKey(KeyCode::C, true);
    Frame();
    Input::ReportKey(KeyCode::C, false);
    for (int i = 0; i < 6; ++i)
        Frame();
    EXPECT_EQ(Unsaved(Actions::Crouch), "C");
    Tap(KeyCode::V);
    EXPECT_EQ(Unsaved(Actions::Crouch), "C") << "the next key is no second half";
}

TEST_F(ControlsWindowTest, AClickOnTheWaitingButtonCancelsAndADoubleClickGivesTheDefault)
{
    Button& forwards = Of(Actions::MoveForwards);
    // Moving off the default first tells the two outcomes apart: a cancel must bring back "UP", a
    // double click must give "W".
    Rebind(Actions::MoveForwards, KeyCode::UpArrow);
    ASSERT_EQ(forwards.Label().Text(), "UP");

    ClickOn(forwards);
    ClickOn(forwards);
    EXPECT_EQ(forwards.Label().Text(), "UP") << "cancelled: the old text is back";
    EXPECT_EQ(Unsaved(Actions::MoveForwards), "UpArrow");
    EXPECT_FALSE(window->WaitingForInput());

    // The second click of a double click, once the wait began, asks for the action's default key.
    const Rect r = forwards.Rectangle();
    // Rectangles count y from the top and the mouse from the bottom of the 720 pixel screen: a
    // centre 60 pixels down is reported as 660.
    Input::ReportMousePosition(Vector2(r.x + r.width / 2.0f, 720.0f - (r.y + r.height / 2.0f)));
    Input::ReportMouseButton(0, true);
    Frame(0.05f);
    Input::ReportMouseButton(0, false);
    Frame(0.1f);
    // The second press is reported 0.05 + 0.1 = 0.15 seconds after the first. The long last frame
    // lets anything still pending run out before the result is read.
    Input::ReportMouseButton(0, true);
    Frame(0.05f);
    Input::ReportMouseButton(0, false);
    Frame(0.05f);
    Frame(0.4f);
    EXPECT_EQ(Unsaved(Actions::MoveForwards), KeyCodeTexts::GetKeyString(KeyBindings::GetDefaultBinding(Actions::MoveForwards)));
    EXPECT_EQ(forwards.Label().Text(), "W");
}

TEST_F(ControlsWindowTest, AReservedKeyLeavesTheBindingAsItWas)
{
    // The key must be in the table before the tap. The window then ends the wait and puts the old
    // text back instead of binding F12.
    ReservedKeysOf::Of(*input).push_back(ToCode(KeyCode::F12));
    Button& forwards = Of(Actions::MoveForwards);
    Rebind(Actions::MoveForwards, KeyCode::F12);
    EXPECT_EQ(forwards.Label().Text(), "W");
    EXPECT_EQ(Unsaved(Actions::MoveForwards), "W");
    EXPECT_TRUE(window->AllowCancel());
    ReservedKeysOf::Of(*input).clear();
}

TEST_F(ControlsWindowTest, OtherButtonsIgnoreClicksWhileAKeyIsAwaited)
{
    Button& forwards = Of(Actions::MoveForwards);
    Button& backwards = Of(Actions::MoveBackwards);
    const std::string backwardsText = backwards.Label().Text();
    ClickOn(forwards);
    ASSERT_TRUE(window->WaitingForInput());
    // TriggerMouseClick raises the click without touching the mouse state. A real click would be
    // taken as the awaited key, as the one further down shows.
    window->CurrentBindingsButton()->TriggerMouseClick();
    window->ContinueButton()->TriggerMouseClick();
    Frame();
    // The set switch and the continue button both did nothing: the set is still the primary one
    // and the window still on top.
    EXPECT_TRUE(Manager().UsingPrimary());
    EXPECT_EQ(Top(), window.get());
    // The click on another button is itself the key: the mouse button.
    ClickOn(backwards);
    EXPECT_EQ(backwards.Label().Text(), backwardsText) << "no second wait";
    EXPECT_EQ(Unsaved(Actions::MoveForwards), "Mouse0");
}

TEST_F(ControlsWindowTest, KeysBoundTwiceHoldTheWindowOpenAndTheSetsFromSwitching)
{
    // W is already the key of MoveForwards, so both buttons turn red and the window refuses to
    // close.
    Rebind(Actions::MoveBackwards, KeyCode::W);
    EXPECT_EQ(Of(Actions::MoveForwards).Label().TextColor(), Manager().internalDupeColor);
    EXPECT_EQ(Of(Actions::MoveBackwards).Label().TextColor(), Manager().internalDupeColor);
    EXPECT_FALSE(window->AllowCancel());

    // Continue, the back control and the set switch all answer with the message.
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        SCOPED_TRACE(attempt);
        if (attempt == 0)
            ClickOn(*window->ContinueButton());
        else if (attempt == 1)
        {
            // Escape is kept down while the message is checked, because its release is what closes
            // the message again.
            Input::ReportKey(KeyCode::Escape, true);
            Frame();
        }
        else
            ClickOn(*window->CurrentBindingsButton());
        ASSERT_NE(TopBox(), nullptr);
        EXPECT_EQ(BoxText(), Internal("multipleAssignments"));
        if (attempt == 1)
        {
            // Letting go of the back control closes the message.
            Input::ReportKey(KeyCode::Escape, false);
            Frame();
            Frame();
        }
        else
        {
            // After the two clicks no key is down to close the message by release, so the test
            // takes it off the stack itself.
            ui->UserInterfaceManager().PopWindow();
            Frame();
        }
        EXPECT_EQ(Top(), window.get());
    }
    EXPECT_TRUE(Manager().UsingPrimary());

    // A cancelled key leaves the colours and the refusal as they were.
    ClickOn(Of(Actions::Jump));
    // The second click cancels the wait begun by the first. Coming out of the wait must not drop
    // the clash that was found earlier.
    ClickOn(Of(Actions::Jump));
    EXPECT_FALSE(window->AllowCancel());
    EXPECT_EQ(Of(Actions::MoveBackwards).Label().TextColor(), Manager().internalDupeColor);

    // Another key clears it, and continue closes.
    Rebind(Actions::MoveBackwards, KeyCode::S);
    EXPECT_TRUE(window->AllowCancel());
    ClickOn(*window->ContinueButton());
    EXPECT_NE(Top(), window.get());
}

TEST_F(ControlsWindowTest, TheSwitchShowsTheSecondarySetAndIsRemembered)
{
    input->SetBinding(ToCode(KeyCode::UpArrow), Actions::MoveForwards, false);
    // The window opened before this binding was made. The reload brings it into the unsaved texts
    // and the refresh onto the buttons; the refresh alone would still show the old texts.
    Manager().ResetUnsavedKeybinds();
    window->UpdateKeybindButtons();
    ClickOn(*window->CurrentBindingsButton());
    EXPECT_FALSE(Manager().UsingPrimary());
    EXPECT_EQ(window->CurrentBindingsButton()->Label().Text(), "Secondary");
    EXPECT_EQ(Of(Actions::MoveForwards).Label().Text(), "UP");
    EXPECT_EQ(Of(Actions::Jump).Label().Text(), "NONE");
    // A right click on an unbound button asks nothing.
    Of(Actions::Jump).OnRightMouseClick.Raise(&Of(Actions::Jump), Vector2());
    EXPECT_EQ(TopBox(), nullptr);

    ClickOn(*window->ContinueButton());
    // The same window is pushed again, and its switch must come back on the set last shown.
    ui->UserInterfaceManager().PushWindow(window);
    Frame();
    EXPECT_EQ(window->CurrentBindingsButton()->Label().Text(), "Secondary");
}

TEST_F(ControlsWindowTest, DefaultsAreRestoredAndSavedOnYesOnly)
{
    input->SetBinding(ToCode(KeyCode::UpArrow), Actions::MoveForwards, true);
    Manager().ResetUnsavedKeybinds();
    window->UpdateKeybindButtons();
    // With the file gone, its presence after the answer shows that a save took place.
    std::filesystem::remove(input->GetKeyBindsSavePath());
    // No goes first, while the changed binding and the missing file can still show that nothing
    // happened. Yes then restores W and writes the file.
    for (const MessageBoxButtons answer : {MessageBoxButtons::No, MessageBoxButtons::Yes})
    {
        ClickOn(*window->DefaultsButton());
        const std::shared_ptr<KorvanmereMessageBox> box = TopBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(BoxText(), Internal("confirmDefaultControls"));
        box->Buttons()[answer == MessageBoxButtons::Yes ? 0 : 1]->TriggerMouseClick();
        Frame();
        EXPECT_EQ(Top(), window.get());
        if (answer == MessageBoxButtons::No)
        {
            EXPECT_EQ(input->GetBinding(Actions::MoveForwards, true), ToCode(KeyCode::UpArrow));
            EXPECT_FALSE(std::filesystem::exists(input->GetKeyBindsSavePath()));
        }
    }
    EXPECT_EQ(input->GetBinding(Actions::MoveForwards, true), ToCode(KeyCode::W));
    EXPECT_EQ(Of(Actions::MoveForwards).Label().Text(), "W");
    EXPECT_TRUE(std::filesystem::exists(input->GetKeyBindsSavePath())) << "saved at once";
}

TEST_F(ControlsWindowTest, ClosingAppliesTheKeysSavesThemThenTheControllerSettings)
{
    Rebind(Actions::MoveForwards, KeyCode::UpArrow);
    // A controller setting waits in the joystick window's static dictionary, to be applied when
    // this window closes.
    KorvanmereJoystickControlsWindow::UnsavedSettingsDict()["EnableController"] = true;
    std::vector<std::string> saves;
    // Each save notes what was in force at that moment. The connection is kept in a variable so
    // that the handler stays attached during the click.
    const Connection onSave = KeyBindings::OnSavedKeyBinds().Add([&] {
        saves.push_back(std::string(input->GetBinding(Actions::MoveForwards, true) == ToCode(KeyCode::UpArrow)
                                        ? "applied"
                                        : "not applied") +
                        (KorvanmereCore::Settings().EnableController() ? ", controller" : ", no controller"));
    });
    ClickOn(*window->ContinueButton());
    EXPECT_NE(Top(), window.get());
    // The first save already sees the new key but not the controller setting; the second sees
    // both. Saving before applying would put "not applied" first.
    EXPECT_EQ(saves, (std::vector<std::string>{"applied, no controller", "applied, controller"}));
    EXPECT_EQ(*Manager().GetUnsavedBinding(Actions::MoveForwards, UnaryBindings::Primary), "UpArrow")
        << "reloaded from the applied bindings";
    const std::optional<std::string> file = FileText::Read(input->GetKeyBindsSavePath());
    ASSERT_TRUE(file);
    // The file maps a key to its action, with the key name on the left.
    EXPECT_NE(file->find("\"UpArrow\": \"MoveForwards\""), std::string::npos) << *file;
}

TEST_F(ControlsWindowTest, ReturningFromTheMessageKeepsTheButtonsAndFromTheMouseWindowRefreshesThem)
{
    Rebind(Actions::MoveBackwards, KeyCode::W);
    ClickOn(*window->ContinueButton());
    ASSERT_NE(TopBox(), nullptr);
    // Changed behind the window's back while the message is on top, so any refresh would betray
    // itself by showing F5 on the Rest button.
    Manager().SetUnsavedBinding(Actions::Rest, "F5", UnaryBindings::Current);
    const std::string restText = Of(Actions::Rest).Label().Text();
    ui->UserInterfaceManager().PopWindow();
    Frame();
    EXPECT_EQ(Of(Actions::Rest).Label().Text(), restText) << "no refresh after the message";

    auto mouse = std::make_shared<KorvanmereCoreMouseControlsWindow>(&ui->UserInterfaceManager());
    Push(mouse);
    // W is still on two actions of the controls window, yet the mouse window closes. Coming back
    // from it repaints the buttons, and the F5 set earlier appears.
    ClickOn(*mouse->ContinueButton());
    EXPECT_EQ(Top(), window.get());
    EXPECT_EQ(Of(Actions::Rest).Label().Text(), "F5");
}

} // namespace
} // namespace km
