// The monster hit, poison, disease and saving throw formulas of the formula
// helper.
#include "rules/formulas/FormulaHelper.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/scene/SceneObject.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/formulas/CombatServices.h"
#include "rules/player/PlayerEntity.h"
#include "rules/records/Diseases.h"
#include "utility/Dice100.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace km {

namespace {

using Catalogue = FormulaHelper::Catalogue;
using Elements = KMCareer::Elements;
using Flags = KMCareer::EffectFlags;
using Tolerance = KMCareer::Tolerance;

// Rats and giant bats draw from this list, and InflictDisease picks one entry by index, so
// repeating a disease here would make it likelier.
constexpr std::array<Diseases, 3> kShortList{Diseases::Plague, Diseases::StomachRot, Diseases::BrainFever};
// The wider pool for zombies and mummies, with both shorter-list diseases and others in it.
constexpr std::array<Diseases, 11> kLongList{Diseases::Plague,       Diseases::YellowFever, Diseases::StomachRot,
                                             Diseases::Consumption,  Diseases::BrainFever,  Diseases::SwampRot,
                                             Diseases::Cholera,      Diseases::Leprosy,     Diseases::RedDeath,
                                             Diseases::TyphoidFever, Diseases::Dementia};
// A one-entry list, so the random pick in InflictDisease can only land on plague when Vampirism
// passes it.
constexpr std::array<Diseases, 1> kPlagueList{Diseases::Plague};

// The classic spell that spiders and scorpions paralyse with.
constexpr int32_t kParalysisSpell = 66;
constexpr int32_t kWerewolf = 1;
constexpr int32_t kWereboar = 2;

// True when the two values share at least one bit, so a combined mask as the second argument would
// mean "any of these", not "all of these".
bool Has(Flags flags, Flags bit)
{
    return (static_cast<int32_t>(flags) & static_cast<int32_t>(bit)) != 0;
}

// The target's behaviour carries the player.
bool IsPlayerBehaviour(const KorvanmereEntity& target)
{
    return target.EntityBehaviour() && target.EntityBehaviour()->EntityType == EntityTypes::Player;
}

// Compares addresses, so only the current player object matches. The cast to the base type makes
// both pointers comparable. The result is null for other entities and also when no player exists,
// and callers must test it.
PlayerEntity* AsPlayer(KorvanmereEntity& entity)
{
    PlayerEntity* player = PlayerEntity::Current();
    return player && &entity == static_cast<KorvanmereEntity*>(player) ? player : nullptr;
}

// A 0 to 100 draw, both ends included, against the infection chance.
void Lycanthropy(KorvanmereEntity& target, int32_t kind, const char* line)
{
    // The draw happens before the target is checked, so a number is used up even when the victim
    // is not the player.
    const float roll = Random::Range(0.0f, 100.0f);
    if (roll <= FormulaHelper::specialInfectionChance && IsPlayerBehaviour(target) && CombatServices::AssignLycanthropy)
    {
        CombatServices::AssignLycanthropy(target, kind);
        Log::Message(line);
    }
}

// One roll decides between two outcomes. If the infection chance were 0.6, a roll of 0.4 against
// the player would lead to vampirism, 1.5 to the plague attempt, and 30 to nothing.
void Vampirism(EnemyEntity& attacker, KorvanmereEntity& target)
{
    const float roll = Random::Range(0.0f, 100.0f);
    if (roll <= FormulaHelper::specialInfectionChance && IsPlayerBehaviour(target))
    {
        // This test is nested rather than joined to the condition above, so a low roll against the
        // player with no vampirism hook set ends here and does not turn into a plague attempt.
        if (CombatServices::AssignVampirism)
        {
            CombatServices::AssignVampirism(target);
            Log::Message("Player infected by vampire.");
        }
    }
    else if (roll <= 2.0f)
        FormulaHelper::InflictDisease(attacker, target, kPlagueList);
}

} // namespace

