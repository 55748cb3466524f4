/*
 * Tests how long an overland journey takes and what it costs. A small fake world supplies the
 * climate of each pixel and records which pixels the calculator asks about, so both the route and
 * the minutes can be checked. The trip cost uses the number of ocean pixels left by the preceding
 * travel time calculation, so CalculateTravelTime has to run before CalculateTripCost.
 */
#include "maps/MapsServices.h"
#include "maps/travel/TravelTimeCalculator.h"

#include <gtest/gtest.h>

#include <vector>

namespace km {
namespace {

// A world of one climate, with an ocean band where asked; records the pixels charged.
struct World
{
    int32_t climate = 231;
    // Far to the right of the journeys here, so there is no ocean band unless a test moves it.
    int32_t oceanFromX = 1 << 30;
    std::vector<KMPosition> charged;

    TravelTimeCalculator Calculator()
    {
        // The callback keeps a pointer to this World, which must therefore outlive the calculator
        // and stay where it is.
        return TravelTimeCalculator([this](int32_t x, int32_t y) {
            charged.emplace_back(x, y);
            return x >= oceanFromX ? 223 : climate;
        });
    }
};

struct TimeCase
{
    const char* name;
    int32_t climate;
    bool cautious, inn, ship, horse, cart;
    int32_t expectedPerPixel;
};

// Camping scales the minutes by 300/256, rounded down: 104 becomes 121, and 51 by ship becomes 59.
// Reckless travel halves the result, so 121 becomes 60. An unknown climate falls back to 104.
TEST(TravelTimeCalculatorTest, EachPixelCostsByClimateAndMeans)
{
    const TimeCase cases[] = {
        {"woodlands on foot at inns", 231, true, true, true, false, false, 104},
        {"woodlands camping", 231, true, false, true, false, false, 121},
        {"woodlands reckless", 231, false, true, true, false, false, 52},
        {"woodlands reckless camping", 231, false, false, true, false, false, 60},
        {"desert", 224, true, true, true, false, false, 108},
        {"second desert", 225, true, true, true, false, false, 108},
        {"mountain", 226, true, true, true, false, false, 116},
        {"rainforest", 227, true, true, true, false, false, 124},
        {"swamp", 228, true, true, true, false, false, 124},
        {"subtropical", 229, true, true, true, false, false, 112},
        {"mountain woods", 230, true, true, true, false, false, 104},
        {"haunted woodlands", 232, true, true, true, false, false, 104},
        {"horse", 231, true, true, true, true, false, 52},
        {"cart", 231, true, true, true, false, true, 77},
        {"horse wins over cart", 231, true, true, true, true, true, 52},
        {"ocean by ship", 223, true, true, true, false, false, 51},
        {"ocean by land", 223, true, true, false, false, false, 255},
        {"ocean by ship camping", 223, true, false, true, false, false, 59},
        {"a climate outside the table costs as woodlands", 7, true, true, true, false, false, 104},
    };
    for (const TimeCase& c : cases)
    {
        World world;
        world.climate = c.climate;
        TravelTimeCalculator calculator = world.Calculator();
        // One pixel, then ten along a straight line: the reckless halving is of the total.
        EXPECT_EQ(calculator.CalculateTravelTime({0, 0}, {1, 0}, c.cautious, c.inn, c.ship, c.horse, c.cart),
                  c.expectedPerPixel)
            << c.name;
        // Serves as the base for the halving. Ten woodland pixels camping take 1210 minutes, so
        // the reckless journey takes 605; halving each pixel first would give only 600.
        const int32_t cautiousTen =
            calculator.CalculateTravelTime({0, 0}, {10, 0}, true, c.inn, c.ship, c.horse, c.cart);
        EXPECT_EQ(calculator.CalculateTravelTime({0, 0}, {10, 0}, c.cautious, c.inn, c.ship, c.horse, c.cart),
                  c.cautious ? cautiousTen : cautiousTen >> 1)
            << c.name;
        // Three journeys have used this calculator, yet the count is 10 and not 21, so each
        // calculation starts it afresh. Ocean crossed by land is counted too.
        EXPECT_EQ(calculator.OceanPixels(), c.climate == 223 ? 10 : 0) << c.name;
    }
}

TEST(TravelTimeCalculatorTest, TheWalkChargesThePixelsAfterTheStartAndEndsShortOnTheMinorAxis)
{
    struct WalkCase
    {
        KMPosition start, end;
        std::vector<KMPosition> charged;
    };
    // The number of pixels charged is the longer of the two axis distances. From (0, 0) to (2, 2)
    // the walk charges (1, 0) and (2, 1), ending one short in y; equal start and end charge
    // nothing.
    const WalkCase cases[] = {
        {{0, 0}, {2, 2}, {{1, 0}, {2, 1}}},
        {{0, 0}, {3, 1}, {{1, 0}, {2, 0}, {3, 0}}},
        {{5, 5}, {5, 8}, {{5, 6}, {5, 7}, {5, 8}}},
        {{5, 5}, {2, 5}, {{4, 5}, {3, 5}, {2, 5}}},
        {{0, 0}, {1, 3}, {{0, 1}, {0, 2}, {0, 3}}},
        {{4, 4}, {4, 4}, {}},
    };
    for (const WalkCase& c : cases)
    {
        World world;
        TravelTimeCalculator calculator = world.Calculator();
        const int32_t minutes = calculator.CalculateTravelTime(c.start, c.end, true, true, true, false, false);
        EXPECT_EQ(world.charged, c.charged) << c.end.X << "," << c.end.Y;
        EXPECT_EQ(minutes, 104 * static_cast<int32_t>(c.charged.size()));
    }
}

// Inn cost is 5 plus 5 for each full 24 hours, with minutes rounded up to hours and one hour taken
// off per ocean pixel, never below 5. So 48 hours with 30 ocean pixels leave 18 hours and cost 5.
// The fare is 25 plus 25 for each full 24 ocean pixels: 100 pixels cost 25 x 5 = 125, and 130 in
// total.
TEST(TravelTimeCalculatorTest, TripCostCountsInnDaysAndShipFares)
{
    struct CostCase
    {
        const char* name;
        int32_t minutes;
        int32_t oceanPixels;
        bool inn, hasShip, travelShip, freeRooms;
        int32_t pieces, total;
    };
    const CostCase cases[] = {
        {"no journey", 0, 0, true, false, true, false, 5, 5},
        {"23 hours", 23 * 60, 0, true, false, true, false, 5, 5},
        {"a minute over 23 hours is 24", 23 * 60 + 1, 0, true, false, true, false, 10, 10},
        {"24 hours", 24 * 60, 0, true, false, true, false, 10, 10},
        {"48 hours", 48 * 60, 0, true, false, true, false, 15, 15},
        {"ocean hours come off the inn hours", 48 * 60, 30, true, false, true, false, 5, 55},
        {"camping", 48 * 60, 0, false, false, true, false, 0, 0},
        {"free tavern rooms", 48 * 60, 0, true, false, true, true, 0, 0},
        {"fare for 23 ocean pixels", 10 * 60, 23, true, false, true, false, 5, 30},
        {"fare for 24 ocean pixels", 10 * 60, 24, true, false, true, false, 5, 55},
        {"an owned ship sails free", 10 * 60, 30, true, true, true, false, 5, 5},
        {"no fare by land", 10 * 60, 30, true, false, false, false, 5, 5},
        {"far more ocean than hours", 0, 100, true, false, true, false, 5, 130},
    };
    for (const CostCase& c : cases)
    {
        // The tavern hook is global, so it is cleared before each case and once more after the
        // loop; otherwise free rooms would carry over.
        MapsServices::Reset();
        if (c.freeRooms)
            MapsServices::FreeTavernRooms = [] { return true; };
        World world;
        // The start at x = 0 is not charged, so with ocean from x = 1 the journey length equals
        // the ocean pixel count.
        world.oceanFromX = 1;
        TravelTimeCalculator calculator = world.Calculator();
        // Run only for the ocean count it leaves behind. Its minutes are ignored, because the cost
        // call takes the duration from the table.
        calculator.CalculateTravelTime({0, 0}, {c.oceanPixels, 0}, true, true, true, false, false);
        ASSERT_EQ(calculator.OceanPixels(), c.oceanPixels) << c.name;
        calculator.CalculateTripCost(c.minutes, c.inn, c.hasShip, c.travelShip);
        EXPECT_EQ(calculator.PiecesCost(), c.pieces) << c.name;
        EXPECT_EQ(calculator.TotalCost(), c.total) << c.name;
    }
    MapsServices::Reset();
}

} // namespace
} // namespace km
