/*
 * Hands one quest message, tagged with the quest's uid, to the talk system.
 */
#include "quests/actions/RumorMill.h"

#include "quests/Quest.h"
#include "quests/QuestTalkLink.h"
#include "quests/actions/ActionLine.h"

namespace km {

bool RumorMill::Configure(const std::string& source, const TextRegex& match)
{
    id = ActionLine::IntOf(match, source, "id");
    return true;
}

void RumorMill::Update(Task& /*caller*/)
{
    // Completes before the hand-over, so a throw there still leaves the action done.
    SetComplete();
    QuestTalkLink::AddQuestRumorToRumorMill(parentQuest->UID(), parentQuest->GetMessage(id));
}

} // namespace km
