/*
 * Looks up the quest's foe, hides it and completes in one update, without waiting for a foe.
 */
#include "quests/actions/RemoveFoe.h"

#include "quests/Quest.h"
#include "quests/actions/PlacementActions.h"
#include "quests/resources/Foe.h"

namespace km {

void RemoveFoe::Update(Task& /*caller*/)
{
    PlacementActions::Required<Foe>(*this, parentQuest->GetResource(subject), Foe::className, subject)
        .SetHidden(true);
    SetComplete();
}

} // namespace km
