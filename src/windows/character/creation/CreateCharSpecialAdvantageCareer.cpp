// Writing the advantage and disadvantage entries into the designed class.
#include "windows/character/creation/CreateCharSpecialAdvantageWindow.h"

#include "windows/character/creation/HardStrings.h"

#include <string_view>

namespace km {

namespace {

using namespace HardStrings;
using Career = KMCareer;

// Returns a pointer into the career, so WriteEntry can set the field without knowing which enemy
// it belongs to. An unknown key gives nullptr, which the caller must test.
Career::AttackModifier* EnemyField(Career& career, std::string_view key)
{
    if (key == undead)
        return &career.UndeadAttackModifier;
    if (key == vorai)
        return &career.VoraiAttackModifier;
    if (key == humanoid)
        return &career.HumanoidAttackModifier;
    if (key == animals)
        return &career.AnimalsAttackModifier;
    return nullptr;
}

// Ties a weapon's own proficiency field to its bit in the expert and forbidden sets, so that
// WriteEntry updates the two together.
struct Weapon
{
    Career::Proficiency* field;
    Career::ProficiencyFlags flag;
};

Weapon WeaponField(Career& career, std::string_view key)
{
    using F = Career::ProficiencyFlags;
    if (key == axe)
        return {&career.Axes, F::Axes};
    if (key == bluntWeapon)
        return {&career.BluntWeapons, F::BluntWeapons};
    if (key == handToHand)
        return {&career.HandToHand, F::HandToHand};
    if (key == longBlade)
        return {&career.LongBlades, F::LongBlades};
    if (key == missileWeapon)
        return {&career.MissileWeapons, F::MissileWeapons};
    if (key == shortBlade)
        return {&career.ShortBlades, F::ShortBlades};
    // The null field is the sign of an unknown weapon; the flag beside it is not looked at then.
    return {nullptr, F::None};
}

// Immunity, resistance, low tolerance and critical weakness share this lookup, since they differ
// just in the value written to the field.
Career::Tolerance* EffectField(Career& career, std::string_view key)
{
    if (key == toParalysis)
        return &career.Paralysis;
    if (key == toMagic)
        return &career.Magic;
    if (key == toPoison)
        return &career.Poison;
    if (key == toFire)
        return &career.Fire;
    if (key == toFrost)
        return &career.Frost;
    if (key == toShock)
        return &career.Shock;
    if (key == toDisease)
        return &career.Disease;
    return nullptr;
}

// An environment key as a flag of one of the three environment sets; None
// for an unknown key (and for "whileImmersed" outside regeneration).
template <typename Flags>
Flags EnvironmentFlag(std::string_view key, bool water)
{
    if (key == general)
        return Flags::Always;
    if (key == inDarkness)
        return Flags::InDarkness;
    if (key == inLight)
        return Flags::InLight;
    // The requires test is settled at compile time for each Flags type, so the template also
    // compiles for a set that has no InWater. The water argument then decides at run time whether
    // the key may match.
    if constexpr (requires { Flags::InWater; })
        if (water && key == whileImmersed)
            return Flags::InWater;
    return Flags::None;
}

Career::ArmorFlags ArmorFlag(std::string_view key)
{
    using F = Career::ArmorFlags;
    if (key == chain)
        return F::Chain;
    if (key == leather)
        return F::Leather;
    if (key == plate)
        return F::Plate;
    // WriteEntry ors the result in without testing it, so None must carry no bits for an unknown
    // key to leave the set unchanged. The same holds for materials and shields.
    return F::None;
}

Career::MaterialFlags MaterialFlag(std::string_view key)
{
    using F = Career::MaterialFlags;
    // A new material needs a row here as well as one in materialStringKeys and one in the cost
    // table.
    static constexpr std::pair<std::string_view, F> materials[] = {
        {adamantium, F::Adamantium}, {voraic, F::Voraic}, {dwarven, F::Dwarven}, {ebony, F::Ebony},
        {elven, F::Elven},           {iron, F::Iron},     {mithril, F::Mithril}, {orcish, F::Orcish},
        {silver, F::Silver},         {steel, F::Steel}};
    for (const auto& [name, flag] : materials)
        if (key == name)
            return flag;
    return F::None;
}

Career::ShieldFlags ShieldFlag(std::string_view key)
{
    using F = Career::ShieldFlags;
    if (key == buckler)
        return F::Buckler;
    if (key == kiteShield)
        return F::KiteShield;
    if (key == roundShield)
        return F::RoundShield;
    if (key == towerShield)
        return F::TowerShield;
    return F::None;
}

// Stores the multiplier twice, as an enum value and as a number, and the two must agree:
// intInSpellPoints175 gives Times_1_75 and 1.75. An unknown key changes neither.
void SetMagery(Career& career, std::string_view key)
{
    using M = Career::SpellPointMultipliers;
    static constexpr struct
    {
        std::string_view key;
        M multiplier;
        float value;
    } magery[] = {{intInSpellPoints, M::Times_1_00, 1.0f},
                  {intInSpellPoints15, M::Times_1_50, 1.5f},
                  {intInSpellPoints175, M::Times_1_75, 1.75f},
                  {intInSpellPoints2, M::Times_2_00, 2.0f},
                  {intInSpellPoints3, M::Times_3_00, 3.0f}};
    for (const auto& entry : magery)
        if (key == entry.key)
        {
            career.SpellPointMultiplier = entry.multiplier;
            career.SpellPointMultiplierValue = entry.value;
        }
}

// The first key picks the branch and the second, where there is one, picks the field or flag.
// Fields that hold a single state are overwritten by a later entry, while the proficiency, armor,
// material and shield sets gather bits. An unknown first key runs through the whole chain and
// changes nothing.
void WriteEntry(const CreateCharSpecialAdvantageWindow::SpecialAdvDis& entry, Career& career)
{
    // Views avoid copying the keys and stay valid because the entry outlives the call. They also
    // make each comparison below one of text, not of pointers.
    const std::string_view primary = entry.primaryStringKey;
    const std::string_view secondary = entry.secondaryStringKey;
    if (primary == acuteHearing)
        career.AcuteHearing = true;
    else if (primary == adrenalineRush)
        career.AdrenalineRush = true;
    else if (primary == athleticism)
        career.Athleticism = true;
    else if (primary == inabilityToRegen)
        career.NoRegenSpellPoints = true;
    else if (primary == bonusToHit || primary == phobia)
    {
        // Bonus and phobia share one field per enemy, so they cannot both hold for the same enemy;
        // CannotAddAdvantage treats that pair as a clash.
        if (Career::AttackModifier* field = EnemyField(career, secondary))
            *field = primary == bonusToHit ? Career::AttackModifier::Bonus : Career::AttackModifier::Phobia;
    }
    else if (primary == expertiseIn || primary == forbiddenWeaponry)
    {
        const Weapon weapon = WeaponField(career, secondary);
        // Leaving here keeps the field and the flag sets in step: neither is touched for an
        // unknown weapon.
        if (!weapon.field)
            return;
        if (primary == expertiseIn)
        {
            *weapon.field = Career::Proficiency::Expert;
            // Or-ed in, so expertise in axes and then in long blades keeps both bits.
            career.ExpertProficiencies |= weapon.flag;
        }
        else
        {
            *weapon.field = Career::Proficiency::Forbidden;
            career.ForbiddenProficiencies |= weapon.flag;
        }
    }
    else if (primary == immunity || primary == resistance || primary == lowTolerance || primary == criticalWeakness)
    {
        // The last value needs no test of its own, since the outer condition admits just these
        // four first keys.
        if (Career::Tolerance* field = EffectField(career, secondary))
            *field = primary == immunity       ? Career::Tolerance::Immune
                     : primary == resistance   ? Career::Tolerance::Resistant
                     : primary == lowTolerance ? Career::Tolerance::LowTolerance
                                               : Career::Tolerance::CriticalWeakness;
    }
    else if (primary == increasedMagery)
        SetMagery(career, secondary);
    else if (primary == rapidHealing)
    {
        // None means the second key was not recognised, and the earlier setting is then kept.
        // Passing false stops whileImmersed from matching.
        if (const auto flag = EnvironmentFlag<Career::RapidHealingFlags>(secondary, false);
            flag != Career::RapidHealingFlags::None)
            career.RapidHealing = flag;
    }
    else if (primary == spellAbsorption)
    {
        if (const auto flag = EnvironmentFlag<Career::SpellAbsorptionFlags>(secondary, false);
            flag != Career::SpellAbsorptionFlags::None)
            career.SpellAbsorption = flag;
    }
    else if (primary == regenerateHealth)
    {
        // Passing true lets whileImmersed become InWater, in line with regenHealthStringKeys, the
        // one environment list that offers it.
        if (const auto flag = EnvironmentFlag<Career::RegenerationFlags>(secondary, true);
            flag != Career::RegenerationFlags::None)
            career.Regeneration = flag;
    }
    else if (primary == damage)
    {
        // These are two separate switches, so a class can have both.
        if (secondary == fromHolyPlaces)
            career.DamageFromHolyPlaces = true;
        else if (secondary == fromSunlight)
            career.DamageFromSunlight = true;
    }
    else if (primary == darknessPoweredMagery)
    {
        // One field holds either degree, so if both were listed the later entry would stand. The
        // light-powered branch works the same way.
        if (secondary == lowerMagicAbilityDaylight)
            career.DarknessPoweredMagery = Career::DarknessMageryFlags::ReducedPowerInLight;
        else if (secondary == unableToUseMagicInDaylight)
            career.DarknessPoweredMagery = Career::DarknessMageryFlags::UnableToCastInLight;
    }
    else if (primary == lightPoweredMagery)
    {
        if (secondary == lowerMagicAbilityDarkness)
            career.LightPoweredMagery = Career::LightMageryFlags::ReducedPowerInDarkness;
        else if (secondary == unableToUseMagicInDarkness)
            career.LightPoweredMagery = Career::LightMageryFlags::UnableToCastInDarkness;
    }
    else if (primary == forbiddenArmorType)
        career.ForbiddenArmors |= ArmorFlag(secondary);
    else if (primary == forbiddenMaterial)
        career.ForbiddenMaterials |= MaterialFlag(secondary);
    else if (primary == forbiddenShieldTypes)
        career.ForbiddenShields |= ShieldFlag(secondary);
}

} // namespace

// Applies the entries in list order on top of what the career already holds. Nothing is reset
// here, so a caller that wants the result of this list alone must pass a career in its starting
// state. An empty list changes nothing.
void CreateCharSpecialAdvantageWindow::ParseCareerData(const List& list, KMCareer& career)
{
    for (const SpecialAdvDis& entry : list)
        WriteEntry(entry, career);
}

void CreateCharSpecialAdvantageWindow::ParseCareerData()
{
    // The stored list and career are dereferenced just when Designer() yields one; otherwise the
    // call does nothing.
    if (Designer())
        ParseCareerData(*advDisList, *advantageData);
}

} // namespace km
