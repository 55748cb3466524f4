/*
 * Supplies the ordered list of factories from which the effect broker builds its templates. The
 * list is put together anew on each call to Classes: the fixed table first, unless it is switched
 * off, then whatever Add has collected. The switch and the added factories are process-wide state
 * held in function-local statics, so they outlast any one broker until Reset restores them.
 * Changes matter only if made before the broker asks for the list, because it reads the list while
 * it registers its templates and keeps no link to it afterwards.
 */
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
// Movement, concealment and light effects.
#include "magic/effects/ConcealmentEffects.h"
#include "magic/effects/LightNormal.h"
#include "magic/effects/MovementEffects.h"
// Detection, knowledge and utility effects.
#include "magic/effects/CalmingEffects.h"
#include "magic/effects/CreateItem.h"
#include "magic/effects/DetectEffects.h"
#include "magic/effects/DispelEffects.h"
#include "magic/effects/KnowledgeEffects.h"
#include "magic/effects/Silence.h"
#include "magic/effects/SoulTrap.h"
// Lock, open and teleport.
#include "magic/effects/Lock.h"
#include "magic/effects/Open.h"
#include "magic/effects/Teleport.h"
// Item enchantments.
#include "magic/effects/CastingEnchantments.h"
#include "magic/effects/PassiveEnchantments.h"
#include "magic/effects/SoulBound.h"
// Artifact powers.
#include "magic/effects/ArtifactEffects.h"
#include "magic/effects/MaceOfGrathunVokEffect.h"
// The curses.
#include "magic/effects/CurseEffects.h"

namespace km {

namespace {

// Returns a reference, so the same function serves to read the switch and to assign it.
bool& BuiltInsEnabled()
{
    // Being local to the function, the flag is initialised on first use, so code that runs during
    // another source file's static initialisation already finds it true.
    static bool enabled = true;
    return enabled;
}

// The factories passed to Add, oldest first. As a function-local static the vector exists by the
// time the first caller needs it, even if that caller runs before main.
std::vector<EffectClassList::Factory>& Added()
{
    static std::vector<EffectClassList::Factory> added;
    return added;
}

// The program's own effect classes, in registration order. Each is listed
// as BaseEntityEffect::Create<Class>.
std::vector<EffectClassList::Factory> BuiltIn()
{
    // The order here is the order of registration. The broker registers these without replacement,
    // so if two classes had the same key, the earlier line would win and the later one would be
    // refused with a logged error. The order also decides how unsorted group and effect listings
    // come out. The two macro lines have no comma after them, so their expansions must end in one,
    // as KM_LIST_ATTRIBUTE does; it adds four classes for one attribute: drain, transfer, fortify
    // and heal.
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
        // Movement, concealment and light effects (the mage light is
        // registered by hand by the broker).
        &BaseEntityEffect::Create<Climbing>,
        &BaseEntityEffect::Create<Jumping>,
        &BaseEntityEffect::Create<Slowfall>,
        &BaseEntityEffect::Create<WaterBreathing>,
        &BaseEntityEffect::Create<WaterWalking>,
        &BaseEntityEffect::Create<Levitate>,
        &BaseEntityEffect::Create<ChameleonNormal>,
        &BaseEntityEffect::Create<ChameleonTrue>,
        &BaseEntityEffect::Create<InvisibilityNormal>,
        &BaseEntityEffect::Create<InvisibilityTrue>,
        &BaseEntityEffect::Create<ShadowNormal>,
        &BaseEntityEffect::Create<ShadowTrue>,
        &BaseEntityEffect::Create<LightNormal>,
        // Detection, knowledge and utility effects.
        &BaseEntityEffect::Create<DetectMagic>,
        &BaseEntityEffect::Create<DetectEnemy>,
        &BaseEntityEffect::Create<DetectTreasure>,
        &BaseEntityEffect::Create<Identify>,
        &BaseEntityEffect::Create<ComprehendLanguages>,
        &BaseEntityEffect::Create<CreateItem>,
        &BaseEntityEffect::Create<DispelMagic>,
        &BaseEntityEffect::Create<DispelUndead>,
        &BaseEntityEffect::Create<DispelVorai>,
        &BaseEntityEffect::Create<SoulTrap>,
        &BaseEntityEffect::Create<Silence>,
        &BaseEntityEffect::Create<PacifyEffect>,
        &BaseEntityEffect::Create<CharmEffect>,
        // Lock, open and teleport.
        &BaseEntityEffect::Create<Lock>,
        &BaseEntityEffect::Create<Open>,
        &BaseEntityEffect::Create<Teleport>,
        // The curses: their infections, the curses themselves and the shape change.
        KM_CURSE_EFFECT_CLASSES
        // Attribute effects: drain, transfer, fortify and heal of each attribute.
#define KM_LIST_ATTRIBUTE(Stat, Name, ...)                                                                             \
    &BaseEntityEffect::Create<Drain##Name>, &BaseEntityEffect::Create<Transfer##Name>,                                 \
        &BaseEntityEffect::Create<Fortify##Name>, &BaseEntityEffect::Create<Heal##Name>,
        KM_ALL_ATTRIBUTE_FAMILIES(KM_LIST_ATTRIBUTE)
#undef KM_LIST_ATTRIBUTE
        // Item enchantments: the casting ones, soul binding and the passive ones.
        &BaseEntityEffect::Create<CastWhenUsed>,
        &BaseEntityEffect::Create<CastWhenHeld>,
        &BaseEntityEffect::Create<CastWhenStrikes>,
        &BaseEntityEffect::Create<SoulBound>,
        &BaseEntityEffect::Create<ExtraSpellPts>,
        &BaseEntityEffect::Create<PotentVs>,
        &BaseEntityEffect::Create<RegensHealth>,
        &BaseEntityEffect::Create<VampiricEffect>,
        &BaseEntityEffect::Create<IncreasedWeightAllowance>,
        &BaseEntityEffect::Create<RepairsObjects>,
        &BaseEntityEffect::Create<AbsorbsSpells>,
        &BaseEntityEffect::Create<EnhancesSkill>,
        &BaseEntityEffect::Create<FeatherWeight>,
        &BaseEntityEffect::Create<StrengthensArmor>,
        &BaseEntityEffect::Create<ImprovesTalents>,
        &BaseEntityEffect::Create<GoodRepWith>,
        &BaseEntityEffect::Create<ItemDeteriorates>,
        &BaseEntityEffect::Create<UserTakesDamage>,
        &BaseEntityEffect::Create<LowDamageVs>,
        &BaseEntityEffect::Create<HealthLeech>,
        &BaseEntityEffect::Create<BadReactionsFrom>,
        &BaseEntityEffect::Create<ExtraWeight>,
        &BaseEntityEffect::Create<WeakensArmor>,
        &BaseEntityEffect::Create<BadRepWith>,
        // Artifact powers.
        &BaseEntityEffect::Create<DerursStarEffect>,
        &BaseEntityEffect::Create<MaceOfGrathunVokEffect>,
        &BaseEntityEffect::Create<MasqueOfCressilEffect>,
        &BaseEntityEffect::Create<MorvathRazorEffect>,
        &BaseEntityEffect::Create<OrdhelInfiniumEffect>,
        &BaseEntityEffect::Create<RingOfNisrethEffect>,
        &BaseEntityEffect::Create<VelluseRoseEffect>,
        &BaseEntityEffect::Create<SkullOfCorruptionEffect>,
        &BaseEntityEffect::Create<DorezovovEffect>,
    };
}

} // namespace

