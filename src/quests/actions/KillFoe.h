#pragma once

#include "quests/actions/SymbolAction.h"

namespace km {

// "kill foe _foe_": the enemies spawned for the foe fall and count as kills. A missing foe completes the action and throws.
class KillFoe : public SymbolAction<KillFoe>
{
public:
    static constexpr const char* className = "KillFoe";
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
