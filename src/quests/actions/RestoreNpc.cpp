#include "quests/actions/RestoreNpc.h"

namespace km {

void RestoreNpc::Update(Task& /*caller*/)
{
    if (SetPersonHidden(*parentQuest, subject, false))
        SetComplete(); // Otherwise waits for the person.
}

} // namespace km
