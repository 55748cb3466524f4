#pragma once

#include "engine/Event.h"
#include "world/environment/weather/WeatherType.h"

#include <functional>
#include <memory>

namespace km {

class HookLedger;

class ILightSourceItem;

// What the environment asks of the subsystems above the world. Each
// registers its part at start-up; with nothing registered the player
// carries no light source item, never goes through a door, never respawns
// and no game is ever loaded (the events are never raised).
struct EnvironmentServices
{
    // --- the player entity ---
    // The equipped light source (the entity's lightSource); nullptr without one.
    static std::function<std::shared_ptr<ILightSourceItem>()> PlayerLightSource;
    // Clears the entity's light source.
    static std::function<void()> ClearPlayerLightSource;
    // Removes the item from the player's items.
    static std::function<void(const ILightSourceItem& item)> RemovePlayerItem;

    // --- the player's enter/exit component ---
    // Raised when the player has gone into a building, out of one, into a
    // dungeon and out of one.
    static Event<>& OnTransitionInterior();
    static Event<>& OnTransitionExterior();
    static Event<>& OnTransitionDungeonInterior();
    static Event<>& OnTransitionDungeonExterior();
    // Raised after a respawn, a load or a teleport has placed the player.
    static Event<>& OnRespawnerComplete();

    // --- save and load ---
    // Raised by the save/load manager when a load has finished, with the
    // weather of the save's player position record (which the save writes
    // from PlayerWeather::WeatherType).
    static Event<WeatherType>& OnLoad();

    // The registered answer, or nullptr when nothing is registered.
    static std::shared_ptr<ILightSourceItem> LightSource();

    // Gives the game manager's start-up report the main camera, the sun,
    // the weather manager and the sky.
    static void RegisterWithGame();
    // Lists every hook with whether it is registered (the hook ledger).
    static void ListHooks(HookLedger& ledger);

    // Unregisters everything and clears the events, the weather's and the
    // ambient effects' too (used between tests).
    static void Reset();
};

} // namespace km
