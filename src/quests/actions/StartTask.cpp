/*
 * Reads a task symbol from the quest line and has the parent quest start that task, in a single
 * update.
 */
#include "quests/actions/StartTask.h"

#include "quests/Quest.h"
#include "quests/actions/ActionLine.h"

namespace km {

bool StartTask::Configure(const std::string& source, const TextRegex& match)
{
    taskSymbol = ActionLine::SymbolOf(match, source, "taskName");
    return true;
}

void StartTask::Update(Task& /*caller*/)
{
    parentQuest->StartTask(taskSymbol);
    SetComplete();
}

} // namespace km
