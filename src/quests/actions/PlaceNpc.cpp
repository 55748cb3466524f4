/*
 * Moves a quest person to a place and makes it visible, once. Update resolves place and person
 * first, either of which throws when missing, then completes without placing those who must not be
 * moved.
 */
#include "quests/actions/PlaceNpc.h"

#include "engine/Log.h"
#include "quests/Quest.h"
#include "quests/actions/ActionLine.h"
#include "quests/actions/PlacementActions.h"
#include "quests/resources/Person.h"
#include "quests/resources/Place.h"
#include "social/talk/TalkManager.h"

#include <fmt/format.h>

namespace km {

bool PlaceNpc::Configure(const std::string& source, const TextRegex& match)
{
    npcSymbol = ActionLine::SymbolOf(match, source, "anNPC");
    placeSymbol = ActionLine::SymbolOf(match, source, "aPlace");
    marker = PlacementActions::MarkerOf(match, source, "marker");
    return true;
}

void PlaceNpc::Update(Task& /*caller*/)
{
    Place& place = PlacementActions::LinkedPlace(*parentQuest, placeSymbol);
    auto& person =
        PlacementActions::Required<Person>(*this, parentQuest->GetResource(npcSymbol), Person::className, npcSymbol);
    // The site link to the place already exists by now, even though a destroyed person is not put
    // there.
    if (person.IsDestroyed())
    {
        SetComplete();
        return;
    }
    // Both tests are needed: an individual who is not at home may be placed, as may a person who
    // is no individual.
    if (person.IsIndividualNPC() && person.IsIndividualAtHome())
    {
        Log::Error(fmt::format("Quest tried to place Person {0} [_{1}_] at Place _{2}_ but they are supposed to be atHome",
                               person.DisplayName(), npcSymbol.Name(), placeSymbol.Name()));
        SetComplete();
        return;
    }
    place.AssignQuestResource(npcSymbol, marker);
    // The person records the place too, so both sides of the assignment agree.
    person.SetAssignedPlaceSymbol(placeSymbol);
    person.SetHidden(false);
    // The person's whereabouts are news at once.
    if (TalkManager::HasInstance())
        TalkManager::Instance()->ForceTopicListsUpdate();
    SetComplete();
}

} // namespace km
