/*
 * Carries out the effects on health, fatigue and spell points. A SetProperties passes its flags,
 * masks and skill through SetVitalProperties and then adds what differs, mostly costs. A
 * MagicRound runs the base round first, finds the peered target and, except in Disintegrate, rolls
 * a magnitude to apply to it; without a target the round ends quietly. For the lasting effects,
 * IsLikeKind tells which running effect counts as the same, and AddState hands the new one's
 * rounds to it.
 */
#include "magic/effects/VitalEffects.h"

#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "engine/Log.h"
#include "engine/scene/SceneObject.h"
#include "magic/EntityEffectManager.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/player/PlayerEntity.h"
#include "text/TextManager.h"
#include "ui/root/KorvanmereUI.h"

#include <fmt/format.h>

namespace km {

namespace {

// Target masks: casterOnly is bit 0, and 31 - 1 = 30 leaves the other four of the five bits, so
// allButCaster and casterOnly never overlap and together make allTargets.
constexpr int32_t allButCaster = 30;
constexpr int32_t allTargets = 31;
constexpr int32_t casterOnly = 1;
constexpr int32_t allElements = 31;
// Bit 4 of the element mask (1 << 4 = 16), so it is one of the five bits in allElements and not a
// separate flag.
constexpr int32_t magicOnly = 16;
constexpr MagicCraftingStations spellMaker = MagicCraftingStations::SpellMaker;
constexpr MagicCraftingStations bothMakers = MagicCraftingStations::SpellMaker | MagicCraftingStations::PotionMaker;

const char* EntityTypeName(EntityTypes type)
{
    switch (type)
    {
    case EntityTypes::Player:
        return "Player";
    case EntityTypes::CivilianNPC:
        return "CivilianNPC";
    case EntityTypes::StaticNPC:
        return "StaticNPC";
    case EntityTypes::EnemyMonster:
        return "EnemyMonster";
    case EntityTypes::EnemyClass:
        return "EnemyClass";
    // A type not listed above is logged as None, so a new entity type needs its own case to show
    // up by name.
    default:
        return "None";
    }
}

PotionRecipe Recipe(const char* nameKey, int32_t price, int32_t plus, std::vector<int32_t> ids, int32_t texture)
{
    // Both ends of the base range are 5 and both ends of the level bonus are plus, so a potion's
    // strength has no random spread: with plus at 9, three levels of bonus give 5 + 27 = 32.
    PotionRecipe recipe(nameKey, price, BaseEntityEffect::SetEffectMagnitude(BaseEntityEffect::DefaultEffectSettings(), 5, 5, plus, plus, 1),
                        ids);
    recipe.TextureRecord = texture;
    return recipe;
}

} // namespace

std::string LocalizedText(const char* key)
{
    TextManager* text = TextManager::Instance();
    return text ? text->GetLocalizedText(key, TextCollections::Internal, false) : std::string(key);
}

std::vector<TextFile::Token> RSCTokens(int32_t id)
{
    // Id 0 stands for no record; HealSpellPoints uses it for both of its descriptions and so gets
    // an empty list without any lookup.
    if (id == 0)
        return {};
    KorvanmereCore* core = KorvanmereCore::Instance();
    const std::shared_ptr<ITextProvider>& provider = core ? core->TextProvider() : nullptr;
    if (!provider)
        return {};
    std::optional<ITextProvider::Tokens> tokens = provider->GetRSCTokens(id);
    // An empty optional becomes an empty list, so a caller gets the same result whether the core,
    // the provider or the tokens are absent.
    return tokens ? *tokens : std::vector<TextFile::Token>{};
}

void SetVitalProperties(EffectProperties& properties, const char* key, int32_t classicKey, bool duration, bool chance,
                        bool magnitude, int32_t targets, int32_t elements, MagicCraftingStations stations,
                        KMCareer::MagicSkills skill)
{
    properties.Key = key;
    properties.ClassicKey = classicKey;
    properties.ShowSpellIcon = true;
    properties.SupportDuration = duration;
    properties.SupportChance = chance;
    properties.SupportMagnitude = magnitude;
    properties.AllowedTargets = static_cast<TargetTypes>(targets);
    properties.AllowedElements = static_cast<ElementTypes>(elements);
    properties.AllowedCraftingStations = stations;
    properties.MagicSkill = skill;
}

// --- instant damage ---

int32_t DamageEffect::DamageVital(Vital vital)
{
    KorvanmereEntityBehaviour* target = GetPeeredEntityBehaviour(manager);
    if (!target)
        return 0;
    // Rolled once and used for both the damage and the return value, because a second GetMagnitude
    // call could give another number.
    const int32_t amount = GetMagnitude(caster);
    switch (vital)
    {
    case Vital::Health:
        target->DamageHealthFromSource(caster, amount, false, Vector3::zero());
        break;
    case Vital::Fatigue:
        target->DamageFatigueFromSource(caster, amount, true);
        break;
    case Vital::SpellPoints:
        target->DamageMagickaFromSource(caster, amount);
        break;
    }
    // This is the roll handed to the target, not the measured loss; the target's vital is not read
    // back.
    return amount;
}

void DamageHealth::SetProperties()
{
    SetVitalProperties(properties, EffectKey, MakeClassicKey(4, 0), false, false, true, allButCaster, allElements,
                       spellMaker, KMCareer::MagicSkills::Destruction);
    properties.MagnitudeCosts = MakeEffectCosts(20, 28);
}

void DamageHealth::MagicRound()
{
    BaseEntityEffect::MagicRound();
    // No target test is needed here, since DamageVital makes its own and the returned amount is
    // not used.
    DamageVital(Vital::Health);
}

void DamageFatigue::SetProperties()
{
    SetVitalProperties(properties, EffectKey, MakeClassicKey(4, 1), false, false, true, allButCaster, allElements,
                       spellMaker, KMCareer::MagicSkills::Destruction);
    properties.MagnitudeCosts = MakeEffectCosts(20, 28);
}

void DamageFatigue::MagicRound()
{
    BaseEntityEffect::MagicRound();
    // The target is tested here as well as in DamageVital, so that PlayerAggro is skipped too when
    // there is nobody to damage.
    if (GetPeeredEntityBehaviour(manager))
    {
        DamageVital(Vital::Fatigue);
        PlayerAggro();
    }
}

void DamageSpellPoints::SetProperties()
{
    SetVitalProperties(properties, EffectKey, MakeClassicKey(4, 2), false, false, true, allButCaster, allElements,
                       spellMaker, KMCareer::MagicSkills::Destruction);
    properties.MagnitudeCosts = MakeEffectCosts(20, 28);
}

void DamageSpellPoints::MagicRound()
{
    BaseEntityEffect::MagicRound();
    if (GetPeeredEntityBehaviour(manager))
    {
        DamageVital(Vital::SpellPoints);
        PlayerAggro();
    }
}

// --- continuous damage ---

void ContinuousDamageEffect::AddState(IncumbentEffect& incumbent)
{
    // Only the round count passes over: 4 rounds left and 6 new ones make 10. The incumbent's own
    // settings stay as they are, so a stronger second cast makes the damage last longer but not
    // hit harder.
    incumbent.SetRoundsRemaining(incumbent.RoundsRemaining() + RoundsRemaining());
}

int32_t ContinuousDamageEffect::DamageVital(int32_t vital)
{
    KorvanmereEntityBehaviour* target = GetPeeredEntityBehaviour(manager);
    if (!target)
        return 0;
    const int32_t amount = GetMagnitude(caster);
    // 0 is health and 1 is fatigue; every other value falls through to the last branch as spell
    // points, for which the caller below passes 2.
    if (vital == 0)
        target->DamageHealthFromSource(caster, amount, false, Vector3::zero());
    else if (vital == 1)
        target->DamageFatigueFromSource(caster, amount, true);
    else
        target->DamageMagickaFromSource(caster, amount);
    return amount;
}

void ContinuousDamageHealth::SetProperties()
{
    SetVitalProperties(properties, EffectKey, MakeClassicKey(1, 0), true, false, true, allButCaster, allElements,
                       spellMaker, KMCareer::MagicSkills::Destruction);
    // Duration and magnitude are both supported here, so each needs its own cost pair;
    // SetVitalProperties sets the flags but no costs.
    properties.DurationCosts = MakeEffectCosts(28, 8);
    properties.MagnitudeCosts = MakeEffectCosts(40, 28);
}

bool ContinuousDamageHealth::IsLikeKind(const IncumbentEffect& other) const
{
    // Matches on the class alone and ignores the settings, so two casts of different strength
    // count as the same effect, while continuous damage to another vital does not.
    return dynamic_cast<const ContinuousDamageHealth*>(&other) != nullptr;
}

void ContinuousDamageHealth::MagicRound()
{
    BaseEntityEffect::MagicRound();
    DamageVital(0);
}

void ContinuousDamageFatigue::SetProperties()
{
    SetVitalProperties(properties, EffectKey, MakeClassicKey(1, 1), true, false, true, allButCaster, allElements,
                       spellMaker, KMCareer::MagicSkills::Destruction);
    properties.DurationCosts = MakeEffectCosts(20, 8);
    properties.MagnitudeCosts = MakeEffectCosts(40, 28);
}

bool ContinuousDamageFatigue::IsLikeKind(const IncumbentEffect& other) const
{
    return dynamic_cast<const ContinuousDamageFatigue*>(&other) != nullptr;
}

void ContinuousDamageFatigue::MagicRound()
{
    BaseEntityEffect::MagicRound();
    // Looked up here for the name in the log line, and to leave before logging when there is no
    // target; DamageVital finds the target again by itself.
    KorvanmereEntityBehaviour* target = GetPeeredEntityBehaviour(manager);
    if (!target)
        return;
    const int32_t amount = DamageVital(1);
    Log::Message(fmt::format("Effect {0} damaged {1} by {2} fatigue points and has {3} magic rounds remaining.",
                             Key(), target->sceneObject().name(), amount, RoundsRemaining()));
}

void ContinuousDamageSpellPoints::SetProperties()
{
    SetVitalProperties(properties, EffectKey, MakeClassicKey(1, 2), true, false, true, allButCaster, allElements,
                       spellMaker, KMCareer::MagicSkills::Destruction);
    properties.DurationCosts = MakeEffectCosts(40, 8);
    properties.MagnitudeCosts = MakeEffectCosts(40, 28);
}

bool ContinuousDamageSpellPoints::IsLikeKind(const IncumbentEffect& other) const
{
    return dynamic_cast<const ContinuousDamageSpellPoints*>(&other) != nullptr;
}

void ContinuousDamageSpellPoints::MagicRound()
{
    BaseEntityEffect::MagicRound();
    KorvanmereEntityBehaviour* target = GetPeeredEntityBehaviour(manager);
    if (!target)
        return;
    const int32_t amount = DamageVital(2);
    Log::Message(fmt::format("Effect {0} damaged {1} by {2} spell points points and has {3} magic rounds remaining.",
                             Key(), target->sceneObject().name(), amount, RoundsRemaining()));
}

// --- healing ---

void HealHealth::SetProperties()
{
    SetVitalProperties(properties, EffectKey, MakeClassicKey(10, 8), false, false, true, allTargets, magicOnly,
                       bothMakers, KMCareer::MagicSkills::Restoration);
    properties.MagnitudeCosts = MakeEffectCosts(20, 28);
}

void HealHealth::SetPotionProperties()
{
    // The two recipes differ in growth, not in base: ten levels of bonus bring the first to 5 + 90
    // = 95 and the second to 5 + 190 = 195.
    AssignPotionRecipes({Recipe("healing", 50, 9, {16, 42, 62, 65}, 15), Recipe("healTrue", 100, 19, {14, 16, 37, 62}, 16)});
}

void HealHealth::MagicRound()
{
    BaseEntityEffect::MagicRound();
    KorvanmereEntityBehaviour* target = GetPeeredEntityBehaviour(manager);
    // A behaviour may have no entity, and the healing is applied to the entity itself, so both are
    // tested before anything is rolled or logged.
    if (!target || !target->Entity())
        return;
    const int32_t amount = GetMagnitude(caster);
    target->Entity()->IncreaseHealth(amount);
    Log::Message(fmt::format("{0} incremented {1}'s health by {2} points", Key(), EntityTypeName(target->EntityType),
                             amount));
}

void HealFatigue::SetProperties()
{
    SetVitalProperties(properties, EffectKey, MakeClassicKey(10, 9), false, false, true, allTargets, magicOnly,
                       bothMakers, KMCareer::MagicSkills::Restoration);
    properties.MagnitudeCosts = MakeEffectCosts(8, 28);
}

void HealFatigue::SetPotionProperties() { AssignPotionRecipes({Recipe("stamina", 25, 4, {27, 30, 59}, 11)}); }

void HealFatigue::MagicRound()
{
    BaseEntityEffect::MagicRound();
    KorvanmereEntityBehaviour* target = GetPeeredEntityBehaviour(manager);
    if (target && target->Entity())
        target->Entity()->IncreaseFatigue(GetMagnitude(caster), true);
}

void HealSpellPoints::SetProperties()
{
    // Magnitude is supported, yet no magnitude costs follow: the potion maker is the only station
    // allowed, and the recipe below carries its own price of 75.
    SetVitalProperties(properties, EffectKey, 0, false, false, true, casterOnly, magicOnly,
                       MagicCraftingStations::PotionMaker, KMCareer::MagicSkills::None);
}

void HealSpellPoints::SetPotionProperties()
{
    AssignPotionRecipes({Recipe("restorePower", 75, 4, {33, 54, 63, 73}, 12)});
}

void HealSpellPoints::MagicRound()
{
    BaseEntityEffect::MagicRound();
    KorvanmereEntityBehaviour* target = GetPeeredEntityBehaviour(manager);
    if (!target || !target->Entity())
        return;
    const int32_t amount = GetMagnitude(caster);
    target->Entity()->IncreaseMagicka(amount);
    Log::Message(fmt::format("{0} incremented {1}'s magicka by {2} points", Key(), EntityTypeName(target->EntityType),
                             amount));
}

// --- transfer ---

void TransferHealth::SetProperties()
{
    SetVitalProperties(properties, EffectKey, MakeClassicKey(11, 8), false, false, true, allButCaster, magicOnly,
                       spellMaker, KMCareer::MagicSkills::Destruction);
    // Has to come after SetVitalProperties, which turns the icon on for every effect; set earlier,
    // it would be overwritten.
    properties.ShowSpellIcon = false;
    properties.MagnitudeCosts = MakeEffectCosts(60, 100, 40);
}

void TransferHealth::MagicRound()
{
    BaseEntityEffect::MagicRound();
    KorvanmereEntityBehaviour* target = GetPeeredEntityBehaviour(manager);
    // The caster and his entity are required before the target is touched, because there must be
    // someone to receive the points. If the caster is gone, the target loses nothing this round.
    if (!target || !caster || !caster->Entity())
        return;
    const int32_t amount = GetMagnitude(caster);
    target->DamageHealthFromSource(caster, amount, false, Vector3::zero());
    // The target's remaining health is not consulted: a roll of 20 against a target with 5 left
    // still passes 20 to the caster's IncreaseHealth.
    caster->Entity()->IncreaseHealth(amount);
    PlayerAggro();
}

void TransferFatigue::SetProperties()
{
    SetVitalProperties(properties, EffectKey, MakeClassicKey(11, 9), false, false, true, allButCaster, magicOnly,
                       spellMaker, KMCareer::MagicSkills::Destruction);
    properties.ShowSpellIcon = false;
    properties.MagnitudeCosts = MakeEffectCosts(60, 100, 40);
}

void TransferFatigue::MagicRound()
{
    BaseEntityEffect::MagicRound();
    KorvanmereEntityBehaviour* target = GetPeeredEntityBehaviour(manager);
    if (!target || !caster || !caster->Entity())
        return;
    // Kept in a variable so that the loss and the gain come from one roll; calling GetMagnitude
    // for each side could make them differ.
    const int32_t amount = GetMagnitude(caster);
    target->DamageFatigueFromSource(caster, amount, true);
    caster->Entity()->IncreaseFatigue(amount, true);
    PlayerAggro();
}

// --- regeneration ---

void Regenerate::SetProperties()
{
    // 255 takes the second place of the classic key in the two effects whose Texts() has no
    // subgroup key, this one and Disintegrate.
    SetVitalProperties(properties, EffectKey, MakeClassicKey(18, 255), true, false, true, allTargets, magicOnly,
                       spellMaker, KMCareer::MagicSkills::Restoration);
    properties.DurationCosts = MakeEffectCosts(100, 20);
    properties.MagnitudeCosts = MakeEffectCosts(8, 8);
}

void Regenerate::Start(EntityEffectManager* newManager, KorvanmereEntityBehaviour* newCaster)
{
    // The base Start comes first because the test after it reads the member manager, not the
    // newManager argument. The message is for the player alone; other entities regenerate without
    // one.
    IncumbentEffect::Start(newManager, newCaster);
    if (manager && manager->IsPlayerEntity())
        KorvanmereUI::AddHUDText(LocalizedText("youAreRegenerating"), 1.5f);
}

bool Regenerate::IsLikeKind(const IncumbentEffect& other) const
{
    // Stricter than the continuous damage effects: the settings must match as well, so a
    // regeneration with other settings is not alike. The cast is tested first, so CompareSettings
    // runs only against another Regenerate.
    return dynamic_cast<const Regenerate*>(&other) != nullptr && CompareSettings(other);
}

void Regenerate::AddState(IncumbentEffect& incumbent)
{
    // Because IsLikeKind demands equal settings, adding the rounds loses no strength: 5 left and 5
    // new give 10 rounds of the same healing.
    incumbent.SetRoundsRemaining(incumbent.RoundsRemaining() + RoundsRemaining());
}

void Regenerate::MagicRound()
{
    BaseEntityEffect::MagicRound();
    KorvanmereEntityBehaviour* target = GetPeeredEntityBehaviour(manager);
    if (target && target->Entity())
        target->Entity()->IncreaseHealth(GetMagnitude(caster));
}

// --- disintegration ---

void Disintegrate::SetProperties()
{
    SetVitalProperties(properties, EffectKey, MakeClassicKey(5, 255), false, true, false, allButCaster, allElements,
                       spellMaker, KMCareer::MagicSkills::Destruction);
    // Chance is the only thing supported, so this is the only cost pair, and MagicRound asks for
    // no magnitude.
    properties.ChanceCosts = MakeEffectCosts(80, 140);
}

void Disintegrate::MagicRound()
{
    BaseEntityEffect::MagicRound();
    KorvanmereEntityBehaviour* target = GetPeeredEntityBehaviour(manager);
    // No chance is rolled in this method: whenever it runs on a target with an entity, health is
    // set to 0, however much there was.
    if (target && target->Entity())
        target->Entity()->SetHealth(0, false);
}

} // namespace km
