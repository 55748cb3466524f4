#pragma once

#include "engine/Event.h"
#include "world/streaming/PlayerGPS.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace km {

// What the artifact powers share: the hostile creatures near the player
// (from the player's GPS, unless a test gives its own list) and the
// classic text boxes they show.
class ArtifactSupport
{
public:
    using NearbySource = std::function<std::vector<PlayerGPS::NearbyObject>(float range)>;

    // The active objects flagged as enemies within `range` of the player
    // whose entity is not on the player's side, nearest first as the GPS
    // lists them; empty without a GPS.
    static std::vector<PlayerGPS::NearbyObject> NearbyHostiles(float range);
    // An empty source restores the GPS.
    static void SetNearbySource(NearbySource source);

    // The classic text record in a message box.
    static void ShowMessageBox(int32_t textRecordId);
    // Raised with the record id of each box shown.
    static Event<int32_t>& OnMessageBox();
};

} // namespace km
