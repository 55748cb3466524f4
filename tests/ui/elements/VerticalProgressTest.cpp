#include "../TextFixture.h"

#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"
#include "ui/elements/VerticalProgressSmoother.h"

namespace km {
namespace {

class VerticalProgressTest : public fixtures::TextFixture
{
protected:
    void SetUp() override { MakeUI(); }
};

TEST_F(VerticalProgressTest, TheBarFillsFromTheBottomWithTheLowerPartOfItsPictureRoundedHalvesToEven)
{
    VerticalProgress clamped;
    EXPECT_EQ(clamped.Amount(), 1.0f);
    for (const auto& [set, got] : {std::pair{1.5f, 1.0f}, {-1.0f, 0.0f}, {0.25f, 0.25f}})
    {
        clamped.SetAmount(set);
        EXPECT_EQ(clamped.Amount(), got) << set;
    }

    auto picture = std::make_shared<Texture2D>(4, 4);
    picture->SetName("Bar picture");
    auto root = ScaledRoot(1);
    auto bar = std::make_shared<VerticalProgress>(picture);
    bar->SetPosition(Vector2(100, 50));
    root->Components().Add(bar);
    const struct
    {
        float height, amount, filled;
    } cases[] = {
        {40, 0.5f, 20},
        {41, 0.5f, 20}, // 20.5 -> 20
        {43, 0.5f, 22}, // 21.5 -> 22
        {40, 0.0f, 0},  // nothing visible
    };
    for (const auto& c : cases)
    {
        bar->SetSize(Vector2(10, c.height));
        bar->SetAmount(c.amount);
        const std::vector<GuiBatchCommand> batches = DrawnBatches([&] { bar->Draw(); });
        if (c.filled == 0)
        {
            EXPECT_TRUE(batches.empty()) << c.height;
            continue;
        }
        ASSERT_EQ(batches.size(), 1u) << c.height;
        EXPECT_EQ(batches[0].textureName, "Bar picture");
        EXPECT_FALSE(batches[0].alphaBlend);
        ASSERT_EQ(batches[0].quads.size(), 1u);
        EXPECT_EQ(batches[0].quads[0].rect, Rect(100, 50 + c.height - c.filled, 10, c.filled)) << c.height;
        EXPECT_EQ(batches[0].quads[0].uv, Rect(0, 0, 1, c.amount)) << c.height;
    }

    // Without a picture: a white block tinted with the bar's colour.
    bar->ProgressTexture.reset();
    bar->SetColor(Color32{255, 0, 0, 255});
    bar->SetAmount(1);
    const std::vector<GuiQuad> quads = Quads(DrawnBatches([&] { bar->Draw(); }));
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].tint, Color::red());
    EXPECT_EQ(quads[0].rect, Rect(100, 50, 10, 40));
    bar->SetEnabled(false);
    EXPECT_TRUE(DrawnBatches([&] { bar->Draw(); }).empty());
}

TEST_F(VerticalProgressTest, TheSmootherWaitsThenSlidesAndARestartGoesOnFromTheLevelReached)
{
    VerticalProgressSmoother bar;
    bar.Cycle(); // no change: nothing
    EXPECT_EQ(bar.Amount(), 1.0f);
    bar.BeginSmoothChange(0.2f);
    // From 1.0 to 0.2: half a second of waiting, then 0.4 seconds of sliding.
    const struct
    {
        float time, amount;
    } slide[] = {{0.1f, 1.0f}, {0.4f, 1.0f}, {0.6f, 0.8f}, {0.7f, 0.6f}, {0.8f, 0.4f}, {0.9f, 0.2f}, {1.2f, 0.2f}};
    float now = 0;
    for (const auto& step : slide)
    {
        while (now < step.time - 1e-4f)
        {
            Frame(0.05f);
            bar.Cycle();
            now += 0.05f;
        }
        EXPECT_NEAR(bar.Amount(), step.amount, 1e-4f) << step.time;
    }
    EXPECT_FALSE(bar.IsChanging());

    // A change in the middle of a slide waits a quarter of a second and
    // goes on from the level reached.
    bar.SetAmount(1);
    bar.BeginSmoothChange(0.0f);
    for (int i = 0; i < 14; ++i) // 0.7 s: 0.2 s into the slide
    {
        Frame(0.05f);
        bar.Cycle();
    }
    EXPECT_NEAR(bar.Amount(), 0.5f, 1e-4f);
    bar.BeginSmoothChange(1.0f);
    for (int i = 0; i < 5; ++i)
    {
        Frame(0.05f);
        bar.Cycle();
    }
    EXPECT_NEAR(bar.Amount(), 0.5f, 1e-4f); // still waiting at 0.25 s
    for (int i = 0; i < 4; ++i)
    {
        Frame(0.05f);
        bar.Cycle();
    }
    EXPECT_NEAR(bar.Amount(), 0.75f, 1e-4f); // 0.2 s into the new slide

    // The timer runs on game time: nothing moves while time stands still.
    Time::SetTimeScale(0);
    for (int i = 0; i < 10; ++i)
    {
        Frame(0.05f);
        bar.Cycle();
    }
    EXPECT_NEAR(bar.Amount(), 0.75f, 1e-4f);
    EXPECT_TRUE(bar.IsChanging());
}

} // namespace
} // namespace km
