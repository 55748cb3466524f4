#pragma once

#include "classic_data/images/KMPosition.h"
#include "classic_data/world/KMLocation.h"
#include "engine/Connection.h"
#include "engine/Event.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "world/streaming/LooseObjectDesc.h"
#include "world/streaming/RepositionMethods.h"
#include "world/streaming/TerrainDesc.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace km {

class BuildingDirectory;
class KorvanmereCore;
class KorvanmereLocation;
class KorvanmereTerrain;
class PlayerGPS;
class SceneObject;
class Terrain;
class Transform;

// The one scene component that keeps the exterior world loaded around the
// player: the terrain tiles of a (2 × TerrainDistance + 1)² square of map
// pixels around the player's, from a fixed pool of 256 tile slots whose
// objects are reused, never destroyed; the towns on those tiles, built one
// block per frame; and loose objects tied to map pixels. It follows the
// player's movement in double-precision classic world coordinates, which it
// writes into the position tracker, re-centres on teleports and puts the
// player at the place a teleport or a new world asks for.
//
// Each frame it runs after the position tracker (updateOrder), so it sees
// the map pixel that the tracker has already handled.
class StreamingWorld : public Component
{
public:
    static constexpr int32_t maxTerrainArray = 256;
    static constexpr int32_t updateOrder = 110;
    // Classic world units per scene unit.
    static constexpr int32_t SceneMapRatio = 40;
    // Scene units along each side of a map pixel's tile.
    static constexpr float mapPixelSize = 819.2f;
    static constexpr const char* notReadyMessage =
        "StreamingWorld: KorvanmereCore component is not ready. Have you set your Vessa2 path?";
    static constexpr const char* poolExhaustedMessage =
        "StreamingWorld: Unable to find free terrain. Check maxTerrainArray is sized appropriately and you are "
        "collecting terrains. This can also happen when player movement speed too high.";
    static constexpr const char* noControllerMessage =
        "StreamingWorld: Could not find CharacterController peered with LocalPlayerGPS.";

    using OnReadyEventHandler = Event<>::Handler;
    using OnTeleportToCoordinatesEventHandler = Event<KMPosition>::Handler;
    using OnPreInitWorldEventHandler = Event<>::Handler;
    using OnInitWorldEventHandler = Event<>::Handler;
    using OnUpdateTerrainsStartEventHandler = Event<>::Handler;
    using OnUpdateTerrainsEndEventHandler = Event<>::Handler;
    using OnClearStreamingWorldEventHandler = Event<>::Handler;
    using OnCreateLocationSceneObjectEventHandler = Event<KorvanmereLocation*>::Handler;
    using OnUpdateLocationSceneObjectEventHandler = Event<SceneObject*, bool>::Handler;
    using OnAvailableLocationSceneObjectHandler = Event<>::Handler;
    using OnFloatingOriginChangeEventHandler = Event<>::Handler;

    // --- scene values ---
    Handle<PlayerGPS> LocalPlayerGPS;
    int32_t TerrainDistance = 3;
    int32_t MapPixelX = 207;
    int32_t MapPixelY = 213;
    float TerrainScale = 1.5f;
    bool ShowDebugString = false;

    StreamingWorld();
    ~StreamingWorld() override;

    // --- static events (handlers run in the order added) ---
    static Event<>& OnReady();
    static Event<KMPosition>& OnTeleportToCoordinates();
    static Event<>& OnPreInitWorld();
    static Event<>& OnInitWorld();
    static Event<>& OnUpdateTerrainsStart();
    static Event<>& OnUpdateTerrainsEnd();
    static Event<>& OnClearStreamingWorld();
    static Event<KorvanmereLocation*>& OnCreateLocationSceneObject();
    static Event<SceneObject*, bool>& OnUpdateLocationSceneObject();
    static Event<>& OnAvailableLocationSceneObject();
    static Event<>& OnFloatingOriginChange();
    // Removes every handler of the events (used between tests).
    static void ResetEvents();

    // "KorvanmereWorld [mapX={0}, mapY={1}]": the name of the exterior scene.
    static std::string GetSceneName(int32_t mapPixelX, int32_t mapPixelY);

