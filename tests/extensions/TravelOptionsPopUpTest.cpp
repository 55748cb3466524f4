/*
 * Checks the travel popup: which journeys the extension takes over from classic fast travel, what
 * time and fare it shows, and when it refuses to leave. The fixture starts the extension, gives it
 * an overlay and a pilot without a real rig, and builds the popup over its own window stack. Tests
 * set choices on the popup and rules on the extension, then read the result from the popup, the
 * recorded boxes, the log or the top window. Opening the popup can itself change a choice, so it
 * matters what is set before the push and what after.
 */
#include "TravelFixture.h"

#include "extensions/travel/TravelOptionsPopUp.h"
#include "extensions/travel/TravelTimeCalculatorTO.h"
#include "engine/time/Time.h"
#include "extensions/travel/TravelControlUI.h"
#include "rules/formulas/FormulaHelper.h"
#include "ui/root/UserInterfaceManager.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using fixtures::TravelFixture;

// The popup of the extension started from its package, boxes recorded.
class TravelOptionsPopUpTest : public TravelFixture
{
protected:
    TravelOptionsPopUpTest()
    {
        WriteTravelOptions();
        travel = Start();
        travel->ShowMessageBox = [this](const std::vector<std::string>& rows) { boxes.push_back(rows.front()); };
        travel->CreateOverlay(&windows);
        // An empty rig lets a journey start without a player in a scene; the pixel, the rectangle
        // and the multiplier are still passed on as given.
        travel->MakeRectPilot = [](KMPosition pixel, PlayerAutoPilot::WorldRect rect, float multiplier) {
            return std::make_shared<PlayerAutoPilot>(pixel, rect, multiplier, PlayerAutoPilot::Rig{});
        };
        popUp = std::make_shared<TravelOptionsPopUp>(&windows, nullptr, nullptr);
    }
    // The time scale and the fixed time step are global, so normal values are put back here;
    // otherwise a journey started in one test could change the pace of the next.
    ~TravelOptionsPopUpTest() override
    {
        Time::SetTimeScale(1.0f);
        Time::SetFixedDeltaTime(0.02f);
    }

    UserInterfaceManager windows;
    TravelOptionsMod* travel = nullptr;
    std::shared_ptr<TravelOptionsPopUp> popUp;
    std::vector<std::string> boxes;
};

TEST_F(TravelOptionsPopUpTest, TheExtensionTakesEveryLandJourneyWhoseChoicesItSupports)
{
    struct Case
    {
        bool cautiousSetting, innsSetting;
        bool cautious, inn, ship;
        bool playerControlled;
    };
    const Case cases[] = {
        {false, false, false, false, false, true},  // reckless, camping, land
        {false, false, true, false, false, false},  // cautious without the setting: classic
        {true, false, true, false, false, true},    // cautious with it
        {true, false, true, true, false, false},    // inns without their setting
        {true, true, true, true, false, true},      // inns with it
        {true, true, false, false, true, false},    // by ship: always classic
    };
    // One popup serves all rows, so each row sets both settings and all three choices and inherits
    // nothing from the row before.
    for (const Case& c : cases)
    {
        travel->CautiousTravel = c.cautiousSetting;
        travel->StopAtInnsTravel = c.innsSetting;
        popUp->SetSpeedCautious(c.cautious);
        popUp->SetSleepModeInn(c.inn);
        popUp->SetTravelShip(c.ship);
        EXPECT_EQ(popUp->IsPlayerControlledTravel(), c.playerControlled)
            << c.cautiousSetting << c.innsSetting << c.cautious << c.inn << c.ship;
    }
}

TEST_F(TravelOptionsPopUpTest, TheEstimateIsHalvedAndScaledByTheSpeedAndShownInHoursAndMinutes)
{
    // The estimate is halved and then divided by the speed: 1000 / 2 / 0.8 = 625. Fractions of a
    // minute are dropped, so 3025 gives 1512, which is 25 * 60 + 12.
    EXPECT_EQ(TravelOptionsPopUp::PlayerControlledMinutes(1000, 1.0f), 500);
    EXPECT_EQ(TravelOptionsPopUp::EstimateText(500, true), "8 hours 20 minutes");
    EXPECT_EQ(TravelOptionsPopUp::PlayerControlledMinutes(3025, 1.0f), 1512);
    EXPECT_EQ(TravelOptionsPopUp::EstimateText(1512, true), "25 hours 12 minutes");
    // The flag chooses between the long and the short units; the numbers stay the same.
    EXPECT_EQ(TravelOptionsPopUp::EstimateText(1512, false), "25 h 12 min");
    EXPECT_EQ(TravelOptionsPopUp::PlayerControlledMinutes(1000, 0.8f), 625) << "cautious walks slower";
}