const char* DiseaseName(Diseases disease)
{
    switch (disease)
    {
    case Diseases::None: return "None";
    case Diseases::WitchesPox: return "WitchesPox";
    case Diseases::Plague: return "Plague";
    case Diseases::YellowFever: return "YellowFever";
    case Diseases::StomachRot: return "StomachRot";
    case Diseases::Consumption: return "Consumption";
    case Diseases::BrainFever: return "BrainFever";
    case Diseases::SwampRot: return "SwampRot";
    case Diseases::CalvaronsCurse: return "CalvaronsCurse";
    case Diseases::Cholera: return "Cholera";
    case Diseases::Leprosy: return "Leprosy";
    case Diseases::WoundRot: return "WoundRot";
    case Diseases::RedDeath: return "RedDeath";
    case Diseases::BloodRot: return "BloodRot";
    case Diseases::TyphoidFever: return "TyphoidFever";
    case Diseases::Dementia: return "Dementia";
    case Diseases::Chrondiasis: return "Chrondiasis";
    case Diseases::WizardFever: return "WizardFever";
    }
    // Reached only by a value that matches no enumerator above, such as one cast from a bad
    // integer, so the log line still gets valid text.
    return "Unknown";
}

// Picks the special effect of a hit from the attacker's career; careers without a case add
// nothing. Passing the roll in a disease case is only the first hurdle, since InflictDisease
// applies its own level and saving throw checks afterwards.
void FormulaHelper::OnMonsterHit(EnemyEntity& attacker, KorvanmereEntity& target, int32_t damage)
{
    std::function<void(EnemyEntity&, KorvanmereEntity&, int32_t)> del;
    // A registered override replaces the whole built-in formula, not just part of it. The other
    // overridable formulas here follow the same pattern, so code placed after this block does not
    // run when an override exists.
    if (TryGetOverride(Catalogue::OnMonsterHit, del))
    {
        del(attacker, target, damage);
        return;
    }
    switch (static_cast<MonsterCareers>(attacker.CareerIndex()))
    {
    case MonsterCareers::Rat:
        if (Dice100::SuccessRoll(5))
            InflictDisease(attacker, target, kShortList);
        break;
    case MonsterCareers::GiantBat:
        if (Dice100::SuccessRoll(2))
            InflictDisease(attacker, target, kShortList);
        break;
    case MonsterCareers::Spider:
    case MonsterCareers::GiantScorpion:
        // A target that is already paralysed is left alone, so repeated hits do not ready the
        // spell again. With no hook to ask, the target counts as not paralysed.
        if (CombatServices::HasIncumbentParalyze && CombatServices::HasIncumbentParalyze(target))
            break;
        if (CombatServices::ReadyClassicSpell)
            CombatServices::ReadyClassicSpell(attacker, kParalysisSpell);
        break;
    case MonsterCareers::Werewolf: Lycanthropy(target, kWerewolf, "Player infected by werewolf."); break;
    case MonsterCareers::Nymph:
    case MonsterCareers::Lamia: FatigueDamage(attacker, target, damage); break;
    case MonsterCareers::Wereboar: Lycanthropy(target, kWereboar, "Player infected by wereboar."); break;
    case MonsterCareers::Zombie:
        if (Dice100::SuccessRoll(2))
            InflictDisease(attacker, target, kLongList);
        break;
    case MonsterCareers::Mummy:
        if (Dice100::SuccessRoll(5))
            InflictDisease(attacker, target, kLongList);
        break;
    case MonsterCareers::Vampire:
    case MonsterCareers::VampireAncient: Vampirism(attacker, target); break;
    default: break;
    }
}

void FormulaHelper::FatigueDamage(EnemyEntity& attacker, KorvanmereEntity& target, int32_t damage)
{
    std::function<void(EnemyEntity&, KorvanmereEntity&, int32_t)> del;
    if (TryGetOverride(Catalogue::FatigueDamage, del))
    {
        del(attacker, target, damage);
        return;
    }
    // Each point of damage costs 128 units of stored fatigue, so a hit for 10 takes off 1280.
    // Health is not touched here.
    target.SetFatigue(target.CurrentFatigue() - damage * 128, false);
}

