/*
 * Drops one journal step by number, read when the action is created and used in a single update.
 */
#include "quests/actions/RemoveLogMessage.h"

#include "core/content/KorvanmereCore.h"
#include "quests/Quest.h"
#include "quests/actions/ActionLine.h"

#include <exception>

namespace km {

bool RemoveLogMessage::Configure(const std::string& source, const TextRegex& match)
{
    // A number that fails to parse with an exception is logged and becomes false, on which
    // CreateNew returns no action.
    try
    {
        stepID = ActionLine::IntOf(match, source, "step");
        return true;
    }
    catch (const std::exception& error)
    {
        KorvanmereCore::LogMessage(std::string("RemoveLogMessage.Create() failed with exception: ") + error.what(),
                                   true);
        return false;
    }
}

void RemoveLogMessage::Update(Task& /*caller*/)
{
    parentQuest->RemoveLogStep(stepID);
    SetComplete();
}

} // namespace km
