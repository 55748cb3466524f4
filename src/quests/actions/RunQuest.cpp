/*
 * Launches another quest and reports its outcome as a task of the parent quest. The first Update
 * schedules it and keeps its uid; later ones look it up by that uid and wait until it is complete.
 * No pointer to it is held between updates, so the saved uid and started flag are enough to carry
 * on after a restore.
 */
#include "quests/actions/RunQuest.h"

#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/actions/ActionLine.h"
#include "quests/lists/QuestListsManager.h"

namespace km {

bool RunQuest::Configure(const std::string& source, const TextRegex& match)
{
    questName = ActionLine::Group(match, source, "questName");
    successSymbol = ActionLine::SymbolOf(match, source, "successTask");
    failureSymbol = ActionLine::SymbolOf(match, source, "failureTask");
    return true;
}

void RunQuest::Restore(const SaveData_v1& data)
{
    questName = data.questName;
    questUId = data.questUId;
    questStarted = data.questStarted;
    successSymbol = data.successSymbol;
    failureSymbol = data.failureSymbol;
}

Quest* RunQuest::HeldQuest() const
{
    QuestMachine* machine = QuestMachine::MachineOf(parentQuest);
    return machine && questUId ? machine->GetQuest(*questUId) : nullptr;
}

void RunQuest::Update(Task& /*caller*/)
{
    if (!questStarted)
    {
        // Set before the attempt, so the launch is tried once only; a restored action with the
        // flag set goes straight to the lookup below.
        questStarted = true;
        QuestMachine* machine = QuestMachine::MachineOf(parentQuest);
        std::unique_ptr<Quest> quest = machine ? QuestListsManager::Instance().GetQuest(questName, 0) : nullptr;
        // The uid must be read here, because the quest is moved away in the next step.
        const std::optional<uint64_t> uid = quest ? std::optional<uint64_t>(quest->UID()) : std::nullopt;
        // A quest of that name running already is not run again: the
        // failure task follows, as for a quest that cannot be found.
        if (quest && machine->ScheduleQuest(std::move(quest)))
        {
            questUId = uid;
            // Scheduled quests start at the top of the machine's next tick.
            justScheduled = true;
            return;
        }
        questUId.reset();
    }
    justScheduled = false;
    if (Quest* quest = HeldQuest())
    {
        if (!quest->QuestComplete())
            return;
        parentQuest->StartTask(quest->QuestSuccess() ? successSymbol : failureSymbol);
        SetComplete();
        return;
    }
    // Nothing was scheduled, or the machine no longer holds the quest, so its result cannot be
    // read and counts as failure.
    parentQuest->StartTask(failureSymbol);
    SetComplete();
}

void RunQuest::Dispose()
{
    if (isComplete)
        return;
    // A held quest implies a machine, so the call needs no second null test.
    if (Quest* quest = HeldQuest(); quest && !quest->QuestComplete())
        QuestMachine::MachineOf(parentQuest)->TombstoneQuest(*quest);
}

} // namespace km
