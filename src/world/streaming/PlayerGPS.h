#pragma once

#include "classic_data/character/Races.h"
#include "classic_data/images/KMPosition.h"
#include "classic_data/world/KMLocation.h"
#include "classic_data/world/KMRegion.h"
#include "core/content/NameHelper.h"
#include "engine/Connection.h"
#include "engine/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "scene/DiscoveredBuilding.h"
#include "scene/DiscoveredLocation.h"
#include "scene/IPositionTracker.h"
#include "world/streaming/StreamingWorldServices.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace km {

class KorvanmereCore;
class SceneObject;

// The component on the player object that knows where the player is in the
// world map. The streaming world writes the player's world coordinates
// (WorldX, WorldZ: 32768 units per map pixel) into it; from them it derives
// the map pixel, its climate and politic values, the region, the location on
// the pixel and that location's world rectangle, and raises static events
// when any of them changes and when the player enters or leaves a location's
// rectangle. It keeps a list of enemies, townspeople and containers near the
// player, answers region questions (race, name bank, people, court, temple,
// vampire clan) and owns the player's discoveries: the locations visited or
// learned about and the named buildings in them. One per game.
//
// Each frame it runs before the streaming world (updateOrder), so the
// streamer sees the map pixel that the tracker has already handled.
class PlayerGPS : public Component, public IPositionTracker
{
public:
    using DiscoveredLocation = km::DiscoveredLocation;
    using DiscoveredBuilding = km::DiscoveredBuilding;

    enum class NearbyObjectFlags : int32_t
    {
        None = 0,
        Enemy = 1,
        Treasure = 2,
        Magic = 4,
        Undead = 8,
        Vorai = 16,
        Humanoid = 32,
        Animal = 64,
    };

    struct NearbyObject
    {
        Handle<km::SceneObject> sceneObject;
        NearbyObjectFlags flags = NearbyObjectFlags::None;
        float distance = 0.0f; // scene units from the player
    };

    // A world rectangle in world units: left/right along X, top/bottom along Z.
    struct WorldRect
    {
        int32_t left = 0;
        int32_t right = 0;
        int32_t top = 0;
        int32_t bottom = 0;
        bool operator==(const WorldRect&) const = default;
    };

    using OnMapPixelChangedEventHandler = Event<KMPosition>::Handler;
    using OnRegionIndexChangedEventHandler = Event<int32_t>::Handler;
    using OnClimateIndexChangedEventHandler = Event<int32_t>::Handler;
    using OnPoliticIndexChangedEventHandler = Event<int32_t>::Handler;
    using OnEnterLocationRectEventHandler = Event<const KMLocation&>::Handler;
    using OnExitLocationRectEventHandler = Event<>::Handler;

    static constexpr float refreshNearbyObjectsInterval = 0.33f;
    // Before the streaming world, which takes a higher order.
    static constexpr int32_t updateOrder = 100;
    // The margin of a location's rectangle: one town block.
    static constexpr int32_t locationRectMargin = 4096;
    static constexpr const char* notReadyMessage =
        "PlayerGPS: KorvanmereCore component is not ready. Have you set your Vessa2 path?";
    static constexpr const char* noWorldMapMessage =
        "PlayerGPS: the content reader has no world map; the player's place is not known yet.";

    // The player's world coordinates. Both 0 (the world's south-west
    // corner, open sea) until a start, a load or a teleport places the
    // player: until then the tracker reports no map pixel, region or location.
    int32_t WorldX = 0;
    int32_t WorldZ = 0;
    bool Placed() const { return WorldX != 0 || WorldZ != 0; }

    PlayerGPS() = default;
    ~PlayerGPS() override;

    // Makes the game manager's start-up report read the tracker.
    static void RegisterWithGame();

    // --- static events (handlers run in the order added) ---
    static Event<KMPosition>& OnMapPixelChanged();
    static Event<int32_t>& OnRegionIndexChanged();
    static Event<int32_t>& OnClimateIndexChanged();
    static Event<int32_t>& OnPoliticIndexChanged();
    static Event<const KMLocation&>& OnEnterLocationRect();
    static Event<>& OnExitLocationRect();
    // Removes every handler of the six events (used between tests).
    static void ResetEvents();

