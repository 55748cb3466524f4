#pragma once

#include <cstdint>

namespace km {

// The 43 monsters, X(name, id): the enemy types below and the monster
// careers (rules/entity/Careers.h) are both made from this one list.
#define KM_MONSTER_TYPES(X) \
    X(Rat, 0) \
    X(Imp, 1) \
    X(Spriggan, 2) \
    X(GiantBat, 3) \
    X(GrizzlyBear, 4) \
    X(SabertoothTiger, 5) \
    X(Spider, 6) \
    X(Orc, 7) \
    X(Centaur, 8) \
    X(Werewolf, 9) \
    X(Nymph, 10) \
    X(Razorfin, 11) \
    X(OrcSergeant, 12) \
    X(Harpy, 13) \
    X(Wereboar, 14) \
    X(SkeletalWarrior, 15) \
    X(Giant, 16) \
    X(Zombie, 17) \
    X(Ghost, 18) \
    X(Mummy, 19) \
    X(GiantScorpion, 20) \
    X(OrcShaman, 21) \
    X(Gargoyle, 22) \
    X(Wraith, 23) \
    X(OrcWarlord, 24) \
    X(FrostVorai, 25) \
    X(FireVorai, 26) \
    X(Vorgoth, 27) \
    X(Vampire, 28) \
    X(VoraiSeducer, 29) \
    X(VampireAncient, 30) \
    X(VoraiLord, 31) \
    X(Lich, 32) \
    X(AncientLich, 33) \
    X(Dragonling, 34) \
    X(FireKollos, 35) \
    X(IronKollos, 36) \
    X(FleshKollos, 37) \
    X(IceKollos, 38) \
    X(Horse_Invalid, 39) \
    X(Dragonling_Alternate, 40) \
    X(Murkling, 41) \
    X(Lamia, 42)

// The enemy types: monsters 0 to 42, the class enemies 128 to 146 (the
// classic class numbers plus 128), and None for no enemy.
enum class MobileTypes : int32_t
{
#define KM_MOBILE_TYPE(name, id) name = id,
    KM_MONSTER_TYPES(KM_MOBILE_TYPE)
#undef KM_MOBILE_TYPE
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
