/*
 * Declares three effects that each take damage off one vital of the target. They share the
 * protected DamageVital helper of DamageEffect, and the VitalEffect template joins each class to
 * that base.
 */
#pragma once

#include "magic/effects/VitalEffect.h"

namespace km {

// The instant damage to one vital.
class DamageEffect : public BaseEntityEffect
{
protected:
    enum class Vital { Health, Fatigue, SpellPoints };
    // Damages the target's vital by a fresh magnitude; the amount.
    int32_t DamageVital(Vital vital);
};

class DamageHealth : public VitalEffect<DamageHealth, DamageEffect>
{
public:
    static constexpr const char* EffectKey = "Damage-Health";
    // The two strings are text keys for the group and subgroup names, and the numbers are classic
    // text records for the descriptions. The three classes here use consecutive records, 1512 to
    // 1514 and 1212 to 1214.
    static VitalEffectTexts Texts() { return {"damage", "health", 1512, 1212}; }
    void MagicRound() override;

protected:
    void SetProperties() override;
};

class DamageFatigue : public VitalEffect<DamageFatigue, DamageEffect>
{
public:
    static constexpr const char* EffectKey = "Damage-Fatigue";
    static VitalEffectTexts Texts() { return {"damage", "fatigue", 1513, 1213}; }
    void MagicRound() override;

protected:
    void SetProperties() override;
};

class DamageSpellPoints : public VitalEffect<DamageSpellPoints, DamageEffect>
{
public:
    static constexpr const char* EffectKey = "Damage-SpellPoints";
    static VitalEffectTexts Texts() { return {"damage", "spellPoints", 1514, 1214}; }
    void MagicRound() override;

protected:
    void SetProperties() override;
};

} // namespace km
