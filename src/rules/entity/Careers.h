#pragma once

#include <cstdint>

namespace km {

// The classic class careers, numbered as their class files "CLASSnn.CFG"
// (a class enemy's id is the career plus 128).
enum class ClassCareers : int32_t
{
    None = -1,
    Mage = 0,
    Spellsword = 1,
    Battlemage = 2,
    Sorcerer = 3,
    Healer = 4,
    Nightblade = 5,
    Bard = 6,
    Burglar = 7,
    Rogue = 8,
    Acrobat = 9,
    Thief = 10,
    Assassin = 11,
    Monk = 12,
    Archer = 13,
    Ranger = 14,
    Barbarian = 15,
    Warrior = 16,
    Knight = 17,
};

// The monster careers of "MONSTER.BSA", numbered as the monster enemy ids.
enum class MonsterCareers : int32_t
{
    None = -1,
    Rat = 0,
    Imp = 1,
    Spriggan = 2,
    GiantBat = 3,
    GrizzlyBear = 4,
    SabertoothTiger = 5,
    Spider = 6,
    Orc = 7,
    Centaur = 8,
    Werewolf = 9,
    Nymph = 10,
    Razorfin = 11,
    OrcSergeant = 12,
    Harpy = 13,
    Wereboar = 14,
    SkeletalWarrior = 15,
    Giant = 16,
    Zombie = 17,
    Ghost = 18,
    Mummy = 19,
    GiantScorpion = 20,
    OrcShaman = 21,
    Gargoyle = 22,
    Wraith = 23,
    OrcWarlord = 24,
    FrostVorai = 25,
    FireVorai = 26,
    Vorgoth = 27,
    Vampire = 28,
    VoraiSeducer = 29,
    VampireAncient = 30,
    VoraiLord = 31,
    Lich = 32,
    AncientLich = 33,
    Dragonling = 34,
    FireKollos = 35,
    IronKollos = 36,
    FleshKollos = 37,
    IceKollos = 38,
    Horse_Invalid = 39,
    Dragonling_Alternate = 40,
    Murkling = 41,
    Lamia = 42,
};

} // namespace km
