#pragma once

#include "quests/resources/IQuestWorld.h"

namespace km {

// The game's world for quest resources: locations from the content root's
// world map, journeys from the travel map's calculator, the region from the
// player's entity and position.
class GameQuestWorld : public IQuestWorld
{
public:
    bool LocationMapPixel(const std::string& regionName, const std::string& locationName, KMPosition& pixel) override;
    int32_t TravelMinutes(KMPosition pixel) override;
    int32_t CurrentRegionPriceAdjustment() override;
    NameHelper::BankTypes CurrentNameBank() override;
};

} // namespace km
