#pragma once

#include "engine/Event.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace km {

class HookLedger;
class SceneObject;

// What the player's enter/exit component asks of the subsystems above it.
// Each registers its part at start-up; with nothing registered: no scene
// cache (a place left and entered again is rebuilt as new) and no save
// registry, no world-data variants, no room rentals, never in prison, no
// holidays, and no magic rounds (a temple never becomes a holy place)
// unless the game raises them itself.
struct EnterExitServices
{
    // A room the player has rented in a location.
    struct RentedRoom
    {
        std::string name;
        // Whole hours left, rounded up.
        int32_t remainingHours = 0;
    };

    // --- the scene cache and the save registry (save) ---
    // Stores the state of every registered stateful object under the name.
    static std::function<void(const std::string& sceneName)> CacheScene;
    // On the next frame, gives the registered stateful objects the states
    // cached under the name.
    static std::function<void(const std::string& sceneName)> RestoreCachedScene;
    // Removes every stateful object from the registry (the player stays
    // when asked).
    static std::function<void(bool keepPlayer)> DeregisterAllSerializableSceneObjects;
    // Registers every stateful object under the root again (the street's,
    // when the building entry that deregistered them failed).
    static std::function<void(SceneObject& root)> RegisterSerializableSceneObjects;

    // --- world-data variants (mods) ---
    // Remembers region + location x 100 as the key of the last interior
    // transition.
    static std::function<void(int32_t regionIndex, int32_t locationIndex)> SetLastLocationKey;

    // --- the player's records and the calendar (rules) ---
    static std::function<void()> RemoveExpiredRentedRooms;
    static std::function<std::vector<RentedRoom>(int32_t mapId)> GetRentedRooms;
    static std::function<bool()> InPrison;
    // The 1-based holiday of the game day in the region; 0 for none.
    static std::function<int32_t(uint32_t gameMinutes, int32_t regionIndex)> GetHolidayId;

    // --- the effect broker (magic) ---
    // Raised once per magic round: once per elapsed game minute.
    static Event<>& OnNewMagicRound();

    // --- the court window (windows) ---
    // Raised when a prison sentence has been served, after the clock was
    // raised by it (the effect broker treats the jump as synthetic time).
    static Event<>& OnEndPrisonTime();

    // The registered answers, or the defaults above.
    static void Cache(const std::string& sceneName);
    static void Restore(const std::string& sceneName);
    static void DeregisterAll(bool keepPlayer);
    static void RegisterAll(SceneObject& root);
    static void SetLocationKey(int32_t regionIndex, int32_t locationIndex);
    static void DropExpiredRentals();
    static std::vector<RentedRoom> RentedRooms(int32_t mapId);
    static bool IsInPrison();
    static int32_t HolidayId(uint32_t gameMinutes, int32_t regionIndex);

    // Lists every hook with whether it is registered (the hook ledger).
    static void ListHooks(HookLedger& ledger);

    // Unregisters everything and clears the events, the enter/exit
    // component's too (used between tests).
    static void Reset();
};

} // namespace km
