/*
 * Stands in for an action class by holding its name and pattern, while each line given to it
 * yields no action.
 */
#include "quests/actions/PlaceholderAction.h"

#include "engine/Log.h"

#include <fmt/format.h>

namespace km {

// The template belongs to no quest, hence the null parent.
PlaceholderAction::PlaceholderAction(std::string className, std::string pattern)
    : ActionTemplate(nullptr), className(std::move(className)), pattern(std::move(pattern))
{
}

std::shared_ptr<IQuestAction> PlaceholderAction::CreateNew(const std::string& source, Quest* /*parentQuest*/)
{
    if (!logged)
    {
        logged = true;
        Log::Message(fmt::format("Quest action {0} is not built yet; ignoring '{1}'", className, source));
    }
    return nullptr;
}

} // namespace km
