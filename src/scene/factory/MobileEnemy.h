#pragma once

#include "engine/math/Color.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace km {

// The record of one kind of enemy, as the creatures subsystem defines it
// (creatures/enemies/EnemyBasics holds the table); the scene factory keeps
// them by id (SceneObjectHelper::EnemyDict). The enumerations the scene
// does not know (affinity, combat flags, team, weapon metal) are held as
// their integer values.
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
    int32_t CombatFlags = 0; // 1 ranged, 2 spells
    int32_t MaleTexture = 0;
    int32_t FemaleTexture = 0;
    // Packed corpse keys (archive x 65536 + record); a female key of 0
    // means the enemy uses CorpseTexture.
    int32_t CorpseTexture = 0;
    int32_t FemaleCorpseTexture = 0;
    bool HasIdle = false;
    bool HasRangedAttack1 = false;
    bool HasRangedAttack2 = false;
    bool CanOpenDoors = false;
    bool PrefersRanged = false;
    int32_t BloodIndex = 0;
    // Classic sound clips; -1 for none.
    int32_t MoveSound = 0;
    int32_t BarkSound = 0;
    int32_t AttackSound = 0;
    // Added to the senses' sight and hearing ranges.
    int32_t SightModifier = 0;
    int32_t HearingModifier = 0;
    // The weakest weapon metal that hurts it (-1: any weapon).
    int32_t MinMetalToHit = 0;
    // The damage ranges of the three natural attacks (a minimum of 0: the
    // creature lacks that attack).
    int32_t MinDamage = 0;
    int32_t MaxDamage = 0;
    int32_t MinDamage2 = 0;
    int32_t MaxDamage2 = 0;
    int32_t MinDamage3 = 0;
    int32_t MaxDamage3 = 0;
    int32_t MinHealth = 0;
    int32_t MaxHealth = 0;
    int32_t Level = 1;
    // The armour value (x 5 per body part).
    int32_t ArmorValue = 0;
    bool ParrySounds = false;
    int32_t MapChance = 0;
    // The loot table's key ("" for none).
    std::string LootTableKey;
    // Body weight in classic units.
    int32_t Weight = 0;
    bool CastsMagic = false;
    bool SeesThroughInvisibility = false;
    // The colour of the light a glowing enemy carries.
    std::optional<Color> GlowColor;
    bool NoShadow = false;
    // Soul points of its trapped soul.
    int32_t SoulPts = 0;
    // Frame lists; -1 marks the frame of the hit or shot.
    std::vector<int32_t> PrimaryAttackAnimFrames;
    int32_t ChanceForAttack2 = 0;
    std::vector<int32_t> PrimaryAttackAnimFrames2;
    int32_t ChanceForAttack3 = 0;
    std::vector<int32_t> PrimaryAttackAnimFrames3;
    int32_t ChanceForAttack4 = 0;
    std::vector<int32_t> PrimaryAttackAnimFrames4;
    int32_t ChanceForAttack5 = 0;
    std::vector<int32_t> PrimaryAttackAnimFrames5;
    std::vector<int32_t> RangedAttackAnimFrames;
    bool HasSpellAnimation = false;
    std::vector<int32_t> SpellAnimFrames;
    bool HasSeducerTransform1 = false;
    bool HasSeducerTransform2 = false;
    std::vector<int32_t> SeducerTransform1Frames;
    std::vector<int32_t> SeducerTransform2Frames;
    int32_t Team = 0;
};

} // namespace km
