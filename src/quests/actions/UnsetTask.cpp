/*
 * Collects the task symbols listed on a quest line and drops each of those tasks in one update.
 */
#include "quests/actions/UnsetTask.h"

#include "core/content/KorvanmereCore.h"
#include "quests/Quest.h"
#include "quests/actions/ActionLine.h"

#include <exception>

namespace km {

bool UnsetTask::Configure(const std::string& source, const TextRegex& match)
{
    try
    {
        // Trailing white space is cut before the split; an all-blank line becomes empty text.
        const size_t end = source.find_last_not_of(" \t\r\n\f\v");
        const std::vector<std::string> words =
            ActionLine::SplitAtEachBlank(std::string_view(source).substr(0, end == std::string::npos ? 0 : end + 1));
        // Word 0 is the command itself: "unset _a_ _b_" yields the symbols _a_ and _b_.
        for (size_t i = 1; i < words.size(); ++i)
            taskSymbols.emplace_back(words[i]);
        return true;
    }
    catch (const std::exception& error)
    {
        KorvanmereCore::LogMessage(std::string("UnsetTask.CreateNew() failed with exception: ") + error.what(), true);
        return false;
    }
}

void UnsetTask::Update(Task& /*caller*/)
{
    // Completion is set before the drops, so whatever Drop does comes after it. Symbols without a
    // task are skipped.
    SetComplete();
    for (const Symbol& symbol : taskSymbols)
        if (Task* task = parentQuest->GetTask(symbol))
            task->Drop();
}

} // namespace km
