/*
 * Lets code hold on to a quest across time without a raw pointer, and builds the yes/no box for a
 * quest message. A handle pairs the quest's uid with the machine's state generation, and is turned
 * back into a quest just before use.
 */
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "ui/elements/Panel.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereMessageBox.h"

namespace km {

QuestMachine::QuestHandle QuestMachine::HandleOf(const Quest& quest) const
{
    return {quest.UID(), stateGeneration};
}

Quest* QuestMachine::StillRunning(const QuestHandle& handle)
{
    if (!HasInstance())
        return nullptr;
    const QuestMachine* machine = Instance();
    // A uid alone could name a different quest once the machine's state has been replaced, so a
    // handle from another generation is refused before the lookup.
    if (machine->stateGeneration != handle.stateGeneration)
        return nullptr;
    Quest* quest = machine->GetQuest(handle.questUID);
    return quest && !quest->QuestComplete() && !quest->QuestTombstoned() ? quest : nullptr;
}

std::shared_ptr<KorvanmereMessageBox> QuestMachine::CreateMessagePrompt(Quest& quest, int32_t id)
{
    Message* message = quest.GetMessage(id);
    KorvanmereUI* root = KorvanmereUI::Current();
    if (!message || !root)
        return nullptr;
    auto box = std::make_shared<KorvanmereMessageBox>(&root->UserInterfaceManager(), nullptr, false, -1);
    box->SetTextTokens(message->GetTextTokens(-1, true), quest.ExternalMCP(), true);
    // With click-to-close and cancel both off, the player has to answer with a button. The box is
    // returned without being shown.
    box->ClickAnywhereToClose = false;
    box->SetAllowCancel(false);
    box->ParentPanel()->SetBackgroundColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
    box->AddCommonButtons(CommonMessageBoxButtons::YesNo);
    return box;
}

} // namespace km
