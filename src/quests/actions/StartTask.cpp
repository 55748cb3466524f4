#include "quests/actions/StartTask.h"

#include "quests/Quest.h"
#include "quests/actions/ActionLine.h"

namespace km {

bool StartTask::Configure(const std::string& source)
{
    taskSymbol = ActionLine::SymbolOf(Regex(), source, "taskName");
    return true;
}

void StartTask::Update(Task& /*caller*/)
{
    parentQuest->StartTask(taskSymbol);
    SetComplete();
}

} // namespace km
