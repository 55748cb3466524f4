/*
 * Copies a quest person's fields into the view at construction, so the getters later answer
 * without touching the person or its quest.
 */
#include "quests/talk/TalkPersonView.h"

#include "quests/Quest.h"
#include "quests/resources/Person.h"
#include "quests/resources/Place.h"
#include "quests/talk/TalkPlaceView.h"

namespace km {

TalkPersonView::TalkPersonView(const Person& person)
    : TalkResourceFields<ITalkPerson>(person), isQuestor(person.IsQuestor()), questorData(person.QuestorData()),
      isIndividualNPC(person.IsIndividualNPC()), displayName(person.DisplayName()),
      factionID(person.FactionIndex()), gender(person.Gender()), nameSeed(person.NameSeed()),
      homeRegionName(person.HomeRegionName()), homeBuildingName(person.HomeBuildingName())
{
    // Without a home place both fields keep their defaults, and HomeRegionIndex() answers -1.
    if (const Place* home = person.GetHomePlace())
    {
        homeRegionIndex = home->Site().regionIndex;
        homePlace = TalkPlaceView::TalkSite(home->Site());
    }
    // The person keeps only the symbol of its assigned place, so the place is looked up in the
    // parent quest. Without a quest, or when the symbol names something other than a place,
    // lastAssignedPlace stays empty.
    const Quest* quest = person.ParentQuest();
    if (const std::optional<Symbol>& assigned = person.GetAssignedPlaceSymbol(); assigned && quest)
        if (const auto* place = dynamic_cast<const Place*>(quest->GetResource(*assigned)))
            lastAssignedPlace = TalkPlaceView::TalkSite(place->Site());
}

} // namespace km
