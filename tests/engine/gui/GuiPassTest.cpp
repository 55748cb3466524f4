/*
 * Runs whole frames with probe components in the scene and checks which GUI events they receive
 * and which batches reach the recording device. Draw calls queue quads, and neighbouring quads of
 * the same style merge into one batch until the style changes or the queue is flushed. The
 * recorder holds the commands of the latest frame, so batches are read right after the frame that
 * made them. One test goes around the frame loop and drives the device's queue directly.
 */
#include "../EngineTestBase.h"

#include "engine/Log.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiEvents.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"

#include <functional>
#include <memory>

namespace km {
namespace {

using GuiPassTest = EngineTest;

// Calls `draw` in every GUI event it sees and writes the event down.
struct GuiProbe : Component
{
    std::function<void(const GuiEvent&)> draw;
    // Not owned; the vector has to outlive the last frame in which the probe runs.
    std::vector<GuiEvent>* seen = nullptr;
    void OnDrawGui(const GuiEvent& event) override
    {
        if (seen)
            seen->push_back(event);
        if (draw)
            draw(event);
    }
};

// Puts the probe on a scene object of its own. It stays in the scene until the engine is reset, so
// probes added in one test run side by side.
GuiProbe& AddProbe(const std::string& name, std::function<void(const GuiEvent&)> draw,
                   std::vector<GuiEvent>* seen = nullptr)
{
    auto* probe = SceneObject::Create(name)->AddComponent<GuiProbe>();
    probe->draw = std::move(draw);
    probe->seen = seen;
    return *probe;
}

std::vector<GuiBatchCommand> Batches() { return Graphics::recorder().CommandsOf<GuiBatchCommand>(); }

TEST_F(GuiPassTest, KeyEventsComeBeforeLayoutAndRepaintAndOnlyTheRepaintDraws)
{
    Texture2D texture(1, 1);
    std::vector<GuiEvent> seen;
    AddProbe("probe", [&](const GuiEvent&) { Gui::DrawTexture(Rect(0, 0, 4, 4), texture); }, &seen);
    // Posted events wait in a queue and are delivered in this order by the next frame, ahead of
    // its Layout and Repaint.
    GuiEvents::Post(GuiEvent::Key(GuiEventType::KeyDown, KeyCode::A, EventModifiers::Shift | EventModifiers::Control));
    GuiEvents::Post(GuiEvent::Character(U'\u00e9'));
    GuiEvents::Post(GuiEvent::Key(GuiEventType::KeyUp, KeyCode::A));
    Engine::RunFrame(0.02f);

    // Three posted events plus Layout and Repaint.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].type, GuiEventType::KeyDown);
    EXPECT_EQ(seen[0].keyCode, KeyCode::A);
    EXPECT_TRUE(seen[0].shift() && seen[0].control() && !seen[0].alt());
    EXPECT_EQ(seen[1].type, GuiEventType::KeyDown);
    // Typed text arrives as a KeyDown with no key code, apart from the event for the physical key.
    EXPECT_EQ(seen[1].keyCode, KeyCode::None);
    EXPECT_EQ(seen[1].character, U'\u00e9');
    EXPECT_EQ(seen[2].type, GuiEventType::KeyUp);
    EXPECT_EQ(seen[3].type, GuiEventType::Layout);
    EXPECT_EQ(seen[4].type, GuiEventType::Repaint);
    // Drawing in five events put one quad on the screen: the repaint's.
    const auto batches = Batches();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].quads.size(), 1u);

    // The next frame has no key events left over; outside the pass nothing draws.
    seen.clear();
    Engine::RunFrame(0.02f);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].type, GuiEventType::Layout);
    Gui::DrawTexture(Rect(0, 0, 4, 4), texture);
    // Flushed so that a quad queued by mistake would be counted; the one batch below is the second
    // frame's repaint.
    Graphics::device().FlushGui();
    EXPECT_EQ(Batches().size(), 1u);
}

