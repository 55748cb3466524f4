/*
 * Runs the demo game until the HUD is up and checks what it shows and which parts of the game
 * drive it. Text, damage, settings and quest sites enter through shared hooks, components on the
 * player or global settings, and the tests look for the effect in the HUD's own elements. Some
 * effects are immediate, while others need frames to pass, so the tests step the engine between a
 * change and its check. One test without the game covers the rounding of label distances.
 */
#include "GameSceneFixture.h"

#include "core/app/AScreen.h"
#include "core/game/GameServices.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "player/PlayerMouseLook.h"
#include "player/motor/PlayerHealth.h"
#include "scene/actions/ActionServices.h"
#include "scene/doors/KorvanmereStaticDoors.h"
#include "scene/retro/RetroViewServices.h"
#include "scene/towns/KorvanmereLocation.h"
#include "ui/elements/TextLabel.h"
#include "world/streaming/StreamingWorld.h"
#include "ui/elements/PopupText.h"
#include "ui/elements/VerticalProgressSmoother.h"
#include "ui/hud/HUDCompass.h"
#include "ui/hud/HUDCrosshair.h"
#include "ui/hud/HUDPlaceMarker.h"
#include "ui/hud/HUDQuestDebugger.h"
#include "ui/hud/HUDServices.h"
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
    // The HUD is pushed and finishes its startup while the game starts, so the checks below can
    // use it without running frames of their own.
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
    // The pointers are compared, so the compass has to use this very camera and not another one
    // with the same view.
    EXPECT_EQ(hud->HUDCompass()->CompassCamera(), camera->GetComponent<Camera>());

    // The hooks reach the HUD's popup lines and the large HUD's height.
    const size_t before = hud->PopupText()->TextRows().size();
    // The rows are counted relative to before because the start may have left lines of its own. No
    // frame runs between the two calls and the check, so no row can time out, and each hook has to
    // add exactly one.
    GameServices::AddHUDText("Core line");
    ActionServices::PopupMessage("Action line");
    EXPECT_EQ(hud->PopupText()->TextRows().size(), before + 2);
    EXPECT_EQ(RetroViewServices::LargeHUDScreenHeight(), 0.0f); // the large HUD is off
    KorvanmereCore::Settings().SetLargeHUD(true);
    // Changing the setting does not resize anything by itself; the HUD gets a few frames to take
    // it up. After them the hook must report the large HUD's own height, where it reported 0
    // before.
    for (int i = 0; i < 3; ++i)
        Engine::RunFrame(FrameTime);
    EXPECT_TRUE(hud->LargeHUD()->Enabled());
    EXPECT_EQ(RetroViewServices::LargeHUDScreenHeight(), static_cast<float>(hud->LargeHUD()->ScreenHeight()));
    EXPECT_GT(RetroViewServices::LargeHUDScreenHeight(), 0.0f);
    // The settings are shared, so the change is undone before the checks that follow.
    KorvanmereCore::Settings().SetLargeHUD(false);

    // A fall's damage flashes the screen.
    PlayerHealth* health = player->GetComponent<PlayerHealth>();
    ASSERT_NE(health, nullptr);
    // No frame runs before the next line: removing health has to start the fade directly, by way
    // of another component on the same player object.
    health->RemoveHealth(5);
    EXPECT_TRUE(player->GetComponent<ShowPlayerDamage>()->FadingOut());

    // Left to the end because it turns off the HUD that the checks above need.
    GameServices::SetHUDEnabled(false);
    EXPECT_FALSE(hud->Enabled());
}

// The alert is already showing when StartGame returns, so part of its time has gone by before the
// first frame is counted here. That is why the limits below are ranges and not exact frame counts.
TEST_F(HUDWiringTest, WalkingIntoHarrowgateShowsItsNameForFiveSecondsWithOneSecondFades)
{
    ASSERT_TRUE(StartGame(30));
    SceneObject* player = Find("Player");
    ASSERT_NE(player, nullptr);
    const NewLocationAlert* alert = player->GetComponent<NewLocationAlert>();
    ASSERT_NE(alert, nullptr);
    ASSERT_TRUE(alert->IsShowing());
    // rfind with position 0 can match just at the start of the text, so a result of 0 means that
    // it begins with the name, a line break and a bracket. What follows the bracket is left open.
    EXPECT_EQ(alert->Text().rfind("Harrowgate\n(", 0), 0u) << alert->Text();
    // Quarter-second frames: fully shown within a second, shown until five
    // seconds have passed, then gone within a second.
    int frames = 0;
    // The limit of 8 frames, or 2 seconds, stops the loop if the alert stays dim; the check below
    // then asks for 4 frames, or 1 second.
    while (alert->TextAlpha() < 1.0f && frames < 8)
    {
        Engine::RunFrame(0.25f);
        ++frames;
    }
    EXPECT_EQ(alert->TextAlpha(), 1.0f);
    EXPECT_LE(frames, 4);
    // Counting continues from the fade-in, so shown covers all quarter-second frames run here. The
    // bounds 16 and 21 are 4 and 5.25 seconds, and the loop's cap of 40 is 10 seconds.
    int shown = frames;
    while (alert->IsShowing() && shown < 40)
    {
        Engine::RunFrame(0.25f);
        ++shown;
    }
    EXPECT_FALSE(alert->IsShowing());
    EXPECT_GE(shown, 16);
    EXPECT_LE(shown, 21);
    // IsShowing can turn false while the text is still fading, so one more second passes before
    // the alpha has to be 0.
    for (int i = 0; i < 4; ++i)
        Engine::RunFrame(0.25f);
    EXPECT_EQ(alert->TextAlpha(), 0.0f);
}

