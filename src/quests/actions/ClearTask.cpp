/*
 * Collects task names from the action's line and, in one update, clears those the quest has.
 */
#include "quests/actions/ClearTask.h"

#include "core/content/KorvanmereCore.h"
#include "quests/Quest.h"
#include "quests/Task.h"

#include <exception>
#include <sstream>

namespace km {

bool ClearTask::Configure(const std::string& source, const TextRegex& /*match*/)
{
    try
    {
        std::istringstream words(source);
        std::string word;
        words >> word;
        while (words >> word)
            taskSymbols.emplace_back(word);
        return true;
    }
    catch (const std::exception& error)
    {
        KorvanmereCore::LogMessage(std::string("ClearTask.CreateNew() failed with exception: ") + error.what());
        return false;
    }
}

void ClearTask::Update(Task& /*caller*/)
{
    // Completion comes first because a named task may own this action: clearing rearms it, and
    // completing afterwards would undo that.
    SetComplete();
    for (const Symbol& symbol : taskSymbols)
        if (parentQuest->GetTask(symbol))
            parentQuest->ClearTask(symbol);
}

} // namespace km
