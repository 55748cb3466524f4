/*
 * Shows one quest message; its id is resolved in Configure, so Update only displays it and
 * completes.
 */
#include "quests/actions/Say.h"

#include "quests/Quest.h"
#include "quests/actions/ActionLine.h"

namespace km {

bool Say::Configure(const std::string& source, const TextRegex& match)
{
    id = ActionLine::MessageIdOf(match, source, parentQuest);
    return true;
}

void Say::Update(Task& /*caller*/)
{
    parentQuest->ShowMessagePopup(id, true, false);
    SetComplete();
}

} // namespace km
