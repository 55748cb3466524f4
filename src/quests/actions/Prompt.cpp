/*
 * Asks a Yes/No question and turns the click into a started task. Configure reads the message id
 * and both task symbols; Update opens the box, hooks the click and completes without waiting for
 * an answer. The answer arrives later, so the handler works from its own copies and not from this
 * action.
 */
#include "quests/actions/Prompt.h"

#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/actions/ActionLine.h"
#include "ui/windows/KorvanmereMessageBox.h"

namespace km {

bool Prompt::Configure(const std::string& source, const TextRegex& match)
{
    id = ActionLine::MessageIdOf(match, source, parentQuest);
    yesTaskSymbol = ActionLine::SymbolOf(match, source, "yesTaskName");
    noTaskSymbol = ActionLine::SymbolOf(match, source, "noTaskName");
    return true;
}

void Prompt::Update(Task& /*caller*/)
{
    QuestMachine* machine = QuestMachine::MachineOf(parentQuest);
    std::shared_ptr<KorvanmereMessageBox> box = machine ? machine->CreateMessagePrompt(*parentQuest, id) : nullptr;
    if (box)
    {
        // The box outlives the action: it finds its quest again by uid.
        const QuestMachine::QuestHandle handle = machine->HandleOf(*parentQuest);
        box->OnButtonClick()
            .Add([handle, yes = yesTaskSymbol, no = noTaskSymbol](KorvanmereMessageBox* sender,
                                                                  MessageBoxButtons button) {
                if (Quest* quest = QuestMachine::StillRunning(handle))
                    quest->StartTask(button == MessageBoxButtons::Yes ? yes : no);
                // The window stack may hold the box's last reference.
            const std::shared_ptr<KorvanmereMessageBox> keep = sender->shared_from_this();
            sender->CloseWindow();
            })
            .Release();
        box->Show();
    }
    // Reached without a box too: with no machine or no prompt, the action still completes and
    // neither task starts.
    SetComplete();
}

} // namespace km
