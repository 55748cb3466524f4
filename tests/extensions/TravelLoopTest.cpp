/*
 * Runs the travel extension's loop and checks what starts, interrupts and ends a journey. Go or
 * BeginTravel starts one, which shows the overlay and scales time; RunTravelFrame then judges a
 * hand-made TravelFrame, while Update works from the real window stack. An interruption drops the
 * auto-pilot and usually shows a message box, which the fixture records instead of opening. The
 * hooks for boxes, pilots and rolls are replaced after Start, because they belong to the instance
 * that Start creates.
 */
#include "TravelFixture.h"

#include "classic_data/world/MapsFile.h"
#include "engine/time/Time.h"
#include "world/streaming/PlayerGPS.h"
#include "extensions/travel/TravelControlUI.h"
#include "maps/travel/KorvanmereTravelMapWindow.h"
#include "ui/root/UserInterfaceManager.h"
#include "ui/windows/KorvanmerePopupWindow.h"
#include "utility/Dice100.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using fixtures::TravelFixture;

// The extension started from its package, its overlay over a window stack
// of the test's own; message boxes and rolls recorded, auto-pilots that
// steer nothing.
class TravelLoopTest : public TravelFixture
{
protected:
    TravelLoopTest()
    {
        // The step that travel multiplies; with 0.02 the expected values are 0.2 at factor 10 and
        // 0.3 at factor 15.
        Time::SetFixedDeltaTime(0.02f);
        WriteTravelOptions();
        travel = Start();
        travel->CreateOverlay(&windows);
        overlay = travel->GetTravelControlUI();
        // Only the first row is kept, which is enough to tell the messages apart.
        travel->ShowMessageBox = [this](const std::vector<std::string>& rows) { boxes.push_back(rows.front()); };
        // The empty Rig leaves the pilot without a tracker or a body, so a test can look at its
        // target and multiplier but not let it steer.
        travel->MakeLocationPilot = [](const IContentReader::MapSummary& summary, float multiplier) {
            return std::make_shared<PlayerAutoPilot>(summary, PlayerAutoPilot::WorldRect{0, 0, 100, 100}, multiplier,
                                                     PlayerAutoPilot::Rig{});
        };
        travel->MakeRectPilot = [](KMPosition pixel, PlayerAutoPilot::WorldRect rect, float multiplier) {
            return std::make_shared<PlayerAutoPilot>(pixel, rect, multiplier, PlayerAutoPilot::Rig{});
        };
        // Records the chance that was asked for and answers with rollSucceeds, so neither outcome
        // depends on luck.
        travel->SuccessRoll = [this](int32_t chance) {
            chances.push_back(chance);
            return rollSucceeds;
        };
    }
    ~TravelLoopTest() override
    {
        // Time's scale and step are static and would otherwise carry over into the next test.
        Time::SetTimeScale(1.0f);
        Time::SetFixedDeltaTime(0.02f);
    }

    // Travel to a kept destination, cautious or not.
    void Go(bool cautious, const std::string& name = "Wraithmoor Cairn")
    {
        // All three destination fields are set each time, so a journey does not depend on what an
        // earlier one left behind.
        travel->DestinationName = name;
        travel->DestinationSummary.ID = 5;
        travel->DestinationCautious = cautious;
        travel->BeginTravel();
    }
    // A frame of a fit player in open country.
    static TravelFrame Fit()
    {
        TravelFrame frame;
        // 2560, far above the 384 below which cautious travel stops, so a test that looks at
        // something else is not stopped by fatigue.
        frame.fatigue = 64 * 40;
        return frame;
    }
    static KMLocation Place(int32_t index, const std::string& name)
    {
        KMLocation location;
        location.Loaded = true;
        location.LocationIndex = index;
        location.Name = name;
        return location;
    }

    UserInterfaceManager windows;
    TravelOptionsMod* travel = nullptr;
    TravelControlUI* overlay = nullptr;
    std::vector<std::string> boxes;
    std::vector<int32_t> chances;
    bool rollSucceeds = false;
};

TEST_F(TravelLoopTest, AccelerationTenScalesTimeAndTheFixedStepAndTheCampButtonRestoresBoth)
{
    Go(false);
    EXPECT_TRUE(travel->IsTravelActive());
    EXPECT_EQ(windows.TopWindow(), overlay);
    EXPECT_FLOAT_EQ(Time::timeScale(), 10.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.2f);
    overlay->Faster();
    EXPECT_FLOAT_EQ(Time::timeScale(), 15.0f) << "the overlay's change applies at once";
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.3f);

    // CloseWindow is the camp button: it ends the journey but keeps the destination, while
    // CancelWindow below clears it as well.
    overlay->CloseWindow();
    EXPECT_FALSE(travel->IsTravelActive());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(travel->AutoPilot(), nullptr);
    EXPECT_EQ(travel->DestinationName, "Wraithmoor Cairn") << "kept for resuming";

    // The exit button forgets it.
    Go(false);
    overlay->CancelWindow();
    EXPECT_FALSE(travel->DestinationName);
}

