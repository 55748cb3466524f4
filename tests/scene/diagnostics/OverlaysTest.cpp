/*
 * Checks the frame rate display and the memory box by running frames and reading back the labels
 * and boxes that OverlayCanvas recorded. The recording holds the draws of the latest frame in
 * drawing order, so the tests can check positions by index and see which overlay lies on top.
 * Screen size, counters, registry and canvas are static state, reset around each test. The
 * expected rectangles and font sizes are worked out from a 1920 by 1080 screen.
 */
#include "core/app/AScreen.h"
#include "engine/Engine.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/LogCapture.h"
#include "scene/ActiveSceneObjectDatabase.h"
#include "scene/diagnostics/FPSDisplay.h"
#include "scene/diagnostics/MemoryCounters.h"
#include "scene/diagnostics/MemoryStatsScript.h"
#include "scene/diagnostics/OverlayCanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace km {
namespace {

using fixtures::LogCapture;
using Draw = OverlayCanvas::Draw;

class OverlaysTest : public ::testing::Test
{
protected:
    // Resets first as well as in TearDown, since other tests in the same program may have left
    // static state behind. The screen size comes after the reset because the expected layouts
    // depend on it.
    void SetUp() override
    {
        ResetAll();
        Screen::SetSize(1920, 1080);
    }
    void TearDown() override { ResetAll(); }

    static void ResetAll()
    {
        Engine::Reset();
        AScreen::Reset();
        OverlayCanvas::Reset();
        MemoryCounters::Reset();
        ActiveSceneObjectDatabase::Reset();
    }

    // An empty text is found in any string, so passing "" returns all the labels of the frame.
    static std::vector<Draw> LabelsContaining(std::string_view text)
    {
        std::vector<Draw> found;
        for (const Draw& draw : OverlayCanvas::Recorded())
            if (draw.kind == OverlayCanvas::Kind::Label && draw.text.find(text) != std::string::npos)
                found.push_back(draw);
        return found;
    }

