#pragma once

#include <cstdint>

namespace km {

// The team an entity fights for: enemies choose targets by team, and
// PlayerAlly marks an ally of the player.
enum class MobileTeams : int32_t
{
    PlayerEnemy = 0,
    PlayerAlly = 1,
    Vermin = 2,
    Spriggans = 3,
    Bears = 4,
    Tigers = 5,
    Spiders = 6,
    Orcs = 7,
    Centaurs = 8,
    Werecreatures = 9,
    Nymphs = 10,
    Aquatic = 11,
    Harpies = 12,
    Undead = 13,
    Giants = 14,
    Scorpions = 15,
    Magic = 16,
    Vorai = 17,
    Dragonlings = 18,
    KnightsAndMages = 19,
    Criminals = 20,
    CityWatch = 21,
};

} // namespace km
