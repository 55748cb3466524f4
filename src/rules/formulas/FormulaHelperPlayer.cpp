// The formulas over the player: maximum health, its level-up rolls and the
// recovery rates of a rest hour.
#include "core/game/GameServices.h"
#include "core/content/KorvanmereCore.h"
#include "engine/time/Time.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/player/PlayerEntity.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "utility/KMRandom.h"

#include <algorithm>

namespace km {

namespace {

using Catalogue = FormulaHelper::Catalogue;
using RapidHealing = KMCareer::RapidHealingFlags;

} // namespace

// Rebuilds maximum health from nothing. Level 1 gives a fixed 25 plus the career's hit points, and
// each later level adds one roll: with 8 per level, a level 3 player gets 33 plus two rolls. Those
// rolls go through CalculateHitPointsPerLevelUp, so an override there changes this result as well.
int32_t FormulaHelper::RollMaxHealth(PlayerEntity& player)
{
    std::function<int32_t(PlayerEntity&)> del;
    if (TryGetOverride(Catalogue::RollMaxHealth, del))
        return del(player);
    int32_t maxHealth = 25 + player.Career().HitPointsPerLevel;
    for (int32_t level = 2; level <= player.KorvanmereEntity::Level(); ++level)
        maxHealth += CalculateHitPointsPerLevelUp(player);
    return maxHealth;
}

int32_t FormulaHelper::CalculateHitPointsPerLevelUp(PlayerEntity& player)
{
    std::function<int32_t(PlayerEntity&)> del;
    if (TryGetOverride(Catalogue::CalculateHitPointsPerLevelUp, del))
        return del(player);
    const int32_t perLevel = player.Career().HitPointsPerLevel;
    KMRandom::SetSeed(static_cast<uint32_t>(Time::frameCount()));
    // The roll runs from half the career value, rounded down, to the full value, both included: 9
    // gives 4 to 9.
    const int32_t roll = KMRandom::random_range_inclusive(perLevel / 2, perLevel);
    // A low endurance modifier may be negative; the floor of 1 keeps a level-up from lowering
    // health.
    return std::max(1, roll + HitPointsModifier(player.Stats().PermanentEndurance()));
}

int32_t FormulaHelper::CalculateHealthRecoveryRate(PlayerEntity& player)
{
    std::function<int32_t(PlayerEntity&)> del;
    if (TryGetOverride(Catalogue::CalculateHealthRecoveryRate, del))
        return del(player);
    const int32_t medical = player.Skills().GetLiveSkillValue(KMCareer::Skills::Medical);
    const int32_t endurance = player.Stats().LiveEndurance();
    const int32_t maxHealth = player.KorvanmereEntity::MaxHealth();
    const RapidHealing rapid = player.Career().RapidHealing;
    int32_t bonus = 60;
    if (rapid == RapidHealing::Always)
        bonus = 100;
    else
    {
        KorvanmereCore* core = KorvanmereCore::Instance();
        // Without a core there is no clock, so the hour counts as not day and the darkness branch
        // applies.
        const bool day = core && core->WorldTime().Now().IsDay();
        const bool outdoors = !GameServices::Place().inside;
        // Light means daytime and outdoors together. Being inside counts as darkness even at noon,
        // so InDarkness healers get their 100 there.
        if (day && outdoors)
            bonus = rapid == RapidHealing::InLight ? 100 : 60;
        else
            bonus = rapid == RapidHealing::InDarkness ? 100 : 60;
    }
    // The sum is in thousandths of maximum health: Medical 40 with bonus 60 gives 100, so 50
    // health recovers 5, plus the endurance modifier. The result is at least 1.
    const auto sum = static_cast<int16_t>(medical + bonus);
    return std::max(1, HealingRateModifier(endurance) + maxHealth * sum / 1000);
}

int32_t FormulaHelper::CalculateSpellPointRecoveryRate(PlayerEntity& player)
{
    std::function<int32_t(PlayerEntity&)> del;
    if (TryGetOverride(Catalogue::CalculateSpellPointRecoveryRate, del))
        return del(player);
    // This has to come before the floor of 1 below, which would otherwise give these careers a
    // point each hour.
    if (player.Career().NoRegenSpellPoints)
        return 0;
    // An eighth of maximum magicka, rounded down: 100 gives 12, and anything under 8 still gives
    // 1.
    return std::max(1, player.KorvanmereEntity::MaxMagicka() / 8);
}

} // namespace km