// The checks run from absolute to random: career immunity, the player's racial immunity, then the
// saving throw. The bypass flag skips only the last of these, so an immune target stays immune
// even when it is set.
void FormulaHelper::InflictPoison(KorvanmereEntity& attacker, KorvanmereEntity& target, Poisons poisonType,
                                  bool bypassResistance)
{
    std::function<void(KorvanmereEntity&, KorvanmereEntity&, Poisons, bool)> del;
    if (TryGetOverride(Catalogue::InflictPoison, del))
    {
        del(attacker, target, poisonType, bypassResistance);
        return;
    }
    // No effect manager to take the poison: nothing happens.
    if (!target.EntityBehaviour() || !CombatServices::AssignPoison)
        return;
    if (target.Career().Poison == Tolerance::Immune)
        return;
    // Reads the live race template, and only for the player; other entities rely on their career
    // tolerance alone.
    if (const PlayerEntity* player = AsPlayer(target);
        player && Has(player->GetLiveRaceTemplate().ImmunityFlags, Flags::Poison))
        return;
    // With the bypass set, the saving throw is not evaluated and no dice are rolled. Otherwise any
    // result above 0 means poisoned: a partial save of 35 counts the same as 100, because poison
    // is not scaled.
    if (bypassResistance || SavingThrow(Elements::DiseaseOrPoison, Flags::Poison, target, 0) != 0)
    {
        // A level-1 target is never poisoned.
        if (target.Level() != 1)
            CombatServices::AssignPoison(target, poisonType);
        // Returns for level-1 targets too, so they are spared without the "resisted" message
        // below, which is kept for a saving throw of 0.
        return;
    }
    Log::Message(fmt::format("Poison resisted by {0}.", target.EntityBehaviour()->sceneObject().name()));
}

// Only the player can catch a disease through the built-in formula; other targets leave without a
// roll or a message.
void FormulaHelper::InflictDisease(KorvanmereEntity& attacker, KorvanmereEntity& target,
                                   std::span<const Diseases> diseaseList)
{
    std::function<void(KorvanmereEntity&, KorvanmereEntity&, std::span<const Diseases>)> del;
    if (TryGetOverride(Catalogue::InflictDisease, del))
    {
        del(attacker, target, diseaseList);
        return;
    }
    // The empty-list test protects the indexing further down, which has no valid element to read
    // from an empty span.
    if (diseaseList.empty() || !IsPlayerBehaviour(target) || !CombatServices::AssignDisease)
        return;
    PlayerEntity* player = AsPlayer(target);
    // The null and level tests come first, so a level-1 player uses up no saving throw. As with
    // poison, only a result of 0 prevents the disease; a partial save still infects.
    if (!player || player->KorvanmereEntity::Level() == 1 ||
        SavingThrow(Elements::DiseaseOrPoison, Flags::Disease, target, 0) == 0)
        return;
    // The index is valid only if the integer Range leaves out its upper bound: a list of three
    // needs 0, 1 or 2.
    const Diseases disease =
        diseaseList[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(diseaseList.size())))];
    CombatServices::AssignDisease(target, disease);
    Log::Message(fmt::format("Infected player with disease {0}", DiseaseName(disease)));
}

