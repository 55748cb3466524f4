#pragma once

#include "magic/BaseEntityEffect.h"
#include "magic/IncumbentEffect.h"

#include <string>

namespace km {

// The effects on an entity's three vitals (health, fatigue, spell points):
// instant damage, damage over time, healing (also as potions), transfer to
// the caster, regeneration and disintegration. Each concrete class only
// names its texts, classic key and costs; the behaviour is in its family.

// What one vital effect shows and costs.
struct VitalEffectTexts
{
    const char* groupKey = "";
    const char* subGroupKey = nullptr; // none: the group alone
    int32_t spellMakerId = 0;          // classic text records; 0: none
    int32_t spellBookId = 0;
};

std::string LocalizedText(const char* key);
std::vector<TextFile::Token> RSCTokens(int32_t id);

// Group and subgroup names from the Internal texts, descriptions from the
// classic text records; Derived::Texts() names them.
template <class Derived, class Base>
class VitalEffect : public EntityEffect<Derived, Base>
{
public:
    std::string GroupName() const override { return LocalizedText(Derived::Texts().groupKey); }
    std::string SubGroupName() const override
    {
        return Derived::Texts().subGroupKey ? LocalizedText(Derived::Texts().subGroupKey) : std::string();
    }
    std::vector<TextFile::Token> SpellMakerDescription() const override { return RSCTokens(Derived::Texts().spellMakerId); }
    std::vector<TextFile::Token> SpellBookDescription() const override { return RSCTokens(Derived::Texts().spellBookId); }
};

// Sets the fields common to every vital effect.
void SetVitalProperties(EffectProperties& properties, const char* key, int32_t classicKey, bool duration, bool chance,
                        bool magnitude, int32_t targets, int32_t elements, MagicCraftingStations stations,
                        KMCareer::MagicSkills skill);

// --- instant damage ---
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

// --- continuous damage (one incumbent per class, rounds added) ---
class ContinuousDamageEffect : public IncumbentEffect
{
public:
    void AddState(IncumbentEffect& incumbent) override;

protected:
    int32_t DamageVital(int32_t vital);
};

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

// --- healing ---
class HealHealth : public VitalEffect<HealHealth, BaseEntityEffect>
{
public:
    static constexpr const char* EffectKey = "Heal-Health";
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
    static constexpr const char* EffectKey = "Heal-SpellPoints";
    static VitalEffectTexts Texts() { return {"heal", "spellPoints", 0, 0}; }
    void MagicRound() override;

protected:
    void SetProperties() override;
    void SetPotionProperties() override;
};

// --- transfer to the caster (the caster gains the whole roll) ---
class TransferHealth : public VitalEffect<TransferHealth, BaseEntityEffect>
{
public:
    static constexpr const char* EffectKey = "Transfer-Health";
    static VitalEffectTexts Texts() { return {"transfer", "health", 1558, 1258}; }
    void MagicRound() override;

protected:
    void SetProperties() override;
};

class TransferFatigue : public VitalEffect<TransferFatigue, BaseEntityEffect>
{
public:
    static constexpr const char* EffectKey = "Transfer-Fatigue";
    static VitalEffectTexts Texts() { return {"transfer", "fatigue", 1559, 1259}; }
    void MagicRound() override;

protected:
    void SetProperties() override;
};

// --- regeneration (one incumbent per equal settings) ---
class Regenerate : public VitalEffect<Regenerate, IncumbentEffect>
{
public:
    static constexpr const char* EffectKey = "Regenerate";
    static VitalEffectTexts Texts() { return {"regenerate", nullptr, 1566, 1266}; }
    void Start(EntityEffectManager* manager, KorvanmereEntityBehaviour* caster) override;
    bool IsLikeKind(const IncumbentEffect& other) const override;
    void AddState(IncumbentEffect& incumbent) override;
    void MagicRound() override;

protected:
    void SetProperties() override;
};

// --- death outright (chance only) ---
class Disintegrate : public VitalEffect<Disintegrate, BaseEntityEffect>
{
public:
    static constexpr const char* EffectKey = "Disintegrate";
    static VitalEffectTexts Texts() { return {"disintegrate", nullptr, 1515, 1215}; }
    void MagicRound() override;

protected:
    void SetProperties() override;
};

} // namespace km
