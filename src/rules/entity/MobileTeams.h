#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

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

// The teams' names, by number.
inline constexpr std::array<std::string_view, 22> mobileTeamNames{
    "PlayerEnemy", "PlayerAlly", "Vermin",      "Spriggans",       "Bears",     "Tigers",    "Spiders", "Orcs",
    "Centaurs",    "Werecreatures", "Nymphs",   "Aquatic",         "Harpies",   "Undead",    "Giants",  "Scorpions",
    "Magic",       "Vorai",      "Dragonlings", "KnightsAndMages", "Criminals", "CityWatch"};

// The team of a name spelled exactly; none for another name.
inline std::optional<MobileTeams> MobileTeamOf(std::string_view name)
{
    for (size_t i = 0; i < mobileTeamNames.size(); ++i)
        if (mobileTeamNames[i] == name)
            return static_cast<MobileTeams>(i);
    return std::nullopt;
}

} // namespace km
