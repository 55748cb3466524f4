#pragma once

#include <cstdint>

namespace km {

// The enemy types: monsters 0 to 42, the class enemies 128 to 146 (the
// classic class numbers plus 128), and None for no enemy.
enum class MobileTypes : int32_t
{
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
    Mage = 128,
    Spellsword = 129,
    Battlemage = 130,
    Sorcerer = 131,
    Healer = 132,
    Nightblade = 133,
    Bard = 134,
    Burglar = 135,
    Rogue = 136,
    Acrobat = 137,
    Thief = 138,
    Assassin = 139,
    Monk = 140,
    Archer = 141,
    Ranger = 142,
    Barbarian = 143,
    Warrior = 144,
    Knight = 145,
    Knight_CityWatch = 146,
    None = 65535,
};

// True when the value is a member of MobileTypes.
constexpr bool IsMobileType(int32_t value)
{
    return (value >= 0 && value <= 42) || (value >= 128 && value <= 146) || value == 65535;
}

} // namespace km
