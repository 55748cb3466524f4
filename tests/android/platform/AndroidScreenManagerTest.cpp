/*
 * Steps the screen manager frame by frame on the headless platform and checks what comes out of
 * it: display mode requests, allowed orientations and resolution events. The fixture sets up the
 * process-wide state first; a test then creates the manager as a scene component and moves time on
 * only through Frames. A device turn is played by changing the size in Screen by hand. The
 * orientation test needs no manager and goes through the settings and GameManager instead.
 */
#include "core/content/ContentRootFixture.h"

#include "android/AndroidRegistration.h"
#include "android/platform/AndroidScreenManager.h"
#include "core/app/AScreen.h"
#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "core/settings/ScreenInfo.h"
#include "core/settings/StartupScreen.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Platform.h"
#include "engine/render/Screen.h"
#include "fixtures/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace km {
namespace {

// A landscape screen of 1280 x 720 whose size the settings ask for, shown
// windowed, in the mobile profile (where the manager lives and the window
// is the display); the manager's resolution events are counted.
class AndroidScreenManagerTest : public fixtures::ContentRootFixture
{
protected:
    AndroidScreenManagerTest()
    {
        // Services and registration state are static and outlive a test, so both are reset before
        // RegisterWithGame; resetting afterwards would undo the registration.
        GameServices::Reset();
        AndroidRegistration::ResetStatics();
        KorvanmereCoreApplication::SetMobileProfile(true);
        AndroidRegistration::RegisterWithGame();
        StartupScreen::InstallWindowHandler();
        Screen::SetSize(1280, 720);
        SettingsManager& settings = KorvanmereCore::Settings();
        settings.SetResolutionWidth(1280);
        settings.SetResolutionHeight(720);
        settings.SetFullscreen(false);
        changed = AndroidScreenManager::ScreenResolutionChanged().Add(
            [this](Vector2Int size) { events.push_back(size); });
    }
    // The mobile profile is static as well. Left on, it would carry over into the tests that run
    // after this one.
    ~AndroidScreenManagerTest() override
    {
        GameServices::Reset();
        AndroidRegistration::ResetStatics();
        KorvanmereCoreApplication::SetMobileProfile(false);
    }

    // Casting to a reference throws std::bad_cast if another backend is installed, so a wrong
    // set-up shows at once.
    static HeadlessPlatform& Headless() { return dynamic_cast<HeadlessPlatform&>(km::Platform::backend()); }
    static void Frames(int32_t count) { Engine::RunFrames(count, 1.0f / 60.0f); }

    AndroidScreenManager* SetUpManager()
    {
        auto* manager = SceneObject::Create("AndroidScreenManager")->AddComponent<AndroidScreenManager>();
        // IsSetup turns true one frame after the last pass, hence the + 1: with five passes, six
        // frames run and the caller gets a manager that is already watching.
        Frames(AndroidScreenManager::SetupPasses + 1);
        return manager;
    }

    std::vector<Vector2Int> events;
    // Declared after events, so it is destroyed first, while the vector its listener writes to
    // still exists.
    Connection changed;
};

TEST_F(AndroidScreenManagerTest, FivePassesApplyTheSettingsThenTheWatchBegins)
{
    fixtures::LogCapture log;
    auto* manager = SceneObject::Create("AndroidScreenManager")->AddComponent<AndroidScreenManager>();
    Frames(AndroidScreenManager::SetupPasses);
    EXPECT_FALSE(manager->IsSetup());
    Frames(1);
    EXPECT_TRUE(manager->IsSetup());
    const HeadlessPlatform::DisplayModeRequest windowed{1280, 720, FullScreenMode::Windowed};
    // Comparing with a vector of five equal requests checks the count and the content together, so
    // a sixth pass would fail as surely as a wrong size.
    EXPECT_EQ(Headless().displayModes, std::vector<HeadlessPlatform::DisplayModeRequest>(5, windowed));
    EXPECT_EQ(Headless().orientations, std::vector<ScreenOrientation>(5, ScreenOrientation::Any));
    EXPECT_EQ(events, std::vector<Vector2Int>(5, Vector2Int(1280, 720)));
    EXPECT_EQ(log.Count("AndroidScreenManager: Current screen updated to new resolution"), 5);
    Frames(10);
    EXPECT_EQ(events.size(), 5u) << "an unchanged screen is not applied again";
}

TEST_F(AndroidScreenManagerTest, ATurnToPortraitAppliesTheNewSizeOnce)
{
    auto* manager = SetUpManager();
    // Drops the five entries of the set-up passes, so that the comparisons below see only what the
    // turn caused.
    events.clear();
    Headless().displayModes.clear();
    Headless().orientations.clear();
    // Only the screen changes here. The fixture's settings asked for 1280 x 720, so a request for
    // 720 x 1280 shows that the watch follows the screen's own size.
    Screen::SetSize(720, 1280);
    Frames(10);
    EXPECT_EQ(events, std::vector<Vector2Int>{Vector2Int(720, 1280)});
    EXPECT_EQ(Headless().displayModes,
              (std::vector<HeadlessPlatform::DisplayModeRequest>{{720, 1280, FullScreenMode::Windowed}}));
    EXPECT_EQ(Headless().orientations, std::vector<ScreenOrientation>{ScreenOrientation::Any}) << "applied again once";
    EXPECT_EQ(AScreen::width(), 720);
    EXPECT_EQ(manager->LastResolution(), Vector2Int(720, 1280));
}

// A platform that cannot make the screen as tall as asked: the size it made
// is kept, so the change is applied once, not in every frame.
TEST_F(AndroidScreenManagerTest, AnAdjustedSizeIsAppliedOncePerChange)
{
    SetUpManager();
    // Asked for 720 x 1280, this handler makes 720 x 1000. A manager that remembered the size it
    // asked for would find 1000 against 1280 in each of the ten frames and apply it again each
    // time. It is installed after the set-up, so the passes run without it.
    ScreenInfo::SetApplyHandler([](int32_t width, int32_t height, FullScreenMode) {
        Screen::SetSize(width, std::min(height, 1000));
    });
    events.clear();
    Screen::SetSize(720, 1280);
    Frames(10);
    // The event carries the height that was seen, 1280, while the screen ends up with the height
    // that was made, 1000.
    EXPECT_EQ(events, std::vector<Vector2Int>{Vector2Int(720, 1280)});
    EXPECT_EQ(AScreen::height(), 1000);
}

TEST_F(AndroidScreenManagerTest, TheOrientationSettingPicksTheAllowedTurns)
{
    struct Case
    {
        int32_t mode;
        ScreenOrientation orientation;
        const char* logged;
    };
    const Case cases[] = {
        {0, ScreenOrientation::Any, "AndroidScreenManager: Setting oritentation to Any"},
        {1, ScreenOrientation::Landscape, "AndroidScreenManager: Setting oritentation to Landscape"},
        {2, ScreenOrientation::Portrait, "AndroidScreenManager: Setting oritentation to Portrait"},
    };
    for (const Case& c : cases)
    {
        // A new capture for each case, so that a line logged for one mode cannot satisfy the check
        // of the next.
        fixtures::LogCapture log;
        KorvanmereCore::Settings().SetScreenOrientationMode(c.mode);
        GameManager::UpdateScreenOrientation();
        EXPECT_EQ(km::Platform::orientation(), c.orientation) << c.mode;
        EXPECT_TRUE(log.Contains(c.logged)) << c.mode;
    }
}

} // namespace
} // namespace km
