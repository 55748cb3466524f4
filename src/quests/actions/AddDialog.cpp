/*
 * Makes each topic of the action available in dialogue under the quest's UID, then completes in
 * the same update.
 */
#include "quests/actions/AddDialog.h"

#include "quests/Quest.h"
#include "quests/QuestTalkLink.h"

namespace km {

void AddDialog::Update(Task& /*caller*/)
{
    for (const Topic& topic : ExistingTopics())
        QuestTalkLink::AddDialogForQuestInfoResource(parentQuest->UID(), topic.name, topic.type);
    SetComplete();
}

} // namespace km
