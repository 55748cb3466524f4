/*
 * Tests the input manager by reporting raw keys, axes and mouse events, running a frame and
 * reading what the manager makes of them. Each frame turns the reported state into counted keys,
 * those into actions, and actions or sticks into movement and look values, so most checks need a
 * Frame call after the report. Pausing holds back actions but not keys, and actions return a short
 * while after the pause ends. Where a test runs several cases that each start a manager, it calls
 * ResetPlayer first so that no movement carries over.
 */
#include "PlayerInputFixture.h"

#include "core/app/KorvanmereCoreApplication.h"
#include "core/game/PlayerDeath.h"
#include "engine/Application.h"
#include "fixtures/LogCapture.h"
#include "player/CapturedInput.h"
#include "player/PointerCaptureManager.h"
#include "player/PointerCaptureNativeInterface.h"

#include <utility>
#include <vector>

namespace km {
namespace {

using Actions = InputManager::Actions;
using AxisActions = InputManager::AxisActions;

class InputManagerTest : public fixtures::PlayerInputFixture
{
};

TEST_F(InputManagerTest, SevenHeldKeysCountTheSixLowestCodes)
{
    InputManager* input = StartInput();
    std::vector<std::pair<int32_t, bool>> keyEvents;
    // Records each key event in the order it arrives, so that the test can compare both the order
    // and the number of events.
    PlayerServices::OnKeyPress = [&](int32_t key, bool down) { keyEvents.emplace_back(key, down); };
    // Seven keys, none of which forms a combination: Z (122) is the highest.
    for (KeyCode key : {KeyCode::Z, KeyCode::A, KeyCode::B, KeyCode::C, KeyCode::D, KeyCode::E, KeyCode::F})
        Hold(key);
    Frame();
    for (KeyCode key : {KeyCode::A, KeyCode::B, KeyCode::C, KeyCode::D, KeyCode::E, KeyCode::F})
        EXPECT_TRUE(input->GetKey(key)) << KeyCodeName(key);
    // Z was reported first but has the highest code (122, against 97 to 102 for A to F). The six
    // places go by code, not by the order of pressing.
    EXPECT_FALSE(input->GetKey(KeyCode::Z));
    EXPECT_FALSE(input->HasAction(Actions::ReadyWeapon)); // Z's action
    EXPECT_TRUE(input->HasAction(Actions::MoveLeft));      // A's
    // The UI root hears each counted key once, going down in polling order.
    ASSERT_EQ(keyEvents.size(), 6u);
    EXPECT_EQ(keyEvents.front(), std::make_pair(ToCode(KeyCode::A), true));

    keyEvents.clear();
    Release(KeyCode::A);
    Frame();
    EXPECT_TRUE(input->GetKeyUp(KeyCode::A));
    // Z was held all along, yet it counts as going down now, in the same frame in which A goes up.
    // The events follow the codes: A (97) before Z (122).
    EXPECT_TRUE(input->GetKeyDown(KeyCode::Z)); // a slot came free
    EXPECT_EQ(keyEvents, (std::vector<std::pair<int32_t, bool>>{{ToCode(KeyCode::A), false}, {ToCode(KeyCode::Z), true}}));
}

TEST_F(InputManagerTest, AnActionStartsAndCompletesForOneFrameEach)
{
    InputManager* input = StartInput();
    struct Expect
    {
        bool hold;
        bool has, started, complete;
    };
    // The press frame has the action and its start, and the next two have the action alone. The
    // release frame reports completion when the action is already gone, and one frame later
    // nothing is left.
    const Expect frames[] = {
        {true, true, true, false},
        {true, true, false, false},
        {true, true, false, false},
        {false, false, false, true},
        {false, false, false, false},
    };
    for (size_t i = 0; i < std::size(frames); ++i)
    {
        Input::ReportKey(KeyCode::Space, frames[i].hold);
        Frame();
        EXPECT_EQ(input->HasAction(Actions::Jump), frames[i].has) << "frame " << i;
        EXPECT_EQ(input->ActionStarted(Actions::Jump), frames[i].started) << "frame " << i;
        EXPECT_EQ(input->ActionComplete(Actions::Jump), frames[i].complete) << "frame " << i;
    }
}

TEST_F(InputManagerTest, NoActionFiresForAMomentAfterAPause)
{
    InputManager* input = StartInput();
    Hold(KeyCode::Space);
    // Space is down before the pause begins and is not released, so its return further down needs
    // no new press.
    input->SetIsPaused(true);
    Frame();
    EXPECT_FALSE(input->HasAction(Actions::Jump));
    EXPECT_TRUE(input->GetKey(KeyCode::Space)); // windows still see the keys
    input->SetIsPaused(false);
    // 0.0833 s of frames at 1/60 s: five frames without actions.
    for (int frame = 0; frame < 5; ++frame)
    {
        Frame();
        EXPECT_FALSE(input->HasAction(Actions::Jump)) << "frame " << frame;
    }
    // Five frames add up to 0.08333 s, just past the 0.0833 s wait, so this sixth one is the first
    // to carry actions again.
    Frame();
    EXPECT_TRUE(input->HasAction(Actions::Jump));
}

// The key that closed a window, still held when actions return, is held in
// the game but does not start its action there; a key pressed afresh does.
TEST_F(InputManagerTest, AKeyHeldThroughAPauseDoesNotStartItsActionAfterIt)
{
    InputManager* input = StartInput();
    input->SetIsPaused(true);
    Frame();
    Hold(KeyCode::Return);
    Frame();
    input->SetIsPaused(false);
    // These frames use up the wait after the pause. Space is reported right after them, so it goes
    // down in the very frame in which actions return.
    for (int frame = 0; frame < 5; ++frame)
        Frame();
    Input::ReportKey(KeyCode::Space, true);
    Frame();
    EXPECT_TRUE(input->HasAction(Actions::ActivateCursor));
    EXPECT_FALSE(input->ActionStarted(Actions::ActivateCursor)) << "held since the pause";
    EXPECT_TRUE(input->ActionStarted(Actions::Jump)) << "pressed as actions returned";
    // The key needs a frame in which it is up. Without the Frame between the two reports the
    // manager would see it held throughout, and no new start.
    Input::ReportKey(KeyCode::Return, false);
    Frame();
    Input::ReportKey(KeyCode::Return, true);
    Frame();
    EXPECT_TRUE(input->ActionStarted(Actions::ActivateCursor)) << "pressed again";
}

TEST_F(InputManagerTest, QuickLoadGetsThroughThePauseOnlyWhileThePlayerDies)
{
    // Reaches the protected flag through a derived class, so the test can put the player into the
    // dying state without running a death.
    struct Dying : PlayerDeath
    {
        void Die() { deathInProgress = true; }
    };
    InputManager* input = StartInput();
    SceneObject* player = SceneObject::Create("Player");
    player->SetTag("Player");
    Dying* death = player->AddComponent<Dying>();
    input->SetIsPaused(true);
    Hold(KeyCode::F11);
    Hold(KeyCode::Space);
    Frame();
    EXPECT_FALSE(input->HasAction(Actions::QuickLoad));
    death->Die();
    Frame();
    // The whole list is compared, so it also shows that Jump stays blocked although Space is held.
    // F11 was pressed before the death began and still counts.
    EXPECT_EQ(input->CurrentActions(), std::vector<Actions>{Actions::QuickLoad});
}

TEST_F(InputManagerTest, MovementWithAndWithoutAcceleration)
{
    struct Case
    {
        bool acceleration;
        std::vector<float> heldFrames;    // Vertical in each frame W is held
        // The value falls at the rate at which it rose: 1.0 - 0.49 = 0.51, then 0.02, which reads
        // as zero. The last frame checks that it stays at zero and does not run on to the negative
        // side.
        std::vector<float> releasedFrames; // then after release
    };
    // Frames of 0.05 s: 9.8 per second moves by 0.49 a frame.
    const Case cases[] = {
        {false, {1.0f, 1.0f}, {0.0f}},
        {true, {0.49f, 0.98f, 1.0f}, {0.51f, 0.0f /* 0.02 is inside the dead zone */, 0.0f}},
    };
    for (const Case& c : cases)
    {
        ResetPlayer();
        InputManager* input = StartInput(c.acceleration);
        Hold(KeyCode::W);
        // With acceleration the third frame would reach 1.47 and is capped at 1.0. Without it the
        // first frame already gives the full value.
        for (float expected : c.heldFrames)
        {
            Frame(0.05f);
            EXPECT_NEAR(input->Vertical(), expected, 1e-5f) << "acceleration " << c.acceleration;
        }
        Release(KeyCode::W);
        for (float expected : c.releasedFrames)
        {
            Frame(0.05f);
            EXPECT_NEAR(input->Vertical(), expected, 1e-5f) << "acceleration " << c.acceleration;
        }
        Release(KeyCode::W);
    }
}

TEST_F(InputManagerTest, TheDeadZoneAndTheLimitsShapeTheMovementValues)
{
    InputManager* input = StartInput();
    // A force of 0.04 lies inside the dead zone and reads as zero.
    input->ApplyVerticalForce(0.04f);
    EXPECT_EQ(input->Vertical(), 0.0f);
    input->ApplyVerticalForce(0.9f);
    // The limit is set after the force and still holds, so the value read drops from 0.9 to 0.5
    // without a new force or a frame.
    input->SetPosVerticalLimit(0.5f);
    EXPECT_EQ(input->Vertical(), 0.5f);
    input->SetNegHorizontalLimit(-3.0f); // clamped to 0
    // With the limit at zero, movement to the negative side is shut off entirely, so a full force
    // of -1 reads as 0.
    input->ApplyHorizontalForce(-1.0f);
    EXPECT_EQ(input->NegHorizontalLimit(), 0.0f);
    EXPECT_EQ(input->Horizontal(), 0.0f);
}

TEST_F(InputManagerTest, AStickDrivesMovementByItsWholeDeflection)
{
    struct Case
    {
        float x, y;
        bool maximize;
        float horizontal, vertical;
    };
    // Movement is the stick's length divided by 0.95, with the sign of each direction. For (0.3,
    // -0.3) the length is 0.4243, and 0.4243 / 0.95 = 0.4466 goes to both directions. With
    // maximize on, half a stick already gives 1.0.
    const Case cases[] = {
        {0.0f, 0.5f, false, 0.0f, 0.5f / 0.95f}, // half a stick at threshold 0.95
        {0.0f, 0.5f, true, 0.0f, 1.0f},
        {0.3f, -0.3f, false, 0.4466f, -0.4466f}, // both directions take the length
        {0.03f, 0.0f, false, 0.0f, 0.0f},        // inside the controller dead zone
    };
    for (const Case& c : cases)
    {
        ResetPlayer();
        InputManager* input = StartInput();
        input->SetEnableController(true);
        // At 0.05 the dead zone takes in the last case, 0.03, and leaves the others outside.
        input->SetJoystickDeadzone(0.05f);
        input->SetMaximizeJoystickMovement(c.maximize);
        Input::ReportAxis("Axis1", c.x);
        Input::ReportAxis("Axis2", c.y);
        // Movement reads the smoothed axes: let them settle.
        for (int frame = 0; frame < 20; ++frame)
            Frame(0.05f);
        EXPECT_NEAR(input->Horizontal(), c.horizontal, 1e-3f) << c.x << ", " << c.y;
        EXPECT_NEAR(input->Vertical(), c.vertical, 1e-3f) << c.x << ", " << c.y;
        // Actions follow the stick as well: only the third case pulls it back, and only there is
        // MoveBackwards expected.
        EXPECT_EQ(input->HasAction(Actions::MoveBackwards), c.y < 0.0f);
    }
}

TEST_F(InputManagerTest, ACombinationCountsOnlyWhileItsFirstKeyWasHeldFirst)
{
    InputManager* input = StartInput();
    // The order of the arguments matters: the first key is the one that must already be down when
    // the second is pressed.
    input->SetBinding(InputManager::GetComboCode(ToCode(KeyCode::LeftControl), ToCode(KeyCode::S)),
                      Actions::QuickSave, true);
    input->SaveKeyBinds();

    // A frame runs between the two presses so that the manager sees Ctrl held before S.
    Hold(KeyCode::LeftControl);
    Frame();
    Hold(KeyCode::S);
    Frame();
    EXPECT_TRUE(input->HasAction(Actions::QuickSave));
    EXPECT_FALSE(input->HasAction(Actions::MoveBackwards)); // the plain S is swallowed
    Release(KeyCode::LeftControl);
    Frame();
    EXPECT_FALSE(input->HasAction(Actions::QuickSave));
    // S has been down the whole time. Once the combination ends, its plain action appears without
    // a new press.
    EXPECT_TRUE(input->HasAction(Actions::MoveBackwards));

    // S first, then the control key: no combination.
    Hold(KeyCode::LeftControl);
    Frame();
    EXPECT_FALSE(input->HasAction(Actions::QuickSave));
}

TEST_F(InputManagerTest, ACapturedMovingMouseWinsOverTheLookKeys)
{
    InputManager* input = StartInput();
    struct Case
    {
        bool captured;
        float mouseX;
        float expected;
    };
    // TurnRight (RightArrow) held, the mouse moves 30 pixels left (-3 at 0.1 per pixel).
    const Case cases[] = {{true, -30.0f, -3.0f}, {false, -30.0f, 1.0f}, {true, 0.0f, 1.0f}};
    Hold(KeyCode::RightArrow);
    // Captured through the desktop's capture class, by hand: nothing here locks the cursor.
    PointerCaptureNativeInterface::Init();
    // Switched off so that the captured state stays as each case sets it below and does not follow
    // the cursor's lock state.
    input->GetComponent<PointerCaptureManager>()->toggleCapturedStateWithCursorLockState = false;
    for (const Case& c : cases)
    {
        if (c.captured)
            PointerCaptureNativeInterface::beginCapture();
        else
            PointerCaptureNativeInterface::endCapture();
        Input::ReportMouseMotion({c.mouseX, 0.0f});
        Frame();
        EXPECT_NEAR(input->MouseLookX(), c.expected, 1e-5f) << "captured " << c.captured;
    }
}

TEST_F(InputManagerTest, MouseButtonsAndTheirControllerStandIns)
{
    InputManager* input = StartInput();
    input->SetEnableController(true);
    Input::ReportMouseButton(1, true);
    Hold(KeyCode::JoystickButton0); // LeftClick
    Hold(KeyCode::JoystickButton1); // Back
    // Button 5 is really reported as down, so the false expected for it below comes from its
    // number being out of range and not from an idle button.
    Input::ReportMouseButton(5, true);
    Frame();
    EXPECT_TRUE(input->GetMouseButtonDown(1));
    // The mouse's own button 0 was never reported: JoystickButton0 stands in for it, as
    // JoystickButton1 does for the back button.
    EXPECT_TRUE(input->GetMouseButtonDown(0));
    EXPECT_TRUE(input->GetBackButtonDown());
    for (int32_t outside : {-1, 4, 5, 6})
        EXPECT_FALSE(input->GetMouseButton(outside)) << outside;
    input->SetEnableController(false);
    EXPECT_FALSE(input->GetMouseButton(0));
}

TEST_F(InputManagerTest, TheControllerCursorGivesWayToTheMouse)
{
    Screen::SetSize(800, 600);
    InputManager* input = StartInput();
    input->SetEnableController(true);
    input->SetJoystickDeadzone(0.1f);
    Input::ReportMousePosition({100, 100});
    Input::ReportAxis("Axis1", 1.0f); // the cursor reads the raw axis
    Frame(0.1f);
    EXPECT_TRUE(input->UsingController());
    // The cursor starts from the pointer: 100 + 900 * 0.1 = 190. The next frame goes on from there
    // to 280, not from the pointer again.
    EXPECT_NEAR(input->MousePosition().x, 190.0f, 1e-3f); // from the pointer, at 900 pixels a second
    // The rectangle counts y from the other edge of the 600 pixel screen, so 100 becomes 500.
    EXPECT_EQ(input->ControllerCursorRect().y, 600.0f - 100.0f);
    Frame(0.1f);
    EXPECT_NEAR(input->MousePosition().x, 280.0f, 1e-3f);

    Input::ReportAxis("Axis1", 0.0f);
    // One pixel of motion is enough to hand control back. The reported pointer position never
    // changed, so x returns from 280 to 100.
    Input::ReportMouseMotion({1, 0});
    Frame(0.1f);
    EXPECT_FALSE(input->UsingController());
    EXPECT_EQ(input->MousePosition().x, 100.0f);
}

TEST_F(InputManagerTest, AxisDirectionsAndTouchKeysAreKeys)
{
    InputManager* input = StartInput();
    KorvanmereCoreApplication::SetMobileProfile(true); // the touch tables answer on a phone only
    Input::ReportAxis("Axis2", -0.5f);
    TouchscreenInputManager::SetPollKey(ToCode(KeyCode::Joystick3Button7), true); // stored as JoystickButton7
    Frame();
    // Code 5003 is Axis2 pushed to the negative side. The axis is already off centre here, but
    // with the controller off it does not count as a key.
    EXPECT_FALSE(input->GetKey(5003)); // only with the controller on
    EXPECT_TRUE(input->GetKey(KeyCode::JoystickButton7));
    input->SetEnableController(true);
    Frame();
    EXPECT_TRUE(input->GetKeyDown(5003));
    EXPECT_TRUE(input->IsUsedInAxisBinding(5003)); // Axis2 moves the player
    EXPECT_FALSE(input->IsUsedInAxisBinding(5005));
    // Zero means that no key was found: 5003 went down in this frame, but its axis is bound to
    // movement and is left out.
    EXPECT_EQ(input->GetAnyKeyDownIgnoreAxisBinds(), 0);
    // JoystickButton7 is still held but went down a frame earlier, so the axis is the only key
    // that is new.
    EXPECT_EQ(input->GetAnyKeyDown(), 5003);
}

TEST_F(InputManagerTest, TheAnyKeyQueriesSkipModifiersUnlessAsked)
{
    InputManager* input = StartInput();
    Hold(KeyCode::LeftShift);
    Hold(KeyCode::K);
    Frame();
    EXPECT_EQ(input->GetAnyKeyDown(), ToCode(KeyCode::K));
    EXPECT_EQ(input->GetAnyKeyDown(true), ToCode(KeyCode::K)); // K (107) polls before LeftShift (304)
    Release(KeyCode::K);
    Frame();
    EXPECT_EQ(input->GetAnyKeyUp(), ToCode(KeyCode::K));
    // LeftShift is still held, but it is neither new in this frame nor counted by this query, and
    // K has gone up.
    EXPECT_FALSE(input->AnyKeyDown());
    // The Windows key counts as a modifier too: AnyKeyDown passes over it, and the query finds it
    // only when called with true.
    Hold(KeyCode::RightWindows);
    Frame();
    EXPECT_FALSE(input->AnyKeyDown());
    EXPECT_EQ(input->GetAnyKeyDown(true), ToCode(KeyCode::RightWindows));
}

TEST_F(InputManagerTest, TheKeyCodeListFoldsNumberedButtonsAndEndsWithTheAxes)
{
    const auto list = InputManager::KeyCodeList();
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
    EXPECT_EQ(list.back(), 5031);
    // With 5031 last in a sorted list, finding 5000 at 32 from the end fits an unbroken run of 32
    // axis codes.
    EXPECT_EQ(list[list.size() - 32], 5000);
    // Code 373 is among the absent ones although a hotkey text can name it, as Joystick2Button3:
    // the list leaves out buttons tied to one numbered joystick, while codes 329 and 349 stay.
    for (int32_t absent : {0, 126, 43, 300, 350, 373, 509})
        EXPECT_EQ(std::count(list.begin(), list.end(), absent), 0) << absent;
    for (int32_t present : {8, 97, 309, 310, 329, 349, 670, 678})
        EXPECT_EQ(std::count(list.begin(), list.end(), present), 1) << present;
}

TEST_F(InputManagerTest, OneInstanceAtATime)
{
    fixtures::LogCapture log;
    InputManager* found = InputManager::Instance(); // none in the scene: one is made
    // Asking for the instance in an empty scene is allowed: it logs, builds the object with its
    // PointerCaptureManager and returns that same one on later calls.
    EXPECT_TRUE(log.Contains("No InputManager was found in the scene"));
    EXPECT_EQ(found->name(), "InputManager");
    EXPECT_NE(found->GetComponent<PointerCaptureManager>(), nullptr);
    EXPECT_EQ(InputManager::Instance(), found);

    Application::SetPlaying(true, true);
    SceneObject* second = SceneObject::Create("Second");
    second->AddComponent<InputManager>();
    EXPECT_TRUE(log.Contains("Multiple InputManager instances detected in scene!"));
    // The newcomer gives way, and its whole scene object is destroyed, not just the component. The
    // result of AddComponent is therefore not kept.
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_EQ(InputManager::Instance(), found);
}

TEST_F(InputManagerTest, PausingTheGameReachesTheInputManager)
{
    // Connects the game's pause and action queries to the input manager; the checks through
    // GameManager and GameServices below depend on it.
    PlayerServices::RegisterWithGame();
    InputManager* input = StartInput();
    GameManager* manager = GameManager::Instance();
    Frame(); // the game manager starts paused
    EXPECT_TRUE(input->IsPaused());
    manager->PauseGame(false);
    // No frame runs in between, so ending the pause has to reach the manager within the PauseGame
    // call itself.
    EXPECT_FALSE(input->IsPaused());

    Hold(KeyCode::I);
    for (int frame = 0; frame < 10; ++frame)
        Frame();
    Release(KeyCode::I);
    Frame();
    // Asked through the game's own InputActions and not the manager's Actions, so this also covers
    // the translation between the two.
    EXPECT_TRUE(GameServices::ActionComplete(InputActions::Status));
    EXPECT_FALSE(GameServices::ActionStarted(InputActions::Status));
}

} // namespace
} // namespace km