TEST_F(GuiPassTest, GlyphQuadsOfOneAtlasBecomeOneDrawAndAStyleChangeStartsAnother)
{
    Texture2D atlas(16, 16), other(1, 1);
    atlas.SetName("atlas");
    Material material(Shader::Parse("Test/Glyphs", "//! property _MainTex 2D white\n"));
    AddProbe("text", [&](const GuiEvent&) {
        for (int32_t i = 0; i < 1000; ++i)
            Gui::DrawTextureWithTexCoords(Rect(static_cast<float>(i % 50), 0, 1, 1), atlas, Rect(0, 0, 0.1f, 0.1f));
    });
    Engine::RunFrame(0.02f);
    auto batches = Batches();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].quads.size(), 1000u);
    EXPECT_EQ(batches[0].textureName, "atlas");
    // The last quad has i = 999, and 999 % 50 = 49. Order within the batch is the order of
    // drawing.
    EXPECT_EQ(batches[0].quads[999].rect, Rect(49, 0, 1, 1));
    EXPECT_EQ(Graphics::recorder().guiBatchCount(), 1);

    struct Case
    {
        const char* what;
        std::function<void()> second; // drawn after one atlas quad
        size_t batches;
    };
    // One batch means the second quad joined the first, two that it could not. Changing the atlas
    // pixels splits as well: the quad already queued has to be drawn with the old ones.
    const Case cases[] = {
        {"same style", [&] { Gui::DrawTexture(Rect(1, 0, 1, 1), atlas); }, 1},
        {"other texture", [&] { Gui::DrawTexture(Rect(1, 0, 1, 1), other); }, 2},
        {"blending off", [&] { Gui::DrawTexture(Rect(1, 0, 1, 1), atlas, ScaleMode::StretchToFill, false); }, 2},
        {"scissor", [&] {
             Gui::PushScissor(Rect(0, 0, 2, 2));
             Gui::DrawTexture(Rect(1, 0, 1, 1), atlas);
             Gui::PopScissor();
         }, 2},
        {"material", [&] { Gui::DrawTexture(Rect(1, 0, 1, 1), &atlas, Rect(0, 0, 1, 1), Color::white(), material); }, 2},
        {"depth", [&] {
             Gui::SetDepth(3);
             Gui::DrawTexture(Rect(1, 0, 1, 1), atlas);
         }, 2},
        {"pixels changed", [&] {
             atlas.SetPixel(0, 0, Color32{1, 2, 3, 4});
             Gui::DrawTexture(Rect(1, 0, 1, 1), atlas);
         }, 2},
    };
    for (const Case& c : cases)
    {
        // Removes the previous case's probe, which would otherwise add its own quads.
        Engine::Reset();
        AddProbe("pair", [&](const GuiEvent&) {
            // The depth case sets 3 in the Layout event as well, so each event starts again from 0
            // before its first quad.
            Gui::SetDepth(0);
            Gui::DrawTexture(Rect(0, 0, 1, 1), atlas);
            c.second();
        });
        // Has to run inside the loop, because the probe's lambda refers to the current case.
        Engine::RunFrame(0.02f);
        EXPECT_EQ(Batches().size(), c.batches) << c.what;
    }
}

TEST_F(GuiPassTest, LowerDepthDrawsLaterSoItEndsOnTop)
{
    Texture2D red(1, 1, {Color32{255, 0, 0, 255}}), green(1, 1, {Color32{0, 255, 0, 255}});
    red.SetName("red");
    green.SetName("green");
    // As large as the biggest rects drawn, so red and the horse's green each cover the whole
    // screen.
    Screen::SetSize(4, 4);
    // The UI root at 0 is made first, the weapon at 1 and the horse at 2 later.
    AddProbe("ui", [&](const GuiEvent&) { Gui::DrawTexture(Rect(0, 0, 4, 4), red); });
    AddProbe("horse", [&](const GuiEvent&) {
        Gui::SetDepth(2);
        Gui::DrawTexture(Rect(0, 0, 4, 4), green);
    });
    AddProbe("weapon", [&](const GuiEvent&) {
        Gui::SetDepth(1);
        Gui::DrawTexture(Rect(0, 0, 2, 2), green);
    });
    Engine::RunFrame(0.02f);
    const auto batches = Batches();
    ASSERT_EQ(batches.size(), 3u);
    // The order is by falling depth, not by creation: horse, weapon, then the UI, which sets no
    // depth and gets 0.
    EXPECT_EQ(batches[0].depth, 2);
    EXPECT_EQ(batches[1].depth, 1);
    EXPECT_EQ(batches[2].depth, 0);
    // Red over green shows that the last batch really ended on top.
    EXPECT_EQ(Graphics::ReadBack({0, 0, 1, 1}).at(0), (Color32{255, 0, 0, 255}));
}

