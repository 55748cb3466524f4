/*
 * Reads a list of task symbols from the source line by word position instead of the match, then
 * starts one drawn at random.
 */
#include "quests/actions/PickOneOf.h"

#include "core/content/KorvanmereCore.h"
#include "engine/Random.h"
#include "quests/Parser.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/actions/ActionLine.h"

#include <fmt/format.h>

#include <exception>

namespace km {

bool PickOneOf::Configure(const std::string& source, const TextRegex& /*match*/)
{
    try
    {
        const std::vector<std::string> words = ActionLine::SplitAtEachBlank(Parser::Trim(source));
        // Words 0 to 2 are "pick one of", so in "pick one of _a_ _b_" the list starts at _a_.
        // Doubled blanks between symbols give empty words, which are skipped.
        for (size_t i = 3; i < words.size(); ++i)
            if (!words[i].empty())
                taskSymbols.emplace_back(words[i]);
        return true;
    }
    catch (const std::exception& error)
    {
        KorvanmereCore::LogMessage(std::string("PickOneOf.Create() failed with exception: ") + error.what(), true);
        return false;
    }
}

void PickOneOf::Update(Task& caller)
{
    // Seeding just before the draw ties the pick to the machine's InternalSeed; without a machine
    // the generator goes on from its present state.
    if (QuestMachine* machine = QuestMachine::MachineOf(parentQuest))
        Random::InitState(machine->InternalSeed());
    if (!taskSymbols.empty())
    {
        // Three symbols give Range(0, 3), whose result must stay within 0 to 2.
        const Symbol& picked = taskSymbols[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(taskSymbols.size())))];
        if (Task* task = parentQuest->GetTask(picked))
            task->Start();
        else
            QuestMachine::Log(*parentQuest,
                              fmt::format("PickOneOf failed to activate task.  Quest: {0} Task: {1} Selected: {2}",
                                          parentQuest->UID(), caller.GetSymbol().Name(), picked.Name()));
    }
    SetComplete();
}

} // namespace km
