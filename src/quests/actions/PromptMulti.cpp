/*
 * Lets the player pick one of several numbered buttons and starts the task that belongs to it.
 * Configure fills one record with the options, the same record that is saved and restored. Update
 * builds the box from it and gives the click handler a copy, since the action is already complete
 * when the click comes. A third or fourth option without a task symbol counts as absent.
 */
#include "quests/actions/PromptMulti.h"

#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/actions/ActionLine.h"
#include "ui/elements/Panel.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereMessageBox.h"

#include <fmt/format.h>

namespace km {

bool PromptMulti::Configure(const std::string& source, const TextRegex& match)
{
    const TextRegex& regex = match;
    data.id = ActionLine::IntOf(regex, source, "id");
    data.opt1button = ActionLine::IntOf(regex, source, "opt1");
    data.opt1TaskSymbol = ActionLine::SymbolOf(regex, source, "opt1TaskName");
    data.opt2button = ActionLine::IntOf(regex, source, "opt2");
    data.opt2TaskSymbol = ActionLine::SymbolOf(regex, source, "opt2TaskName");
    // The last two options may be left out, so the task group is tested before its number is read.
    // For "promptmulti 1012 3 _a_ 4 _b_ 14 _c_", opt3button becomes 14, while opt4button stays 0
    // and its symbol stays empty.
    if (!ActionLine::Group(regex, source, "opt3TaskName").empty())
    {
        data.opt3button = ActionLine::IntOf(regex, source, "opt3");
        data.opt3TaskSymbol = ActionLine::SymbolOf(regex, source, "opt3TaskName");
    }
    if (!ActionLine::Group(regex, source, "opt4TaskName").empty())
    {
        data.opt4button = ActionLine::IntOf(regex, source, "opt4");
        data.opt4TaskSymbol = ActionLine::SymbolOf(regex, source, "opt4TaskName");
    }
    return true;
}

void PromptMulti::Update(Task& /*caller*/)
{
    // Completing first covers the early return below, so a box that could not be shown is not
    // tried again.
    SetComplete();
    Message* message = parentQuest->GetMessage(data.id);
    KorvanmereUI* root = KorvanmereUI::Current();
    QuestMachine* machine = QuestMachine::MachineOf(parentQuest);
    if (!message || !root || !machine)
    {
        // A message the quest lacks shows nothing; the action is done.
        QuestMachine::Log(*parentQuest, fmt::format("promptmulti found no message {0} to show", data.id));
        return;
    }
    auto box = std::make_shared<KorvanmereMessageBox>(&root->UserInterfaceManager(), nullptr, false, -1);
    box->SetTextTokens(message->GetTextTokens(-1, true), nullptr, true);
    // Without a button click no task would start, so clicking elsewhere and cancelling are turned
    // off.
    box->ClickAnywhereToClose = false;
    box->SetAllowCancel(false);
    box->ParentPanel()->SetBackgroundColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
    box->AddButton(static_cast<MessageBoxButtons>(data.opt1button), true);
    box->AddButton(static_cast<MessageBoxButtons>(data.opt2button));
    if (data.opt3TaskSymbol)
    {
        box->ButtonSpacing = spacingThree;
        box->AddButton(static_cast<MessageBoxButtons>(data.opt3button));
    }
    if (data.opt4TaskSymbol)
    {
        // With four options this replaces the 28 set for the third.
        box->ButtonSpacing = spacingFour;
        box->AddButton(static_cast<MessageBoxButtons>(data.opt4button));
    }
    box->OnButtonClick()
        .Add([handle = machine->HandleOf(*parentQuest), options = data](KorvanmereMessageBox* sender,
                                                                       MessageBoxButtons button) {
            if (Quest* quest = QuestMachine::StillRunning(handle))
            {
                const int32_t clicked = static_cast<int32_t>(button);
                const std::pair<int32_t, const std::optional<Symbol>*> choices[] = {
                    {options.opt1button, &options.opt1TaskSymbol},
                    {options.opt2button, &options.opt2TaskSymbol},
                    {options.opt3button, &options.opt3TaskSymbol},
                    {options.opt4button, &options.opt4TaskSymbol},
                };
                // Testing the symbol first keeps an absent option, whose kind is 0, from matching
                // a button of kind 0. With kinds 3, 4 and 14, a click on 14 passes the first two
                // and starts the third task.
                for (const auto& [kind, task] : choices)
                    if (*task && kind == clicked)
                    {
                        quest->StartTask(**task);
                        break;
                    }
            }
            // The window stack may hold the box's last reference.
            const std::shared_ptr<KorvanmereMessageBox> keep = sender->shared_from_this();
            sender->CloseWindow();
        })
        .Release();
    box->Show();
}

} // namespace km
