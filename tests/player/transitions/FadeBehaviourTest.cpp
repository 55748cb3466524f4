#include "engine/Engine.h"
#include "engine/gui/GuiEvents.h"
#include "engine/scene/SceneObject.h"
#include "player/transitions/FadeBehaviour.h"

#include <gtest/gtest.h>

#include <memory>

namespace km {
namespace {

struct Surface : IFadeTarget
{
    Color color{0.3f, 0.3f, 0.3f, 0.5f};
    Color BackgroundColor() const override { return color; }
    void SetBackgroundColor(const Color& value) override { color = value; }
};

class FadeBehaviourTest : public ::testing::Test
{
protected:
    FadeBehaviourTest()
    {
        Engine::Reset();
        fade = SceneObject::Create("KorvanmereUI")->AddComponent<FadeBehaviour>();
        fade->SetFadeTargetPanel(surface);
    }
    ~FadeBehaviourTest() override { Engine::Reset(); }

    // Drawing calls of `frameTime` until the fade ends; the number of calls.
    int32_t CallsToEnd(float frameTime)
    {
        int32_t calls = 0;
        while (fade->FadeInProgress() && calls < 1000)
        {
            fade->TickFade(frameTime);
            ++calls;
        }
        return calls;
    }

    std::shared_ptr<Surface> surface = std::make_shared<Surface>();
    FadeBehaviour* fade = nullptr;
};

TEST_F(FadeBehaviourTest, AFadeStepsByTwoHundredthsAndEndsOnItsColour)
{
    // A step needs more than 0.02 s gathered: at 0.011 s every second call.
    struct Case
    {
        float duration;
        bool fromBlack;
        int32_t calls;
    };
    const Case cases[] = {
        {0.51f, true, 52},  // the 26th step (0.52 > 0.51)
        {0.5f, false, 50},  // 25 float steps already pass 0.5
        {0.02f, true, 4},   // the step after the first, which shows the end colour
        {0.0f, false, 2},   // the first step
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.duration);
        fade->ClearFade();
        c.fromBlack ? fade->FadeHUDFromBlack(c.duration) : fade->FadeHUDToBlack(c.duration);
        EXPECT_EQ(surface->color, (c.fromBlack ? Color(0, 0, 0, 1) : Color(0, 0, 0, 0))) << "the start colour at once";
        EXPECT_TRUE(fade->FadeInProgress());
        EXPECT_EQ(CallsToEnd(0.011f), c.calls);
        EXPECT_EQ(surface->color, (c.fromBlack ? Color(0, 0, 0, 0) : Color(0, 0, 0, 1)));
        EXPECT_EQ(fade->FadeTotalTime(), 0.0f);
    }

    // Halfway through a fade from black: 13 steps of 0.51.
    fade->FadeHUDFromBlack(0.51f);
    for (int32_t i = 0; i < 26; ++i)
        fade->TickFade(0.011f);
    EXPECT_NEAR(surface->color.a, 1.0f - 0.26f / 0.51f, 1e-5f);
    // Paused (frame time 0), it stands still.
    fade->TickFade(0.0f);
    fade->TickFade(0.0f);
    EXPECT_NEAR(surface->color.a, 1.0f - 0.26f / 0.51f, 1e-5f);
}

TEST_F(FadeBehaviourTest, ClearSmashAndTheSwitchAndAMissingTarget)
{
    fade->FadeHUDToBlack(1.0f);
    fade->TickFade(0.03f);
    fade->ClearFade();
    EXPECT_FALSE(fade->FadeInProgress());
    EXPECT_EQ(surface->color, Color(0, 0, 0, 0));

    fade->SmashHUDToBlack();
    EXPECT_EQ(surface->color, Color(0, 0, 0, 1));
    EXPECT_FALSE(fade->FadeInProgress()) << "a smash starts no fade";

    fade->ClearFade();
    fade->SetAllowFade(false);
    fade->SmashHUDToBlack();
    fade->FadeHUDFromBlack(0.5f);
    EXPECT_EQ(surface->color, Color(0, 0, 0, 0));
    EXPECT_FALSE(fade->FadeInProgress());

    fade->SetAllowFade(true);
    fade->SetFadeTargetPanel(nullptr);
    fade->FadeHUDFromBlack(0.5f);
    EXPECT_FALSE(fade->FadeInProgress());
}

TEST_F(FadeBehaviourTest, TheDrawingPassStepsItOnceAFrameInTheRepaint)
{
    fade->FadeHUDFromBlack(1.0f);
    // Key events come before the repaint: the frame still steps once.
    for (int32_t i = 0; i < 3; ++i)
        GuiEvents::Post(GuiEvent::Key(GuiEventType::KeyDown, KeyCode::A));
    Engine::RunFrame(0.03f);
    EXPECT_FLOAT_EQ(fade->FadeTotalTime(), 0.02f);
    Engine::RunFrame(0.03f);
    EXPECT_FLOAT_EQ(fade->FadeTotalTime(), 0.04f);
}

} // namespace
} // namespace km