TEST_F(GuiPassTest, ScaledRectsFollowTheModeAndThePictureAspect)
{
    struct Case
    {
        ScaleMode mode;
        float aspect;
        Rect screen;
        Rect source;
    };
    const Rect rect(10, 20, 200, 100);
    // Worked out for the 200 x 100 rect. Fitting a square gives 100 x 100, centred at x = 10 + 50;
    // fitting aspect 4 gives 200 x 50, centred at y = 20 + 25. Cropping keeps the rect and narrows
    // the source instead: a square scaled to width 200 is 200 high, so the middle half is shown,
    // from 0.25 to 0.75.
    const Case cases[] = {
        {ScaleMode::StretchToFill, 1.0f, rect, Rect(0, 0, 1, 1)},
        {ScaleMode::ScaleToFit, 1.0f, Rect(60, 20, 100, 100), Rect(0, 0, 1, 1)},
        {ScaleMode::ScaleToFit, 4.0f, Rect(10, 45, 200, 50), Rect(0, 0, 1, 1)},
        {ScaleMode::ScaleAndCrop, 1.0f, rect, Rect(0, 0.25f, 1, 0.5f)},
        {ScaleMode::ScaleAndCrop, 4.0f, rect, Rect(0.25f, 0, 0.5f, 1)},
    };
    for (const Case& c : cases)
    {
        Rect screen, source;
        ASSERT_TRUE(Gui::CalculateScaledTextureRects(rect, c.mode, c.aspect, screen, source));
        EXPECT_EQ(screen, c.screen) << static_cast<int>(c.mode) << " aspect " << c.aspect;
        EXPECT_EQ(source, c.source) << static_cast<int>(c.mode) << " aspect " << c.aspect;
    }
    Rect screen, source;
    // A value outside the three modes is answered with false.
    EXPECT_FALSE(Gui::CalculateScaledTextureRects(rect, static_cast<ScaleMode>(3), 1.0f, screen, source));
}

TEST_F(GuiPassTest, QueuedQuadsSurviveTheirMaterialButNotTheirTexture)
{
    RecordingDevice& device = Graphics::recorder();
    device.BeginFrame(4, 4);
    auto texture = std::make_unique<Texture2D>(1, 1);
    auto material = std::make_unique<Material>(Shader::Parse("Test/Gone", "//! property _MainTex 2D white\n"));
    material->SetName("gone");
    GuiQuadStyle style;
    style.material = material.get();
    device.DrawGuiQuad(style, {Rect(0, 0, 1, 1)});
    // Destroyed between queueing and flushing, which is the moment under test.
    material.reset(); // the queue drew with a copy
    device.FlushGui();
    ASSERT_EQ(device.CommandsOf<GuiBatchCommand>().size(), 1u);
    EXPECT_EQ(device.CommandsOf<GuiBatchCommand>()[0].material, "gone");

    std::vector<std::string> warnings;
    Log::SetHandler([&](LogType type, const std::string& message, const std::string&) {
        if (type == LogType::Warning)
            warnings.push_back(message);
    });
    // Also drops the pointer to the destroyed material.
    style = {};
    style.texture = texture.get();
    device.DrawGuiQuad(style, {Rect(0, 0, 1, 1)});
    // Unlike the material, the texture is needed at the flush: its quad is dropped with a warning,
    // and the batch count stays at 1.
    texture.reset();
    device.FlushGui();
    // The handler writes to the local vector, so it is removed before a fatal check can leave the
    // test.
    Log::ResetHandler();
    EXPECT_EQ(device.CommandsOf<GuiBatchCommand>().size(), 1u);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("1 quads are not drawn"), std::string::npos);
}

} // namespace
} // namespace km
