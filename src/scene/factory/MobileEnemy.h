#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace km {

// The record of one kind of enemy, as the creatures subsystem defines it;
// the scene factory keeps them by id (SceneObjectHelper::EnemyDict).
struct MobileEnemy
{
    enum class MobileBehaviour : int32_t
    {
        General = 0,
        Flying = 1,
        Aquatic = 2,
        Spectral = 3,
        Guard = 4,
    };

    enum class MobileGender : int32_t
    {
        Unspecified = 0,
        Female = 1,
        Male = 2,
    };

    int32_t ID = 0;
    MobileBehaviour Behaviour = MobileBehaviour::General;
    int32_t Affinity = 0; // 8: human
    MobileGender Gender = MobileGender::Unspecified;
    int32_t Reactions = 0;
    int32_t MaleTexture = 0;
    int32_t FemaleTexture = 0;
    int32_t CorpseTexture = 0;
    bool HasIdle = false;
    bool HasRangedAttack1 = false;
    bool HasRangedAttack2 = false;
    bool HasSpellAnimation = false;
    bool HasSeducerTransform1 = false;
    bool HasSeducerTransform2 = false;
    int32_t ChanceForAttack2 = 0;
    int32_t ChanceForAttack3 = 0;
    int32_t ChanceForAttack4 = 0;
    int32_t ChanceForAttack5 = 0;
    // The rules' numbers of the enemy: soul points of its trapped soul,
    // level and health range of a monster, the armour value (x 5 per body
    // part), the loot table's key ("" for none), the map chance, whether it
    // casts spells, the weakest metal that hurts it, its team and its weight
    // (classic units).
    int32_t SoulPts = 0;
    int32_t Level = 1;
    int32_t MinHealth = 0;
    int32_t MaxHealth = 0;
    int32_t ArmorValue = 0;
    std::string LootTableKey;
    int32_t MapChance = 0;
    bool CastsMagic = false;
    int32_t MinMetalToHit = 0;
    int32_t Team = 0;
    int32_t Weight = 0;
    // The damage ranges of the three natural attacks (a minimum of 0: the
    // creature lacks that attack).
    int32_t MinDamage = 0;
    int32_t MaxDamage = 0;
    int32_t MinDamage2 = 0;
    int32_t MaxDamage2 = 0;
    int32_t MinDamage3 = 0;
    int32_t MaxDamage3 = 0;
    // Frame lists; -1 marks the frame of the hit or shot.
    std::vector<int32_t> PrimaryAttackAnimFrames;
    std::vector<int32_t> PrimaryAttackAnimFrames2;
    std::vector<int32_t> PrimaryAttackAnimFrames3;
    std::vector<int32_t> PrimaryAttackAnimFrames4;
    std::vector<int32_t> PrimaryAttackAnimFrames5;
    std::vector<int32_t> RangedAttackAnimFrames;
    std::vector<int32_t> SpellAnimFrames;
    std::vector<int32_t> SeducerTransform1Frames;
    std::vector<int32_t> SeducerTransform2Frames;
};

} // namespace km
