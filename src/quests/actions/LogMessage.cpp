/*
 * Links a quest message to a numbered log step; the ids are parsed once and handed to the quest on
 * update.
 */
#include "quests/actions/LogMessage.h"

#include "core/content/KorvanmereCore.h"
#include "quests/Quest.h"
#include "quests/actions/ActionLine.h"

#include <exception>

namespace km {

bool LogMessage::Configure(const std::string& source, const TextRegex& match)
{
    // A number that cannot be read is logged and reported as false, so the exception does not
    // reach the caller.
    try
    {
        messageID = ActionLine::IntOf(match, source, "id");
        stepID = ActionLine::IntOf(match, source, "step");
        return true;
    }
    catch (const std::exception& error)
    {
        KorvanmereCore::LogMessage(std::string("LogMessage.Create() failed with exception: ") + error.what(), true);
        return false;
    }
}

void LogMessage::Update(Task& /*caller*/)
{
    parentQuest->AddLogStep(stepID, messageID);
    SetComplete();
}

} // namespace km
