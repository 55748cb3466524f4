/*
 * Keeps the types of the player's current and previous location and answers "enters" from the
 * first and "exits" from the second. Configure and Restore fill the state and then connect to the
 * events, whose handlers shift the types along; CheckTrigger only reads them. Disposal, a starting
 * load or a new game cuts the connections.
 */
#include "quests/actions/WhenPcEntersExits.h"

#include "classic_data/world/KMLocation.h"
#include "core/game/GameManager.h"
#include "core/game/StartGameBehaviour.h"
#include "quests/QuestMachine.h"
#include "quests/actions/ActionLine.h"
#include "save/SaveLoadManager.h"
#include "world/streaming/PlayerGPS.h"

#include <stdexcept>

namespace km {

bool WhenPcEntersExits::Configure(const std::string& source, const TextRegex& match)
{
    sourceExteriorType = ActionLine::Group(match, source, "exteriorType");
    // An empty "enters" group selects the exit form.
    onEnter = !ActionLine::Group(match, source, "enters").empty();
    const Table& places = QuestMachine::TablesOf(parentQuest).PlacesTable();
    if (places.GetInt("p1", sourceExteriorType) != 2)
        throw std::runtime_error("WhenPcEntersExits: This trigger condition can only be used with exterior types of "
                                 "p1=2 in Quests-Places table.");
    indexExteriorType = places.GetInt("p2", sourceExteriorType);
    // The events report only changes, so a player who already stands in a location is read here;
    // otherwise "enters" would wait for the next arrival.
    const PlayerGPS* gps = GameManager::HasInstance() ? GameManager::Instance()->PlayerGPS() : nullptr;
    if (gps && gps->IsPlayerInLocationRect() && gps->HasCurrentLocation() && gps->CurrentLocation().Loaded)
        currentLocationType = gps->CurrentLocation().MapTableData.LocationType;
    RegisterEvents();
    return true;
}

void WhenPcEntersExits::Restore(const SaveData_v1& data)
{
    onEnter = data.onEnter;
    sourceExteriorType = data.sourceExteriorType;
    indexExteriorType = data.indexExteriorType;
    currentLocationType = data.currentLocationType;
    previousLocationType = data.previousLocationType;
    RegisterEvents();
}

void WhenPcEntersExits::RegisterEvents()
{
    // The handlers capture a bare this, so the action must stay at its address while connected,
    // and the connections must not outlive it.
    entered = PlayerGPS::OnEnterLocationRect().Add(
        [this](const KMLocation& location) { PlayerGPS_OnEnterLocationRect(location); });
    exited = PlayerGPS::OnExitLocationRect().Add([this] { PlayerGPS_OnExitLocationRect(); });
    loadStarts =
        SaveLoadManager::OnStartLoad().Add([this](const auto&) { SaveLoadManager_OnStartLoad(); });
    newGame = StartGameBehaviour::OnNewGame().Add([this] { StartGameBehaviour_OnNewGame(); });
}

void WhenPcEntersExits::UnregisterEvents()
{
    entered.Disconnect();
    exited.Disconnect();
    loadStarts.Disconnect();
    newGame.Disconnect();
}

void WhenPcEntersExits::PlayerGPS_OnEnterLocationRect(const KMLocation& location)
{
    // Saved before current is overwritten. Leaving a city gives previous = city and current =
    // None, so "exits" holds; the next arrival shifts None into previous and ends it.
    previousLocationType = currentLocationType;
    // A location that is not loaded counts as None, which matches nothing, even when the wanted
    // type is -1.
    currentLocationType = location.Loaded ? location.MapTableData.LocationType : LocationTypes::None;
}

void WhenPcEntersExits::PlayerGPS_OnExitLocationRect()
{
    previousLocationType = currentLocationType;
    currentLocationType = LocationTypes::None;
}

bool WhenPcEntersExits::CheckTrigger(Task& /*caller*/)
{
    return HasEnteredTarget() || HasExitedTarget();
}

void WhenPcEntersExits::Dispose()
{
    QuestAction::Dispose();
    UnregisterEvents();
}

} // namespace km
