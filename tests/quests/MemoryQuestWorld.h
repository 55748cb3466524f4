#pragma once

#include "quests/resources/IQuestWorld.h"

#include <map>
#include <string>
#include <utility>

namespace km::fixtures {

// A world held in memory for the quest resources: locations by "region/
// location" at map pixels, a fixed journey in minutes per location, and the
// player's region. Installs itself while it lives.
class MemoryQuestWorld : public IQuestWorld
{
public:
    MemoryQuestWorld() { IQuestWorld::SetCurrent(this); }
    ~MemoryQuestWorld() override { IQuestWorld::SetCurrent(nullptr); }
    MemoryQuestWorld(const MemoryQuestWorld&) = delete;
    MemoryQuestWorld& operator=(const MemoryQuestWorld&) = delete;

    void AddLocation(const std::string& region, const std::string& location, KMPosition pixel, int32_t minutes)
    {
        pixels[region + "/" + location] = pixel;
        minutesTo[{pixel.X, pixel.Y}] = minutes;
    }

    bool LocationMapPixel(const std::string& regionName, const std::string& locationName, KMPosition& pixel) override
    {
        const auto it = pixels.find(regionName + "/" + locationName);
        if (it == pixels.end())
            return false;
        pixel = it->second;
        return true;
    }
    int32_t TravelMinutes(KMPosition pixel) override { return minutesTo[{pixel.X, pixel.Y}]; }
    int32_t CurrentRegionPriceAdjustment() override { return priceAdjustment; }
    NameHelper::BankTypes CurrentNameBank() override { return NameHelper::BankTypes::Imperial; }

    int32_t priceAdjustment = 1000;

private:
    std::map<std::string, KMPosition> pixels;
    std::map<std::pair<int32_t, int32_t>, int32_t> minutesTo;
};

} // namespace km::fixtures
