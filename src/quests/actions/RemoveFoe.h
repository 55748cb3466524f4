#pragma once

#include "quests/actions/SymbolActions.h"

namespace km {

// "remove foe _foe_": the enemies spawned for the foe leave the scene. A missing foe completes the action and throws.
class RemoveFoe : public FoeSymbolAction<RemoveFoe>
{
public:
    static constexpr const char* className = "RemoveFoe";

    explicit RemoveFoe(Quest* parentQuest) : FoeSymbolAction(parentQuest) {}

    void Update(Task& caller) override;
};

} // namespace km
