#pragma once

#include <cstdint>
#include <vector>

namespace km {

enum class MobileBehaviour : int32_t
{
    General = 0,
    Flying = 1,
    Aquatic = 2,
    Spectral = 3,
    Guard = 4,
};

enum class MobileAffinity : int32_t
{
    None = 0,
    Human = 8,
};

enum class MobileGender : int32_t
{
    Unspecified = 0,
    Female = 1,
    Male = 2,
};

enum class MobileReactions : int32_t
{
    Hostile = 0,
    Passive = 1,
    Custom = 2,
};

// A monster record as the creature tables define it: what the enemy sprite
// reads to pick its texture archive, states and frame lists. In a frame
// list, -1 marks the moment of a hit or a shot.
struct MobileEnemy
{
    int32_t ID = 0;
    MobileBehaviour Behaviour = MobileBehaviour::General;
    MobileAffinity Affinity = MobileAffinity::None;
    MobileGender Gender = MobileGender::Unspecified;
    MobileReactions Reactions = MobileReactions::Hostile;
    int32_t MaleTexture = 0;
    int32_t FemaleTexture = 0;
    int32_t CorpseTexture = 0;
    bool HasIdle = false;
    bool HasRangedAttack1 = false;
    bool HasRangedAttack2 = false;
    int32_t ChanceForAttack2 = 0;
    int32_t ChanceForAttack3 = 0;
    int32_t ChanceForAttack4 = 0;
    int32_t ChanceForAttack5 = 0;
    std::vector<int32_t> PrimaryAttackAnimFrames;
    std::vector<int32_t> PrimaryAttackAnimFrames2;
    std::vector<int32_t> PrimaryAttackAnimFrames3;
    std::vector<int32_t> PrimaryAttackAnimFrames4;
    std::vector<int32_t> PrimaryAttackAnimFrames5;
    std::vector<int32_t> RangedAttackAnimFrames;
    bool HasSpellAnimation = false;
    std::vector<int32_t> SpellAnimFrames;
    bool HasSeducerTransform1 = false;
    bool HasSeducerTransform2 = false;
    std::vector<int32_t> SeducerTransform1Frames;
    std::vector<int32_t> SeducerTransform2Frames;
};

} // namespace km
