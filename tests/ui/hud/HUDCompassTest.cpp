/*
 * Checks what a compass draws: a window of the heading strip, the frame over it, and markers for
 * objects that detect effects have found. MakeCompass builds the player, the game manager, a
 * camera turned to the given yaw and the compass on its own panel, and the tests read the quads of
 * a direct Draw call. Effects are registered with the compass, which asks them for their objects
 * and drops ended ones as it draws, so the detector count can change through drawing alone.
 */
#include "HUDFixture.h"

#include "engine/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "fixtures/LogCapture.h"
#include "ui/hud/HUDCompass.h"
#include "ui/hud/IDetectEffect.h"

namespace km {
namespace {

// An effect whose end and finds the test sets directly, also after it was registered.
class FakeDetectEffect : public IDetectEffect
{
public:
    bool ended = false;
    std::vector<PlayerGPS::NearbyObject> objects;
    bool HasEnded() const override { return ended; }
    const std::vector<PlayerGPS::NearbyObject>& DetectedObjects() const override { return objects; }
};

class HUDCompassTest : public fixtures::HUDFixture
{
protected:
    // A compass of its own camera at scale 2 at (100, 50) of a screen-sized
    // panel, with a 6 x 4 marker.
    std::shared_ptr<HUDCompass> MakeCompass(float yaw)
    {
        ValidatedCore();
        WritePictures();
        // 24 colours for the 6 x 4 pixels of the marker.
        const std::vector<Color32> marker(24, Color32{255, 255, 0, 255});
        Resources::Register("DetectMarker.png", Image::EncodePng(6, 4, marker));
        player = SceneObject::Create("Player");
        player->SetTag("Player");
        SceneObject::Create(GameManager::objectName)->AddComponent<GameManager>();
        SceneObject* eye = SceneObject::Create("Eye");
        eye->transform().SetLocalEulerAngles(Vector3(0.0f, yaw, 0.0f));
        camera = eye->AddComponent<Camera>();
        auto compass = std::make_shared<HUDCompass>(camera);
        // Without alignment the compass stays at the position set below, which the expected
        // rectangles start from.
        compass->SetHorizontalAlignment(HorizontalAlignment::None);
        compass->SetVerticalAlignment(VerticalAlignment::None);
        compass->SetPosition(Vector2(100.0f, 50.0f));
        compass->SetScale(Vector2(2.0f, 2.0f));
        root = ScaledRoot(1.0f);
        root->Components().Add(compass);
        // The strip test draws without running a frame, so the update is done by hand.
        compass->Update();
        return compass;
    }

