/*
 * Implements the entity's health changes and table lookups: both health calls meet in SetHealth,
 * which clamps the value and raises the death event.
 */
#include "player/StandInPlayerEntity.h"

#include <algorithm>

namespace km {

StandInPlayerEntity::StandInPlayerEntity()
{
    stats.fill(StandInValue);
    skills.fill(StandInValue);
}

void StandInPlayerEntity::Register()
{
    // The lambda keeps the bare this pointer, so the entity must outlive the registration and stay
    // at its address.
    GameRulesServices::PlayerEntitySource = [this] { return static_cast<IPlayerEntity*>(this); };
}

int16_t StandInPlayerEntity::GetLiveSkillValue(KMCareer::Skills skill) const
{
    const auto index = static_cast<size_t>(skill);
    return index < skills.size() ? skills[index] : 0;
}

int32_t StandInPlayerEntity::LiveSpeed() const { return stats[static_cast<size_t>(KMCareer::Stats::Speed)]; }

int32_t StandInPlayerEntity::LiveEndurance() const
{
    return stats[static_cast<size_t>(KMCareer::Stats::Endurance)];
}

int32_t StandInPlayerEntity::DecreaseHealth(int32_t amount) { return SetHealth(health - amount); }

int32_t StandInPlayerEntity::SetHealth(int32_t amount, bool)
{
    // Read before the write, so the event needs a step from above 0 down to 0: 10 less 25 clamps
    // to 0 and raises it, a further hit does not.
    const bool wasAlive = health > 0;
    health = std::clamp(amount, 0, maxHealth);
    if (wasAlive && health == 0)
        onDeath.Raise();
    return health;
}

void StandInPlayerEntity::TallySkill(KMCareer::Skills skill, int16_t amount)
{
    const auto index = static_cast<size_t>(skill);
    if (index < skillTallies.size())
        skillTallies[index] += amount;
}

bool StandInPlayerEntity::HasItem(ItemGroups group, int32_t templateIndex) const
{
    return std::find(items.begin(), items.end(), std::make_pair(group, templateIndex)) != items.end();
}

} // namespace km
