#include "quests/actions/LogMessage.h"

#include "core/content/KorvanmereCore.h"
#include "quests/Quest.h"
#include "quests/actions/ActionLine.h"

#include <exception>

namespace km {

bool LogMessage::Configure(const std::string& source)
{
    try
    {
        messageID = ActionLine::IntOf(Regex(), source, "id");
        stepID = ActionLine::IntOf(Regex(), source, "step");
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