    Camera* camera = nullptr;
    std::shared_ptr<Panel> root;
};

TEST_F(HUDCompassTest, TheStripShowsA64PixelWindowAtTheHeadingInsideTheFrame)
{
    const struct
    {
        float yaw;
        // The window starts at yaw / 360 of the 322 - 64 = 258 pixels it can move over, with the
        // fraction dropped: 270 degrees give 193.5, so 193. It therefore never passes the strip's
        // right end.
        float firstPixel;
    } cases[] = {{0.0f, 0.0f}, {45.0f, 32.0f}, {90.0f, 64.0f}, {270.0f, 193.0f}};
    for (const auto& c : cases)
    {
        ResetUI();
        Screen::SetSize(1280, 720);
        std::shared_ptr<HUDCompass> compass = MakeCompass(c.yaw);
        ASSERT_NE(compass->CompassTexture(), nullptr);
        EXPECT_EQ(compass->CompassSize(), Vector2(322, 14));
        EXPECT_EQ(compass->CompassBoxSize(), Vector2(68, 18));
        EXPECT_EQ(compass->Size(), Vector2(136, 36));
        const std::vector<GuiQuad> quads = Quads(DrawnBatches([&] { compass->Draw(); }));
        ASSERT_EQ(quads.size(), 2u) << c.yaw;
        // The frame's 68 x 18 pixels become 136 x 36 at scale 2. The strip lies 4 pixels inside
        // it, which leaves 128 x 28, the 64 x 14 window doubled.
        EXPECT_EQ(quads[0].rect, Rect(104, 54, 136 - 8, 28)) << c.yaw;
        EXPECT_NEAR(quads[0].uv.x, c.firstPixel / 322.0f, 1e-5f) << c.yaw;
        EXPECT_NEAR(quads[0].uv.width, 64.0f / 322.0f, 1e-5f) << c.yaw;
        EXPECT_EQ(quads[1].rect, Rect(100, 50, 136, 36)) << c.yaw;
    }
}

TEST_F(HUDCompassTest, MarkersStandAheadInTheMiddleAsideAtAnEdgeAndBehindAtTheLeftEdge)
{
    const Vector3 north(0, 0, 1);
    const struct
    {
        const char* what;
        Vector3 target;
        // From 0 at the left edge to 1 at the right. In these cases it is 0.5 plus the signed
        // angle over 180, held to that range: 45 degrees to the right give 0.75, and 135 stay at
        // 1. Straight behind and straight above the player both give 0.
        float t;
    } cases[] = {
        {"ahead", {0, 0, 10}, 0.5f},        {"ahead right", {10, 0, 10}, 0.75f}, {"right", {10, 0, 0}, 1.0f},
        {"behind right", {10, 0, -10}, 1.0f}, {"left", {-10, 0, 0}, 0.0f},     {"ahead left", {-10, 0, 10}, 0.25f},
        {"behind", {0, 0, -10}, 0.0f},      {"on the player", {0, 5, 0}, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(HUDCompass::MarkerPosition(Vector3(0, 0, 0), north, c.target), c.t, 1e-4f) << c.what;

    // Drawn on top of the compass; a destroyed object is skipped; an ended
    // effect leaves the list at the next drawing pass.
    std::shared_ptr<HUDCompass> compass = MakeCompass(0.0f);
    SceneObject* ahead = SceneObject::Create("Ahead");
    ahead->transform().SetPosition(Vector3(0, 0, 10));
    SceneObject* gone = SceneObject::Create("Gone");
    auto effect = std::make_shared<FakeDetectEffect>();
    effect->objects.resize(2);
    effect->objects[0].sceneObject = ahead;
    effect->objects[1].sceneObject = gone;
    SceneObject::Destroy(gone);
    Frame();
    fixtures::LogCapture log;
    compass->RegisterDetector(effect);
    EXPECT_EQ(compass->RegisteredDetectorCount(), 1);
    EXPECT_TRUE(log.Contains("HUDCompass registered DetectEffect"));
    const std::vector<GuiQuad> quads = Quads(DrawnBatches([&] { compass->Draw(); }));
    // The strip, the frame and one marker, although the effect still lists two objects.
    ASSERT_EQ(quads.size(), 3u);
    // The marker is 12 x 8 at scale 2. Its left edge can move over 136 - 12 = 124 pixels, so the
    // middle puts it at 162, and it stands on the compass's top edge.
    EXPECT_EQ(quads[2].rect, Rect(100 + (136 - 12) * 0.5f, 50 - 8, 12, 8));

    auto ended = std::make_shared<FakeDetectEffect>();
    ended->ended = true;
    compass->RegisterDetector(ended); // ignored
    EXPECT_EQ(compass->RegisteredDetectorCount(), 1);
    effect->ended = true;
    compass->SetEnabled(false);
    DrawnBatches([&] { compass->Draw(); });
    EXPECT_EQ(compass->RegisteredDetectorCount(), 1); // not drawn: kept
    compass->SetEnabled(true);
    // The ended effect's marker is already gone in the pass that drops the effect.
    EXPECT_EQ(Quads(DrawnBatches([&] { compass->Draw(); })).size(), 2u);
    EXPECT_EQ(compass->RegisteredDetectorCount(), 0);
}

} // namespace
} // namespace km