    // The region index of a politic value: 64 → 31, 233 → 16, 128..189 →
    // the value − 128, anything else → 0.
    static int32_t RegionIndexOfPolitic(int32_t politicIndex);

    // --- properties ---
    KMPosition CurrentMapPixel() const;
    int32_t CurrentClimateIndex() const { return currentClimateIndex; }
    int32_t CurrentPoliticIndex() const { return currentPoliticIndex; }
    int32_t CurrentRegionIndex() const { return RegionIndexOfPolitic(currentPoliticIndex); }
    // -1 without a location.
    int32_t CurrentLocationIndex() const;
    KMLocation::ClimateSettings ClimateSettings() const override { return climateSettings; }
    KMRegion CurrentRegion() const { return currentRegion; }
    KMLocation CurrentLocation() const override { return currentLocation; }
    KMRegion::LocationTypes CurrentLocationType() const override { return currentLocationType; }
    int32_t CurrentMapID() const override;
    const std::string& CurrentRegionName() const { return regionName; }
    std::string CurrentLocalizedRegionName() const;
    std::string CurrentLocalizedLocationName() const;
    bool HasCurrentLocation() const override { return hasCurrentLocation; }
    bool IsPlayerInLocationRect() const override { return isPlayerInLocationRect; }
    WorldRect LocationRect() const;
    const std::string& LocationRevealedByMapItem() const { return locationRevealedByMapItem; }
    void SetLocationRevealedByMapItem(std::string name) { locationRevealedByMapItem = std::move(name); }

    // --- operations ---

    // The content root is ready and, with a mod manager, mods have begun to
    // initialise; looks the root up again when it has gone.
    bool ReadyCheck();
    // Refreshes climate, politic value, region and location for the current
    // map pixel; the streaming world calls it after a teleport.
    void UpdateWorldInfo();
    void UpdateWorldInfo(int32_t x, int32_t y);
    bool IsPlayerInTown(bool mustBeInLocationRect = false, bool mustBeOutside = false) const;

    // The entries of the nearby list (as old as its last rebuild) with every
    // requested flag, nearer than maxRange, whose object still exists and is
    // or is not active in the hierarchy as asked; none for flags None.
    std::optional<std::vector<NearbyObject>> GetNearbyObjects(NearbyObjectFlags flags, float maxRange,
                                                              bool activeInHierarchy) const;
    // Flags of the entity behaviour or loot container on an object.
    static NearbyObjectFlags GetEntityFlags(SceneObject* entity);
    static NearbyObjectFlags GetEntityFlags(const std::optional<StreamingWorldServices::EntityDescription>& entity);
    static NearbyObjectFlags GetLootFlags(SceneObject* loot);

    // --- region queries (the region index of the current politic value) ---
    NameHelper::BankTypes GetNameBankOfCurrentRegion() const;
    Races GetRaceOfCurrentRegion() const;
    int32_t GetTempleOfCurrentRegion() const;
    // Throw "... did not find exactly 1 match." unless one faction matches.
    int32_t GetPeopleOfCurrentRegion() const;
    int32_t GetCourtOfCurrentRegion() const;
    int32_t GetCurrentRegionFaction() const;
    int32_t GetCurrentRegionVampireClan() const;

    // --- discoveries ---
    bool HasDiscoveredLocation(int32_t mapPixelID) const;
    // Throws "Error finding location {region} : {location}" when the world
    // map has no such location.
    void DiscoverLocation(const std::string& regionName, const std::string& locationName);
    // A random undiscovered location of the current region, now discovered;
    // an empty record when there is none.
    KMLocation DiscoverRandomLocation();
    // Adds a building of the current location, or renames a discovered one
    // to the override name (keeping the name the player gave it and the last
    // lockpick attempt).
    void DiscoverBuilding(int32_t buildingKey, const std::string& overrideName = {});
    bool HasDiscoveredBuilding(int32_t buildingKey) const;
    // The stored record, else a cleared record and false.
    bool GetDiscoveredBuilding(int32_t buildingKey, DiscoveredBuilding& building) const;
    // The stored record, else the building's record from the town's
    // directory (not stored); false when there is neither.
    bool GetAnyBuilding(int32_t buildingKey, DiscoveredBuilding& building);
    void UndiscoverBuilding(int32_t buildingKey, bool onlyIfResidence = false, const std::string& matchName = {});
    void SetDiscoveredBuildingCustomName(int32_t buildingKey, const std::string& customName);
    int32_t GetLastLockpickAttempt(int32_t buildingKey) const;
    void SetLastLockpickAttempt(int32_t buildingKey, int32_t skillValue);
    void RefreshBuildingNamesInCurrentLocation();
    // Drops unnamed residences and gives the collection itself.
    DiscoveryDictionary& GetDiscoverySaveData();
    // Adopts a loaded collection: entries of map pixel id 0 go, unnamed
    // residences go.
    void RestoreDiscoveryData(DiscoveryDictionary data);
    void ClearDiscoveryData();

