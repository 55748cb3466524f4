/*
 * Runs the camera components against a small scene and checks what they leave behind: viewports
 * and bars, render targets, clear flags, fog, and the place given to the colour boost. The fixture
 * answers requests for the screen size and HUD height from its own members and records the custom
 * UI area. A test changes those members, the settings or the player's place, runs a frame and then
 * reads the cameras, since most of these components act during Engine::RunFrame.
 */
#include "RetroViewFixture.h"

#include "core/app/AScreen.h"
#include "engine/render/CameraHook.h"
#include "engine/render/SceneLighting.h"
#include "scene/retro/CameraClearManager.h"
#include "scene/retro/ColorBoostRenderer.h"
#include "scene/retro/NoFogCamera.h"
#include "scene/retro/RetroModeAspects.h"
#include "scene/retro/ViewportChanger.h"

#include <gtest/gtest.h>

#include <optional>

namespace km {
namespace {

// Compares within 1e-4, since fractions such as 64/768 have no exact float value. The label tells
// which case failed.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& label)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << label;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << label;
    EXPECT_NEAR(actual.width, expected.width, 1e-4f) << label;
    EXPECT_NEAR(actual.height, expected.height, 1e-4f) << label;
}

// Feeds the view from members instead of a real window. The lambdas read them at each call, so
// assigning screen or hudHeight in mid-test takes effect from the next read.
class CameraEffectsTest : public fixtures::RetroViewFixture
{
protected:
    CameraEffectsTest()
    {
        AScreen::DisplaySize = [this] { return screen; };
        RetroViewServices::LargeHUDScreenHeight = [this] { return hudHeight; };
        // Keeps the last area and counts the calls, because an empty optional alone cannot tell a
        // request for no custom area from no request at all.
        RetroViewServices::SetCustomScreenRect = [this](std::optional<Rect> rect) {
            customScreenRect = rect;
            ++customScreenRectCalls;
        };
    }
    ~CameraEffectsTest() override { AScreen::Reset(); }

    void DockLargeHUD(float height)
    {
        Settings().SetLargeHUD(true);
        Settings().SetLargeHUDDocked(true);
        hudHeight = height;
    }

    AScreen::Size screen{1920, 1080};
    float hudHeight = 0.0f;
    std::optional<Rect> customScreenRect;
    int32_t customScreenRectCalls = 0;
};

TEST_F(CameraEffectsTest, TheRetroPresenterShowsAFixedAspectBetweenBars)
{
    struct Case
    {
        RetroModeAspects aspect;
        AScreen::Size screen;
        float hud; // docked large HUD height, 0: not docked
        Rect viewport;
        std::optional<Rect> uiRect; // pixels
    };
    // The aspect is fitted into the space left and centred. 4:3 at 1080 high is 1440 wide, 0.75 of
    // 1920, leaving 0.125 at each side. 16:10 at 1024 wide is 640 high, leaving 64 of 768 above
    // and below. A HUD of 128 leaves exactly those 640, so no bars remain.
    const Case cases[] = {
        {RetroModeAspects::FourThree, {1920, 1080}, 0.0f, {0.125f, 0.0f, 0.75f, 1.0f}, Rect{240, 0, 1440, 1080}},
        {RetroModeAspects::SixteenTen, {1024, 768}, 0.0f, {0.0f, 64.0f / 768, 1.0f, 640.0f / 768}, Rect{0, 64, 1024, 640}},
        {RetroModeAspects::SixteenTen, {1920, 1080}, 0.0f, {0.05f, 0.0f, 0.9f, 1.0f}, Rect{96, 0, 1728, 1080}},
        // The view ends above a docked HUD.
        {RetroModeAspects::FourThree, {1920, 1080}, 108.0f, {0.125f, 0.1f, 0.75f, 0.9f}, Rect{240, 0, 1440, 1080}},
        {RetroModeAspects::SixteenTen, {1024, 768}, 128.0f, {0.0f, 128.0f / 768, 1.0f, 640.0f / 768},
         Rect{0, 128, 1024, 640}},
        // Without correction the whole screen, and no custom area for the UI.
        {RetroModeAspects::Off, {1920, 1080}, 0.0f, {0.0f, 0.0f, 1.0f, 1.0f}, std::nullopt},
    };
    for (const Case& c : cases)
    {
        BuildView();
        ApplyRetro(1);
        Camera* clearer = MakeCamera("Clearer", -4.0f);
        clearer->sceneObject().SetActive(false);
        auto* changer = presentationCamera->sceneObject().AddComponent<ViewportChanger>();
        changer->isRetroPresenter = true;
        changer->retroClearerCamera = clearer;
        screen = c.screen;
        Settings().SetLargeHUD(c.hud > 0.0f);
        Settings().SetLargeHUDDocked(true);
        hudHeight = c.hud;
        Settings().SetRetroModeAspectCorrection(static_cast<int32_t>(c.aspect));
        // A leftover area that no row expects: the Off row passes only if the changer really asks
        // for none.
        customScreenRect = Rect{1, 2, 3, 4};

        Engine::RunFrame(0.02f);
        const std::string label = std::to_string(static_cast<int32_t>(c.aspect)) + " on " +
                                  std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height) +
                                  " hud " + std::to_string(c.hud);
        ExpectRect(presentationCamera->rect(), c.viewport, label);
        ExpectRect(changer->lastViewportRect(), c.viewport, label);
        // Presence is asserted first, as the optional is dereferenced next. The area is not simply
        // the viewport in pixels: with a HUD of 108 the viewport loses a tenth, the area keeps all
        // 1080.
        ASSERT_EQ(customScreenRect.has_value(), c.uiRect.has_value()) << label;
        if (c.uiRect)
            ExpectRect(*customScreenRect, *c.uiRect, label);
        EXPECT_EQ(clearer->sceneObject().activeSelf(), c.aspect != RetroModeAspects::Off) << label;
        NewScene();
    }
}

