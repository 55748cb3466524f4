#include "magic/EffectClassList.h"

#include "magic/BaseEntityEffect.h"
#include "magic/PassiveSpecialsEffect.h"
#include "magic/effects/VitalEffects.h"
#include "magic/effects/AfflictionEffects.h"
// Protection and attribute effects.
#include "magic/effects/AttributeEffects.h"
#include "magic/effects/ElementalResistance.h"
#include "magic/effects/Paralysis.h"
#include "magic/effects/Shield.h"
#include "magic/effects/SpellProtection.h"
// The curses.
#include "magic/effects/CurseEffects.h"

namespace km {

namespace {

bool& BuiltInsEnabled()
{
    static bool enabled = true;
    return enabled;
}

std::vector<EffectClassList::Factory>& Added()
{
    static std::vector<EffectClassList::Factory> added;
    return added;
}

// The program's own effect classes, in registration order. Each is listed
// as BaseEntityEffect::Create<Class>.
std::vector<EffectClassList::Factory> BuiltIn()
{
    return {
        &BaseEntityEffect::Create<PassiveSpecialsEffect>,
        &BaseEntityEffect::Create<DamageHealth>,
        &BaseEntityEffect::Create<DamageFatigue>,
        &BaseEntityEffect::Create<DamageSpellPoints>,
        &BaseEntityEffect::Create<ContinuousDamageHealth>,
        &BaseEntityEffect::Create<ContinuousDamageFatigue>,
        &BaseEntityEffect::Create<ContinuousDamageSpellPoints>,
        &BaseEntityEffect::Create<Disintegrate>,
        &BaseEntityEffect::Create<HealHealth>,
        &BaseEntityEffect::Create<HealFatigue>,
        &BaseEntityEffect::Create<HealSpellPoints>,
        &BaseEntityEffect::Create<TransferHealth>,
        &BaseEntityEffect::Create<TransferFatigue>,
        &BaseEntityEffect::Create<Regenerate>,
        // afflictions and their cures
        &BaseEntityEffect::Create<WitchesPox>,
        &BaseEntityEffect::Create<Plague>,
        &BaseEntityEffect::Create<YellowFever>,
        &BaseEntityEffect::Create<StomachRot>,
        &BaseEntityEffect::Create<Consumption>,
        &BaseEntityEffect::Create<BrainFever>,
        &BaseEntityEffect::Create<SwampRot>,
        &BaseEntityEffect::Create<CalvaronsCurse>,
        &BaseEntityEffect::Create<Cholera>,
        &BaseEntityEffect::Create<Leprosy>,
        &BaseEntityEffect::Create<WoundRot>,
        &BaseEntityEffect::Create<RedDeath>,
        &BaseEntityEffect::Create<BloodRot>,
        &BaseEntityEffect::Create<TyphoidFever>,
        &BaseEntityEffect::Create<Dementia>,
        &BaseEntityEffect::Create<Chrondiasis>,
        &BaseEntityEffect::Create<WizardFever>,
        &BaseEntityEffect::Create<PoisonEffect>,
        &BaseEntityEffect::Create<CureDisease>,
        &BaseEntityEffect::Create<CurePoison>,
        // Protection effects.
        &BaseEntityEffect::Create<ElementalResistance>,
        &BaseEntityEffect::Create<Paralyze>,
        &BaseEntityEffect::Create<Shield>,
        &BaseEntityEffect::Create<SpellAbsorption>,
        &BaseEntityEffect::Create<SpellReflection>,
        &BaseEntityEffect::Create<SpellResistance>,
        &BaseEntityEffect::Create<FreeAction>,
        &BaseEntityEffect::Create<CureParalyzation>,
        // The curses: their infections, the curses themselves and the shape change.
        KM_CURSE_EFFECT_CLASSES
        // Attribute effects: drain, transfer, fortify and heal of each attribute.
#define KM_LIST_ATTRIBUTE(Stat, Name, ...)                                                                             \
    &BaseEntityEffect::Create<Drain##Name>, &BaseEntityEffect::Create<Transfer##Name>,                                 \
        &BaseEntityEffect::Create<Fortify##Name>, &BaseEntityEffect::Create<Heal##Name>,
        KM_ALL_ATTRIBUTE_FAMILIES(KM_LIST_ATTRIBUTE)
#undef KM_LIST_ATTRIBUTE
    };
}

} // namespace

std::vector<EffectClassList::Factory> EffectClassList::Classes()
{
    std::vector<Factory> classes = BuiltInsEnabled() ? BuiltIn() : std::vector<Factory>{};
    classes.insert(classes.end(), Added().begin(), Added().end());
    return classes;
}

void EffectClassList::Add(Factory factory) { Added().push_back(std::move(factory)); }

void EffectClassList::SetBuiltInsEnabled(bool enabled) { BuiltInsEnabled() = enabled; }

void EffectClassList::Reset()
{
    Added().clear();
    BuiltInsEnabled() = true;
}

} // namespace km
