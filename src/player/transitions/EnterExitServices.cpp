/*
 * Lets the enter/exit code call on subsystems that may not be present, through static hooks that
 * they fill in. Each wrapper tests its hook before calling it, because calling an empty
 * std::function throws std::bad_function_call. Commands without a hook do nothing, and queries
 * return a neutral answer. The hooks and the two events are shared by the whole process, so a
 * registration stays until it is replaced or Reset drops it.
 */
#include "player/transitions/EnterExitServices.h"

#include "player/transitions/PlayerEnterExit.h"
#include "utility/HookLedger.h"

namespace km {

std::function<void(const std::string&)> EnterExitServices::CacheScene;
std::function<void(const std::string&)> EnterExitServices::RestoreCachedScene;
std::function<void(bool)> EnterExitServices::DeregisterAllSerializableSceneObjects;
std::function<void(SceneObject&)> EnterExitServices::RegisterSerializableSceneObjects;
std::function<void(int32_t, int32_t)> EnterExitServices::SetLastLocationKey;
std::function<void()> EnterExitServices::RemoveExpiredRentedRooms;
std::function<std::vector<EnterExitServices::RentedRoom>(int32_t)> EnterExitServices::GetRentedRooms;
std::function<bool()> EnterExitServices::InPrison;
std::function<int32_t(uint32_t, int32_t)> EnterExitServices::GetHolidayId;

Event<>& EnterExitServices::OnNewMagicRound()
{
    // Built on the first call, so code running during static initialisation can already subscribe.
    static Event<> event;
    return event;
}

Event<>& EnterExitServices::OnEndPrisonTime()
{
    static Event<> event;
    return event;
}

void EnterExitServices::Cache(const std::string& sceneName)
{
    if (CacheScene)
        CacheScene(sceneName);
}

void EnterExitServices::Restore(const std::string& sceneName)
{
    if (RestoreCachedScene)
        RestoreCachedScene(sceneName);
}

void EnterExitServices::DeregisterAll(bool keepPlayer)
{
    if (DeregisterAllSerializableSceneObjects)
        DeregisterAllSerializableSceneObjects(keepPlayer);
}

void EnterExitServices::RegisterAll(SceneObject& root)
{
    if (RegisterSerializableSceneObjects)
        RegisterSerializableSceneObjects(root);
}

void EnterExitServices::SetLocationKey(int32_t regionIndex, int32_t locationIndex)
{
    if (SetLastLocationKey)
        SetLastLocationKey(regionIndex, locationIndex);
}

void EnterExitServices::DropExpiredRentals()
{
    if (RemoveExpiredRentedRooms)
        RemoveExpiredRentedRooms();
}

std::vector<EnterExitServices::RentedRoom> EnterExitServices::RentedRooms(int32_t mapId)
{
    // An empty list stands for both no rentals and no registered hook; callers cannot tell the two
    // apart.
    return GetRentedRooms ? GetRentedRooms(mapId) : std::vector<RentedRoom>{};
}

bool EnterExitServices::IsInPrison() { return InPrison && InPrison(); }

int32_t EnterExitServices::HolidayId(uint32_t gameMinutes, int32_t regionIndex)
{
    // 0 means no holiday, so a missing calendar reads like an ordinary day.
    return GetHolidayId ? GetHolidayId(gameMinutes, regionIndex) : 0;
}

void EnterExitServices::ListHooks(HookLedger& ledger)
{
    // Each hook is listed by hand under its member's name; a new one needs a line here and another
    // in Reset.
    ledger.Add("CacheScene", CacheScene);
    ledger.Add("RestoreCachedScene", RestoreCachedScene);
    ledger.Add("DeregisterAllSerializableSceneObjects", DeregisterAllSerializableSceneObjects);
    ledger.Add("RegisterSerializableSceneObjects", RegisterSerializableSceneObjects);
    ledger.Add("SetLastLocationKey", SetLastLocationKey);
    ledger.Add("RemoveExpiredRentedRooms", RemoveExpiredRentedRooms);
    ledger.Add("GetRentedRooms", GetRentedRooms);
    ledger.Add("InPrison", InPrison);
    ledger.Add("GetHolidayId", GetHolidayId);
}

void EnterExitServices::Reset()
{
    // Assigning nullptr empties the function, which puts its wrapper back on the fallback path.
    CacheScene = nullptr;
    RestoreCachedScene = nullptr;
    DeregisterAllSerializableSceneObjects = nullptr;
    RegisterSerializableSceneObjects = nullptr;
    SetLastLocationKey = nullptr;
    RemoveExpiredRentedRooms = nullptr;
    GetRentedRooms = nullptr;
    InPrison = nullptr;
    GetHolidayId = nullptr;
    // The events are cleared in place rather than replaced, so references obtained earlier stay
    // valid.
    OnNewMagicRound().Clear();
    OnEndPrisonTime().Clear();
    PlayerEnterExit::ResetEvents();
}

} // namespace km
