#include "scene/mobiles/MobileTypeName.h"

namespace km {

std::string MobileTypeName(MobileTypes type)
{
    switch (type)
    {
    case MobileTypes::Rat: return "Rat";
    case MobileTypes::Imp: return "Imp";
    case MobileTypes::Spriggan: return "Spriggan";
    case MobileTypes::GiantBat: return "GiantBat";
    case MobileTypes::GrizzlyBear: return "GrizzlyBear";
    case MobileTypes::SabertoothTiger: return "SabertoothTiger";
    case MobileTypes::Spider: return "Spider";
    case MobileTypes::Orc: return "Orc";
    case MobileTypes::Centaur: return "Centaur";
    case MobileTypes::Werewolf: return "Werewolf";
    case MobileTypes::Nymph: return "Nymph";
    case MobileTypes::Razorfin: return "Razorfin";
    case MobileTypes::OrcSergeant: return "OrcSergeant";
    case MobileTypes::Harpy: return "Harpy";
    case MobileTypes::Wereboar: return "Wereboar";
    case MobileTypes::SkeletalWarrior: return "SkeletalWarrior";
    case MobileTypes::Giant: return "Giant";
    case MobileTypes::Zombie: return "Zombie";
    case MobileTypes::Ghost: return "Ghost";
    case MobileTypes::Mummy: return "Mummy";
    case MobileTypes::GiantScorpion: return "GiantScorpion";
    case MobileTypes::OrcShaman: return "OrcShaman";
    case MobileTypes::Gargoyle: return "Gargoyle";
    case MobileTypes::Wraith: return "Wraith";
    case MobileTypes::OrcWarlord: return "OrcWarlord";
    case MobileTypes::FrostVorai: return "FrostVorai";
    case MobileTypes::FireVorai: return "FireVorai";
    case MobileTypes::Vorgoth: return "Vorgoth";
    case MobileTypes::Vampire: return "Vampire";
    case MobileTypes::VoraiSeducer: return "VoraiSeducer";
    case MobileTypes::VampireAncient: return "VampireAncient";
    case MobileTypes::VoraiLord: return "VoraiLord";
    case MobileTypes::Lich: return "Lich";
    case MobileTypes::AncientLich: return "AncientLich";
    case MobileTypes::Dragonling: return "Dragonling";
    case MobileTypes::FireKollos: return "FireKollos";
    case MobileTypes::IronKollos: return "IronKollos";
    case MobileTypes::FleshKollos: return "FleshKollos";
    case MobileTypes::IceKollos: return "IceKollos";
    case MobileTypes::Horse_Invalid: return "Horse_Invalid";
    case MobileTypes::Dragonling_Alternate: return "Dragonling_Alternate";
    case MobileTypes::Murkling: return "Murkling";
    case MobileTypes::Lamia: return "Lamia";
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
    return std::to_string(static_cast<int32_t>(type));
}

} // namespace km
