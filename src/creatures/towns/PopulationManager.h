#pragma once

#include "classic_data/character/Races.h"
#include "classic_data/world/FactionFile.h"
#include "engine/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace km {

class CityNavigation;
class KorvanmereLocation;
class MobilePersonNPC;
class PlayerGPS;
class SceneObject;

// The crowd of a town by day, on the town's object beside its navigation
// grid. Ten times a second (scaled time, nothing while paused) it places
// one townsperson from its pool on a free walkable cell near the player
// (the pool grows up to its limit: 24 people per 16 blocks, 24 to 96),
// shows placed people and hides recycled ones only where the player does
// not see it happen (beyond 120 units or behind the player), and recycles
// people at night, beyond 150 units or when they are stuck. Pooled objects
// are children of the town and go with it. Mods hook in through the three
// events and the look generator.
class PopulationManager : public Component
{
public:
    // One townsperson of the pool.
    struct PoolItem
    {
        bool active = false;          // placed and in use
        bool scheduleEnable = false;  // placed, not yet shown
        bool scheduleRecycle = false; // to be hidden when allowed
        float distanceToPlayer = 0.0f;
        Handle<MobilePersonNPC> npc;
    };

    static constexpr int32_t ticksPerSecond = 10;
    static constexpr const char* mobileNPCName = "MobileNPC";
    static constexpr int32_t maxPlayerDistanceOutsideRect = 2500; // world units
    static constexpr int32_t populationIndexPer16Blocks = 24;
    static constexpr int32_t navGridSpawnRadius = 96; // cells
    static constexpr int32_t spawnAttempts = 10;
    static constexpr float recycleDistance = 150.0f;
    static constexpr float allowVisiblePopRange = 120.0f;
    static constexpr int32_t maxSeekCount = 4;
    static constexpr float standardVisualHeight = 2.0f;
    static constexpr float visualHeightTolerance = 0.1f;
    static constexpr float visualHeightLift = 0.52f;

    // Raised with a copy of the item: a pooled object was made, a
    // townsperson was shown, one was hidden and returned to the pool.
    static Event<PoolItem>& OnMobileNPCCreate();
    static Event<PoolItem>& OnMobileNPCEnable();
    static Event<PoolItem>& OnMobileNPCDisable();
    // When set, makes a shown townsperson's look instead of the default
    // randomisation.
    static std::function<void(PoolItem)> MobileNPCGenerator;
    // Forgets the handlers and the generator (used between tests).
    static void ResetStatics();

    // The pool limit of a town of the size in blocks.
    static int32_t PopulationLimit(int32_t blockWidth, int32_t blockHeight);

    int32_t MaxPopulation() const { return maxPopulation; }
    const std::vector<PoolItem>& PopulationPool() const { return populationPool; }
    std::vector<PoolItem>& PopulationPool() { return populationPool; }
    bool PlayerInLocationRange() const { return playerInLocationRange; }
    // The rules race of the people of the player's climate.
    Races GetEntityRace() const;
    FactionFile::FactionRaces PopulationRace() const { return populationRace; }
    void SetPopulationRace(FactionFile::FactionRaces value) { populationRace = value; }

    // One tick now: the range test, one placement, every item updated.
    void Tick();
    // Hides the townsperson whose walking object this is and returns it to
    // the pool; false for an object of no item.
    bool HideTownsperson(SceneObject& person);
    // Takes a townsperson out of the street: a pooled one goes back to the
    // pool of the crowd beside it (below the same town), any other is
    // switched off.
    static void TakeOffTheStreet(SceneObject& person);
    // A change of visibility at the position goes unseen by the player.
    static bool IsPlayerChangeAllowed(const Vector3& playerPosition, const Vector3& playerForward,
                                      const Vector3& personPosition);

    // The crowd of the player's current town, also while inside one of its
    // buildings; nullptr without one.
    static PopulationManager* Current();

protected:
    void Start() override;
    void Update() override;

private:
    void UpdateRange();
    void SpawnOne();
    int32_t FreePoolIndex();
    void UpdatePool();
    void ShowItem(PoolItem& item);
    void HideItem(PoolItem& item);

    bool playerInLocationRange = false;
    int32_t maxPopulation = populationIndexPer16Blocks;
    float updateTimer = 0.0f;
    FactionFile::FactionRaces populationRace = FactionFile::FactionRaces::Vardan;
    Handle<PlayerGPS> playerGPS;
    Handle<KorvanmereLocation> kmLocation;
    Handle<CityNavigation> cityNavigation;
    std::vector<PoolItem> populationPool;
};

} // namespace km
