// Path following, the junction map and walking round a location.
#include "extensions/travel/TravelOptionsMod.h"

#include "ui/elements/Panel.h"

namespace km {

void TravelOptionsMod::DisableJunctionMap(bool force)
{
    if (junctionMapPanel && (force || (roadsJunctionMap && !persistentJunctionMap)))
        junctionMapPanel->SetEnabled(false);
}

} // namespace km