    // --- views ---
    bool IsReady() const { return isReady; }
    bool IsInit() const { return init; }
    std::string SceneName() const { return GetSceneName(MapPixelX, MapPixelY); }
    const Vector3& WorldCompensation() const { return worldCompensation; }
    // The parent of every streamed object: the streaming target, else this
    // object's transform.
    Transform* StreamingTarget() const;
    void SetStreamingTarget(SceneObject* target);
    KorvanmereLocation* CurrentPlayerLocationObject() const;
    int32_t PlayerTileMapIndex() const { return playerTilemapIndex; }
    // Replaced by the next update outdoors (tests, the console).
    void SetPlayerTileMapIndex(int32_t index) { playerTilemapIndex = index; }
    bool IsRepositioningPlayer() const { return isRepositioningPlayer; }
    void SetIsRepositioningPlayer(bool value) { isRepositioningPlayer = value; }
    bool IsTerrainUpdateRunning() const { return terrainUpdateRunning; }
    bool SuppressWorld() const { return suppressWorld; }
    void SetSuppressWorld(bool value) { suppressWorld = value; }
    // The player's classic world coordinates in double precision.
    double WorldX() const { return worldX; }
    double WorldZ() const { return worldZ; }
    RepositionMethods AutoRepositionMethod() const { return autoRepositionMethod; }
    // The pool, for views and tests.
    const std::array<TerrainDesc, maxTerrainArray>& TerrainArray() const { return terrainArray; }
    const std::vector<LooseObjectDesc>& LooseObjects() const { return looseObjectsList; }

    // --- tiles ---
    SceneObject* GetTerrainFromPixel(KMPosition mapPixel) const;
    SceneObject* GetTerrainFromPixel(int32_t mapPixelX, int32_t mapPixelY) const;
    Transform* GetTerrainTransform(int32_t mapPixelX, int32_t mapPixelY) const;
    Transform* GetPlayerTerrainTransform() const;
    KorvanmereTerrain* GetPlayerTerrain() const;
    // The larger axis distance of (x, y) from the position, in 64 bits: a
    // pooled slot's pixel is (int minimum, int minimum).
    static int64_t GetTerrainDist(KMPosition position, int32_t x, int32_t y);
    bool IsInRange(int32_t x, int32_t y) const;

    // Moves the player to the origin, clears the world and re-centres it on
    // the tracker's map pixel; the next update builds it.
    void InitWorld();
    // "[x,y] [worldX,worldZ] You are in the {region} region with a {climate}
    // climate." and the location nearby; drawn in the GUI pass while
    // ShowDebugString is set.
    std::string GetDebugString() const;

    // --- loose objects and locations ---
    // -1 for a map pixel coordinate: the current one.
    void TrackLooseObject(SceneObject& object, bool statefulObj = false, int32_t mapPixelX = -1,
                          int32_t mapPixelY = -1, bool setParent = false);
    void ClearStatefulLooseObjects();
    // The first non-stateful live loose object of the current map pixel with
    // a location component; nullptr when there is none.
    KorvanmereLocation* GetPlayerLocationObject() const;
    // The directory of the current location object when its map id is the
    // tracker's location's; otherwise nullptr (warned when they differ).
    BuildingDirectory* GetCurrentBuildingDirectory() const;
    // Destroys every object under the streaming target that is an enemy or
    // a missile (new game, start of a load).
    void CleanupUntrackedObjects();

    // --- teleports and repositioning ---
    void TeleportToCoordinates(int32_t mapPixelX, int32_t mapPixelY,
                               RepositionMethods autoReposition = RepositionMethods::RandomStartMarker);
    void TeleportToCoordinates(int32_t mapPixelX, int32_t mapPixelY, const Vector3& repositionOffset);
    void TeleportToWorldCoordinates(int32_t worldPosX, int32_t worldPosZ);
    void SetAutoReposition(RepositionMethods method, const Vector3& offset);
    void RestoreWorldCompensationHeight(float height);
    void OffsetWorldCompensation(const Vector3& offset, bool offsetLastPlayerPos);
    // A ray from the transform raised by extraHeight straight down over
    // 2 × playerHeight + extraHeight + extraDistance (corporeal layers); on
    // a hit the transform stands 0.6 × playerHeight above it.
    static bool FixStanding(Transform& transform, float playerHeight, float extraHeight = 0.0f,
                            float extraDistance = 0.0f);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    // Switching the object off (as entering a building does) stops its
    // routines mid-way: a cut tile update ends and resumes on enable, and a
    // town whose blocks were still going up is taken down and built again.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnDrawGui() override;

    virtual void RaiseOnReadyEvent();
    virtual void RaiseOnTeleportToCoordinatesEvent(KMPosition worldPos);
    virtual void RaiseOnPreInitWorldEvent();
    virtual void RaiseOnInitWorldEvent();
    virtual void RaiseOnUpdateTerrainsStartEvent();
    virtual void RaiseOnUpdateTerrainsEndEvent();
    virtual void RaiseOnClearStreamingWorldEvent();
    virtual void RaiseOnCreateLocationSceneObjectEvent(KorvanmereLocation* location);
    virtual void RaiseOnUpdateLocationSceneObjectEvent(SceneObject* locationObject, bool allowYield);
    virtual void RaiseOnAvailableLocationSceneObjectEvent();
    virtual void RaiseOnFloatingOriginChangeEvent();

private:
    friend class FloatingOrigin;