TEST_F(HUDWiringTest, AQuestBuildingOfHarrowgateIsLabelledWithItsDistanceWhileTheQuestOverlayShows)
{
    ASSERT_TRUE(StartGame(30));
    KorvanmereHUD* hud = KorvanmereHUD::Current();
    ASSERT_NE(hud, nullptr);
    const StreamingWorld* world = GameManager::Instance()->StreamingWorld();
    ASSERT_NE(world, nullptr);
    const KorvanmereLocation* location = world->CurrentPlayerLocationObject();
    ASSERT_NE(location, nullptr);
    const Camera* camera = Find("MainCamera")->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    // A door in view and one behind the camera.
    const StaticDoor* ahead = nullptr;
    const StaticDoor* behind = nullptr;
    for (const KorvanmereStaticDoors* collection : location->StaticDoorCollections())
        for (const StaticDoor& door : collection->Doors)
        {
            // The matrix takes the door's centre into its collection's space, and adding the
            // collection's position moves it into the world.
            const Vector3 world = door.buildingMatrix.MultiplyPoint3x4(door.centre) +
                                  collection->sceneObject().transform().position();
            const Vector3 screen = camera->WorldToScreenPoint(world);
            // The depth test is needed besides the screen bounds, because a point behind the
            // camera can also project to an x and y within the screen. The first match of each
            // kind is kept.
            const bool inView = screen.z > 0.0f && screen.x > 0.0f && screen.x < AScreen::width() &&
                                screen.y > 0.0f && screen.y < AScreen::height();
            if (inView && !ahead)
                ahead = &door;
            if (screen.z < 0.0f && !behind)
                behind = &door;
        }
    // The test depends on where the player stands and looks after the start: Harrowgate must offer
    // at least one door of each kind from there.
    ASSERT_NE(ahead, nullptr);
    ASSERT_NE(behind, nullptr);
    std::vector<HUDQuestSite> sites(2);
    for (HUDQuestSite& site : sites)
    {
        site.siteType = SiteTypes::Building;
        site.mapId = location->Summary().MapID;
    }
    sites[0].buildingKey = ahead->buildingKey;
    sites[0].buildingName = "The Rusty Lantern";
    sites[1].buildingKey = behind->buildingKey;
    sites[1].buildingName = "Behind";
    // The vector is captured by value because the hook is stored outside this test and may be
    // called after the local vector has gone. The link count of 2 matches the two sites.
    HUDServices::ActiveQuestSites = [sites] { return std::optional<std::vector<HUDQuestSite>>(sites); };
    HUDServices::SiteLinkCount = [] { return 2; };
    KorvanmereCore::Settings().SetEnableQuestDebugger(true);
    Engine::RunFrame(FrameTime);
    HUDPlaceMarker& markers = *hud->PlaceMarker();
    // Finds a target by name in the current list on each call, so the checks after later frames do
    // not rely on an earlier pointer. An unknown name gives nullptr.
    const auto target = [&](const std::string& name) -> const HUDPlaceMarker::SiteTarget* {
        for (const HUDPlaceMarker::SiteTarget& t : markers.SiteTargets())
            if (t.targetName == name)
                return &t;
        return nullptr;
    };
    ASSERT_NE(target("The Rusty Lantern"), nullptr);
    ASSERT_NE(target("Behind"), nullptr);
    // One frame with the debugger setting on is enough to create both targets, but their labels
    // wait for the overlay to be shown.
    EXPECT_FALSE(target("The Rusty Lantern")->markerLabel->Enabled()); // the overlay is hidden

    hud->QuestDebugger()->SetState(HUDQuestDebugger::DisplayState::QuestState);
    for (int i = 0; i < 3; ++i)
        Engine::RunFrame(FrameTime);
    // With the overlay on, the door behind the camera still gets no label, while the one ahead
    // does.
    EXPECT_FALSE(target("Behind")->markerLabel->Enabled());
    const TextLabel& label = *target("The Rusty Lantern")->markerLabel;
    // The depth of the projected point doubles as the distance in the label, so the expected text
    // is built from screen.z.
    const Vector3 screen = camera->WorldToScreenPoint(target("The Rusty Lantern")->doorPosition);
    EXPECT_TRUE(label.Enabled());
    EXPECT_EQ(label.Text(), HUDPlaceMarker::LabelText("The Rusty Lantern", screen.z));
    // Without the retro view the label stands where the door shows on the screen.
    const Vector2 scale = markers.LocalScale();
    // Screen y counts up from the bottom and label y down from the top, hence the subtraction;
    // dividing by the scale turns pixels into the label's units. With a height of 600, a screen y
    // of 450 and a scale of 2, the label stands at 75.
    EXPECT_NEAR(label.Position().x, screen.x / scale.x, 0.5f);
    EXPECT_NEAR(label.Position().y, (static_cast<float>(AScreen::height()) - screen.y) / scale.y, 0.5f);
}

// Halves go to the even neighbour: 36.5 becomes 36, where rounding halves up would give 37, and
// 37.5 becomes 38. LabelText is static, so this needs no running game.
TEST(HUDPlaceMarkerLabelTest, DistancesAreRoundedHalvesToEven)
{
    EXPECT_EQ(HUDPlaceMarker::LabelText("Inn", 36.5f), "Inn [36]");
    EXPECT_EQ(HUDPlaceMarker::LabelText("Inn", 37.5f), "Inn [38]");
    EXPECT_EQ(HUDPlaceMarker::LabelText("Inn", 37.4f), "Inn [37]");
}

} // namespace
} // namespace km
