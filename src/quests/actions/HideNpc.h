#pragma once

#include "quests/actions/SymbolActions.h"

namespace km {

// "hide npc _person_": the person leaves the world until restored; waits while the quest has no such person.
class HideNpc : public NpcSymbolAction<HideNpc>
{
public:
    static constexpr const char* className = "HideNpc";

    explicit HideNpc(Quest* parentQuest) : NpcSymbolAction(parentQuest) {}

    void Update(Task& caller) override;
};

} // namespace km
