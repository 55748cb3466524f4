/*
 * Watches the quest machine's last clicked NPC and holds once when it is the named individual and
 * no quest is using that faction. The click memory tells a new click from one already answered.
 */
#include "quests/actions/WhenNpcIsAvailable.h"

#include "quests/QuestMachine.h"
#include "quests/actions/ActionLine.h"
#include "quests/actions/WhenReputeWith.h"

namespace km {

bool WhenNpcIsAvailable::Configure(const std::string& source, const TextRegex& match)
{
    npcName = ActionLine::Group(match, source, "individualNPCName");
    npcFactionID = WhenReputeWith::IndividualFactionID(parentQuest, npcName, className);
    return true;
}

bool WhenNpcIsAvailable::CheckTrigger(Task& /*caller*/)
{
    QuestMachine* machine = QuestMachine::MachineOf(parentQuest);
    if (!machine)
        return false;
    // Done at each check because Restore only copies fields, so a loaded action registers here
    // too.
    machine->AddFactionListener(npcFactionID, this);
    const std::optional<StaticNPC::NPCData>& clicked = machine->LastNPCClicked();
    if (!clicked || (clickMemory && QuestMachine::IsNPCDataEqual(*clicked, *clickMemory)))
        return false;
    // Forgotten before the tests below, so clicking someone else lets the individual count again.
    // A click refused as busy is not remembered either and is judged anew next time.
    clickMemory.reset();
    if (clicked->factionID != npcFactionID)
        return false;
    // The individual is busy while any quest holds a person of the faction.
    if (!machine->ActiveFactionPersons(npcFactionID).empty())
        return false;
    clickMemory = *clicked;
    return true;
}

void WhenNpcIsAvailable::Dispose()
{
    QuestAction::Dispose();
    if (QuestMachine* machine = QuestMachine::MachineOf(parentQuest))
        machine->RemoveFactionListener(npcFactionID);
}

} // namespace km
