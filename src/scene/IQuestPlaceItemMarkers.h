#pragma once

#include "scene/QuestServices.h"

#include <vector>

namespace km {

// The item markers of a quest place, as the factory reads them besides the
// place's selected and spawn markers: an item put at an item marker by its
// index is listed at that marker only.
class IQuestPlaceItemMarkers
{
public:
    virtual ~IQuestPlaceItemMarkers() = default;
    virtual const std::vector<QuestMarker>& QuestItemMarkers() const = 0;
};

} // namespace km
