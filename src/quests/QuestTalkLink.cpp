#include "quests/QuestTalkLink.h"

namespace km {

void QuestTalkLink::AddQuestTopicWithInfoAndRumors(Quest& /*quest*/)
{
    // TalkManager::AddQuestTopicWithInfoAndRumors(quest)
}

void QuestTalkLink::RemoveQuestProgressRumorsFromRumorMill(uint64_t /*questUID*/)
{
    // TalkManager::RemoveQuestProgressRumorsFromRumorMill(questUID)
}

void QuestTalkLink::RemoveQuestorPostQuestMessage(uint64_t /*questUID*/)
{
    // TalkManager::RemoveQuestorPostQuestMessage(questUID)
}

void QuestTalkLink::AddOrReplaceQuestProgressRumor(uint64_t /*questUID*/, Message& /*message*/)
{
    // TalkManager::AddOrReplaceQuestProgressRumor(questUID, message)
}

void QuestTalkLink::AddQuestorPostQuestMessage(uint64_t /*questUID*/, Message& /*message*/)
{
    // TalkManager::AddQuestorPostQuestMessage(questUID, message)
}

void QuestTalkLink::RemoveQuestRumorsFromRumorMill(uint64_t /*questUID*/)
{
    // TalkManager::RemoveQuestRumorsFromRumorMill(questUID)
}

void QuestTalkLink::RemoveQuestInfoTopicsForSpecificQuest(uint64_t /*questUID*/)
{
    // TalkManager::RemoveQuestInfoTopicsForSpecificQuest(questUID)
}

} // namespace km
