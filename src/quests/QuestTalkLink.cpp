/*
 * Forwards quest events to the talk manager, turning quest objects into the forms it accepts. Each
 * call looks the manager up anew and does nothing when there is none, so quests also run in scenes
 * without talk. Rumours travel as lists of tokens, while a starting quest and the questor's words
 * travel as views. Those lists and views are locals that end with the call.
 */
#include "quests/QuestTalkLink.h"

#include "quests/Message.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/talk/TalkMessageView.h"
#include "quests/talk/TalkQuestView.h"
#include "social/talk/TalkManager.h"

namespace km {

// The talk hands on the quest's progress rumour by the quest machine's number.
static_assert(ITalkQuest::RumorsDuringQuestMessageID == QuestMachine::QuestMessages::RumorsDuringQuest);

namespace {

// The talk manager of the game scene; none in a scene without talk.
TalkManager* Talk() { return TalkManager::HasInstance() ? TalkManager::Instance() : nullptr; }

// A quest message as the talk keeps it: every variant's tokens, unexpanded.
TalkManager::TokenVariants VariantsOf(const Message& message)
{
    // The variants keep their order and their tokens are copied, so the result does not depend on
    // the message afterwards.
    TalkManager::TokenVariants variants;
    variants.reserve(message.Variants().size());
    for (const Message::MessageVariant& variant : message.Variants())
        variants.push_back(variant.tokens);
    return variants;
}

} // namespace

void QuestTalkLink::AddQuestTopicWithInfoAndRumors(Quest& quest)
{
    // The quest is not in the machine yet: the talk reads it through a view
    // of the quest itself, which it keeps no longer than this call.
    if (TalkManager* talk = Talk())
    {
        TalkQuestView view(quest);
        talk->AddQuestTopicWithInfoAndRumors(view);
    }
}

// Like the other removals, this needs only the uid, so no Quest object has to be at hand.
void QuestTalkLink::RemoveQuestProgressRumorsFromRumorMill(uint64_t questUID)
{
    if (TalkManager* talk = Talk())
        talk->RemoveQuestProgressRumorsFromRumorMill(questUID);
}

void QuestTalkLink::RemoveQuestorPostQuestMessage(uint64_t questUID)
{
    if (TalkManager* talk = Talk())
        talk->RemoveQuestorPostQuestMessage(questUID);
}

void QuestTalkLink::AddOrReplaceQuestProgressRumor(uint64_t questUID, Message& message)
{
    if (TalkManager* talk = Talk())
    {
        // The talk manager gets a pointer to this local list, which is valid only until the call
        // returns.
        const TalkManager::TokenVariants variants = VariantsOf(message);
        talk->AddOrReplaceQuestProgressRumor(questUID, &variants);
    }
}

void QuestTalkLink::AddQuestorPostQuestMessage(uint64_t questUID, Message& message)
{
    if (TalkManager* talk = Talk())
    {
        // The view asks the lambda for the message, and the lambda holds a reference to the
        // parameter. Neither may be used after this method ends.
        const TalkMessageView view([&message] { return &message; });
        talk->AddQuestorPostQuestMessage(questUID, &view);
    }
}

void QuestTalkLink::RemoveQuestRumorsFromRumorMill(uint64_t questUID)
{
    if (TalkManager* talk = Talk())
        talk->RemoveQuestRumorsFromRumorMill(questUID);
}

void QuestTalkLink::RemoveQuestInfoTopicsForSpecificQuest(uint64_t questUID)
{
    if (TalkManager* talk = Talk())
        talk->RemoveQuestInfoTopicsForSpecificQuest(questUID);
}

void QuestTalkLink::AddQuestRumorToRumorMill(uint64_t questUID, const Message* message)
{
    if (TalkManager* talk = Talk())
    {
        // A missing message is passed on as null instead of being dropped, so the talk manager can
        // refuse it. A message that exists but has no variants arrives as a pointer to an empty
        // list, which is a different case.
        if (!message)
        {
            talk->AddQuestRumorToRumorMill(questUID, nullptr);
            return;
        }
        const TalkManager::TokenVariants variants = VariantsOf(*message);
        talk->AddQuestRumorToRumorMill(questUID, &variants);
    }
}

void QuestTalkLink::AddDialogForQuestInfoResource(uint64_t questUID, const std::string& resourceName,
                                                  TalkManager::QuestInfoResourceType resourceType)
{
    if (TalkManager* talk = Talk())
        talk->AddDialogForQuestInfoResource(questUID, resourceName, resourceType, false);
}

// The first name and type are the topic being held back, the second pair the topic it is linked
// to. When the caller gives no link, the defaults pass an empty name and NotSet.
void QuestTalkLink::DialogLinkForQuestInfoResource(uint64_t questUID, const std::string& resourceName,
                                                   TalkManager::QuestInfoResourceType resourceType,
                                                   const std::string& linkedName,
                                                   TalkManager::QuestInfoResourceType linkedType)
{
    if (TalkManager* talk = Talk())
        talk->DialogLinkForQuestInfoResource(questUID, resourceName, resourceType, linkedName, linkedType);
}

} // namespace km
