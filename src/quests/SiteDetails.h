#pragma once

#include "scene/QuestServices.h"

#include <cstdint>
#include <string>
#include <vector>

namespace km {

// The site a quest place chose: where it is, what it is called, and its
// selected marker and spawn markers.
struct SiteDetails
{
    uint64_t questUID = 0;
    SiteTypes siteType = SiteTypes::None;
    int32_t mapId = 0;
    int32_t locationId = 0;
    int32_t regionIndex = 0;
    int32_t buildingKey = 0;
    int32_t magicNumberIndex = 0;
    std::string buildingName;
    std::string regionName;
    std::string locationName;
    // The marker resources go to when no index is given; none is chosen
    // while `markerSelected` is false.
    QuestMarker selectedMarker;
    bool markerSelected = false;
    std::vector<QuestMarker> questSpawnMarkers;
    std::vector<QuestMarker> questItemMarkers;
    // Marker indexes of older saves, read only to convert them.
    int32_t selectedQuestSpawnMarker = 0;
    int32_t selectedQuestItemMarker = 0;
};

// A quest place resource as the site links read it.
class IQuestSite
{
public:
    virtual ~IQuestSite() = default;
    virtual SiteDetails& GetSiteDetails() = 0;
};

} // namespace km
