/*
 * Numbers the enchantment kinds exactly as item records store them; the item parser casts the
 * stored value straight to this type, so existing numbers must not change.
 */
#pragma once

#include <cstdint>

namespace km {

// The classic enchantment kinds of items and artifacts.
enum class EnchantmentTypes : int32_t
{
    // Negative because 0 is a real kind, `CastWhenUsed`; a zeroed slot is therefore not an empty
    // one.
    None = -1,
    CastWhenUsed = 0,
    CastWhenHeld = 1,
    CastWhenStrikes = 2,
    ExtraSpellPts = 3,
    PotentVs = 4,
    RegensHealth = 5,
    VampiricEffect = 6,
    IncreasedWeightAllowance = 7,
    RepairsObjects = 8,
    AbsorbsSpells = 9,
    EnhancesSkill = 10,
    FeatherWeight = 11,
    StrengthensArmor = 12,
    ImprovesTalents = 13,
    GoodRepWith = 14,
    SoulBound = 15,
    ItemDeteriorates = 16,
    UserTakesDamage = 17,
    VisionProblems = 18,
    WalkingProblems = 19,
    LowDamageVs = 20,
    HealthLeech = 21,
    BadReactionsFrom = 22,
    ExtraWeight = 23,
    WeakensArmor = 24,
    BadRepWith = 25,
    SpecialArtifactEffect = 26,
};

} // namespace km
