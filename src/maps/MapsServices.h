#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace km {

class HookLedger;

// What the maps ask of the libraries above them. With nothing registered a
// journey keeps its minutes, no knightly order gives free rooms, no guild
// gives free ship travel the player owns no ship and
// no residence is named by a quest on the town map.
struct MapsServices
{
    // --- guilds (social) ---
    // The journey's minutes after every guild membership's benefit.
    static std::function<int32_t(int32_t minutes)> GuildFastTravel;
    // The player's knightly order (or the non-member guild) gives free tavern rooms.
    static std::function<bool()> FreeTavernRooms;
    // A guild grants the player free ship travel.
    static std::function<bool()> FreeShipTravel;

    // --- quest resources (quests) ---
    // A place of an active quest at a building, with the building's name.
    struct QuestPlace
    {
        std::string buildingName;
    };
    // The active quests' places at the building, in quest then resource order.
    static std::function<std::vector<QuestPlace>(int32_t buildingKey)> QuestPlacesOfBuilding;

    // --- bank (social) ---
    // The player owns a ship.
    static std::function<bool()> OwnsShip;

    static void ListHooks(HookLedger& ledger);
    static void Reset();
};

} // namespace km