TEST_F(CameraEffectsTest, TheViewEndsAboveADockedHUDOutsideRetroMode)
{
    BuildView();
    ApplyRetro(0);
    auto* changer = mainCamera->sceneObject().AddComponent<ViewportChanger>();
    Engine::RunFrame(0.02f);
    ExpectRect(mainCamera->rect(), {0, 0, 1, 1}, "undocked");
    EXPECT_EQ(customScreenRect, std::nullopt);

    DockLargeHUD(270.0f);
    Engine::RunFrame(0.02f);
    ExpectRect(mainCamera->rect(), {0.0f, 0.25f, 1.0f, 0.75f}, "docked");

    // The same request again is ignored: a viewport set by something else stays.
    mainCamera->SetRect({0.5f, 0.5f, 0.5f, 0.5f});
    // Neither HUD nor screen has changed, so the changer arrives at 270/1080 = 0.25 again and must
    // compare with its own last request, not with the camera.
    Engine::RunFrame(0.02f);
    ExpectRect(mainCamera->rect(), {0.5f, 0.5f, 0.5f, 0.5f}, "set by another");
    ExpectRect(changer->lastViewportRect(), {0.0f, 0.25f, 1.0f, 0.75f}, "remembered");
}

TEST_F(CameraEffectsTest, DockingInRetroModeSwitchesTheMainCameraToTheHUDTarget)
{
    BuildView();
    ApplyRetro(2);
    // ApplyRetro is not called again after docking or undocking, so the frame itself must bring
    // the new target to the camera.
    mainCamera->sceneObject().AddComponent<ViewportChanger>();
    Engine::RunFrame(0.02f);
    EXPECT_EQ(mainCamera->targetTexture(), retro->RetroTexture640x400);

    DockLargeHUD(200.0f);
    Engine::RunFrame(0.02f);
    EXPECT_EQ(mainCamera->targetTexture(), retro->RetroTexture640x400_HUD);
    ExpectRect(mainCamera->rect(), {0, 0, 1, 1}, "the whole low-resolution target");
    Settings().SetLargeHUDDocked(false);
    Engine::RunFrame(0.02f);
    EXPECT_EQ(mainCamera->targetTexture(), retro->RetroTexture640x400);
}

TEST_F(CameraEffectsTest, NothingChangesWithoutAHUDOrWhileTheScreenHasNoSize)
{
    // First a good screen without a HUD, then a HUD on a screen 0 wide: either obstacle alone must
    // hold the changer back.
    for (const bool hasHUD : {false, true})
    {
        BuildView();
        ApplyRetro(1);
        auto* changer = presentationCamera->sceneObject().AddComponent<ViewportChanger>();
        changer->isRetroPresenter = true;
        presentationCamera->SetRect({0.2f, 0.2f, 0.6f, 0.6f});
        game.hasHUD = hasHUD;
        screen = hasHUD ? AScreen::Size{0, 1080} : AScreen::Size{1920, 1080};
        Engine::RunFrames(2, 0.02f);
        ExpectRect(presentationCamera->rect(), {0.2f, 0.2f, 0.6f, 0.6f}, hasHUD ? "minimised" : "no HUD");
        EXPECT_EQ(customScreenRectCalls, 0);
        // Once both conditions are met, one frame must be enough, so the skipped frames may not be
        // remembered as handled. The expected 0.75 width from 0.125 is the 4:3 picture.
        screen = {1920, 1080};
        game.hasHUD = true;
        Engine::RunFrame(0.02f);
        ExpectRect(presentationCamera->rect(), {0.125f, 0.0f, 0.75f, 1.0f}, "then");
        NewScene();
        customScreenRectCalls = 0;
    }
}

