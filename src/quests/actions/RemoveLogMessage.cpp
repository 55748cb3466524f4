#include "quests/actions/RemoveLogMessage.h"

#include "core/content/KorvanmereCore.h"
#include "quests/Quest.h"
#include "quests/actions/ActionLine.h"

#include <exception>

namespace km {

bool RemoveLogMessage::Configure(const std::string& source)
{
    try
    {
        stepID = ActionLine::IntOf(Regex(), source, "step");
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
