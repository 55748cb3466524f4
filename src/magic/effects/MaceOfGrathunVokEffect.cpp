#include "magic/effects/MaceOfGrathunVokEffect.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/time/Time.h"
#include "magic/EntityEffectManager.h"
#include "magic/effects/AfflictionSupport.h"
#include "magic/effects/AttributeEffects.h"
#include "magic/effects/EffectRecords.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/formulas/FormulaHelper.h"
#include "save/EffectBundleSaveData_v1.h"

namespace km {

namespace {

// Adds the amount to the target's drain of strength, which is made first
// when the target has none. The drain is made with no magnitude of its own,
// so that it takes exactly the amount rolled.
void DrainTargetStrength(KorvanmereEntityBehaviour& target, int32_t amount)
{
    EntityEffectManager* manager = EntityEffectManager::Of(target);
    if (!manager)
        return;
    DrainStrength* drain = manager->FindIncumbentEffect<DrainStrength>();
    if (!drain)
    {
        manager->AssignBundle(manager->CreateSpellBundle(DrainStrength::EffectKey, ElementTypes::Magic, EffectSettings{}),
                              AssignBundleFlags::BypassSavingThrows);
        drain = manager->FindIncumbentEffect<DrainStrength>();
    }
    if (drain)
        drain->IncreaseMagnitude(amount);
}

} // namespace

void MaceOfGrathunVokEffect::SetProperties()
{
    properties.Key = EffectKey;
    properties.ShowSpellIcon = false;
    properties.EnchantmentPayloadFlags = EnchantmentPayloadFlags::Held | EnchantmentPayloadFlags::Strikes;
}

KorvanmereEntity* MaceOfGrathunVokEffect::Wielder() const { return manager ? manager->Entity() : nullptr; }

void MaceOfGrathunVokEffect::ConstantEffect()
{
    if (KorvanmereEntity* wielder = Wielder())
        wielder->ChangeMaxMagickaModifier(currentMaxMagickaIncrease);
}

void MaceOfGrathunVokEffect::MagicRound()
{
    IncumbentEffect::MagicRound();
    if (static_cast<uint64_t>(lastStrikeTime) + maxIncreaseRounds < AfflictionSupport::ClassicMinuteNow())
    {
        currentMaxMagickaIncrease = 0;
        SetStatMod(KMCareer::Stats::Strength, 0);
        SetStatMaxMod(KMCareer::Stats::Strength, 0);
    }
}

void MaceOfGrathunVokEffect::GainStrength(int32_t amount, uint32_t now)
{
    ChangeStatMod(KMCareer::Stats::Strength, amount);
    ChangeStatMaxMod(KMCareer::Stats::Strength, amount);
    lastStrikeTime = now;
}

std::optional<PayloadCallbackResults> MaceOfGrathunVokEffect::EnchantmentPayloadCallback(
    EnchantmentPayloadFlags context, const std::optional<km::EnchantmentParam>&,
    KorvanmereEntityBehaviour* sourceEntity, KorvanmereEntityBehaviour* targetEntity, KorvanmereCoreItem* sourceItem,
    int32_t sourceDamage)
{
    KorvanmereEntity* wielder = sourceEntity ? sourceEntity->Entity().get() : nullptr;
    KorvanmereEntity* target = targetEntity ? targetEntity->Entity().get() : nullptr;
    if (context != EnchantmentPayloadFlags::Strikes || !wielder || sourceDamage == 0 || !sourceItem || !target ||
        FormulaHelper::SavingThrow(KMCareer::Elements::Magic, KMCareer::EffectFlags::Magic, *target, 0) == 0)
        return std::nullopt;

    EntityEffectManager* wielderManager = EntityEffectManager::Of(*sourceEntity);
    MaceOfGrathunVokEffect* live = wielderManager ? wielderManager->FindIncumbentEffect<MaceOfGrathunVokEffect>() : nullptr;
    if (!live)
        Log::Error("MaceOfGrathunVokEffect.EnchantmentPayloadCallback could not find live effect instance on source "
                   "entity.");
    const uint32_t now = AfflictionSupport::ClassicMinuteNow();

    if (target->CurrentMagicka() < 1)
    {
        // Seeded with the frame, from a generator of its own: the engine's
        // sequence goes on undisturbed.
        RandomSequence random(Time::frameCount());
        const int32_t amount = random.Range(1, 7);
        DrainTargetStrength(*targetEntity, amount);
        if (live)
            live->GainStrength(amount, now);
    }
    else
    {
        const int32_t before = target->CurrentMagicka();
        target->DecreaseMagicka(sourceDamage);
        const int32_t drained = before - target->CurrentMagicka();
        const int32_t excess = wielder->CurrentMagicka() + drained - wielder->MaxMagicka();
        if (excess >= 1)
        {
            wielder->ChangeMaxMagickaModifier(excess);
            if (live)
                live->currentMaxMagickaIncrease += excess;
        }
        wielder->IncreaseMagicka(drained);
        if (live)
            live->lastStrikeTime = now;
    }
    return PayloadCallbackResults{0, sourceDamage, false};
}

nlohmann::json MaceOfGrathunVokEffect::GetSaveData() const
{
    // The strength gain is saved with the effect's modifiers.
    return nlohmann::json{{"$type", EffectRecordTypes::MaceOfGrathunVok},
                          {"lastStrikeTime", lastStrikeTime},
                          {"currentMaxMagickaIncrease", currentMaxMagickaIncrease},
                          {"currentMaxStrengthIncrease", 0}};
}

void MaceOfGrathunVokEffect::RestoreSaveData(const nlohmann::json& dataIn)
{
    if (!dataIn.is_object())
        return;
    effectrecords::Read(dataIn, "lastStrikeTime", lastStrikeTime);
    effectrecords::Read(dataIn, "currentMaxMagickaIncrease", currentMaxMagickaIncrease);
    if (KorvanmereEntity* wielder = Wielder())
        wielder->ChangeMaxMagickaModifier(currentMaxMagickaIncrease);
}

bool MaceOfGrathunVokEffect::IsLikeKind(const IncumbentEffect& other) const
{
    return dynamic_cast<const MaceOfGrathunVokEffect*>(&other) != nullptr;
}

void MaceOfGrathunVokEffect::AddState(IncumbentEffect&)
{
    // A second mace held adds nothing.
}

} // namespace km
