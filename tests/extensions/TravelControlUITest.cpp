/*
 * Tests the travel overlay's speed arrows, the limits on the acceleration factor and its timed
 * message. Faster and Slower change the factor and raise OnTimeAccelerationChanged, while pushing
 * the window only brings the factor within the limit. Messages depend on the window having been
 * set up, which here takes a push and an Update, and on the engine clock, which the tests advance
 * by hand.
 */
#include "extensions/travel/TravelControlUI.h"

#include "engine/time/Time.h"
#include "fixtures/GameStatics.h"
#include "ui/root/UserInterfaceManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace km {
namespace {

class TravelControlUITest : public ::testing::Test
{
protected:
    TravelControlUITest() { fixtures::ResetGameStatics(); }
    ~TravelControlUITest() override { fixtures::ResetGameStatics(); }

    // The factors the arrows give from `start`, `presses` times.
    static std::vector<int32_t> Steps(TravelControlUI& ui, int32_t start, bool faster, int32_t presses)
    {
        ui.SetTimeAcceleration(start);
        std::vector<int32_t> seen;
        for (int32_t i = 0; i < presses; ++i)
        {
            faster ? ui.Faster() : ui.Slower();
            seen.push_back(ui.TimeAcceleration());
        }
        return seen;
    }

    UserInterfaceManager windows;
};

TEST_F(TravelControlUITest, ALimitOf23AllowsTwentyAndHalfOfItTen)
{
    TravelControlUI ui(&windows, 10, 23);
    EXPECT_EQ(ui.AccelLimit(), 20);
    EXPECT_EQ(ui.HalfAccelLimit(), 10);
    std::vector<int32_t> raised;
    ui.OnTimeAccelerationChanged().AddHandler([&](int32_t n) { raised.push_back(n); });

    // Upwards the factor goes to the next multiple of 5, and downwards it goes by fives to 5 and
    // then by ones.
    EXPECT_EQ(Steps(ui, 4, true, 6), (std::vector<int32_t>{5, 10, 15, 20, 20, 20}));
    // Exactly six entries: presses at the limit still report, but the SetTimeAcceleration(4)
    // inside Steps does not.
    EXPECT_EQ(raised, (std::vector<int32_t>{5, 10, 15, 20, 20, 20})) << "each press reports its factor";
    ui.SetHalfLimit(true);
    EXPECT_EQ(Steps(ui, 4, true, 4), (std::vector<int32_t>{5, 10, 10, 10}));
    EXPECT_EQ(Steps(ui, 10, false, 7), (std::vector<int32_t>{5, 4, 3, 2, 1, 1, 1}));
}

// Below 5 the limit would round to nothing: the factor stays within 1 and the limit.
TEST_F(TravelControlUITest, ALimitBelowFiveKeepsTheFactorBetweenOneAndTheLimit)
{
    auto ui = std::make_shared<TravelControlUI>(&windows, 10, 3);
    EXPECT_EQ(ui->GetAccelerationLimit(), 3);
    EXPECT_EQ(Steps(*ui, 1, true, 4), (std::vector<int32_t>{2, 3, 3, 3}));
    EXPECT_EQ(Steps(*ui, 2, false, 2), (std::vector<int32_t>{1, 1}));
    // Setting a factor does not apply the limit; the push below does, bringing 10 down to 3.
    ui->SetTimeAcceleration(10);
    windows.PushWindow(ui);
    EXPECT_EQ(ui->TimeAcceleration(), 3);
}

TEST_F(TravelControlUITest, PushingClampsTheFactorSilentlyAndPoppingEndsTheShowing)
{
    auto ui = std::make_shared<TravelControlUI>(&windows, 50, 20);
    int32_t raised = 0;
    ui->OnTimeAccelerationChanged().AddHandler([&](int32_t) { ++raised; });
    EXPECT_FALSE(ui->IsShowing());
    windows.PushWindow(ui);
    EXPECT_TRUE(ui->IsShowing());
    EXPECT_EQ(ui->TimeAcceleration(), 20);
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(ui->PauseWhileOpen());
    windows.PopWindow();
    EXPECT_FALSE(ui->IsShowing());
}

TEST_F(TravelControlUITest, AMessageWaitsForSetupAndGoesAfterThreeWholeSeconds)
{
    auto ui = std::make_shared<TravelControlUI>(&windows, 10, 50);
    ui->ShowMessage("too early");
    EXPECT_EQ(ui->MessageText(), "");
    windows.PushWindow(ui);
    Time::BeginFrame(100.7);
    ui->Update();
    ASSERT_TRUE(ui->IsSetup());
    ui->ShowMessage("The wind turns.");
    // The clock is cut to whole seconds before 3 is added: 100.7 gives 100 + 3 = 103. The message
    // therefore stays for between two and three seconds, here 2.3.
    EXPECT_EQ(ui->MessageTimer(), 103u);
    Time::BeginFrame(2.3);
    ui->Update();
    EXPECT_EQ(ui->MessageText(), "The wind turns.") << "at 103 s";
    // BeginFrame takes the time passed since the last frame, so this moves the clock from 103.0 to
    // 103.01, just past the end.
    Time::BeginFrame(0.01);
    ui->Update();
    EXPECT_EQ(ui->MessageText(), "") << "after 103 s";
    EXPECT_EQ(ui->MessageTimer(), 0u);
}

} // namespace
} // namespace km
