#pragma once

#include "classic_data/images/KMPosition.h"
#include "core/content/NameHelper.h"

#include <cstdint>
#include <string>

namespace km {

// What the quest resources ask of the world when they are declared: where a
// location lies, how long the journey there takes, and the player's region
// (its prices and its name bank). The game's answers read the content root,
// the travel map and the player's position; tests set one held in memory.
// Main thread only.
class IQuestWorld
{
public:
    virtual ~IQuestWorld() = default;

    // The map pixel of the location's exterior; false when there is no such location.
    virtual bool LocationMapPixel(const std::string& regionName, const std::string& locationName,
                                  KMPosition& pixel) = 0;
    // Minutes of a cautious journey from the player to the pixel, camping
    // out, by cart, without ship or horse.
    virtual int32_t TravelMinutes(KMPosition pixel) = 0;
    // The price adjustment of the player's current region (1000 = none).
    virtual int32_t CurrentRegionPriceAdjustment() = 0;
    virtual NameHelper::BankTypes CurrentNameBank() = 0;

    // The world the resources ask: the one set, else the game's own.
    static IQuestWorld& Current();
    // nullptr goes back to the game's own.
    static void SetCurrent(IQuestWorld* world);
};

} // namespace km
