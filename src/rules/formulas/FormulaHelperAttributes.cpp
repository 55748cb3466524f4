// The attribute, vitals and levelling formulas of the formula helper.
#include "rules/formulas/FormulaHelper.h"

#include "engine/Random.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace km {

namespace {

using Catalogue = FormulaHelper::Catalogue;

// The floor of a single-precision value, as an integer.
int32_t FloorToInt(float value)
{
    return static_cast<int32_t>(std::floor(value));
}

} // namespace

// The override, when one is registered, replaces the whole formula; the other methods here open
// with the same check.
int32_t FormulaHelper::DamageModifier(int32_t strength)
{
    std::function<int32_t(int32_t)> del;
    if (TryGetOverride(Catalogue::DamageModifier, del))
        return del(strength);
    // Flooring matters below 50, where a plain cast would round towards zero: strength 47 gives
    // -0.6 and so -1, while 50 to 54 give 0 and 62 gives 2.
    return FloorToInt(static_cast<float>(strength - 50) / 5.0f);
}

int32_t FormulaHelper::MaxEncumbrance(int32_t strength)
{
    std::function<int32_t(int32_t)> del;
    if (TryGetOverride(Catalogue::MaxEncumbrance, del))
        return del(strength);
    return FloorToInt(static_cast<float>(strength) * 1.5f);
}

int32_t FormulaHelper::SpellPoints(int32_t intelligence, float multiplier)
{
    std::function<int32_t(int32_t, float)> del;
    if (TryGetOverride(Catalogue::SpellPoints, del))
        return del(intelligence, multiplier);
    return FloorToInt(static_cast<float>(intelligence) * multiplier);
}

int32_t FormulaHelper::MagicResist(int32_t willpower)
{
    std::function<int32_t(int32_t)> del;
    if (TryGetOverride(Catalogue::MagicResist, del))
        return del(willpower);
    return FloorToInt(static_cast<float>(willpower) / 10.0f);
}

int32_t FormulaHelper::ToHitModifier(int32_t agility)
{
    std::function<int32_t(int32_t)> del;
    if (TryGetOverride(Catalogue::ToHitModifier, del))
        return del(agility);
    // The floor is taken before the 5 is subtracted, so the result moves in steps of ten: agility
    // 49 gives -1, 50 gives 0 and 100 gives 5.
    return FloorToInt(static_cast<float>(agility) / 10.0f) - 5;
}

int32_t FormulaHelper::HitPointsModifier(int32_t endurance)
{
    std::function<int32_t(int32_t)> del;
    if (TryGetOverride(Catalogue::HitPointsModifier, del))
        return del(endurance);
    return FloorToInt(static_cast<float>(endurance) / 10.0f) - 5;
}

int32_t FormulaHelper::HealingRateModifier(int32_t endurance)
{
    std::function<int32_t(int32_t)> del;
    if (TryGetOverride(Catalogue::HealingRateModifier, del))
        return del(endurance);
    return FloorToInt(static_cast<float>(endurance) / 10.0f) - 5;
}

int32_t FormulaHelper::MaxStatValue()
{
    std::function<int32_t()> del;
    if (TryGetOverride(Catalogue::MaxStatValue, del))
        return del();
    return 100;
}

int32_t FormulaHelper::BonusPool()
{
    std::function<int32_t()> del;
    if (TryGetOverride(Catalogue::BonusPool, del))
        return del();
    // The shared generator is reseeded for this one draw, so its state is put aside first and
    // restored after it. Without that, later rolls elsewhere would follow from the frame number.
    const RandomState saved = Random::State();
    // The seed is the frame count, so repeated calls within one frame give the same bonus.
    Random::InitState(Time::frameCount());
    // The upper bound is excluded: the bonus is 4, 5 or 6.
    const int32_t bonus = Random::Range(4, 7);
    Random::SetState(saved);
    return bonus;
}

int32_t FormulaHelper::CalculateFatigueRecoveryRate(int32_t maxFatigue)
{
    std::function<int32_t(int32_t)> del;
    if (TryGetOverride(Catalogue::CalculateFatigueRecoveryRate, del))
        return del(maxFatigue);
    // The division drops the remainder, so a maximum below 8 would recover nothing without the
    // floor of 1.
    return std::max(1, maxFatigue / 8);
}

int32_t FormulaHelper::CalculateSkillUsesForAdvancement(int32_t skillValue, int32_t skillAdvancementMultiplier,
                                                        float careerAdvancementMultiplier, int32_t level)
{
    std::function<int32_t(int32_t, int32_t, float, int32_t)> del;
    if (TryGetOverride(Catalogue::CalculateSkillUsesForAdvancement, del))
        return del(skillValue, skillAdvancementMultiplier, careerAdvancementMultiplier, level);
    const float s = static_cast<float>(skillValue * skillAdvancementMultiplier) * careerAdvancementMultiplier;
    // The cost grows by 4 % per level, and the added 1 keeps it at one use even for a skill of 0.
    // Skill 30 with multipliers 2 and 1.0 at level 1 gives 60 * 1.04 * 0.4 + 1 = 25.96, so 25
    // uses.
    return static_cast<int32_t>(std::floor(std::pow(1.04, level) * static_cast<double>(s) * 2.0 / 5.0 + 1.0));
}

int32_t FormulaHelper::CalculatePlayerLevel(int32_t startingLevelUpSkillsSum, int32_t currentLevelUpSkillsSum)
{
    std::function<int32_t(int32_t, int32_t)> del;
    if (TryGetOverride(Catalogue::CalculatePlayerLevel, del))
        return del(startingLevelUpSkillsSum, currentLevelUpSkillsSum);
    // With no gain the result is 28 / 15 = 1. A gain of 2 reaches level 2, and each further level
    // takes 15 more points: 17 gives level 3.
    return (currentLevelUpSkillsSum - startingLevelUpSkillsSum + 28) / 15;
}

int32_t FormulaHelper::RollEnemyClassMaxHealth(int32_t level, int32_t hitPointsPerLevel)
{
    std::function<int32_t(int32_t, int32_t)> del;
    if (TryGetOverride(Catalogue::RollEnemyClassMaxHealth, del))
        return del(level, hitPointsPerLevel);
    int32_t maxHealth = 10;
    // One draw is made per level, from 1 to hitPointsPerLevel. Level 5 with 8 per level ends
    // between 15 and 50; level 0 or less keeps the base of 10.
    for (int32_t i = 0; i < level; ++i)
        maxHealth += Random::Range(1, hitPointsPerLevel + 1);
    return maxHealth;
}

} // namespace km