    static bool IsResidence(KMLocation::BuildingTypes buildingType);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    virtual void RaiseOnMapPixelChangedEvent(KMPosition mapPixel);
    virtual void RaiseOnRegionIndexChangedEvent(int32_t regionIndex);
    virtual void RaiseOnClimateIndexChangedEvent(int32_t climateIndex);
    virtual void RaiseOnPoliticIndexChangedEvent(int32_t politicIndex);
    virtual void RaiseOnEnterLocationRectEvent(const KMLocation& location);
    virtual void RaiseOnExitLocationRectEvent();

private:
    // ReadyCheck and a world map to read; says once why not.
    bool CanUpdate();
    void RaiseIndexEvents();
    void CheckLocationRect();
    void UpdateNearbyObjects();
    void ComputeLocationRect();
    void RegisterServices();
    int32_t FindSingleFaction(int32_t type, int32_t socialGroup, int32_t guildGroup, const char* query) const;
    FactionFile::FactionData RegionFaction() const;

    // Discoveries.
    static DiscoveredLocation MakeDiscoveredLocation(const KMLocation& location);
    static int32_t MapPixelIDOf(const KMLocation& location);
    void DiscoverCurrentLocation();
    std::optional<DiscoveredBuilding> GetBuildingBaseRecord(int32_t buildingKey);
    DiscoveredLocation* CurrentDiscoveredLocation();
    const DiscoveredLocation* CurrentDiscoveredLocation() const;
    void StoreBuilding(const DiscoveredBuilding& building);
    void PruneUnnamedResidences();

    Handle<KorvanmereCore> kmCore;
    int32_t lastMapPixelX = -1;
    int32_t lastMapPixelY = -1;
    int32_t currentClimateIndex = 0;
    int32_t currentPoliticIndex = 0;
    KMRegion currentRegion;
    KMLocation currentLocation;
    KMLocation::ClimateSettings climateSettings;
    std::string regionName;
    bool hasCurrentLocation = false;
    bool isPlayerInLocationRect = false;
    KMRegion::LocationTypes currentLocationType = KMRegion::LocationTypes::TownCity;
    int32_t locationWorldRectMinX = -1;
    int32_t locationWorldRectMaxX = -1;
    int32_t locationWorldRectMinZ = -1;
    int32_t locationWorldRectMaxZ = -1;
    int32_t lastRegionIndex = 0;
    int32_t lastClimateIndex = 0;
    int32_t lastPoliticIndex = 0;
    std::string locationRevealedByMapItem;
    float nearbyObjectsUpdateTimer = 0.0f;
    std::vector<NearbyObject> nearbyObjects;
    DiscoveryDictionary discoveredLocations;
    Vector3 lastFramePosition;

    // The message said for the present wait; null while not waiting.
    const char* waitingFor = nullptr;
    std::vector<Connection> connections;
};

constexpr PlayerGPS::NearbyObjectFlags operator|(PlayerGPS::NearbyObjectFlags a, PlayerGPS::NearbyObjectFlags b)
{
    return static_cast<PlayerGPS::NearbyObjectFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

constexpr PlayerGPS::NearbyObjectFlags operator&(PlayerGPS::NearbyObjectFlags a, PlayerGPS::NearbyObjectFlags b)
{
    return static_cast<PlayerGPS::NearbyObjectFlags>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}

} // namespace km
