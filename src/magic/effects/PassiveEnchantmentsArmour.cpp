// Absorbs spells, strengthens and weakens armour, extra spell points.
#include "magic/effects/PassiveEnchantments.h"

#include "rules/entity/KorvanmereEntity.h"

namespace km {

// Raises the flag on each call; nothing in this class lowers it again.
void AbsorbsSpells::ConstantEffect()
{
    if (KorvanmereEntity* wearer = ItemEnchantment::Wearer(*this))
        wearer->SetIsAbsorbingSpells(true);
}

void StrengthensArmor::ConstantEffect()
{
    if (KorvanmereEntity* wearer = ItemEnchantment::Wearer(*this))
        wearer->SetIncreasedArmorValueModifier(increaseArmorValue);
}

// The parameter goes unused because neither armour enchantment has a table: the key alone decides.
bool StrengthensArmor::IsEnchantmentExclusiveTo(std::span<const EnchantmentSettings> settingsToTest,
                                                const std::optional<km::EnchantmentParam>&)
{
    return ItemEnchantment::ListHas(settingsToTest, WeakensArmor::EffectKey);
}

// The decreased-armour setter adds, so the +5 counts beside other side effects.
void WeakensArmor::ConstantEffect()
{
    if (KorvanmereEntity* wearer = ItemEnchantment::Wearer(*this))
        wearer->SetDecreasedArmorValueModifier(decreaseArmorValue);
}

bool WeakensArmor::IsEnchantmentExclusiveTo(std::span<const EnchantmentSettings> settingsToTest,
                                            const std::optional<km::EnchantmentParam>&)
{
    return ItemEnchantment::ListHas(settingsToTest, StrengthensArmor::EffectKey);
}

bool ExtraSpellPts::ConditionHolds(int32_t param, const ItemEnchantment::Surroundings& place)
{
    using Seasons = KorvanmereDateTime::Seasons;
    using Flags = ItemEnchantment::NearbyFlags;
    // True when either moon is in phase a, or in phase b if one is given. None means that there is
    // no second phase, so it is ruled out first; otherwise a moon whose phase is None would match
    // each one-phase call.
    const auto eitherMoon = [&](LunarPhases a, LunarPhases b = LunarPhases::None) {
        for (LunarPhases phase : {place.massar, place.zivevuz})
            if (phase == a || (b != LunarPhases::None && phase == b))
                return true;
        return false;
    };
    switch (param)
    {
    case 0:
        return place.season == Seasons::Winter;
    case 1:
        return place.season == Seasons::Spring;
    case 2:
        return place.season == Seasons::Summer;
    case 3:
        return place.season == Seasons::Fall;
    case 4:
        return eitherMoon(LunarPhases::Full);
    // A half moon counts waxing and waning alike: one moon at HalfWane is enough, whatever the
    // other shows.
    case 5:
        return eitherMoon(LunarPhases::HalfWax, LunarPhases::HalfWane);
    case 6:
        return eitherMoon(LunarPhases::New);
    case 7:
        return ItemEnchantment::AnyNearby(Flags::Undead, nearbyRadius);
    case 8:
        return ItemEnchantment::AnyNearby(Flags::Vorai, nearbyRadius);
    case 9:
        return ItemEnchantment::AnyNearby(Flags::Humanoid, nearbyRadius);
    case 10:
        return ItemEnchantment::AnyNearby(Flags::Animal, nearbyRadius);
    // The function is public and takes a plain number, so a value outside 0 to 10 has to be
    // answered, and counts as not holding.
    default:
        return false;
    }
}

void ExtraSpellPts::ConstantEffect()
{
    KorvanmereEntity* wearer = ItemEnchantment::Wearer(*this);
    const std::optional<int32_t> param = Param();
    // The condition is asked afresh on each call, so the 75 points are no longer added once it
    // ends. Wearer and parameter are tested first, so the surroundings are not fetched without
    // them.
    if (wearer && param && ConditionHolds(*param, ItemEnchantment::CurrentSurroundings()))
        wearer->ChangeMaxMagickaModifier(maxMagickaIncrease);
}

void ExtraSpellPts::Resume(const EffectSaveData_v1& effectData, EntityEffectManager* newManager,
                           KorvanmereEntityBehaviour* newCaster)
{
    PassiveEnchantment::Resume(effectData, newManager, newCaster);
    // Applies the bonus at once, so a loaded game does not have to wait for the next
    // ConstantEffect call to get the higher maximum.
    ConstantEffect();
}

} // namespace km