// A calculator whose route crossed a given number of ocean pixels.
struct OceanCalculator : TravelTimeCalculatorTO
{
    // Sets the ocean count directly, so a fare can be worked out without tracing a route first.
    explicit OceanCalculator(int32_t ocean) { pixelsTraveledOnOcean = ocean; }
};

TEST_F(TravelOptionsPopUpTest, ScaledFaresPassThroughTheTradePrice)
{
    // 30 hours with one ocean pixel: an inn cost of 10 and a fare of 25.
    struct Case
    {
        int32_t inns, ships;
        int32_t pieces, total;
    };
    const int32_t inns20 = FormulaHelper::CalculateTradePrice(20, 10, false);
    const int32_t fare75 = FormulaHelper::CalculateTradePrice(75, 10, false);
    // Factors 0 and 1 both leave the base cost alone, 10 + 25 = 35, with no trade price involved.
    // A higher factor multiplies first and then goes through the trade price, so inns at 2 start
    // from 20 and ships at 3 from 75. Each factor acts on its own part of the total.
    const Case cases[] = {
        {1, 1, 10, 35},
        {0, 0, 10, 35},
        {1, 3, 10, 10 + fare75},
        {2, 1, inns20, inns20 + 25},
    };
    for (const Case& c : cases)
    {
        OceanCalculator calculator(1);
        calculator.SetScaleFactors(c.inns, c.ships);
        calculator.CalculateTripCost(30 * 60, true, false, true);
        EXPECT_EQ(calculator.PiecesCost(), c.pieces) << c.inns << "," << c.ships;
        EXPECT_EQ(calculator.TotalCost(), c.total) << c.inns << "," << c.ships;
    }
    EXPECT_TRUE(log.Contains("TO: Setting cost scale factors inns=1, ships=3"));
    popUp->SetScaleFactors(2, 3);
    EXPECT_EQ(popUp->CalculatorTO().ScaleInns(), 2);
    EXPECT_EQ(popUp->CalculatorTO().ScaleShips(), 3);
}

TEST_F(TravelOptionsPopUpTest, SailingOnlyFromPortsRefusesTheShipAwayFromAHarbour)
{
    // No player location here: not at a port.
    travel->ShipTravelPortsOnly = true;
    // The handler flips the current choice, so starting from land makes this a request for the
    // ship. The refusal has to leave land selected.
    popUp->SetTravelShip(false);
    popUp->ToggleTransportModeButtonOnScrollHandler(nullptr);
    EXPECT_FALSE(popUp->TravelShip());
    EXPECT_EQ(boxes, std::vector<std::string>{TravelOptionsMod::Localize("MsgNoPort")});

    popUp->SetTravelShip(true);
    windows.PushWindow(popUp);
    EXPECT_FALSE(popUp->TravelShip()) << "a remembered ship choice is switched off on opening";

    travel->ShipTravelPortsOnly = false;
    // The box from the refusal above is cleared, or the check for no new box would fail.
    boxes.clear();
    popUp->SetTravelShip(false);
    popUp->ToggleTransportModeButtonOnScrollHandler(nullptr);
    EXPECT_TRUE(popUp->TravelShip()) << "without the rule the ship is free to choose";
    EXPECT_TRUE(boxes.empty());
}

TEST_F(TravelOptionsPopUpTest, AJourneyToMapCoordinatesIsAlwaysTheExtensionsAndAnUnvisitedPlaceIsRefused)
{
    // Classic choices, but no location picked: the clicked map pixel.
    popUp->SetSpeedCautious(true);
    popUp->SetSleepModeInn(true);
    popUp->SetEndPos(KMPosition(181, 150));
    popUp->SetTravelShip(false);
    windows.PushWindow(popUp);
    // The ship is chosen only after opening. For a picked location that would mean classic travel,
    // but a bare map pixel must still go to the extension.
    popUp->SetTravelShip(true);
    travel->UmbrasiteEnabled = true;
    // The hidden-locations peer is not installed: no answer refuses the journey.
    popUp->CallFastTravelGoldCheck();
    EXPECT_EQ(boxes, std::vector<std::string>{TravelOptionsMod::Localize("MsgNotVisited")});
    EXPECT_FALSE(travel->IsTravelActive());

    travel->UmbrasiteEnabled = false;
    // The same call now succeeds with nothing else changed, which shows that the refusal came from
    // the visit check and left the popup usable.
    popUp->CallFastTravelGoldCheck();
    EXPECT_TRUE(log.Contains("Start travel to MP coords: 181,150"));
    EXPECT_TRUE(travel->IsTravelActive());
    EXPECT_EQ(travel->GetTravelControlUI()->DestinationText(), "Heading for 181, 150");
    EXPECT_EQ(windows.TopWindow(), travel->GetTravelControlUI()) << "the popup closed";
}

} // namespace
} // namespace km
