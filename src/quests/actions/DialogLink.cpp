/*
 * Registers the line's existing topics with the quest talk links, first singly and then in pairs,
 * and completes in that same update.
 */
#include "quests/actions/DialogLink.h"

#include "quests/Quest.h"
#include "quests/QuestTalkLink.h"

namespace km {

void DialogLink::Update(Task& /*caller*/)
{
    const uint64_t uid = parentQuest->UID();
    const std::vector<Topic> topics = ExistingTopics();
    for (const Topic& topic : topics)
        QuestTalkLink::DialogLinkForQuestInfoResource(uid, topic.name, topic.type);
    // b starts past a, so no topic is paired with itself and each pair comes up once: three topics
    // give three pairs and six calls.
    for (size_t a = 0; a < topics.size(); ++a)
        for (size_t b = a + 1; b < topics.size(); ++b)
        {
            QuestTalkLink::DialogLinkForQuestInfoResource(uid, topics[a].name, topics[a].type, topics[b].name,
                                                          topics[b].type);
            QuestTalkLink::DialogLinkForQuestInfoResource(uid, topics[b].name, topics[b].type, topics[a].name,
                                                          topics[a].type);
        }
    SetComplete();
}

} // namespace km