// Returns a fresh copy, so a caller can walk the result while Add or Reset changes the stored
// state. No effect is created here; that happens when the caller invokes a factory.
std::vector<EffectClassList::Factory> EffectClassList::Classes()
{
    // With the switch off the list starts empty and holds added classes only. The broker asks
    // AreBuiltInsEnabled separately before it registers its mage light, which is not in the table.
    std::vector<Factory> classes = BuiltInsEnabled() ? BuiltIn() : std::vector<Factory>{};
    // Added classes come last, so one that reuses a built-in key is refused by the broker while
    // the built-ins are enabled. To take over such a key, either disable the built-ins or register
    // the effect with replacement allowed.
    classes.insert(classes.end(), Added().begin(), Added().end());
    return classes;
}

// Nothing is checked here, and adding the same factory twice lists it twice. The factory must be
// callable, since an empty std::function throws when the broker invokes it; one that returns null
// is merely skipped.
void EffectClassList::Add(Factory factory) { Added().push_back(std::move(factory)); }

// Takes effect at the next call to Classes. Templates that a broker has already registered stay as
// they are.
void EffectClassList::SetBuiltInsEnabled(bool enabled) { BuiltInsEnabled() = enabled; }

// Lets the broker leave out the effect it registers by hand under the same condition as the table.
bool EffectClassList::AreBuiltInsEnabled() { return BuiltInsEnabled(); }

// Both pieces of state outlive any single broker, so without this call one test's classes and
// switch would carry over into the next.
void EffectClassList::Reset()
{
    // Drops the factories only; effects they have already made belong to whoever holds them.
    Added().clear();
    BuiltInsEnabled() = true;
}

} // namespace km
