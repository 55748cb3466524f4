#pragma once

#include "quests/actions/SymbolAction.h"

namespace km {

// "restore npc _person_": a hidden person is back in the world; waits while the quest has no such person.
class RestoreNpc : public SymbolAction<RestoreNpc>
{
public:
    static constexpr const char* className = "RestoreNpc";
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
