/*
 * Puts a quest item at a place once, with the marker number and the marker preference that
 * Configure took from the line.
 */
#include "quests/actions/PlaceItem.h"

#include "quests/Quest.h"
#include "quests/actions/ActionLine.h"
#include "quests/actions/PlacementActions.h"
#include "quests/resources/Item.h"
#include "quests/resources/Place.h"

namespace km {

bool PlaceItem::Configure(const std::string& source, const TextRegex& match)
{
    itemSymbol = ActionLine::SymbolOf(match, source, "anItem");
    placeSymbol = ActionLine::SymbolOf(match, source, "aPlace");
    // The first form found wins. "questmarker 0" gives marker 0 with UseQuestMarker, "anymarker"
    // leaves marker at -1, and a plain "marker 1" keeps the Default preference.
    if (!ActionLine::Group(match, source, "questmarker").empty())
    {
        marker = ActionLine::IntOf(match, source, "questmarker");
        markerPreference = MarkerPreference::UseQuestMarker;
    }
    else if (!ActionLine::Group(match, source, "anymarker").empty())
        markerPreference = MarkerPreference::AnyMarker;
    else
        marker = PlacementActions::MarkerOf(match, source, "marker");
    return true;
}

void PlaceItem::Update(Task& /*caller*/)
{
    Place& place = PlacementActions::LinkedPlace(*parentQuest, placeSymbol);
    // Called for its check alone: a missing item throws here, before the place is changed.
    PlacementActions::Required<Item>(*this, parentQuest->GetResource(itemSymbol), Item::className, itemSymbol);
    place.AssignQuestResource(itemSymbol, marker, markerPreference);
    SetComplete();
}

} // namespace km
