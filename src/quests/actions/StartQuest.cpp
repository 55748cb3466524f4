/*
 * Resolves a quest line to a quest name, loads that quest from the quest lists and hands it to the
 * parent quest's machine.
 */
#include "quests/actions/StartQuest.h"

#include "quests/QuestMachine.h"
#include "quests/actions/ActionLine.h"
#include "quests/lists/QuestListsManager.h"

#include <fmt/format.h>

namespace km {

bool StartQuest::Configure(const std::string& source, const TextRegex& match)
{
    questIndex1 = ActionLine::IntOf(match, source, "questIndex1");
    questIndex2 = ActionLine::IntOf(match, source, "questIndex2");
    questName = ActionLine::Group(match, source, "questName");
    return true;
}

std::string StartQuest::TargetQuestName() const
{
    // A written name wins over the number. Number 12 gives "S0000012"; 0 without a name leaves the
    // name empty.
    if (questName.empty() && questIndex1 > 0)
        return fmt::format("S{0:07}", questIndex1);
    return questName;
}

void StartQuest::Update(Task& /*caller*/)
{
    // The resolved name is stored, so a later Save carries it too.
    questName = TargetQuestName();
    if (QuestMachine* machine = QuestMachine::MachineOf(parentQuest))
        if (std::unique_ptr<Quest> quest = QuestListsManager::Instance().GetQuest(questName, 0))
            machine->ScheduleQuest(std::move(quest));
    SetComplete();
}

} // namespace km