TEST_F(TravelLoopTest, CirclingRunsAtFifteenAtMost)
{
    // 20 is cut to 15, 15 is just allowed and 10 stays as set; the fixed step follows the reduced
    // factor, not the one that was set.
    for (const auto& [set, expected] : {std::pair{20, 15.0f}, std::pair{15, 15.0f}, std::pair{10, 10.0f}})
    {
        overlay->SetTimeAcceleration(set);
        travel->InitTravelUI(true);
        EXPECT_FLOAT_EQ(Time::timeScale(), expected) << set;
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f * expected) << set;
    }
}

TEST_F(TravelLoopTest, CautiousTravelStopsForHealthAndFatigueRecklessTravelNever)
{
    struct Case
    {
        bool cautious;
        float health;
        int32_t fatigue;
        const char* box; // none: travel goes on
    };
    // Both limits are exclusive: a health of 0.05 and a fatigue of 384 still travel on, 0.049 and
    // 383 do not. The last two rows have values that would stop cautious travel.
    const Case cases[] = {
        {true, 0.049f, 384, "MsgLowHealth"}, {true, 0.05f, 384, nullptr},  {true, 0.5f, 383, "MsgLowFatigue"},
        {false, 0.01f, 0, nullptr},          {false, 0.049f, 383, nullptr},
    };
    for (const Case& c : cases)
    {
        boxes.clear();
        Go(c.cautious);
        TravelFrame frame = Fit();
        frame.healthFraction = c.health;
        frame.fatigue = c.fatigue;
        travel->RunTravelFrame(frame);
        const std::string label = std::to_string(c.health) + " " + std::to_string(c.fatigue);
        if (c.box)
        {
            EXPECT_FALSE(travel->IsTravelActive()) << label;
            EXPECT_EQ(boxes, std::vector<std::string>{TravelOptionsMod::Localize(c.box)}) << label;
        }
        else
        {
            EXPECT_TRUE(travel->IsTravelActive()) << label;
            EXPECT_TRUE(boxes.empty()) << label;
            // Ends the journey that was not interrupted, so that each row starts without one.
            overlay->CloseWindow();
        }
    }
}

TEST_F(TravelLoopTest, EnemiesStopRecklessTravelAtOnceAndCautiousTravelTriesToSlipPast)
{
    // Reckless travel does not even ask for a roll, as the empty list of chances shows.
    Go(false);
    TravelFrame frame = Fit();
    frame.enemiesNearby = true;
    travel->RunTravelFrame(frame);
    EXPECT_FALSE(travel->IsTravelActive());
    EXPECT_EQ(boxes, std::vector<std::string>{TravelOptionsMod::Localize("MsgEnemies")});
    EXPECT_TRUE(chances.empty()) << "no roll";

    struct Case
    {
        int32_t luck, stealth, chance;
    };
    travel->maxAvoidChance = 30;
    // The first row comes out at exactly the maximum of 30 set above. The second shows that a low
    // luck and stealth take the chance below zero without a lower limit.
    for (const Case& c : {Case{60, 40, 30}, Case{20, 20, -10}})
    {
        chances.clear();
        boxes.clear();
        Go(true);
        frame.luck = c.luck;
        frame.stealth = c.stealth;
        travel->RunTravelFrame(frame);
        EXPECT_EQ(chances, std::vector<int32_t>{c.chance});
        EXPECT_EQ(boxes, std::vector<std::string>{TravelOptionsMod::Localize("MsgAvoidFail")});
        EXPECT_FALSE(travel->IsTravelActive());
    }
    // The fixture replaces the roll, so the real one is asked here what it makes of the negative
    // chance from the second row.
    EXPECT_FALSE(Dice100::SuccessRoll(-10)) << "a negative chance never succeeds";
}

