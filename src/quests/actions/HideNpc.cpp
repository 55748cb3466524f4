#include "quests/actions/HideNpc.h"

namespace km {

void HideNpc::Update(Task& /*caller*/)
{
    if (SetPersonHidden(*parentQuest, subject, true))
        SetComplete(); // Otherwise waits for the person.
}

} // namespace km
