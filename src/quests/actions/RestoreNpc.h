#pragma once

#include "quests/actions/SymbolActions.h"

namespace km {

// "restore npc _person_": a hidden person is back in the world; waits while the quest has no such person.
class RestoreNpc : public NpcSymbolAction<RestoreNpc>
{
public:
    static constexpr const char* className = "RestoreNpc";

    explicit RestoreNpc(Quest* parentQuest) : NpcSymbolAction(parentQuest) {}

    void Update(Task& caller) override;
};

} // namespace km
