/*
 * Reads a foe, a place and an optional marker from the line, then assigns the foe to the place
 * once and completes.
 */
#include "quests/actions/PlaceFoe.h"

#include "quests/Quest.h"
#include "quests/actions/ActionLine.h"
#include "quests/actions/PlacementActions.h"
#include "quests/resources/Foe.h"
#include "quests/resources/Place.h"

namespace km {

bool PlaceFoe::Configure(const std::string& source, const TextRegex& match)
{
    foeSymbol = ActionLine::SymbolOf(match, source, "aFoe");
    placeSymbol = ActionLine::SymbolOf(match, source, "aPlace");
    marker = PlacementActions::MarkerOf(match, source, "marker");
    return true;
}

void PlaceFoe::Update(Task& /*caller*/)
{
    Place& place = PlacementActions::LinkedPlace(*parentQuest, placeSymbol);
    // The returned foe is not needed; the call is a check that throws before an unknown symbol can
    // be assigned.
    PlacementActions::Required<Foe>(*this, parentQuest->GetResource(foeSymbol), Foe::className, foeSymbol);
    place.AssignQuestResource(foeSymbol, marker);
    SetComplete();
}

} // namespace km