// Returns the percentage of an effect that gets through: 0 is fully resisted, 100 is full
// strength, and values between are partial. A higher save favours the target, so bonuses are added
// and weaknesses subtracted.
int32_t FormulaHelper::SavingThrow(KMCareer::Elements elementType, KMCareer::EffectFlags effectFlags,
                                   KorvanmereEntity& target, int32_t modifier)
{
    std::function<int32_t(KMCareer::Elements, KMCareer::EffectFlags, KorvanmereEntity&, int32_t)> del;
    if (TryGetOverride(Catalogue::SavingThrow, del))
        return del(elementType, effectFlags, target, modifier);

    // A separate chance for targets with a resistance to this element. Success ends the throw at
    // 0; failure falls through to the normal calculation without penalty.
    if (target.HasResistanceFlag(elementType) && Dice100::SuccessRoll(target.GetResistanceChance(elementType)))
        return 0;

    PlayerEntity* player = AsPlayer(target);
    // Non-player targets get no race, so the racial bonuses below apply to the player alone.
    const Races race = player ? player->Race() : Races::None;
    int32_t save = 50;
    // This sets a starting value and not a final answer. A critical weakness to paralysis still
    // takes off 50, bringing a high elf back to 50.
    if (Has(effectFlags, Flags::Paralysis) && race == Races::HighElf)
        save = 100;

    const KMCareer& career = target.Career();
    const std::array<std::pair<Flags, Tolerance>, 7> kinds{{{Flags::Paralysis, career.Paralysis},
                                                            {Flags::Magic, career.Magic},
                                                            {Flags::Poison, career.Poison},
                                                            {Flags::Fire, career.Fire},
                                                            {Flags::Frost, career.Frost},
                                                            {Flags::Shock, career.Shock},
                                                            {Flags::Disease, career.Disease}}};
    // Tolerances are merged as bits, so the same one counts once however many flags bring it in.
    // Fire and magic both resistant give +25, not +50, while one resistant and one low tolerance
    // cancel out.
    int32_t tolerance = 0;
    for (const auto& [flag, value] : kinds)
        if (Has(effectFlags, flag))
            tolerance |= static_cast<int32_t>(GetToleranceFlag(value));
    const auto bit = [tolerance](KMCareer::ToleranceFlags flag) {
        return (tolerance & static_cast<int32_t>(flag)) != 0;
    };
    if (bit(KMCareer::ToleranceFlags::Immune))
        save += 50;
    if (bit(KMCareer::ToleranceFlags::CriticalWeakness))
        save -= 50;
    if (bit(KMCareer::ToleranceFlags::LowTolerance))
        save -= 25;
    if (bit(KMCareer::ToleranceFlags::Resistant))
        save += 25;

    if (player)
    {
        if (Has(effectFlags, Flags::Magic))
            save += player->biographyResistMagicMod;
        if (Has(effectFlags, Flags::Poison))
            save += player->biographyResistPoisonMod;
        if (Has(effectFlags, Flags::Disease))
            save += player->biographyResistDiseaseMod;
    }
    save += modifier;
    // The racial bonus looks at the element passed in, not at the effect flags, so a magic flag
    // alone does not earn it.
    if ((elementType == Elements::Magic && race == Races::Zizaru) ||
        (elementType == Elements::Frost && race == Races::Vardan))
        save += 30;
    // Must stay ahead of the clamp, which would cap the chance at 95 and take away certain
    // resistance. Immunity alone gives 50 + 50 = 100 and stops here, but a modifier of -10 leaves
    // 90 and the dice decide.
    if (save > 99)
        return 0;

    // Magic resistance joins after the certainty test, so it can raise the chance to 95 at most. A
    // save of 90 with 20 resistance makes 110 and is cut to 95; at the other end, 5 always
    // remains.
    const int32_t chance = std::clamp(save + target.MagicResist(), 5, 95);
    const int32_t roll = Dice100::Roll();
    if (roll > chance)
        return 100;
    if (roll < chance - 20)
        return 0;
    // Covers the 20 points just below the chance, at 5 percent per point. With a chance of 50, a
    // roll of 51 gives 100, 45 gives 75, 40 gives 50, and 30 or less gives 0. With a chance of 5,
    // a roll of 1 still lets 80 through.
    return 100 - 5 * (chance - roll);
}

// Works out element, flags and resistance modifier from a spell effect, then hands over to the
// four-argument version, whose own override still applies.
int32_t FormulaHelper::SavingThrow(IEntityEffect* sourceEffect, KorvanmereEntity& target)
{
    // Has to precede the override, which receives the effect by reference.
    if (!sourceEffect)
        return 100;
    std::function<int32_t(IEntityEffect&, KorvanmereEntity&)> del;
    if (TryGetOverride(Catalogue::SavingThrowSpellEffect, del))
        return del(*sourceEffect, target);
    // An effect without a bundle element cannot be matched to a resistance, so it lands at full
    // strength.
    if (!sourceEffect->ParentBundleElement())
        return 100;
    const KMCareer::EffectFlags flags = GetEffectFlags(*sourceEffect);
    return SavingThrow(GetElementType(*sourceEffect), flags, target, GetResistanceModifier(flags, target));
}

