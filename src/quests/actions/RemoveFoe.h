#pragma once

#include "quests/actions/SymbolAction.h"

namespace km {

// "remove foe _foe_": the enemies spawned for the foe leave the scene. A missing foe completes the action and throws.
class RemoveFoe : public SymbolAction<RemoveFoe>
{
public:
    static constexpr const char* className = "RemoveFoe";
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
