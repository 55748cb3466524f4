/*
 * Checks the class-wide key and axis tables of the touch controls: under which code a key is
 * stored, how long a triggered action holds it, how shared holds are counted and when the controls
 * are active. The fixture switches the mobile profile on before it starts the input manager, as
 * the tables answer nothing without it. Tests write to the tables and read them back, at once or
 * frame by frame through Watch.
 */
#include "PlayerInputFixture.h"

#include "core/app/KorvanmereCoreApplication.h"
#include "core/content/RoutineManager.h"
#include "engine/Preferences.h"

#include <gtest/gtest.h>

#include <vector>

namespace km {
namespace {

// The class-wide tables on a phone, with the routine host and an input
// manager of default bindings (Jump on Space).
class TouchscreenInputManagerTest : public fixtures::PlayerInputFixture
{
protected:
    TouchscreenInputManagerTest()
    {
        KorvanmereCoreApplication::SetMobileProfile(true);
        SceneObject::Create("RoutineManager")->AddComponent<RoutineManager>();
        StartInput();
    }

    // The key's state after each of `frames` frames: what the updates of the frame after it see.
    std::vector<bool> Watch(int32_t key, int32_t frames)
    {
        std::vector<bool> seen;
        for (int32_t i = 0; i < frames; ++i)
        {
            Frame();
            // Read after Frame() has returned, so entry 0 is the state at the end of the first
            // frame.
            seen.push_back(TouchscreenInputManager::GetPollKey(key));
        }
        return seen;
    }
};

// A press of 351 is stored under 331, but a read of 351 is not translated and answers false. With
// the mobile profile off, even the key stored a moment ago reads as up, and a written axis reads
// 0.
TEST_F(TouchscreenInputManagerTest, ANumberedControllerButtonIsStoredAsTheGenericOne)
{
    TouchscreenInputManager::SetKey(351, true);
    EXPECT_TRUE(TouchscreenInputManager::GetKey(331));
    EXPECT_FALSE(TouchscreenInputManager::GetKey(351));
    KorvanmereCoreApplication::SetMobileProfile(false);
    EXPECT_FALSE(TouchscreenInputManager::GetPollKey(331)) << "off a phone the tables answer nothing";
    TouchscreenInputManager::SetAxis(KeyBindings::AxisActions::MovementVertical, 0.5f);
    EXPECT_EQ(TouchscreenInputManager::GetAxis(KeyBindings::AxisActions::MovementVertical), 0.0f);
}

// Two triggers in one frame must not lengthen or repeat the press, and an action without a binding
// uses key 0. The last false of each case also shows that the next one starts from a released key.
TEST_F(TouchscreenInputManagerTest, TriggeredActionsHoldTheirKeyForExactlyTheNextFrame)
{
    const int32_t space = static_cast<int32_t>(KeyCode::Space);
    struct Case
    {
        const char* name;
        KeyBindings::Actions action;
        int32_t triggers;
        int32_t key;
    };
    for (const Case& c : {Case{"Jump once", KeyBindings::Actions::Jump, 1, space},
                          Case{"Jump twice in a frame", KeyBindings::Actions::Jump, 2, space},
                          Case{"an unbound action", KeyBindings::Actions::Custom03, 1, 0}})
    {
        for (int32_t i = 0; i < c.triggers; ++i)
            TouchscreenInputManager::TriggerAction(c.action);
        // Called between frames: pressed at the end of the first, released at the end of the second.
        EXPECT_EQ(Watch(c.key, 3), (std::vector<bool>{true, false, false})) << c.name;
    }
}

TEST_F(TouchscreenInputManagerTest, ButtonsSharingAKeyReleaseItOnlyWhenTheLastLetsGo)
{
    // Holds are counted per key: two presses less one release leave 1, so the key is still down,
    // and the second release brings it to 0.
    TouchscreenInputManager::HoldKey(32, true);
    TouchscreenInputManager::HoldKey(32, true);
    TouchscreenInputManager::HoldKey(32, false);
    EXPECT_TRUE(TouchscreenInputManager::GetKey(32));
    TouchscreenInputManager::HoldKey(32, false);
    EXPECT_FALSE(TouchscreenInputManager::GetKey(32));
    // If this release took the count to -1, the press after it would only bring it back to 0 and
    // the key would stay up.
    TouchscreenInputManager::HoldKey(32, false);
    TouchscreenInputManager::HoldKey(32, true);
    EXPECT_TRUE(TouchscreenInputManager::GetKey(32)) << "a stray release never goes below none";
}

// The controls need both the preference on and no window open. Switching them off stores 0; it is
// read back with a default of 1, so that a missing entry would fail the check.
TEST_F(TouchscreenInputManagerTest, ThePreferenceIsOnWhileAbsentAndAPausingWindowSwitchesTheControlsOff)
{
    EXPECT_FALSE(Preferences::HasKey(TouchscreenInputManager::touchscreenInputEnabledKey));
    EXPECT_TRUE(TouchscreenInputManager::IsTouchscreenActive());
    TouchscreenInputManager::SetIsInKorvanmereGUI(true);
    EXPECT_FALSE(TouchscreenInputManager::IsTouchscreenActive());
    TouchscreenInputManager::SetIsInKorvanmereGUI(false);
    TouchscreenInputManager::SetIsTouchscreenInputEnabled(false);
    EXPECT_FALSE(TouchscreenInputManager::IsTouchscreenActive());
    EXPECT_EQ(Preferences::GetInt(TouchscreenInputManager::touchscreenInputEnabledKey, 1), 0);
}

} // namespace
} // namespace km
