#pragma once

#include "quests/actions/SymbolActions.h"

namespace km {

// "kill foe _foe_": the enemies spawned for the foe fall and count as kills. A missing foe completes the action and throws.
class KillFoe : public FoeSymbolAction<KillFoe>
{
public:
    static constexpr const char* className = "KillFoe";

    explicit KillFoe(Quest* parentQuest) : FoeSymbolAction(parentQuest) {}

    void Update(Task& caller) override;
};

} // namespace km
