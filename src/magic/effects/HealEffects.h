/*
 * Declares three healing effects that differ in key, texts, properties and the vital they raise
 * each round, while VitalEffect supplies what they share.
 */
#pragma once

#include "magic/effects/VitalEffect.h"

namespace km {

// Healing of one vital, as spells and as potions.
class HealHealth : public VitalEffect<HealHealth, BaseEntityEffect>
{
public:
    static constexpr const char* EffectKey = "Heal-Health";
    // Two text keys, then two description records; HealSpellPoints gives 0 for both as it has
    // none.
    static VitalEffectTexts Texts() { return {"heal", "health", 1548, 1248}; }
    void MagicRound() override;

protected:
    void SetProperties() override;
    void SetPotionProperties() override;
};

class HealFatigue : public VitalEffect<HealFatigue, BaseEntityEffect>
{
public:
    static constexpr const char* EffectKey = "Heal-Fatigue";
    static VitalEffectTexts Texts() { return {"heal", "fatigue", 1549, 1249}; }
    void MagicRound() override;

protected:
    void SetProperties() override;
    void SetPotionProperties() override;
};

// A potion effect only: no classic key and no descriptions.
class HealSpellPoints : public VitalEffect<HealSpellPoints, BaseEntityEffect>
{
public:
    // SetProperties passes this string on as the effect's key, so a different text here gives the
    // effect a different identity.
    static constexpr const char* EffectKey = "Heal-SpellPoints";
    static VitalEffectTexts Texts() { return {"heal", "spellPoints", 0, 0}; }
    void MagicRound() override;

protected:
    void SetProperties() override;
    void SetPotionProperties() override;
};

} // namespace km
