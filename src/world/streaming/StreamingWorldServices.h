#pragma once

#include "classic_data/images/KMPosition.h"
#include "classic_data/world/FactionFile.h"
#include "classic_data/world/KMLocation.h"
#include "engine/Event.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace km {

class HookLedger;

class IBuildingDirectory;
class SceneObject;
struct KMBlock;

// What the position tracker and the streaming world ask of the subsystems
// above the world. Each registers its part at start-up; with nothing
// registered: no factions (the people and court queries find no match), no
// ship, no quest buildings, no scene cache to clear, no mod manager (never
// waited for), no building directory or building names, nothing known of
// nearby creatures and containers, the system clock for the wall-clock
// time, and no streaming world (its events are never raised).
struct StreamingWorldServices
{
    // --- factions (rules) ---
    // The faction records matching every given value (-1 = any); the region
    // is the tracker's region index.
    static std::function<std::vector<FactionFile::FactionData>(int32_t type, int32_t socialGroup,
                                                               int32_t guildGroup, int32_t region)>
        FindFactions;
    // The region's own faction (type 7); several matches throw when asked.
    static std::function<bool(int32_t regionIndex, FactionFile::FactionData& data, bool duplicateException)>
        GetRegionFaction;

    // --- the bank (dialogue, guilds and banking) ---
    // The map pixel of the owned ship's dock; none without a ship.
    static std::function<std::optional<KMPosition>()> GetShipCoords;

    // --- the conversation engine ---
    struct QuestBuilding
    {
        std::string overrideBuildingName;
        bool pcLearnedAboutExistence = false;
        bool receivedDirectionalHints = false;
        bool locationWasMarkedOnMapByNPC = false;
    };
    // True when the building is a place of an active quest with dialogue
    // information; fills what the player knows of it.
    static std::function<bool(int32_t mapID, int32_t buildingKey, QuestBuilding& building)>
        IsBuildingQuestResource;

    // --- save and load ---
    // Clears the scene cache (with false: not a game start, the permanent
    // scenes keep their containers).
    static std::function<void(bool start)> ClearSceneCache;
    // Raised by the save/load manager when a load begins restoring state.
    static Event<>& OnStartLoad();

    // --- maps and travel ---
    // Raised by the travel window when a fast-travel journey has ended.
    static Event<>& OnPostFastTravel();

    // --- mods ---
    // Whether the mod manager has begun to initialise mods; absent while
    // there is no mod manager.
    static std::function<bool()> ModsInitStarted;

    // --- the towns ---
    // The building directory of the player's current location (the
    // streaming world's); nullptr while there is none.
    static std::function<IBuildingDirectory*()> GetCurrentBuildingDirectory;
    // The display name of a building (the building-name rule of the rules).
    static std::function<std::string(uint16_t nameSeed, KMLocation::BuildingTypes buildingType, int32_t factionId,
                                     const std::string& locationName, const std::string& regionName)>
        GetBuildingName;

    // --- creatures and containers near the player ---
    enum class EnemyGroup
    {
        Other,
        Undead,
        Vorai,
        Humanoid,
        Animals,
    };
    // What the tracker reads of an entity behaviour.
    struct EntityDescription
    {
        int32_t entityType = 0; // EntityTypes: 2 civilian, 4 monster, 5 class enemy
        EnemyGroup enemyGroup = EnemyGroup::Other;
        int32_t liveEffectBundles = 0;
    };
    // The entity behaviour on an object; none without one.
    static std::function<std::optional<EntityDescription>(SceneObject& object)> DescribeEntity;
    // The number of items in the loot container on an object; none without one.
    static std::function<std::optional<int32_t>(SceneObject& object)> LootItemCount;

    // --- the player's motors and look (player control) ---
    // Clears the falling damage gathered so far (no fall to clear without).
    static std::function<void()> ClearFallingDamage;
    // Moves the remembered start of a fall by the height offset.
    static std::function<void(float offsetY)> AdjustFallStart;
    // Forgets the moving platform the player stands on.
    static std::function<void()> ClearActivePlatform;
    // Whether the player object has each motor (player, acrobat, ground);
    // the floating origin insists on them once this is registered.
    struct PlayerMotors
    {
        bool playerMotor = false;
        bool acrobatMotor = false;
        bool groundMotor = false;
    };
    static std::function<PlayerMotors(SceneObject& player)> FindPlayerMotors;
    // Turns the player's view to the yaw and pitch (degrees), or along a
    // horizontal direction; false when the player has no look.
    static std::function<bool(float yaw, float pitch)> SetPlayerFacing;
    static std::function<bool(const Vector3& direction)> SetPlayerFacingDirection;

    // --- creatures and missiles (creatures and combat, magic) ---
    // Moves an enemy's remembered last grounded height by the offset.
    static std::function<void(SceneObject& enemy, float offsetY)> AdjustEnemyLastGrounded;
    // Whether an object carries an enemy motor or a missile.
    static std::function<bool(SceneObject& object)> IsEnemyOrMissile;

    // --- town navigation and population (creatures and combat) ---
    static std::function<void(SceneObject& location, const std::string& regionName, const std::string& locationName,
                              int32_t width, int32_t height)>
        AddCityNavigation;
    static std::function<void(SceneObject& location, const KMBlock& block, int32_t x, int32_t y)>
        SetCityNavigationBlock;
    static std::function<void(SceneObject& location)> AddPopulationManager;

    // --- the streaming world ---
    // Raised by the streaming world when it has initialised the world around
    // the player (a new game, a load, a teleport): the weather listens.
    static Event<>& OnInitWorld();

    // --- the wall clock ---
    // The millisecond part (0 to 999) of the current wall-clock time.
    static std::function<int32_t()> WallClockMilliseconds;
    static int32_t CurrentWallClockMilliseconds();
    // Registers the system clock's milliseconds as the wall clock.
    static void RegisterSystemClock();

    static IBuildingDirectory* CurrentBuildingDirectory();

    // Lists every hook with whether it is registered (the hook ledger).
    static void ListHooks(HookLedger& ledger);

    // Unregisters everything and clears the events (used between tests).
    static void Reset();
};

} // namespace km