// After slipping past, enemies are ignored up to the whole second of the
// avoidance plus 15, in real time, whatever the acceleration.
TEST_F(TravelLoopTest, ASuccessfulAvoidanceIgnoresEnemiesForFifteenToSixteenSeconds)
{
    rollSucceeds = true;
    Go(true);
    Time::BeginFrame(100.7);
    // The overlay has to be set up by an Update before it accepts a message; otherwise the success
    // text checked below would be lost.
    overlay->Update();
    TravelFrame frame = Fit();
    frame.enemiesNearby = true;
    frame.luck = 90;
    frame.realtime = 100.7f;
    travel->RunTravelFrame(frame);
    EXPECT_TRUE(travel->IsTravelActive()) << "travel begins again";
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(overlay->MessageText(), TravelOptionsMod::Localize("MsgAvoidSuccess"));
    // The time is cut to whole seconds before the 15 are added: 100.7 gives 100 + 15 = 115.
    EXPECT_EQ(travel->ignoreEncountersTime, 115u);

    // From here on a roll would fail, so travel that goes on at 114.9 proves that no roll was
    // made. At 115.0 the enemies count again and the failed roll stops the journey.
    rollSucceeds = false;
    frame.realtime = 114.9f;
    travel->RunTravelFrame(frame);
    EXPECT_TRUE(travel->IsTravelActive()) << "still ignored";
    frame.realtime = 115.0f;
    travel->RunTravelFrame(frame);
    EXPECT_FALSE(travel->IsTravelActive());
}

TEST_F(TravelLoopTest, NearbyPlacesStopTravelOnceAndTheDestinationNever)
{
    Go(false, "Harrowgate");
    TravelFrame frame = Fit();
    frame.hasLocation = true;
    frame.location = Place(3, "HARROWGATE");
    frame.locationName = "Harrowgate";
    travel->RunTravelFrame(frame);
    EXPECT_TRUE(travel->IsTravelActive()) << "the destination itself";

    // The box names the place by locationName, not by the raw name FARM, and its type DungeonKeep
    // appears as "keep".
    frame.location = Place(4, "FARM");
    frame.locationName = "Oakhollow Farm";
    frame.locationType = KMRegion::LocationTypes::DungeonKeep;
    travel->RunTravelFrame(frame);
    EXPECT_FALSE(travel->IsTravelActive());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("keep Oakhollow Farm"), std::string::npos) << boxes[0];

    // Resumes with the unchanged frame: a place that has already stopped travel does not stop it
    // again, or the player could never leave it.
    travel->BeginTravel();
    travel->RunTravelFrame(frame);
    EXPECT_TRUE(travel->IsTravelActive()) << "the same place again";
    frame.location = Place(5, "RUIN");
    frame.locationName = "Old Ruin";
    travel->RunTravelFrame(frame);
    EXPECT_FALSE(travel->IsTravelActive()) << "another place";
}

TEST_F(TravelLoopTest, TheOceanStopsTravelAndAPauseFreezesEveryCheck)
{
    // At factor 1, so that the ocean check is shown not to depend on acceleration.
    overlay->SetTimeAcceleration(1);
    Go(false);
    TravelFrame frame = Fit();
    frame.climateIndex = TravelOptionsMod::OceanClimateIndex;
    // The same ocean frame is run paused and then unpaused, so the pause alone makes the
    // difference.
    frame.gamePaused = true;
    travel->RunTravelFrame(frame);
    EXPECT_TRUE(travel->IsTravelActive()) << "frozen, not stopped";
    frame.gamePaused = false;
    travel->RunTravelFrame(frame);
    EXPECT_FALSE(travel->IsTravelActive()) << "even at speed 1";
    EXPECT_EQ(boxes, std::vector<std::string>{TravelOptionsMod::Localize("MsgOcean")});
}

// A window that does not pause the game interrupts travel; the overlay
// closes once it is on top again.
TEST_F(TravelLoopTest, AnotherWindowOnTopInterruptsAndTheOverlayClosesWhenItReturns)
{
    Go(false);
    auto other = std::make_shared<KorvanmerePopupWindow>(&windows);
    windows.PushWindow(other);
    TravelFrame frame = Fit();
    frame.otherWindowOnTop = true;
    travel->RunTravelFrame(frame);
    EXPECT_EQ(travel->AutoPilot(), nullptr);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    // The overlay lies beneath the other window and cannot close yet, so the wish is noted and a
    // later Update carries it out. Time and pilot do not wait for that.
    EXPECT_TRUE(travel->uiCloseWhenTop);
    EXPECT_TRUE(overlay->IsShowing()) << "beneath the other window";
    travel->Update();
    EXPECT_TRUE(overlay->IsShowing()) << "not on top yet";
    windows.PopWindow();
    travel->Update();
    EXPECT_FALSE(overlay->IsShowing());
    EXPECT_FALSE(travel->uiCloseWhenTop);
}

