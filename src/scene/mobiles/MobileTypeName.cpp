/*
 * Maps an enemy type to its member name with one switch, partly generated from the monster list
 * macro and partly written out for the human classes.
 */
#include "scene/mobiles/MobileTypeName.h"

namespace km {

std::string MobileTypeName(MobileTypes type)
{
    switch (type)
    {
// The # operator turns the member's own identifier into the text, so a monster added to the list
// gets its name here by itself. The id is not needed.
#define KM_MONSTER_NAME(name, id) \
    case MobileTypes::name: return #name;
        KM_MONSTER_TYPES(KM_MONSTER_NAME)
#undef KM_MONSTER_NAME
    case MobileTypes::Mage: return "Mage";
    case MobileTypes::Spellsword: return "Spellsword";
    case MobileTypes::Battlemage: return "Battlemage";
    case MobileTypes::Sorcerer: return "Sorcerer";
    case MobileTypes::Healer: return "Healer";
    case MobileTypes::Nightblade: return "Nightblade";
    case MobileTypes::Bard: return "Bard";
    case MobileTypes::Burglar: return "Burglar";
    case MobileTypes::Rogue: return "Rogue";
    case MobileTypes::Acrobat: return "Acrobat";
    case MobileTypes::Thief: return "Thief";
    case MobileTypes::Assassin: return "Assassin";
    case MobileTypes::Monk: return "Monk";
    case MobileTypes::Archer: return "Archer";
    case MobileTypes::Ranger: return "Ranger";
    case MobileTypes::Barbarian: return "Barbarian";
    case MobileTypes::Warrior: return "Warrior";
    case MobileTypes::Knight: return "Knight";
    case MobileTypes::Knight_CityWatch: return "Knight_CityWatch";
    case MobileTypes::None: return "None";
    }
    // Reached by values that match no case. The switch has no default, which lets a compiler warn
    // about a member left out.
    return std::to_string(static_cast<int32_t>(type));
}

} // namespace km
