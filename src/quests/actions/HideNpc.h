#pragma once

#include "quests/actions/SymbolAction.h"

namespace km {

// "hide npc _person_": the person leaves the world until restored; waits while the quest has no such person.
class HideNpc : public SymbolAction<HideNpc>
{
public:
    static constexpr const char* className = "HideNpc";
    static constexpr const char* symbolGroup = "anNPC";
    struct SaveData_v1
    {
        Symbol npcSymbol;
    };

    using SymbolAction::SymbolAction;

    void Update(Task& caller) override;

    const Symbol& NpcSymbol() const { return subject; }
};

} // namespace km
