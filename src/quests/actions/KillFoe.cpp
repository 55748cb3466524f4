/*
 * Kills a quest foe through its resource and completes in the same update.
 */
#include "quests/actions/KillFoe.h"

#include "quests/Quest.h"
#include "quests/actions/PlacementActions.h"
#include "quests/resources/Foe.h"

namespace km {

void KillFoe::Update(Task& /*caller*/)
{
    // Required throws for a missing foe, so the line below is not reached then.
    PlacementActions::Required<Foe>(*this, parentQuest->GetResource(subject), Foe::className, subject).Kill();
    SetComplete();
}

} // namespace km
