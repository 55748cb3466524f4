#include "../TextFixture.h"

#include "engine/render/Screen.h"
#include "ui/elements/ToolTip.h"
#include "ui/fonts/KorvanmereFont.h"

namespace km {
namespace {

// Tooltips over a root panel, the mouse given as the root's custom position.
class ToolTipTest : public fixtures::TextFixture
{
protected:
    void SetUp() override { MakeUI(); }

    // The root has the mouse at `mouse` (screen pixels) after its update.
    static void MouseAt(Panel& root, Vector2 mouse)
    {
        root.SetCustomMousePosition(mouse);
        root.Update();
    }
};

TEST_F(ToolTipTest, RowsSplitAtCarriageReturnsOrBackslashRAndSizeTheBox)
{
    auto root = ScaledRoot(1);
    ToolTip tip;
    EXPECT_EQ(tip.BackgroundColor(), KorvanmereUI::KorvanmereCoreDefaultToolTipBackgroundColor);
    EXPECT_EQ(tip.TextColor(), KorvanmereUI::KorvanmereCoreDefaultToolTipTextColor);
    tip.SetParent(root.get());
    MouseAt(*root, Vector2(100, 100));

    const struct
    {
        const char* text;
        std::vector<std::string> rows;
    } cases[] = {
        {"Line one\\rLine two", {"Line one", "Line two"}},
        {"A\r\rBC", {"A", "", "BC"}}, // empty rows stay
        {"single", {"single"}},
    };
    for (const auto& c : cases)
    {
        tip.Draw(c.text);
        EXPECT_TRUE(tip.IsArmed()) << c.text;
        EXPECT_EQ(tip.TextRows(), c.rows) << c.text;
    }
    // Two rows, the widest 8 characters of 4: the margins of 2 around them, less one below.
    tip.Draw("Line one\\rLine two");
    EXPECT_FLOAT_EQ(tip.WidestRow(), 32);
    EXPECT_EQ(tip.Size(), Vector2(32 + 4, 2 + 2 * 7 + 2 - 1));
    EXPECT_EQ(tip.Position(), Vector2(100, 104)); // below the pointer by the first offset

    tip.Draw("");
    EXPECT_FALSE(tip.IsArmed());
    // Without a font nothing shows.
    tip.SetFont(nullptr);
    tip.Draw("text");
    EXPECT_FALSE(tip.IsArmed());
}

TEST_F(ToolTipTest, TheOffsetFollowsTheCursorHeightOverTheReferenceHeightAndSurvivesAZeroHeight)
{
    KorvanmereCore::Settings().SetCursorHeight(32);
    ToolTip tip;
    // Full screen: the display mode's 1080 rows; in a window: the drawable 720.
    const struct
    {
        bool fullScreen;
        int32_t drawableHeight;
        float offset;
    } cases[] = {
        {true, 720, 32 * 200 / 1080.0f},
        {false, 720, 32 * 200 / 720.0f},
        // A minimised window has no height: the last offset stays.
        {false, 0, 32 * 200 / 720.0f},
        {false, 360, 32 * 200 / 360.0f},
    };
    for (const auto& c : cases)
    {
        KorvanmereCore::Settings().SetFullscreen(c.fullScreen);
        Screen::SetSize(1280, c.drawableHeight);
        tip.Update();
        EXPECT_NEAR(tip.MouseOffset().y, c.offset, 1e-4f) << c.fullScreen << " " << c.drawableHeight;
        EXPECT_EQ(tip.MouseOffset().x, 0);
    }
    EXPECT_NEAR(32 * 200 / 1080.0f, 5.93f, 0.01f);
}

TEST_F(ToolTipTest, TheBoxStaysOnTheScreenAndArmsOnlyWhileTheMouseIsInsideItsParent)
{
    // Two pixels a unit; the pointer near the bottom right corner.
    auto root = ScaledRoot(2);
    ToolTip tip;
    tip.SetParent(root.get());
    tip.SetMouseOffset(Vector2(0, 4));
    MouseAt(*root, Vector2(1270, 710));
    tip.Draw("AB"); // 12 x 10 units
    ASSERT_TRUE(tip.IsArmed());
    const Rect rect = tip.Rectangle();
    EXPECT_FLOAT_EQ(rect.xMax(), 1280);
    EXPECT_FLOAT_EQ(rect.yMax(), 720);
    EXPECT_EQ(tip.Position(), Vector2(635 - 7, 355 + 4 - 9));

    // A parent panel the pointer is outside of.
    auto panel = std::make_shared<Panel>();
    panel->SetPosition(Vector2(100, 100));
    panel->SetSize(Vector2(50, 50));
    root->Components().Add(panel);
    tip.SetParent(panel.get());
    MouseAt(*root, Vector2(10, 10));
    tip.Draw("AB");
    EXPECT_FALSE(tip.IsArmed());
    MouseAt(*root, Vector2(250, 250));
    tip.Draw("AB");
    EXPECT_TRUE(tip.IsArmed());
}

TEST_F(ToolTipTest, PaintingDrawsTheArmedBoxOnceAndADisarmedOneNotAtAll)
{
    auto root = ScaledRoot(2);
    ToolTip tip;
    tip.SetParent(root.get());
    tip.SetMouseOffset(Vector2(0, 0));
    tip.SetTextColor(Color::red());
    MouseAt(*root, Vector2(100, 200));

    const std::vector<GuiQuad> quads = Quads(DrawnBatches([&] {
        tip.Draw("A\\rB");
        tip.Draw();
    }));
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].tint, KorvanmereUI::KorvanmereCoreDefaultToolTipBackgroundColor);
    EXPECT_EQ(quads[0].rect, Rect(100, 200, 2 * 8, 2 * (2 + 14 + 2 - 1)));
    // Rows inside the margins, one line apart, in the text colour.
    EXPECT_EQ(quads[1].rect, Rect(104, 204, 6, 14));
    EXPECT_EQ(quads[2].rect, Rect(104, 218, 6, 14));
    EXPECT_EQ(quads[2].tint, Color::red());
    EXPECT_FALSE(tip.IsArmed());
    // Nobody armed it in this pass: nothing is painted.
    EXPECT_TRUE(DrawnBatches([&] { tip.Draw(); }).empty());

    ToolTip copy;
    tip.SetToolTipDelay(0.75f);
    copy.CloneSettings(tip);
    EXPECT_EQ(copy.Parent(), root.get());
    EXPECT_EQ(copy.ToolTipDelay(), 0.75f);
    EXPECT_EQ(copy.TextColor(), Color::red());
    EXPECT_EQ(copy.MouseOffset(), Vector2(0, 0));
}

} // namespace
} // namespace km