// Turns a single tolerance into a bit that SavingThrow can combine. Anything not listed becomes
// Normal, which moves the save in neither direction.
KMCareer::ToleranceFlags FormulaHelper::GetToleranceFlag(KMCareer::Tolerance tolerance)
{
    switch (tolerance)
    {
    case Tolerance::Immune: return KMCareer::ToleranceFlags::Immune;
    case Tolerance::Resistant: return KMCareer::ToleranceFlags::Resistant;
    case Tolerance::LowTolerance: return KMCareer::ToleranceFlags::LowTolerance;
    case Tolerance::CriticalWeakness: return KMCareer::ToleranceFlags::CriticalWeakness;
    default: return KMCareer::ToleranceFlags::Normal;
    }
}

// Flags add up: a paralysing effect in a fire bundle carries both Paralysis and Fire, so both
// career tolerances count in the saving throw.
KMCareer::EffectFlags FormulaHelper::GetEffectFlags(const IEntityEffect& effect)
{
    int32_t flags = 0;
    if (effect.IsParalyze())
        flags |= static_cast<int32_t>(Flags::Paralysis);
    if (effect.IsDisease())
        flags |= static_cast<int32_t>(Flags::Disease);
    switch (effect.ParentBundleElement().value_or(ElementTypes::None))
    {
    case ElementTypes::Fire: flags |= static_cast<int32_t>(Flags::Fire); break;
    case ElementTypes::Cold: flags |= static_cast<int32_t>(Flags::Frost); break;
    case ElementTypes::Poison: flags |= static_cast<int32_t>(Flags::Poison); break;
    case ElementTypes::Shock: flags |= static_cast<int32_t>(Flags::Shock); break;
    case ElementTypes::Magic: flags |= static_cast<int32_t>(Flags::Magic); break;
    default: break;
    }
    return static_cast<Flags>(flags);
}

KMCareer::Elements FormulaHelper::GetElementType(const IEntityEffect& effect)
{
    // An effect that allows only magic is treated as magic whatever element its bundle has.
    // GetEffectFlags does not make this exception, so such an effect in a fire bundle has the
    // Magic element but the Fire flag.
    if (effect.Properties().AllowedElements == ElementTypes::Magic)
        return Elements::Magic;
    switch (effect.ParentBundleElement().value_or(ElementTypes::None))
    {
    case ElementTypes::Fire: return Elements::Fire;
    case ElementTypes::Cold: return Elements::Frost;
    case ElementTypes::Poison: return Elements::DiseaseOrPoison;
    case ElementTypes::Shock: return Elements::Shock;
    case ElementTypes::Magic: return Elements::Magic;
    default: return Elements::None;
    }
}

// Returns one resistance, not a sum, so the order of the tests matters: a disease effect in a fire
// bundle uses the disease-or-poison value. Paralysis on its own has no entry and gives 0.
int32_t FormulaHelper::GetResistanceModifier(KMCareer::EffectFlags effectFlags, KorvanmereEntity& target)
{
    const KorvanmereResistances& resistances = target.Resistances();
    if (Has(effectFlags, Flags::Disease) || Has(effectFlags, Flags::Poison))
        return resistances.LiveDiseaseOrPoison();
    if (Has(effectFlags, Flags::Fire))
        return resistances.LiveFire();
    if (Has(effectFlags, Flags::Frost))
        return resistances.LiveFrost();
    if (Has(effectFlags, Flags::Shock))
        return resistances.LiveShock();
    if (Has(effectFlags, Flags::Magic))
        return resistances.LiveMagic();
    return 0;
}

int32_t FormulaHelper::ModifyEffectAmount(IEntityEffect* sourceEffect, KorvanmereEntity& target, int32_t amount)
{
    // Effects without an element keep their full amount and never reach the saving throw or its
    // override.
    if (!sourceEffect || !sourceEffect->ParentBundleElement())
        return amount;
    const auto percent = static_cast<float>(SavingThrow(sourceEffect, target));
    // The cast drops the fraction, so 50 percent of 15 becomes 7, and an amount of 1 falls to 0 on
    // any partial save.
    return static_cast<int32_t>(percent / 100.0f * static_cast<float>(amount));
}

} // namespace km
