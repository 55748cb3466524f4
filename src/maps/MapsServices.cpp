/*
 * Defines the maps' hooks, which start empty, lists them by name in a ledger and empties them
 * again.
 */
#include "maps/MapsServices.h"

#include "utility/HookLedger.h"

namespace km {

std::function<int32_t(int32_t)> MapsServices::GuildFastTravel;
std::function<bool()> MapsServices::FreeTavernRooms;
std::function<bool()> MapsServices::FreeShipTravel;
std::function<bool()> MapsServices::OwnsShip;
std::function<std::vector<MapsServices::QuestPlace>(int32_t)> MapsServices::QuestPlacesOfBuilding;

void MapsServices::ListHooks(HookLedger& ledger)
{
    ledger.Add("GuildFastTravel", GuildFastTravel);
    ledger.Add("FreeTavernRooms", FreeTavernRooms);
    ledger.Add("FreeShipTravel", FreeShipTravel);
    ledger.Add("OwnsShip", OwnsShip);
    ledger.Add("QuestPlacesOfBuilding", QuestPlacesOfBuilding);
}

// An emptied std::function tests as false, and calling it throws std::bad_function_call, so a hook
// must be tested before it is called.
void MapsServices::Reset()
{
    GuildFastTravel = nullptr;
    FreeTavernRooms = nullptr;
    FreeShipTravel = nullptr;
    OwnsShip = nullptr;
    QuestPlacesOfBuilding = nullptr;
}

} // namespace km
