/*
 * Lets the base class work out the trip cost, then scales its lodging and ship parts separately by
 * the stored factors.
 */
#include "extensions/travel/TravelTimeCalculatorTO.h"

#include "engine/Log.h"
#include "rules/formulas/FormulaHelper.h"

#include <fmt/format.h>

namespace km {

void TravelTimeCalculatorTO::SetScaleFactors(int32_t inns, int32_t ships)
{
    Log::Message(fmt::format("TO: Setting cost scale factors inns={0}, ships={1}", inns, ships));
    scaleInns = inns;
    scaleShips = ships;
}

int32_t TravelTimeCalculatorTO::TradePrice(int32_t cost)
{
    return FormulaHelper::CalculateTradePrice(cost, 10, false);
}

void TravelTimeCalculatorTO::CalculateTripCost(int32_t travelTimeInMinutes, bool sleepModeInn, bool hasShip,
                                               bool travelShip)
{
    TravelTimeCalculator::CalculateTripCost(travelTimeInMinutes, sleepModeInn, hasShip, travelShip);
    // Taken before piecesCost is scaled, or the split would be wrong: a total of 150 with 50 in
    // pieces leaves a fare of 100.
    const int32_t fare = totalCost - piecesCost;
    if (scaleInns >= 2)
        piecesCost = TradePrice(scaleInns * piecesCost);
    // Rebuilt from both parts, so the total includes the scaled lodging.
    totalCost = piecesCost + (scaleShips >= 2 ? TradePrice(scaleShips * fare) : fare);
}

} // namespace km
