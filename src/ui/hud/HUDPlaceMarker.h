#pragma once

#include "engine/Connection.h"
#include "engine/math/Vector3.h"
#include "ui/elements/Panel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace km {

class TextLabel;

// A developer aid: labels with the building name and distance ("The Inn
// [37]") over the doors of the current town's quest buildings, shown only
// outdoors while the HUD's quest overlay is visible. The targets are found
// again when a quest starts, the site-link count changes, the player walks
// into the location's rectangle or the floating origin moves, and dropped
// when a quest ends, the player leaves the rectangle or the map pixel
// changes. A 640 x 400 panel scaled freely over the screen; the label
// positions follow the retro rendering mode. Main thread only.
class HUDPlaceMarker : public Panel
{
public:
    struct SiteTarget
    {
        Vector3 doorPosition;
        std::shared_ptr<TextLabel> markerLabel;
        std::string targetName;
    };

    HUDPlaceMarker();
    ~HUDPlaceMarker() override;

    // Removes every label and target (the quest machine calls it when it clears).
    void ClearSiteTargets();
    // Finds the targets of the active quest sites in the current location.
    void RefreshSiteTargets();

    // The children, a refresh when the site links changed, then the labels.
    void Update() override;

    const std::vector<SiteTarget>& SiteTargets() const { return siteTargets; }

    // "{name} [{distance}]", the distance rounded (halves to even).
    static std::string LabelText(const std::string& name, float distance);

private:
    std::vector<SiteTarget> siteTargets;
    int32_t lastSiteLinkCount = 0;
    Vector3 worldCompensation;
    Connection onQuestStarted, onQuestEnded, onEnterLocationRect, onExitLocationRect, onMapPixelChanged,
        onFloatingOriginChange;
};

} // namespace km
