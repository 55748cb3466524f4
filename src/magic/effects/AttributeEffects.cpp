/*
 * Sets up and applies the four spell families that drain, transfer, fortify and heal an attribute.
 * SetFamilyProperties fills the shared settings through SetCommon, then adds the costs and stores
 * the attribute that the later steps work on. A drain keeps a running magnitude: BecomeIncumbent
 * starts it, AddState lets a later cast raise the incumbent's, and HealAttributeDamage lowers it
 * until the effect ends. Transfer follows the same path and then heals its caster. Fortify adds up
 * rounds instead, and Heal acts through its target's manager.
 */
#include "magic/effects/AttributeEffects.h"

#include "magic/EntityEffectManager.h"
#include "magic/PotionRecipe.h"
#include "magic/effects/EffectRecords.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "save/EffectBundleSaveData_v1.h"
#include "ui/root/KorvanmereUI.h"

#include <algorithm>

namespace km {

using namespace effectmasks;

namespace {

// The numbers form the first part of the classic key, with the attribute as the second, so
// changing one changes the keys of that whole family.
enum class Family : uint8_t
{
    Drain = 7,
    Fortify = 9,
    Heal = 10,
    Transfer = 11,
};

// Duration is passed in because the families differ on it: Fortify alone sets it.
void SetCommon(EffectProperties& properties, const char* key, Family family, KMCareer::Stats stat, bool duration,
               int32_t targets, int32_t elements, KMCareer::MagicSkills skill)
{
    SetVitalProperties(properties, key,
                       BaseEntityEffect::MakeClassicKey(static_cast<uint8_t>(family), static_cast<uint8_t>(stat)),
                       duration, false, true, targets, elements, MagicCraftingStations::SpellMaker, skill);
}

} // namespace

// --- Drain ---

void DrainEffect::SetFamilyProperties(const char* key, KMCareer::Stats stat)
{
    SetCommon(properties, key, Family::Drain, stat, false, allButCaster, allElements,
              KMCareer::MagicSkills::Destruction);
    properties.ShowSpellIcon = false;
    properties.MagnitudeCosts = MakeEffectCosts(8, 100, 116);
    drainStat = stat;
}

void DrainEffect::Start(EntityEffectManager* newManager, KorvanmereEntityBehaviour* newCaster)
{
    IncumbentEffect::Start(newManager, newCaster);
    PlayerAggro();
}

void DrainEffect::MagicRound()
{
    // Nothing counts down: a drain lasts until it is healed.
}

// The cast also accepts a transfer, which is a kind of drain, so a drain counts a transfer of its
// attribute as like kind.
bool DrainEffect::IsLikeKind(const IncumbentEffect& other) const
{
    const auto* drain = dynamic_cast<const DrainEffect*>(&other);
    return drain && drain->drainStat == drainStat;
}

void DrainEffect::BecomeIncumbent()
{
    // The roll is stored, not just used, because a transfer reads it right afterwards to heal its
    // caster.
    lastMagnitudeIncreaseAmount = GetMagnitude(caster);
    if (lastMagnitudeIncreaseAmount > 0)
    {
        IncreaseMagnitude(lastMagnitudeIncreaseAmount);
        ShowPlayerDrained();
    }
}

void DrainEffect::AddState(IncumbentEffect& incumbent)
{
    lastMagnitudeIncreaseAmount = GetMagnitude(caster);
    if (lastMagnitudeIncreaseAmount > 0)
    {
        // The roll belongs to this newcomer but the total to the incumbent, whose modifier is the
        // one that changes. The static cast needs an incumbent that is a DrainEffect, which the
        // match in IsLikeKind ensures.
        static_cast<DrainEffect&>(incumbent).IncreaseMagnitude(lastMagnitudeIncreaseAmount);
        ShowPlayerDrained();
    }
}

int32_t DrainEffect::IncreaseMagnitude(int32_t amount)
{
    KorvanmereEntity* entity = manager ? manager->Entity() : nullptr;
    // With no entity or no attribute there is nothing to limit the drain against, so the total
    // stays as it was.
    if (!entity || drainStat == KMCareer::Stats::None)
        return magnitude;
    const int32_t permanent = entity->Stats().GetPermanentStatValue(drainStat);
    const int32_t total = magnitude + amount;
    // The total stops one short of the permanent value. With a permanent 50, a magnitude of 30 and
    // 25 more, the total of 55 is too much, so 49 is kept and the attribute is left at 1.
    magnitude = permanent - total > 0 ? total : permanent - 1;
    // The modifier takes the whole negated total, not the amount just added, since the total
    // already includes the earlier drains.
    SetStatMod(drainStat, -magnitude);
    return magnitude;
}

int32_t DrainEffect::DecreaseMagnitude(int32_t amount)
{
    magnitude = std::max(magnitude - amount, 0);
    return magnitude;
}

void DrainEffect::HealAttributeDamage(KMCareer::Stats stat, int32_t amount)
{
    // Healing reaches only the incumbent of the same attribute, as that instance holds the merged
    // total.
    if (!IsIncumbent() || stat != drainStat)
        return;
    IncumbentEffect::HealAttributeDamage(stat, amount);
    // This test must come before the magnitude is lowered. Healing 6 of 10 leaves 4 and the drain
    // goes on; tested afterwards, 4 - 6 would end it early. Healing 10 or more sets the rounds to
    // 0, which RoundsRemaining then reports.
    if (magnitude - amount <= 0)
        forcedRoundsRemaining = 0;
    magnitude = std::max(magnitude - amount, 0);
}

void DrainEffect::ShowPlayerDrained() const
{
    if (manager && manager->IsPlayerEntity())
        KorvanmereUI::AddHUDText(LocalizedText("youFeelDrained"));
}

// The last rolled amount is not saved, because it is read only in the same call that rolled it.
nlohmann::json DrainEffect::GetSaveData() const
{
    return nlohmann::json{{"$type", EffectRecordTypes::Drain},
                          {"magnitude", magnitude},
                          {"drainStat", static_cast<int32_t>(drainStat)},
                          {"forcedRoundsRemaining", forcedRoundsRemaining}};
}

void DrainEffect::RestoreSaveData(const nlohmann::json& dataIn)
{
    if (!dataIn.is_object())
        return;
    effectrecords::Read(dataIn, "magnitude", magnitude);
    effectrecords::Read(dataIn, "drainStat", drainStat);
    effectrecords::Read(dataIn, "forcedRoundsRemaining", forcedRoundsRemaining);
}

// --- Transfer ---

void TransferEffect::SetFamilyProperties(const char* key, KMCareer::Stats stat)
{
    SetCommon(properties, key, Family::Transfer, stat, false, allButCaster, magicOnly,
              KMCareer::MagicSkills::Destruction);
    properties.ShowSpellIcon = false;
    properties.MagnitudeCosts = MakeEffectCosts(60, 100, 40);
    drainStat = stat;
}

// Stricter than the drain's own test: a plain drain of the same attribute is not a match, which
// keeps drains from merging into a transfer.
bool TransferEffect::IsLikeKind(const IncumbentEffect& other) const
{
    const auto* transfer = dynamic_cast<const TransferEffect*>(&other);
    return transfer && transfer->drainStat == drainStat;
}

void TransferEffect::BecomeIncumbent()
{
    DrainEffect::BecomeIncumbent();
    HealCaster();
}

void TransferEffect::AddState(IncumbentEffect& incumbent)
{
    DrainEffect::AddState(incumbent);
    HealCaster();
}

// Runs after the drain step, which has just stored the roll. The caster gets the full roll even
// where the target's limit cut the drain short, and nothing happens if the caster is gone or has
// no manager.
void TransferEffect::HealCaster()
{
    if (!caster)
        return;
    if (EntityEffectManager* casterManager = EntityEffectManager::Of(*caster))
        casterManager->HealAttribute(drainStat, lastMagnitudeIncreaseAmount);
}

// --- Fortify ---

void FortifyEffect::SetFamilyProperties(const char* key, KMCareer::Stats stat)
{
    SetCommon(properties, key, Family::Fortify, stat, true, allTargets, magicOnly,
              KMCareer::MagicSkills::Restoration);
    if (stat == KMCareer::Stats::Strength)
        properties.AllowedCraftingStations = MagicCraftingStations::SpellMaker | MagicCraftingStations::PotionMaker;
    properties.DurationCosts = MakeEffectCosts(28, 100);
    properties.MagnitudeCosts = MakeEffectCosts(40, 120);
    fortifyStat = stat;
}

void FortifyEffect::SetPotionProperties()
{
    // Reads the stored attribute, so SetFamilyProperties must have run first; before that it is
    // None and no recipe is assigned.
    if (fortifyStat != KMCareer::Stats::Strength)
        return;
    std::vector<int32_t> ids{59, 61, 71};
    PotionRecipe recipe("orcStrength", 50, SetEffectMagnitude(DefaultEffectSettings(), 1, 1, 14, 14, 1), ids);
    recipe.TextureRecord = 13;
    AssignPotionRecipes({recipe});
}

bool FortifyEffect::IsLikeKind(const IncumbentEffect& other) const
{
    const auto* fortify = dynamic_cast<const FortifyEffect*>(&other);
    // Equal settings are required because a merge adds only rounds; a stronger recast would
    // otherwise lose its magnitude.
    return fortify && fortify->fortifyStat == fortifyStat && CompareSettings(other);
}

void FortifyEffect::BecomeIncumbent() { ChangeStatMod(fortifyStat, GetMagnitude(caster)); }

void FortifyEffect::AddState(IncumbentEffect& incumbent)
{
    // With 5 rounds left, a recast of 8 gives 13. The recast rolls no magnitude, so the modifier
    // stays as first set.
    incumbent.SetRoundsRemaining(incumbent.RoundsRemaining() + RoundsRemaining());
}

nlohmann::json FortifyEffect::GetSaveData() const
{
    return nlohmann::json{{"$type", EffectRecordTypes::Fortify}, {"fortifyStat", static_cast<int32_t>(fortifyStat)}};
}

void FortifyEffect::RestoreSaveData(const nlohmann::json& dataIn)
{
    if (dataIn.is_object())
        effectrecords::Read(dataIn, "fortifyStat", fortifyStat);
}

// --- Heal ---

void HealEffect::SetFamilyProperties(const char* key, KMCareer::Stats stat)
{
    SetCommon(properties, key, Family::Heal, stat, false, allTargets, magicOnly, KMCareer::MagicSkills::Restoration);
    properties.MagnitudeCosts = MakeEffectCosts(40, 28);
    healStat = stat;
}

// Each call rolls a new magnitude and heals through the target's manager, which passes the healing
// on to the drains.
void HealEffect::MagicRound()
{
    BaseEntityEffect::MagicRound();
    if (manager)
        manager->HealAttribute(healStat, GetMagnitude(caster));
}

} // namespace km