    bool ReadyCheck();
    SceneObject* PlayerObject() const;
    KMPosition TrackerMapPixel() const;

    // Tiles.
    void ClearStreamingWorld();
    void UpdateWorld();
    void PlaceTerrain(int32_t mapPixelX, int32_t mapPixelY);
    int32_t FindNextAvailableTerrain();
    int32_t FindFreeSlot();
    void CollectTerrains(bool collectAll);
    void CreateTerrainSceneObjects(int32_t slot);
    Routine UpdateTerrains();
    Routine UpdateTerrainDataRoutine(int32_t slot);
    void BeginAllTerrainData();
    // Starts the jobs of every tile the routine will build (later than the
    // first update), so that they run side by side while the routine
    // completes the tiles one by one; the tiles are instantiated in turn.
    void PrefetchTerrainData();
    void UpdateTerrainData(int32_t slot);
    void BeginTerrainData(int32_t slot, KorvanmereTerrain& tile);
    void CompleteUpdateTerrainDataJobs(int32_t slot, KorvanmereTerrain& tile);
    void UpdateTerrainNature(int32_t slot);
    void InitPlayerTerrain();
    void UpdateNeighbours();
    void StopTerrainUpdate();
    void UpdatePlayerTerrainTileIndex();
    KorvanmereTerrain* TileOf(int32_t slot) const;
    // The first non-stateful live loose object of the pixel with a location
    // component.
    KorvanmereLocation* FindLocationObject(int32_t mapPixelX, int32_t mapPixelY) const;
    Terrain* GetTerrain(int32_t mapPixelX, int32_t mapPixelY) const;
    int32_t SlotOf(int32_t mapPixelX, int32_t mapPixelY) const;

    // Locations and loose objects.
    void CollectLooseObjects(bool collectAll);
    void DestroyLooseObject(SceneObject& object);
    void UpdateLocations();
    Routine UpdateLocation(int32_t slot, bool allowYield);
    SceneObject* CreateLocationSceneObject(int32_t slot, KMLocation& locationOut);

    // Teleports and repositioning.
    void TeleportToMapPixel(int32_t mapPixelX, int32_t mapPixelY, const Vector3& repositionOffset,
                            RepositionMethods method);
    void ApplyAutoReposition();
    void RepositionPlayer(int32_t mapPixelX, int32_t mapPixelY, const Vector3& position, bool grounded);
    void PositionPlayerToLocation();
    void PositionPlayerToDungeonExit(KorvanmereLocation* location = nullptr);
    void ResyncWorldCoordinates();

    Handle<SceneObject> streamingTarget;
    bool suppressWorld = false;
    std::array<TerrainDesc, maxTerrainArray> terrainArray;
    std::unordered_map<int32_t, int32_t> terrainIndexDict;
    std::vector<LooseObjectDesc> looseObjectsList;
    Vector3 worldCompensation;
    Vector3 playerStartPos;
    Vector3 lastPlayerPos;
    KMPosition mapOrigin;
    double worldX = 0.0;
    double worldZ = 0.0;
    bool isReady = false;
    Vector3 autoRepositionOffset;
    RepositionMethods autoRepositionMethod = RepositionMethods::RandomStartMarker;
    bool init = false;
    bool terrainUpdateRunning = false;
    bool updateLocations = false;
    Handle<KorvanmereLocation> currentPlayerLocationObject;
    int32_t playerTilemapIndex = -1;
    KMPosition prevMapPixel;
    std::optional<int32_t> travelStartX;
    std::optional<int32_t> travelStartZ;
    bool isRepositioningPlayer = false;

    Handle<KorvanmereCore> kmCore;
    RunningRoutine terrainRoutine;
    // A map pixel change placed new tiles while the tile routine ran: it
    // makes another pass over the pool before it ends.
    bool terrainsPlacedWhileRunning = false;
    // The slot whose jobs the routine waits for (-1: none); never reused
    // meanwhile, so that a tile never has two updates.
    int32_t routineSlot = -1;
    bool saidNotReady = false;
    // Slots whose jobs BeginAllTerrainData or PrefetchTerrainData has begun
    // and not yet completed.
    std::array<bool, maxTerrainArray> dataBegun{};
    // A tile update cut by switching the object off, to run again on enable.
    bool resumeTerrainUpdate = false;
    // The yielding town builds under way, by slot.
    std::array<RunningRoutine, maxTerrainArray> locationRoutines{};
    std::array<bool, maxTerrainArray> locationBuilding{};
    std::vector<Connection> connections;
};

} // namespace km
