/*
 * Copies the site of a quest place into the talk's own record, so the view keeps no reference to
 * the place.
 */
#include "quests/talk/TalkPlaceView.h"

#include "quests/resources/Place.h"

namespace km {

TalkPlaceView::TalkPlaceView(const Place& place) : TalkResourceFields<ITalkPlace>(place), site(TalkSite(place.Site()))
{
}

TalkSiteDetails TalkPlaceView::TalkSite(const km::SiteDetails& details)
{
    // The values are matched by position, so their order must follow the fields of
    // TalkSiteDetails.
    return {details.mapId, details.regionName, details.locationName, details.buildingKey, details.buildingName};
}

} // namespace km
