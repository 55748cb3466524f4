/*
 * Shows the optional message and then ends the quest, all in a single update.
 */
#include "quests/actions/EndQuest.h"

#include "quests/Quest.h"
#include "quests/actions/ActionLine.h"

namespace km {

bool EndQuest::Configure(const std::string& source, const TextRegex& match)
{
    textId = ActionLine::IntOf(match, source, "id");
    return true;
}

void EndQuest::Update(Task& /*caller*/)
{
    // A textId of 0 means no message. The popup is requested first, while the quest has not yet
    // been ended.
    if (textId != 0)
        parentQuest->ShowMessagePopup(textId, false, false);
    parentQuest->SetQuestBreak(true);
    parentQuest->EndQuest();
    SetComplete();
}

} // namespace km
