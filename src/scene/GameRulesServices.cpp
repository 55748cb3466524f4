/*
 * Routes calls from scene code to hooks that higher layers register: each lookup runs its hook
 * anew and stores no result, and an unset hook yields a null pointer or, for lockpicking, the
 * built-in formula.
 */
#include "scene/GameRulesServices.h"

#include "utility/HookLedger.h"

#include <algorithm>

namespace km {

std::function<IPlayerEntity*()> GameRulesServices::PlayerEntitySource;
std::function<IItemServices*()> GameRulesServices::ItemServicesSource;
std::function<int32_t(int32_t, int32_t, int32_t)> GameRulesServices::InteriorLockpickingChanceOverride;

IPlayerEntity* GameRulesServices::Player()
{
    return PlayerEntitySource ? PlayerEntitySource() : nullptr;
}

IItemServices* GameRulesServices::Items()
{
    return ItemServicesSource ? ItemServicesSource() : nullptr;
}

int32_t GameRulesServices::CalculateInteriorLockpickingChance(int32_t level, int32_t lockValue,
                                                              int32_t lockpickingSkill)
{
    if (InteriorLockpickingChanceOverride)
        return InteriorLockpickingChanceOverride(level, lockValue, lockpickingSkill);
    // Skill 30, level 4 and lock value 6 give 30 + 20 - 30 = 20. Skill 20, level 1 and lock value
    // 10 give -25, which is raised to 5.
    return std::clamp(lockpickingSkill + 5 * level - 5 * lockValue, 5, 95);
}

void GameRulesServices::Reset()
{
    PlayerEntitySource = nullptr;
    ItemServicesSource = nullptr;
    InteriorLockpickingChanceOverride = nullptr;
}

void GameRulesServices::ListHooks(HookLedger& ledger)
{
    ledger.Add("PlayerEntitySource", PlayerEntitySource);
    ledger.Add("ItemServicesSource", ItemServicesSource);
    ledger.Add("InteriorLockpickingChanceOverride", InteriorLockpickingChanceOverride);
}

} // namespace km