TEST_F(CameraEffectsTest, TheClearModeFollowsOnlyChangesOfTheInsideFlag)
{
    Camera* camera = MakeCamera("MainCamera", 0.0f, "MainCamera");
    camera->SetClearFlags(CameraClearFlags::Nothing);
    auto* clear = SceneObject::Create("Clear")->AddComponent<CameraClearManager>();
    clear->cameraClearColor = Color(0.1f, 0.2f, 0.3f, 1.0f);
    Engine::RunFrame(0.02f);
    EXPECT_EQ(clear->mainCamera, camera) << "the game manager's main camera";
    EXPECT_EQ(camera->clearFlags(), CameraClearFlags::Nothing) << "starting outdoors changes nothing";

    game.place = {.inside = true, .insideDungeon = true};
    Engine::RunFrame(0.02f);
    EXPECT_EQ(camera->clearFlags(), CameraClearFlags::SolidColor);
    EXPECT_EQ(camera->backgroundColor(), Color(0.1f, 0.2f, 0.3f, 1.0f));
    camera->SetClearFlags(CameraClearFlags::Depth);
    // The place turns from dungeon to building while inside stays true, so the manager must not
    // write its flags again.
    game.place = {.inside = true, .insideBuilding = true}; // still inside
    Engine::RunFrames(3, 0.02f);
    EXPECT_EQ(camera->clearFlags(), CameraClearFlags::Depth) << "set by another, kept";

    game.place = {};
    Engine::RunFrame(0.02f);
    EXPECT_EQ(camera->clearFlags(), CameraClearFlags::Depth);
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    Engine::RunFrames(3, 0.02f);
    EXPECT_EQ(camera->clearFlags(), CameraClearFlags::SolidColor) << "set by another, kept";
}

TEST_F(CameraEffectsTest, InRetroModeTheMainCameraClearsDepthOnlyForGood)
{
    Settings().SetRetroRenderingMode(1);
    Camera* camera = MakeCamera("Main", 0.0f);
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    auto* clear = camera->sceneObject().AddComponent<CameraClearManager>();
    clear->mainCamera = camera;
    Engine::RunFrame(0.02f);
    EXPECT_EQ(camera->clearFlags(), CameraClearFlags::Depth);
    // In the ordinary mode this step gave SolidColor. Here Depth must stay, as a colour clear
    // would wipe what was drawn into the same target before this camera.
    game.place = {.inside = true, .insideDungeon = true};
    Engine::RunFrames(2, 0.02f);
    EXPECT_EQ(camera->clearFlags(), CameraClearFlags::Depth);
}

// Notes the scene fog while its camera draws.
class FogProbe final : public CameraHook
{
public:
    // The value stays empty until the camera draws, so a camera that did not draw fails the
    // comparison instead of passing as one without fog.
    void OnPreRender(Camera&) override { fogWhileDrawing = SceneLighting::fog(); }
    std::optional<bool> fogWhileDrawing;
};

TEST_F(CameraEffectsTest, ANoFogCameraDrawsWithoutFogAndSparesTheOthers)
{
    for (const bool fog : {true, false})
    {
        SceneLighting::SetFog(fog);
        // Depths -1, 0 and 1 put the fogless camera between the others, so the last one reveals
        // fog that was not put back after drawing.
        Camera* before = MakeCamera("Before", -1.0f);
        Camera* plain = MakeCamera("NoFog", 0.0f);
        Camera* after = MakeCamera("After", 1.0f);
        plain->sceneObject().AddComponent<NoFogCamera>();
        // Shares the camera with NoFogCamera, so it reads false in the foggy round only if the fog
        // is already off when its hook runs.
        auto* withoutFog = plain->sceneObject().AddComponent<FogProbe>();
        auto* first = before->sceneObject().AddComponent<FogProbe>();
        auto* last = after->sceneObject().AddComponent<FogProbe>();
        Engine::RunFrame(0.02f);
        EXPECT_EQ(withoutFog->fogWhileDrawing, false) << fog;
        EXPECT_EQ(first->fogWhileDrawing, fog);
        EXPECT_EQ(last->fogWhileDrawing, fog);
        EXPECT_EQ(SceneLighting::fog(), fog);
        SceneRegistry::Get().Reset();
    }
}

TEST_F(CameraEffectsTest, TheColourBoostTakesThePlayersPlace)
{
    RetroViewServices::RegisterWithGame();
    ASSERT_TRUE(ColorBoost::PlaceProvider());
    struct Case
    {
        PlayerPlace place;
        ColorBoost::Place expected;
    };
    // The last place carries both the dungeon and the castle flag and must still come out as
    // Dungeon.
    for (const Case& c : {Case{{}, ColorBoost::Place::Exterior},
                          Case{{.inside = true, .insideBuilding = true}, ColorBoost::Place::Interior},
                          Case{{.inside = true, .insideDungeon = true, .insideCastle = true}, ColorBoost::Place::Dungeon}})
    {
        game.place = c.place;
        EXPECT_EQ(ColorBoost::PlaceProvider()(), c.expected);
    }
}

} // namespace
} // namespace km