// The travel map may lie over the overlay: the player looks where to go
// next while the journey runs on.
TEST_F(TravelLoopTest, TheTravelMapOnTopDoesNotInterruptTravel)
{
    Go(false);
    windows.PushWindow(std::make_shared<KorvanmereTravelMapWindow>(&windows));
    // Update is used here because it has to find out by itself which window is on top;
    // RunTravelFrame would be told through otherWindowOnTop.
    for (int frame = 0; frame < 3; ++frame)
        travel->Update();
    EXPECT_NE(travel->AutoPilot(), nullptr) << "still travelling";
    EXPECT_FALSE(travel->uiCloseWhenTop);
    EXPECT_TRUE(overlay->IsShowing());
    windows.PopWindow();

    // Any other window stops the same journey at once.
    windows.PushWindow(std::make_shared<KorvanmerePopupWindow>(&windows));
    travel->Update();
    EXPECT_EQ(travel->AutoPilot(), nullptr);
    EXPECT_TRUE(travel->uiCloseWhenTop);
}

TEST_F(TravelLoopTest, ANewDiseaseInterruptsTravelAndACureDoesNot)
{
    Go(false);
    TravelFrame frame = Fit();
    // More diseases than travel last knew of count as a new one, and the new number is remembered
    // so that the same disease does not interrupt again.
    frame.diseaseCount = 1;
    travel->RunTravelFrame(frame);
    EXPECT_EQ(travel->AutoPilot(), nullptr);
    EXPECT_EQ(travel->diseaseCount, 1);

    travel->BeginTravel();
    // Set after BeginTravel, so the frame meets exactly this count. The lower number is taken over
    // too; otherwise a disease caught after a cure would go unnoticed.
    travel->diseaseCount = 2;
    travel->RunTravelFrame(frame);
    EXPECT_NE(travel->AutoPilot(), nullptr) << "one fewer";
    EXPECT_EQ(travel->diseaseCount, 1);
}

// Location pause 2: every journey stops on entering a place, not only the first of the run.
TEST_F(TravelLoopTest, EnteringAPlaceStopsEveryJourneyWithLocationPauseTwo)
{
    travel->locationPause = TravelOptionsMod::LocPauseEnter;
    for (int32_t journey = 0; journey < 2; ++journey)
    {
        boxes.clear();
        Go(false);
        // Raised through the static event, so each new journey has to be listening again after the
        // previous one was stopped.
        PlayerGPS::OnEnterLocationRect().Raise(Place(7, "Oakhollow"));
        EXPECT_FALSE(travel->IsTravelActive()) << journey;
        EXPECT_EQ(boxes.size(), 1u) << journey;
    }
    boxes.clear();
    // The second journey has just ended, so entering another place must not open a box.
    PlayerGPS::OnEnterLocationRect().Raise(Place(8, "Elsewhere"));
    EXPECT_TRUE(boxes.empty()) << "not while travel is interrupted";
}

TEST_F(TravelLoopTest, TheHelpBoxNamesTheKeysRowByRow)
{
    std::vector<std::string> rows;
    // Replaces the fixture's recorder, which keeps only the first row, because this test needs all
    // four.
    travel->ShowMessageBox = [&](const std::vector<std::string>& shown) { rows = shown; };
    travel->DisplayHelpInfo();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], "Travelling in real time:");
    EXPECT_EQ(rows[1].find("{0}"), std::string::npos) << rows[1];
}

TEST_F(TravelLoopTest, CoordinateTravelAimsAtTheMiddleSquareOfThePixelAtTheCautiousSpeed)
{
    travel->BeginTravelToCoords(KMPosition(181, 150), true);
    EXPECT_EQ(overlay->DestinationText(), "Heading for 181, 150");
    ASSERT_NE(travel->AutoPilot(), nullptr);
    const KMPosition world = MapsFile::MapPixelToWorldCoord(181, 150);
    // A square of 512 units starting at 16128 has its middle at 16128 + 256 = 16384, which is the
    // centre of the map pixel on both axes.
    EXPECT_EQ(travel->AutoPilot()->destinationWorldRect,
              (PlayerAutoPilot::WorldRect{world.X + 16128, world.Y + 16128, 512, 512}));
    EXPECT_FLOAT_EQ(travel->AutoPilot()->travelSpeedMultiplier, 0.8f);
    // Coordinates have no place name, so none is kept for resuming.
    EXPECT_FALSE(travel->DestinationName);
}

} // namespace
} // namespace km
