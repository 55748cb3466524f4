#pragma once

#include "quests/actions/SymbolActions.h"

namespace km {

// "restrain foe _foe_": the enemies spawned for the foe stop being hostile; waits while the quest has no such foe.
class RestrainFoe : public FoeSymbolAction<RestrainFoe>
{
public:
    static constexpr const char* className = "RestrainFoe";

    explicit RestrainFoe(Quest* parentQuest) : FoeSymbolAction(parentQuest) {}

    void Update(Task& caller) override;
};

} // namespace km
