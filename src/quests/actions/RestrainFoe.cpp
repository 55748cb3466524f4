#include "quests/actions/RestrainFoe.h"

#include "quests/Quest.h"
#include "quests/resources/Foe.h"

namespace km {

void RestrainFoe::Update(Task& /*caller*/)
{
    auto* foe = dynamic_cast<Foe*>(parentQuest->GetResource(subject));
    if (!foe)
        return; // Waits for the foe.
    foe->SetRestrained();
    SetComplete();
}

} // namespace km