    // Splits at line breaks and expects the text to end with one: "a\nb\n" gives "a" and "b". A
    // last line without a break fails the check and isn't returned.
    static std::vector<std::string> Lines(const std::string& text)
    {
        std::vector<std::string> lines;
        size_t start = 0;
        for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        EXPECT_EQ(start, text.size()) << "every line ends with a line break";
        return lines;
    }
};

TEST_F(OverlaysTest, ASecondFrameDisplayRemovesItselfAndTheFirstKeepsDrawing)
{
    auto* first = SceneObject::Create("First")->AddComponent<FPSDisplay>();
    auto* second = SceneObject::Create("Second")->AddComponent<FPSDisplay>();
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_EQ(FPSDisplay::fpsDisplay(), first);
    Engine::RunFrame(0.02f);
    // Two displays were added, but only one frame time label may be recorded.
    EXPECT_EQ(LabelsContaining(" fps)").size(), 1u);

    Object::Destroy(&first->sceneObject());
    // Destroy takes effect with the frame that follows, after which the static pointer must be
    // clear so that a new display can claim the place.
    Engine::RunFrame(0.02f);
    EXPECT_EQ(FPSDisplay::fpsDisplay(), nullptr);
    auto* third = SceneObject::Create("Third")->AddComponent<FPSDisplay>();
    EXPECT_EQ(FPSDisplay::fpsDisplay(), third) << "the place is free again";
}

TEST_F(OverlaysTest, TheFrameTimeMovesATenthOfTheWayPerFrame)
{
    auto* display = SceneObject::Create("Display")->AddComponent<FPSDisplay>();
    float expected = 0.0f;
    // From 0, the first frame of 0.02 gives 0.002 and the second 0.0038. The frames of a full
    // second check that a long frame counts in full and isn't capped.
    for (const float frame : {0.02f, 0.02f, 0.02f, 1.0f, 1.0f, 0.02f})
    {
        Engine::RunFrame(frame);
        expected += (frame - expected) * 0.1f;
        EXPECT_FLOAT_EQ(display->deltaTime, expected) << frame;
    }
    // 0.0125 seconds are 12.5 ms, and 1 / 0.0125 gives 80 frames per second.
    display->deltaTime = 0.0125f;
    EXPECT_EQ(display->FrameText(), "12.5 ms (80 fps)");
}

TEST_F(OverlaysTest, TheFrameDisplayShowsItsTextAndTheRegistryLinesWithShadows)
{
    auto* display = SceneObject::Create("Display")->AddComponent<FPSDisplay>();
    ActiveSceneObjectDatabase::RegisterEnemy(SceneObject::Create("Enemy"));
    Engine::RunFrame(0.02f);
    const std::vector<Draw>& draws = OverlayCanvas::Recorded();
    // One label for the frame time, then a shadow and a text for each kind. This must hold before
    // the loop below indexes the list.
    ASSERT_EQ(draws.size(), 1u + 2u * ActiveSceneObjectDatabase::KindCount);
    EXPECT_EQ(draws[0].text, display->FrameText());
    // 2% of 1080 is 21.6, cut to 21. The label starts at half the screen's width.
    EXPECT_EQ(draws[0].rect, (Rect{960, 0, 1920, 21})) << "font size: 2% of the height";
    EXPECT_EQ(draws[0].fontSize, 21);
    EXPECT_EQ(draws[0].color, Color::white());
    size_t k = 0;
    for (const std::string& line : ActiveSceneObjectDatabase::GetCacheDebugLines())
    {
        const Draw& shadow = draws[1 + 2 * k];
        const Draw& text = draws[2 + 2 * k];
        const float top = 80.0f + 16.0f * static_cast<float>(k);
        EXPECT_EQ(shadow.text, line);
        EXPECT_EQ(text.text, line);
        EXPECT_EQ(shadow.rect, (Rect{10, top + 2, 800, 24})) << k;
        EXPECT_EQ(text.rect, (Rect{8, top, 800, 24})) << k;
        EXPECT_EQ(shadow.color, Color::black());
        EXPECT_EQ(text.color, Color::white());
        ++k;
    }
    EXPECT_EQ(draws[2].text, "Enemy: 1 active, 0 destroyed, 0 inactive");

    display->ShowDebugString = false;
    Engine::RunFrame(0.02f);
    // Turning the flag off hides the frame time too, not just the registry lines.
    EXPECT_TRUE(LabelsContaining("").empty());
}

TEST_F(OverlaysTest, TheMemoryBoxHasALineForEachCounterOffered)
{
    // Counts are cut to whole millions, so 2,999,999 shows as 2. The total is summed before the
    // cut: 2,999,999 and 5,000,000,001 make 5,003,000,000, shown as 5003 although the lines below
    // show 2 and 5000. The video count isn't part of it, or the total would be 5004.
    MemoryCounters::Override("Gfx Reserved Memory", [] { return int64_t{2'999'999}; });
    MemoryCounters::Override("Audio Reserved Memory", [] { return int64_t{5'000'000'001}; });
    MemoryCounters::Override("Video Reserved Memory", [] { return int64_t{1'000'000}; });
    MemoryCounters::Override("System Used Memory", nullptr); // not offered here
    auto* stats = SceneObject::Create("Stats")->AddComponent<MemoryStatsScript>();
    Engine::RunFrame(0.02f);
    EXPECT_EQ(Lines(stats->statsText()),
              (std::vector<std::string>{"Total Reserved Memory: 5003 mb", "Graphics Reserved Memory: 2 mb",
                                        "Audio Reserved Memory: 5000 mb", "Video Reserved Memory: 1 mb"}))
        << "the total is the graphics and audio counts together";

    // Released when disabled; started again, the recorders see what is offered then.
    stats->SetEnabled(false);
    // The overrides are dropped while the box is disabled, so the change can only be seen by
    // recorders started afterwards. The system line then appears and the video line goes.
    MemoryCounters::Reset();
    stats->SetEnabled(true);
    Engine::RunFrame(0.02f);
    const std::vector<std::string> lines = Lines(stats->statsText());
    ASSERT_EQ(lines.size(), 4u);
    // The real values differ from run to run, so only the start of each line is compared; rfind
    // with position 0 matches nowhere else.
    EXPECT_EQ(lines[0].rfind("Total Reserved Memory: ", 0), 0u);
    EXPECT_EQ(lines[1].rfind("System Used Memory: ", 0), 0u);
    EXPECT_NE(lines[1], "System Used Memory: 0 mb") << "the process's resident size";
    EXPECT_EQ(lines[2].rfind("Graphics Reserved Memory: ", 0), 0u);
    EXPECT_EQ(lines[3].rfind("Audio Reserved Memory: ", 0), 0u);
}

TEST_F(OverlaysTest, TheMemoryBoxFitsItsFontOnceAndDrawsOverTheOtherOverlays)
{
    // The memory box is created before the frame display, so its place on top can't come from the
    // order of creation.
    auto* stats = SceneObject::Create("Stats")->AddComponent<MemoryStatsScript>();
    SceneObject::Create("Display")->AddComponent<FPSDisplay>();
    // Must exist before the frame, because the font size is fitted and logged in the first one.
    LogCapture log;
    Engine::RunFrame(0.02f);
    // 1920 wide: a 480 x 240 box; the empty content is one line and the two
    // margins, which first exceeds 240 / 6 at size 21.
    EXPECT_EQ(stats->optimalFontSize(), 21);
    EXPECT_TRUE(log.Contains("Optimal font size: 21"));
    const std::vector<Draw>& draws = OverlayCanvas::Recorded();
    // Guards the index below: with fewer than two draws, the unsigned subtraction would wrap
    // around.
    ASSERT_GE(draws.size(), 2u);
    const Draw& box = draws[draws.size() - 2];
    const Draw& text = draws.back();
    EXPECT_EQ(box.kind, OverlayCanvas::Kind::Box) << "drawn after the frame display";
    // A quarter of the width, half as high as wide, and centred: (1920 - 480) / 2 is 720. The text
    // is set in by 10 on each side.
    EXPECT_EQ(box.rect, (Rect{720, 30, 480, 240}));
    EXPECT_NEAR(box.color.a, 0.7f, 1.0f / 255.0f);
    EXPECT_EQ(box.color.r, 0.0f);
    EXPECT_EQ(text.text, stats->statsText());
    EXPECT_EQ(text.rect, (Rect{730, 40, 460, 220}));
    EXPECT_EQ(text.fontSize, 21);

    log.Clear();
    Screen::SetSize(800, 600);
    Engine::RunFrame(0.02f);
    // Fitted anew, the box of height 100 would get size 2, as the next test shows.
    EXPECT_EQ(OverlayCanvas::Recorded().back().fontSize, 21) << "kept when the screen changes";
    EXPECT_EQ(OverlayCanvas::Recorded()[OverlayCanvas::Recorded().size() - 2].rect, (Rect{300, 30, 200, 100}));
    EXPECT_FALSE(log.Contains("Optimal font size"));
}

TEST_F(OverlaysTest, TheFittedFontSizeGrowsWithTheBoxUpTo200)
{
    auto* stats = SceneObject::Create("Stats")->AddComponent<MemoryStatsScript>();
    struct Case
    {
        float boxHeight;
        int32_t size;
    };
    // A size is taken once it plus 20 for the margins exceeds a sixth of the box height. For 132
    // the limit is 22: size 2 gives exactly 22, which isn't enough, so 3 is taken. For 1300 it is
    // about 216.7, first exceeded by 197 + 20. Height 100 shows the lower end at 2, and 5000 the
    // cap at 200.
    for (const Case& c : {Case{100, 2}, Case{126, 2}, Case{132, 3}, Case{240, 21}, Case{1300, 197}, Case{5000, 200}})
        EXPECT_EQ(stats->CalculateOptimalFontSize({0, 0, 2 * c.boxHeight, c.boxHeight}), c.size) << c.boxHeight;
    // Empty text still counts as one line, while a line break at the end adds none.
    EXPECT_EQ(OverlayCanvas::TextHeight("", 10), 10.0f);
    EXPECT_EQ(OverlayCanvas::TextHeight("a\nb\n", 10), 20.0f);
}

} // namespace
} // namespace km
