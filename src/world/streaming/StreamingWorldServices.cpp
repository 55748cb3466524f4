/*
 * Holds the one shared set of callbacks and events through which the streaming world reaches
 * subsystems above it, so world code can call them without including their headers. The hooks are
 * static std::function objects that start empty; an owner assigns one, and callers test it before
 * the call because invoking an empty one throws std::bad_function_call. The two Current... helpers
 * wrap that test and supply a fallback. A new hook needs its definition here plus a line in both
 * Reset and ListHooks. Nothing locks this state, so assignments must not run alongside calls from
 * other threads.
 */
#include "world/streaming/StreamingWorldServices.h"

#include "utility/HookLedger.h"

#include <chrono>

namespace km {

// Static objects in different source files are initialised in no fixed order, so these hooks are
// to be assigned from code that runs after static initialisation, not from another file's static
// constructor.
std::function<std::vector<FactionFile::FactionData>(int32_t, int32_t, int32_t, int32_t)>
    StreamingWorldServices::FindFactions;
std::function<bool(int32_t, FactionFile::FactionData&, bool)> StreamingWorldServices::GetRegionFaction;
std::function<std::optional<KMPosition>()> StreamingWorldServices::GetShipCoords;
std::function<bool(int32_t, int32_t, StreamingWorldServices::QuestBuilding&)> StreamingWorldServices::IsBuildingQuestResource;
std::function<void(bool)> StreamingWorldServices::ClearSceneCache;
std::function<bool()> StreamingWorldServices::ModsInitStarted;
std::function<IBuildingDirectory*()> StreamingWorldServices::GetCurrentBuildingDirectory;
std::function<std::string(uint16_t, KMLocation::BuildingTypes, int32_t, const std::string&, const std::string&)>
    StreamingWorldServices::GetBuildingName;
std::function<std::optional<StreamingWorldServices::EntityDescription>(SceneObject&)> StreamingWorldServices::DescribeEntity;
std::function<std::optional<int32_t>(SceneObject&)> StreamingWorldServices::LootItemCount;
std::function<int32_t()> StreamingWorldServices::WallClockMilliseconds;
std::function<void()> StreamingWorldServices::ClearFallingDamage;
std::function<void(float)> StreamingWorldServices::AdjustFallStart;
std::function<void()> StreamingWorldServices::ClearActivePlatform;
std::function<StreamingWorldServices::PlayerMotors(SceneObject&)> StreamingWorldServices::FindPlayerMotors;
std::function<bool(float, float)> StreamingWorldServices::SetPlayerFacing;
std::function<bool(const Vector3&)> StreamingWorldServices::SetPlayerFacingDirection;
std::function<void(SceneObject&, float)> StreamingWorldServices::AdjustEnemyLastGrounded;
std::function<bool(SceneObject&)> StreamingWorldServices::IsEnemyOrMissile;
std::function<void(SceneObject&, const std::string&, const std::string&, int32_t, int32_t)>
    StreamingWorldServices::AddCityNavigation;
std::function<void(SceneObject&, const KMBlock&, int32_t, int32_t)> StreamingWorldServices::SetCityNavigationBlock;
std::function<void(SceneObject&)> StreamingWorldServices::AddPopulationManager;

// A function-local static is built on the first call, so a listener can subscribe at any point,
// even during static initialisation. Each call returns the same object.
Event<>& StreamingWorldServices::OnStartLoad()
{
    static Event<> event;
    return event;
}

Event<>& StreamingWorldServices::OnPostFastTravel()
{
    static Event<> event;
    return event;
}

Event<>& StreamingWorldServices::OnInitWorld()
{
    static Event<> event;
    return event;
}

namespace {

int32_t SystemClockMilliseconds()
{
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // The remainder is taken while the count is still 64-bit: 1700000123456 % 1000 gives 456.
    // Narrowing first would not work, as the full count does not fit in an int32_t.
    return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000);
}

} // namespace

int32_t StreamingWorldServices::CurrentWallClockMilliseconds()
{
    return WallClockMilliseconds ? WallClockMilliseconds() : SystemClockMilliseconds();
}

// Calls to CurrentWallClockMilliseconds give the same result with or without this, but the hook is
// no longer empty, which is what ListHooks passes on to the ledger.
void StreamingWorldServices::RegisterSystemClock() { WallClockMilliseconds = &SystemClockMilliseconds; }

// Null has two causes here, no hook or a hook that returned null, and callers can't tell them
// apart; they must test the result either way.
IBuildingDirectory* StreamingWorldServices::CurrentBuildingDirectory()
{
    return GetCurrentBuildingDirectory ? GetCurrentBuildingDirectory() : nullptr;
}

void StreamingWorldServices::Reset()
{
    FindFactions = nullptr;
    GetRegionFaction = nullptr;
    GetShipCoords = nullptr;
    IsBuildingQuestResource = nullptr;
    ClearSceneCache = nullptr;
    // The events are emptied, not destroyed, so references obtained earlier stay valid, but every
    // listener has to subscribe again.
    OnStartLoad().Clear();
    OnPostFastTravel().Clear();
    OnInitWorld().Clear();
    ModsInitStarted = nullptr;
    GetCurrentBuildingDirectory = nullptr;
    GetBuildingName = nullptr;
    DescribeEntity = nullptr;
    LootItemCount = nullptr;
    WallClockMilliseconds = nullptr;
    ClearFallingDamage = nullptr;
    AdjustFallStart = nullptr;
    ClearActivePlatform = nullptr;
    FindPlayerMotors = nullptr;
    SetPlayerFacing = nullptr;
    SetPlayerFacingDirection = nullptr;
    AdjustEnemyLastGrounded = nullptr;
    IsEnemyOrMissile = nullptr;
    AddCityNavigation = nullptr;
    SetCityNavigationBlock = nullptr;
    AddPopulationManager = nullptr;
}

void StreamingWorldServices::ListHooks(HookLedger& ledger)
{
    // The names are plain strings that the compiler does not tie to the members, so renaming a
    // hook means changing its string too. The three events are not listed.
    ledger.Add("FindFactions", FindFactions);
    ledger.Add("GetRegionFaction", GetRegionFaction);
    ledger.Add("GetShipCoords", GetShipCoords);
    ledger.Add("IsBuildingQuestResource", IsBuildingQuestResource);
    ledger.Add("ClearSceneCache", ClearSceneCache);
    ledger.Add("ModsInitStarted", ModsInitStarted);
    ledger.Add("GetCurrentBuildingDirectory", GetCurrentBuildingDirectory);
    ledger.Add("GetBuildingName", GetBuildingName);
    ledger.Add("DescribeEntity", DescribeEntity);
    ledger.Add("LootItemCount", LootItemCount);
    ledger.Add("ClearFallingDamage", ClearFallingDamage);
    ledger.Add("AdjustFallStart", AdjustFallStart);
    ledger.Add("ClearActivePlatform", ClearActivePlatform);
    ledger.Add("FindPlayerMotors", FindPlayerMotors);
    ledger.Add("SetPlayerFacing", SetPlayerFacing);
    ledger.Add("SetPlayerFacingDirection", SetPlayerFacingDirection);
    ledger.Add("AdjustEnemyLastGrounded", AdjustEnemyLastGrounded);
    ledger.Add("IsEnemyOrMissile", IsEnemyOrMissile);
    ledger.Add("AddCityNavigation", AddCityNavigation);
    ledger.Add("SetCityNavigationBlock", SetCityNavigationBlock);
    ledger.Add("AddPopulationManager", AddPopulationManager);
    ledger.Add("WallClockMilliseconds", WallClockMilliseconds);
}

} // namespace km
