/*
 * Declares damage that repeats with each magic round, in one variant each for health, fatigue and
 * spell points. ContinuousDamageEffect holds what the variants share: merging a repeated cast into
 * the incumbent through AddState, and hurting one vital through DamageVital. Each variant adds its
 * key, texts, properties, test of likeness and round.
 */
#pragma once

#include "magic/effects/VitalEffect.h"
#include "magic/IncumbentEffect.h"

namespace km {

// Damage to one vital each round (one incumbent per class, rounds added).
class ContinuousDamageEffect : public IncumbentEffect
{
public:
    void AddState(IncumbentEffect& incumbent) override;

protected:
    int32_t DamageVital(int32_t vital);
};

// The class hands itself to VitalEffect as a template argument, so a variant copied from this one
// must change that argument along with its EffectKey and Texts.
class ContinuousDamageHealth : public VitalEffect<ContinuousDamageHealth, ContinuousDamageEffect>
{
public:
    static constexpr const char* EffectKey = "ContinuousDamage-Health";
    static VitalEffectTexts Texts() { return {"continuousDamage", "health", 1504, 1204}; }
    bool IsLikeKind(const IncumbentEffect& other) const override;
    void MagicRound() override;

protected:
    void SetProperties() override;
};

class ContinuousDamageFatigue : public VitalEffect<ContinuousDamageFatigue, ContinuousDamageEffect>
{
public:
    static constexpr const char* EffectKey = "ContinuousDamage-Fatigue";
    static VitalEffectTexts Texts() { return {"continuousDamage", "fatigue", 1505, 1205}; }
    bool IsLikeKind(const IncumbentEffect& other) const override;
    void MagicRound() override;

protected:
    void SetProperties() override;
};

class ContinuousDamageSpellPoints : public VitalEffect<ContinuousDamageSpellPoints, ContinuousDamageEffect>
{
public:
    static constexpr const char* EffectKey = "ContinuousDamage-SpellPoints";
    static VitalEffectTexts Texts() { return {"continuousDamage", "spellPoints", 1506, 1206}; }
    bool IsLikeKind(const IncumbentEffect& other) const override;
    void MagicRound() override;

protected:
    void SetProperties() override;
};

} // namespace km
