#pragma once

#include "classic_data/tables/MobileTypes.h"
#include "magic/BaseEntityEffect.h"

#include <array>

namespace km {

// The powers of the artifacts. Each is the effect template of its
// artifact's key; the item hands it the payloads its flags name, and the
// Ring of Nisreth alone is called by the attack formula. No power is
// offered by the item maker and none shows a spell icon. The Mace of
// Grathun Vok lives in MaceOfGrathunVokEffect.h.

// Marks the player as carrying the star while it is held (the player's
// kills then fill it with their souls); using it releases its soul.
class DerursStarEffect : public EntityEffect<DerursStarEffect>
{
public:
    static constexpr const char* EffectKey = "Derurs_Star";
    static constexpr int32_t noSoulToReleaseID = 20;
    static constexpr int32_t soulReleasedID = 32;

    void ConstantEffect() override;
    std::optional<PayloadCallbackResults> EnchantmentPayloadCallback(
        EnchantmentPayloadFlags context, const std::optional<km::EnchantmentParam>& param,
        KorvanmereEntityBehaviour* sourceEntity, KorvanmereEntityBehaviour* targetEntity,
        KorvanmereCoreItem* sourceItem, int32_t sourceDamage) override;

protected:
    void SetProperties() override;
};

// While worn, every social group thinks better of the player by a fifth of
// the player's personality (the manager clears the reactions each round).
class MasqueOfCressilEffect : public EntityEffect<MasqueOfCressilEffect>
{
public:
    static constexpr const char* EffectKey = "Masque_of_Cressil";

    void MagicRound() override;

protected:
    void SetProperties() override;
};

// A strike that the target fails to save against kills it outright and
// wears the razor by the health it took.
class MorvathRazorEffect : public EntityEffect<MorvathRazorEffect>
{
public:
    static constexpr const char* EffectKey = "Morvath_Razor";

    std::optional<PayloadCallbackResults> EnchantmentPayloadCallback(
        EnchantmentPayloadFlags context, const std::optional<km::EnchantmentParam>& param,
        KorvanmereEntityBehaviour* sourceEntity, KorvanmereEntityBehaviour* targetEntity,
        KorvanmereCoreItem* sourceItem, int32_t sourceDamage) override;

protected:
    void SetProperties() override;
};

// The book read by the player: a level-up of 30 bonus points without a new
// level opens, and the book is gone.
class OrdhelInfiniumEffect : public EntityEffect<OrdhelInfiniumEffect>
{
public:
    static constexpr const char* EffectKey = "Ordhel_Infinium";

    std::optional<PayloadCallbackResults> EnchantmentPayloadCallback(
        EnchantmentPayloadFlags context, const std::optional<km::EnchantmentParam>& param,
        KorvanmereEntityBehaviour* sourceEntity, KorvanmereEntityBehaviour* targetEntity,
        KorvanmereCoreItem* sourceItem, int32_t sourceDamage) override;

protected:
    void SetProperties() override;
};

// Called by the attack formula with the attacker as the target and the
// damage its wearer took: an enemy attacker takes the damage back, scaled
// by its team (twice for the undead, half for the vorai, none for beasts).
// Anything that is not an enemy takes nothing.
class RingOfNisrethEffect : public EntityEffect<RingOfNisrethEffect>
{
public:
    static constexpr const char* EffectKey = "Ring_of_Nisreth";

    // The damage reflected onto an enemy of that team.
    static int32_t ReflectedDamage(int32_t team, int32_t damage);

    std::optional<PayloadCallbackResults> EnchantmentPayloadCallback(
        EnchantmentPayloadFlags context, const std::optional<km::EnchantmentParam>& param,
        KorvanmereEntityBehaviour* sourceEntity, KorvanmereEntityBehaviour* targetEntity,
        KorvanmereCoreItem* sourceItem, int32_t sourceDamage) override;

protected:
    void SetProperties() override;
};

// Used near a hostile creature: an allied Vorgoth comes to help.
class VelluseRoseEffect : public EntityEffect<VelluseRoseEffect>
{
public:
    static constexpr const char* EffectKey = "Velluse_Rose";
    static constexpr float enemyRange = 12.0f;

    std::optional<PayloadCallbackResults> EnchantmentPayloadCallback(
        EnchantmentPayloadFlags context, const std::optional<km::EnchantmentParam>& param,
        KorvanmereEntityBehaviour* sourceEntity, KorvanmereEntityBehaviour* targetEntity,
        KorvanmereCoreItem* sourceItem, int32_t sourceDamage) override;

protected:
    void SetProperties() override;
};

// Used near a hostile creature: an allied copy of the nearest one appears.
class SkullOfCorruptionEffect : public EntityEffect<SkullOfCorruptionEffect>
{
public:
    static constexpr const char* EffectKey = "Skull_of_Corruption";
    static constexpr float enemyRange = 12.0f;

    std::optional<PayloadCallbackResults> EnchantmentPayloadCallback(
        EnchantmentPayloadFlags context, const std::optional<km::EnchantmentParam>& param,
        KorvanmereEntityBehaviour* sourceEntity, KorvanmereEntityBehaviour* targetEntity,
        KorvanmereCoreItem* sourceItem, int32_t sourceDamage) override;

protected:
    void SetProperties() override;
};

// A strike turns the enemy into another creature of the list (never its
// own kind), hurt as much as the enemy was; what it made is never turned
// again, and living quest foes are spared.
class DorezovovEffect : public EntityEffect<DorezovovEffect>
{
public:
    static constexpr const char* EffectKey = "Dorezovov";
    static constexpr std::array<MobileTypes, 17> careerIDs{
        MobileTypes::Rat,        MobileTypes::Imp,         MobileTypes::Spriggan,        MobileTypes::GiantBat,
        MobileTypes::GrizzlyBear, MobileTypes::Spider,     MobileTypes::Nymph,           MobileTypes::Harpy,
        MobileTypes::SkeletalWarrior, MobileTypes::Giant,  MobileTypes::Zombie,          MobileTypes::GiantScorpion,
        MobileTypes::IronKollos, MobileTypes::FleshKollos, MobileTypes::IceKollos,       MobileTypes::FireKollos,
        MobileTypes::Lich};

    std::optional<PayloadCallbackResults> EnchantmentPayloadCallback(
        EnchantmentPayloadFlags context, const std::optional<km::EnchantmentParam>& param,
        KorvanmereEntityBehaviour* sourceEntity, KorvanmereEntityBehaviour* targetEntity,
        KorvanmereCoreItem* sourceItem, int32_t sourceDamage) override;

protected:
    void SetProperties() override;
};

} // namespace km
