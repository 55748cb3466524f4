#pragma once

#include "magic/IncumbentEffect.h"
#include "magic/effects/DescribedEffect.h"

namespace km {

// The spell effects on the eight attributes. Every change is a stat
// modifier of the effect, which the manager sums into the entity; no effect
// here touches a permanent value.

// Lowers an attribute until healed: drains of like kind merge into one
// incumbent, and drains alone never take the live attribute below 1.
class DrainEffect : public IncumbentEffect
{
public:
    int32_t Magnitude() const { return magnitude; }
    KMCareer::Stats DrainStat() const { return drainStat; }
    // Both answer the new magnitude; the increase also sets the modifier.
    int32_t IncreaseMagnitude(int32_t amount);
    int32_t DecreaseMagnitude(int32_t amount);

    int32_t RoundsRemaining() const override { return forcedRoundsRemaining; }
    void Start(EntityEffectManager* manager, KorvanmereEntityBehaviour* caster) override;
    void MagicRound() override;
    void HealAttributeDamage(KMCareer::Stats stat, int32_t amount) override;
    nlohmann::json GetSaveData() const override;
    void RestoreSaveData(const nlohmann::json& dataIn) override;
    bool IsLikeKind(const IncumbentEffect& other) const override;
    void AddState(IncumbentEffect& incumbent) override;

protected:
    // The family's properties for the member's key and attribute.
    void SetFamilyProperties(const char* key, KMCareer::Stats stat);
    void BecomeIncumbent() override;
    void ShowPlayerDrained() const;

    int32_t magnitude = 0;
    KMCareer::Stats drainStat = KMCareer::Stats::None;
    // The amount this instance rolled when it took hold or merged.
    int32_t lastMagnitudeIncreaseAmount = 0;
    int32_t forcedRoundsRemaining = 1;
};

// Drains the target like a drain and heals the caster's damage of the same
// attribute by the amount rolled. It merges into a drain or a transfer of
// its attribute; a drain never merges into a transfer.
class TransferEffect : public DrainEffect
{
public:
    bool IsLikeKind(const IncumbentEffect& other) const override;
    void AddState(IncumbentEffect& incumbent) override;

protected:
    void SetFamilyProperties(const char* key, KMCareer::Stats stat);
    void BecomeIncumbent() override;

private:
    void HealCaster();
};

// Raises an attribute for its rounds; a recast with equal settings adds its
// rounds, one with other settings runs beside it.
class FortifyEffect : public IncumbentEffect
{
public:
    KMCareer::Stats FortifyStat() const { return fortifyStat; }
    nlohmann::json GetSaveData() const override;
    void RestoreSaveData(const nlohmann::json& dataIn) override;
    bool IsLikeKind(const IncumbentEffect& other) const override;
    void AddState(IncumbentEffect& incumbent) override;

protected:
    void SetFamilyProperties(const char* key, KMCareer::Stats stat);
    // Strength alone has a potion.
    void SetPotionProperties() override;
    void BecomeIncumbent() override;

    KMCareer::Stats fortifyStat = KMCareer::Stats::None;
};

// Heals damaged points of an attribute once, on assignment.
class HealEffect : public BaseEntityEffect
{
public:
    KMCareer::Stats HealStat() const { return healStat; }
    void MagicRound() override;

protected:
    void SetFamilyProperties(const char* key, KMCareer::Stats stat);

    KMCareer::Stats healStat = KMCareer::Stats::None;
};

// One member per family and attribute: its key, attribute, subgroup text
// and classic description records.
#define KM_ATTRIBUTE_MEMBER(Class, Family, Key, Stat, GroupKey, SubKey, MakerId, BookId)                              \
    class Class : public DescribedEffect<Class, Family>                                                                \
    {                                                                                                                  \
    public:                                                                                                            \
        static constexpr const char* EffectKey = Key;                                                                  \
        static constexpr KMCareer::Stats Attribute = KMCareer::Stats::Stat;                                            \
        static VitalEffectTexts Texts() { return {GroupKey, SubKey, MakerId, BookId}; }                                \
                                                                                                                       \
    protected:                                                                                                         \
        void SetProperties() override { this->SetFamilyProperties(EffectKey, Attribute); }                           \
    };

#define KM_ATTRIBUTE_FAMILY(Stat, Name, SubKey, DrainIds, TransferIds, FortifyIds, HealIds)                            \
    KM_ATTRIBUTE_MEMBER(Drain##Name, DrainEffect, "Drain-" #Name, Stat, "drain", SubKey, DrainIds) \
    KM_ATTRIBUTE_MEMBER(Transfer##Name, TransferEffect, "Transfer-" #Name, Stat, "transfer",    \
                        SubKey, TransferIds)                                                                           \
    KM_ATTRIBUTE_MEMBER(Fortify##Name, FortifyEffect, "Fortify-" #Name, Stat,                   \
                        "fortifyAttribute", SubKey, FortifyIds)                                                        \
    KM_ATTRIBUTE_MEMBER(Heal##Name, HealEffect, "Heal-" #Name, Stat, "heal", SubKey, HealIds)

#define KM_IDS(a, b) a, b

// Drain, Transfer, Fortify and Heal members of every attribute, with their
// spell-maker and spellbook records.
#define KM_ALL_ATTRIBUTE_FAMILIES(X)                                                                                   \
    X(Strength, Strength, "strength", KM_IDS(1519, 1219), KM_IDS(1550, 1250), KM_IDS(1532, 1232), KM_IDS(1540, 1240))  \
    X(Intelligence, Intelligence, "intelligence", KM_IDS(1520, 1220), KM_IDS(1551, 1251), KM_IDS(1533, 1233),          \
      KM_IDS(1541, 1241))                                                                                              \
    X(Willpower, Willpower, "willpower", KM_IDS(1521, 1221), KM_IDS(1552, 1252), KM_IDS(1534, 1234),                   \
      KM_IDS(1542, 1242))                                                                                              \
    X(Agility, Agility, "agility", KM_IDS(1522, 1222), KM_IDS(1553, 1253), KM_IDS(1535, 1235), KM_IDS(1543, 1243))     \
    X(Endurance, Endurance, "endurance", KM_IDS(1523, 1223), KM_IDS(1554, 1254), KM_IDS(1536, 1236),                   \
      KM_IDS(1544, 1244))                                                                                              \
    X(Personality, Personality, "personality", KM_IDS(1524, 1225), KM_IDS(1555, 1255), KM_IDS(1537, 1237),             \
      KM_IDS(1545, 1245))                                                                                              \
    X(Speed, Speed, "speed", KM_IDS(1525, 1224), KM_IDS(1556, 1256), KM_IDS(1538, 1238), KM_IDS(1546, 1246))           \
    X(Luck, Luck, "luck", KM_IDS(1526, 1226), KM_IDS(1557, 1257), KM_IDS(1539, 1239), KM_IDS(1547, 1247))

KM_ALL_ATTRIBUTE_FAMILIES(KM_ATTRIBUTE_FAMILY)

} // namespace km
