#pragma once

#include "maps/travel/TravelTimeCalculator.h"

#include <cstdint>

namespace km {

// The travel calculator of the extension's popup: classic times, with inn
// and ship fares scaled by two settings. A factor of 2 or more multiplies
// that part of the price and passes it through the trade-price formula (the
// player's mercantile skill and personality adjust it); 1 or less keeps the
// classic price. Main thread only.
class TravelTimeCalculatorTO : public TravelTimeCalculator
{
public:
    using TravelTimeCalculator::TravelTimeCalculator;

    // Logs the factors and keeps them for the next cost.
    void SetScaleFactors(int32_t inns, int32_t ships);
    int32_t ScaleInns() const { return scaleInns; }
    int32_t ScaleShips() const { return scaleShips; }

    void CalculateTripCost(int32_t travelTimeInMinutes, bool sleepModeInn, bool hasShip, bool travelShip) override;

    // The trade price of a scaled cost (shop quality 10, buying).
    static int32_t TradePrice(int32_t cost);

private:
    int32_t scaleInns = 1;
    int32_t scaleShips = 1;
};

} // namespace km
