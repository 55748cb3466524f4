#pragma once

#include "classic_data/tables/MobileTypes.h"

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

// The monster careers of "MONSTER.BSA", numbered as the monster enemy ids
// (made from the same list as the monsters of MobileTypes).
enum class MonsterCareers : int32_t
{
    None = -1,
#define KM_MONSTER_CAREER(name, id) name = id,
    KM_MONSTER_TYPES(KM_MONSTER_CAREER)
#undef KM_MONSTER_CAREER
};

} // namespace km
