#include "quests/QuestTalkLink.h"

#include "quests/Message.h"
#include "social/talk/TalkManager.h"

namespace km {

namespace {

// The talk manager of the game scene; none in a scene without talk.
TalkManager* Talk() { return TalkManager::HasInstance() ? TalkManager::Instance() : nullptr; }

// A quest message as the talk keeps it: every variant's tokens, unexpanded.
TalkManager::TokenVariants VariantsOf(const Message& message)
{
    TalkManager::TokenVariants variants;
    variants.reserve(message.Variants().size());
    for (const Message::MessageVariant& variant : message.Variants())
        variants.push_back(variant.tokens);
    return variants;
}

} // namespace

void QuestTalkLink::AddQuestTopicWithInfoAndRumors(Quest& /*quest*/)
{
    // TalkManager::AddQuestTopicWithInfoAndRumors(quest)
}

void QuestTalkLink::RemoveQuestProgressRumorsFromRumorMill(uint64_t questUID)
{
    if (TalkManager* talk = Talk())
        talk->RemoveQuestProgressRumorsFromRumorMill(questUID);
}

void QuestTalkLink::RemoveQuestorPostQuestMessage(uint64_t /*questUID*/)
{
    // TalkManager::RemoveQuestorPostQuestMessage(questUID)
}

void QuestTalkLink::AddOrReplaceQuestProgressRumor(uint64_t questUID, Message& message)
{
    if (TalkManager* talk = Talk())
    {
        const TalkManager::TokenVariants variants = VariantsOf(message);
        talk->AddOrReplaceQuestProgressRumor(questUID, &variants);
    }
}

void QuestTalkLink::AddQuestorPostQuestMessage(uint64_t /*questUID*/, Message& /*message*/)
{
    // TalkManager::AddQuestorPostQuestMessage(questUID, message)
}

void QuestTalkLink::RemoveQuestRumorsFromRumorMill(uint64_t questUID)
{
    if (TalkManager* talk = Talk())
        talk->RemoveQuestRumorsFromRumorMill(questUID);
}

void QuestTalkLink::RemoveQuestInfoTopicsForSpecificQuest(uint64_t /*questUID*/)
{
    // TalkManager::RemoveQuestInfoTopicsForSpecificQuest(questUID)
}

} // namespace km
