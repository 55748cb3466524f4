#include "GameSceneFixture.h"

#include "core/game/GameServices.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "player/PlayerMouseLook.h"
#include "player/motor/PlayerHealth.h"
#include "scene/actions/ActionServices.h"
#include "scene/retro/RetroViewServices.h"
#include "ui/elements/PopupText.h"
#include "ui/elements/VerticalProgressSmoother.h"
#include "ui/hud/HUDCompass.h"
#include "ui/hud/HUDCrosshair.h"
#include "ui/hud/HUDLarge.h"
#include "ui/hud/HUDVitals.h"
#include "ui/hud/KorvanmereHUD.h"
#include "ui/hud/NewLocationAlert.h"
#include "ui/hud/ShowPlayerDamage.h"
#include "ui/hud/VitalsChangeDetector.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// The HUD as the game wires it over the demo data: pushed by the root, its
// components on the player, its hooks answering, its pictures from the
// demo folder.
class HUDWiringTest : public fixtures::GameSceneFixture
{
};

TEST_F(HUDWiringTest, TheGamePushesTheHUDWithTheDemoPicturesAndThePlayerCarriesItsComponents)
{
    ASSERT_TRUE(StartGame(30));
    EXPECT_TRUE(log.Contains("HUD pushed to stack."));
    KorvanmereHUD* hud = KorvanmereHUD::Current();
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(GameServices::HasHUD());
    EXPECT_TRUE(hud->StartupComplete()); // the game plays
    EXPECT_TRUE(hud->HUDVitals()->Enabled());
    EXPECT_TRUE(hud->HUDCompass()->Enabled());

    SceneObject* player = Find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_NE(player->GetComponent<VitalsChangeDetector>(), nullptr);
    EXPECT_NE(player->GetComponent<ShowPlayerDamage>(), nullptr);
    EXPECT_NE(player->GetComponent<NewLocationAlert>(), nullptr);

    // The demo's pictures have the classic sizes.
    EXPECT_EQ(hud->HUDCompass()->CompassSize(), Vector2(322, 14));
    EXPECT_EQ(hud->HUDCompass()->CompassBoxSize(), Vector2(68, 18));
    ASSERT_NE(hud->HUDVitals()->HealthBar().ProgressTexture, nullptr);
    EXPECT_EQ(hud->HUDVitals()->HealthBar().ProgressTexture->width(), 4);
    EXPECT_EQ(hud->HUDVitals()->HealthBar().ProgressTexture->height(), 32);
    // The compass follows the main camera.
    const SceneObject* camera = Find("MainCamera");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(hud->HUDCompass()->CompassCamera(), camera->GetComponent<Camera>());

    // The hooks reach the HUD's popup lines and the large HUD's height.
    const size_t before = hud->PopupText()->TextRows().size();
    GameServices::AddHUDText("Core line");
    ActionServices::PopupMessage("Action line");
    EXPECT_EQ(hud->PopupText()->TextRows().size(), before + 2);
    EXPECT_EQ(RetroViewServices::LargeHUDScreenHeight(), 0.0f); // the large HUD is off
    KorvanmereCore::Settings().SetLargeHUD(true);
    for (int i = 0; i < 3; ++i)
        Engine::RunFrame(FrameTime);
    EXPECT_TRUE(hud->LargeHUD()->Enabled());
    EXPECT_EQ(RetroViewServices::LargeHUDScreenHeight(), static_cast<float>(hud->LargeHUD()->ScreenHeight()));
    EXPECT_GT(RetroViewServices::LargeHUDScreenHeight(), 0.0f);
    KorvanmereCore::Settings().SetLargeHUD(false);

    // A fall's damage flashes the screen.
    PlayerHealth* health = player->GetComponent<PlayerHealth>();
    ASSERT_NE(health, nullptr);
    health->RemoveHealth(5);
    EXPECT_TRUE(player->GetComponent<ShowPlayerDamage>()->FadingOut());

    GameServices::SetHUDEnabled(false);
    EXPECT_FALSE(hud->Enabled());
}

TEST_F(HUDWiringTest, WalkingIntoHarrowgateShowsItsNameForFiveSecondsWithOneSecondFades)
{
    ASSERT_TRUE(StartGame(30));
    SceneObject* player = Find("Player");
    ASSERT_NE(player, nullptr);
    const NewLocationAlert* alert = player->GetComponent<NewLocationAlert>();
    ASSERT_NE(alert, nullptr);
    ASSERT_TRUE(alert->IsShowing());
    EXPECT_EQ(alert->Text().rfind("Harrowgate\n(", 0), 0u) << alert->Text();
    // Quarter-second frames: fully shown within a second, shown until five
    // seconds have passed, then gone within a second.
    int frames = 0;
    while (alert->TextAlpha() < 1.0f && frames < 8)
    {
        Engine::RunFrame(0.25f);
        ++frames;
    }
    EXPECT_EQ(alert->TextAlpha(), 1.0f);
    EXPECT_LE(frames, 4);
    int shown = frames;
    while (alert->IsShowing() && shown < 40)
    {
        Engine::RunFrame(0.25f);
        ++shown;
    }
    EXPECT_FALSE(alert->IsShowing());
    EXPECT_GE(shown, 16);
    EXPECT_LE(shown, 21);
    for (int i = 0; i < 4; ++i)
        Engine::RunFrame(0.25f);
    EXPECT_EQ(alert->TextAlpha(), 0.0f);
}

} // namespace
} // namespace km
