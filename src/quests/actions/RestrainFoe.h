#pragma once

#include "quests/actions/SymbolAction.h"

namespace km {

// "restrain foe _foe_": the enemies spawned for the foe stop being hostile; waits while the quest has no such foe.
class RestrainFoe : public SymbolAction<RestrainFoe>
{
public:
    static constexpr const char* className = "RestrainFoe";
    static constexpr const char* symbolGroup = "aFoe";
    struct SaveData_v1
    {
        Symbol foeSymbol;
    };

    using SymbolAction::SymbolAction;

    void Update(Task& caller) override;

    const Symbol& FoeSymbol() const { return subject; }
};

} // namespace km
