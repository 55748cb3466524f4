/*
 * Reads go through Resolve(), which returns the held quest or looks the uid up in the scene's
 * quest machine. A null quest gives a null message, an empty resource list or untouched tokens.
 * Messages are handed out with a lookup of their own, while resources are turned into views on the
 * spot.
 */
#include "quests/talk/TalkQuestView.h"

#include "engine/scene/SingleInstance.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/talk/TalkMessageView.h"
#include "quests/talk/TalkResourceView.h"
#include "text/QuestMacroHelper.h"

namespace km {

TalkQuestView::TalkQuestView(uint64_t questUID) : questUID(questUID) {}

TalkQuestView::TalkQuestView(Quest& unregistered) : questUID(unregistered.UID()), unregistered(&unregistered) {}

Quest* TalkQuestView::Resolve() const
{
    if (unregistered)
        return unregistered;
    QuestMachine* machine = SingleInstance<QuestMachine>::Find();
    return machine ? machine->GetQuest(questUID) : nullptr;
}

std::shared_ptr<ITalkMessage> TalkQuestView::GetMessage(int32_t id) const
{
    Quest* quest = Resolve();
    if (!quest || !quest->GetMessage(id))
        return nullptr;
    // This lookup captures the bare quest pointer, because a quest outside the machine has no
    // other way to be found; the message view must not outlive the quest.
    if (unregistered)
        return std::make_shared<TalkMessageView>([quest, id] { return quest->GetMessage(id); });
    // A fresh view by uid is captured instead of this or the quest pointer, so the message view
    // may outlive both and finds null once the quest is removed.
    return std::make_shared<TalkMessageView>([view = TalkQuestView(questUID), id] {
        Quest* found = view.Resolve();
        return found ? found->GetMessage(id) : nullptr;
    });
}

std::vector<std::shared_ptr<ITalkQuestResource>> TalkQuestView::GetAllResources() const
{
    std::vector<std::shared_ptr<ITalkQuestResource>> views;
    if (Quest* quest = Resolve())
        for (const QuestResource* resource : quest->GetAllResources())
            if (resource)
                views.push_back(TalkResourceView::Of(*resource));
    return views;
}

void TalkQuestView::ExpandMacros(std::vector<TextFile::Token>& tokens, bool revealDialogLinks)
{
    if (Quest* quest = Resolve())
        QuestMacroHelper().ExpandQuestMessage(*quest, tokens, revealDialogLinks);
}

} // namespace km
