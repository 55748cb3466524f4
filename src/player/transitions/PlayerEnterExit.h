#pragma once

#include "classic_data/text/TextFile.h"
#include "classic_data/world/KMLocation.h"
#include "engine/Connection.h"
#include "engine/Event.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "core/game/GameServices.h"
#include "scene/DiscoveredBuilding.h"
#include "scene/doors/StaticDoor.h"
#include "scene/mobiles/ActorServices.h"
#include "player/transitions/PlayerPositionData.h"
#include "player/transitions/WorldContext.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace km {

class CharacterController;
class FadeBehaviour;
class KorvanmereCore;
class KorvanmereDungeon;
class KorvanmereInterior;
class KorvanmereLocation;
class LevitateMotor;
class PlayerGPS;
class SceneObject;
class StreamingWorld;
class Transform;
class UnderwaterFog;

// On the player's object: knows whether the player is outside, in a
// building or in a dungeon, and moves the player between the three worlds
// that hang under the scene's Exterior, Interior and Dungeon parents, one
// of which is active at a time. Every transition runs one order: the scene
// cache stores the place being left, the pre-transition event, the new
// world built and placed, the player placed in it, the old world hidden or
// destroyed, the cached state of the new world restored, the transition
// event, then the HUD fades in from black. Respawning puts the player at
// world coordinates (a load, a quest or spell teleport) over a few frames.
// Each frame it also keeps the flags of the player's surroundings
// (sunlight, swimming, the dungeon block's water, castle and special area)
// and, on arrival at a location, shows the place's name, the rooms rented
// there and a holiday notice.
//
// Buildings: PlayerEnterExitBuildings.cpp; dungeons: ...Dungeons.cpp; the
// world parents: ...Parents.cpp; respawns: ...Respawn.cpp; the
// surroundings and arrival notices: ...Environment.cpp. Main thread only.
class PlayerEnterExit : public Component
{
public:
    enum class TransitionType : int32_t
    {
        NotDefined = 0,
        ToBuildingInterior = 1,
        ToBuildingExterior = 2,
        ToDungeonInterior = 3,
        ToDungeonExterior = 4,
    };

    // The one record passed by every transition event.
    struct TransitionEventArgs
    {
        TransitionEventArgs() = default;
        explicit TransitionEventArgs(PlayerEnterExit::TransitionType type) : TransitionType(type) {}
        TransitionEventArgs(PlayerEnterExit::TransitionType type, const km::StaticDoor& door,
                            km::KorvanmereInterior* interior = nullptr, km::KorvanmereDungeon* dungeon = nullptr)
            : TransitionType(type), StaticDoor(door), KorvanmereInterior(interior), KorvanmereDungeon(dungeon)
        {
        }

        PlayerEnterExit::TransitionType TransitionType = PlayerEnterExit::TransitionType::NotDefined;
        // The door used; all zero when none.
        km::StaticDoor StaticDoor{};
        km::KorvanmereInterior* KorvanmereInterior = nullptr;
        km::KorvanmereDungeon* KorvanmereDungeon = nullptr;
    };

    using TransitionEvent = Event<const TransitionEventArgs&>;

    // A block without water.
    static constexpr int16_t noWaterLevel = 10000;
    static constexpr const char* specialAreaBlockName = "S0000161.RDB";
    // The faction whose buildings are holy besides temples.
    static constexpr uint32_t holyFactionID = 849;
    // The HUD's popup lines stay this long unless a delay is given.
    static constexpr float defaultHUDDelay = 1.0f;
    static constexpr const char* respawnFallbackMessage =
        "Something went wrong! Teleporting to origin of nearest map pixel.";
    static constexpr const char* noDungeonMarkerMessage =
        "No start or enter marker found for this dungeon. Aborting load.";

    // --- scene values ---
    // The parents of the three worlds; any may be absent except the
    // dungeon parent, which dungeons require.
    Handle<SceneObject> ExteriorParent;
    Handle<SceneObject> InteriorParent;
    Handle<SceneObject> DungeonParent;
    // When set, its climate is used for interiors and its region and
    // location names pick the dungeon.
    Handle<KorvanmereLocation> OverrideLocation;

    PlayerEnterExit();
    ~PlayerEnterExit() override;

    // The enter/exit component of the current player; nullptr without one.
    static PlayerEnterExit* Current();
    // Fills the hooks through which the world, the scene and the core below
    // read the player's place (GameServices::PlayerPlace and the dungeon,
    // music, action and actor hooks) and the game manager's reader.
    static void RegisterWithGame();

    // --- static events (handlers run in the order added) ---
    static TransitionEvent& OnPreTransition();
    static TransitionEvent& OnTransitionInterior();
    static TransitionEvent& OnTransitionExterior();
    static TransitionEvent& OnTransitionDungeonInterior();
    static TransitionEvent& OnTransitionDungeonExterior();
    static TransitionEvent& OnFailedTransition();
    static Event<>& OnMovePlayerToDungeonStart();
    static Event<>& OnRespawnerComplete();
    // Removes every handler of the eight events (used between tests).
    static void ResetEvents();

    // --- the world context ---
    // Derived from the inside flags; never Nothing once asked.
    km::WorldContext WorldContext() const;
    km::WorldContext GetWorldContext() const { return WorldContext(); }
    bool LastInteriorStartFlag() const { return lastInteriorStartFlag; }
    bool IsCreatingDungeonObjects() const { return isCreatingDungeonObjects; }
    void SetIsCreatingDungeonObjects(bool value) { isCreatingDungeonObjects = value; }
    bool IsPlayerInside() const { return isPlayerInside; }
    bool IsPlayerInsideBuilding() const { return isPlayerInside && !isPlayerInsideDungeon; }
    bool IsPlayerInsideDungeon() const { return isPlayerInsideDungeon; }
    bool IsPlayerInsideDungeonCastle() const { return isPlayerInsideDungeonCastle; }
    bool IsPlayerInsideSpecialArea() const { return isPlayerInsideSpecialArea; }
    bool IsPlayerInsideOpenShop() const { return isPlayerInsideOpenShop; }
    void SetIsPlayerInsideOpenShop(bool value) { isPlayerInsideOpenShop = value; }
    bool IsPlayerInsideTavern() const { return isPlayerInsideTavern; }
    void SetIsPlayerInsideTavern(bool value) { isPlayerInsideTavern = value; }
    bool IsPlayerInsideResidence() const { return isPlayerInsideResidence; }
    void SetIsPlayerInsideResidence(bool value) { isPlayerInsideResidence = value; }
    bool IsPlayerSwimming() const { return isPlayerSwimming; }
    void SetIsPlayerSwimming(bool value) { isPlayerSwimming = value; }
    bool IsPlayerSubmerged() const { return isPlayerSubmerged; }
    bool IsPlayerInSunlight() const { return isPlayerInSunlight; }
    bool IsPlayerInDarkness() const { return !isPlayerInSunlight; }
    bool IsPlayerInHolyPlace() const { return isPlayerInHolyPlace; }
    bool IsRespawning() const { return isRespawning; }
    bool PlayerTeleportedIntoDungeon() const { return playerTeleportedIntoDungeon; }
    void SetPlayerTeleportedIntoDungeon(bool value) { playerTeleportedIntoDungeon = value; }
    KorvanmereDungeon* Dungeon() const { return dungeon.Get(); }
    KorvanmereInterior* Interior() const { return interior.Get(); }
    // A copy of the record of the dungeon block the player is in.
    KMLocation::DungeonBlock DungeonBlock() const { return playerDungeonBlockData; }
    int16_t BlockWaterLevel() const { return blockWaterLevel; }
    KMLocation::BuildingTypes BuildingType() const { return buildingType; }
    uint32_t FactionID() const { return factionID; }
    DiscoveredBuilding BuildingDiscoveryData() const { return buildingDiscoveryData; }
    void SetBuildingDiscoveryData(const DiscoveredBuilding& value) { buildingDiscoveryData = value; }
    // A copy of the street doors of the building or dungeon the player is in.
    std::vector<StaticDoor> ExteriorDoors() const { return exteriorDoors; }
    // Replaces the street doors (none for an empty list).
    void SetExteriorDoors(const std::vector<StaticDoor>& doors);
    km::UnderwaterFog* UnderwaterFog() const { return underwaterFog.get(); }
    // The place as the world below reads it (GameServices::PlayerPlace).
    PlayerPlace Place() const;
    // The world context as the scene factory reads it.
    IPlayerEnterExit& SceneView() { return sceneView; }

    // --- buildings ---
    // Enters the building of `door` from the street. `doorOwner` carries
    // the door's collection (none while loading); `start` marks an entry
    // that starts or loads a game (no scene cache). False when the entry
    // did nothing or failed (OnFailedTransition was raised).
    bool TransitionInterior(Transform* doorOwner, const StaticDoor& door, bool doFade = false, bool start = false);
    // Leaves the building; with a fade the move waits until a black frame
    // has been drawn.
    void TransitionExterior(bool doFade = false);
    // The entry of a respawn or load: marks the building discovered first.
    bool StartBuildingInterior(const KMLocation& location, const StaticDoor& exteriorDoor, bool start);

    // --- dungeons ---
    // Enters the dungeon of the location through its entrance door.
    bool TransitionDungeonInterior(Transform* doorOwner, const StaticDoor& door, const KMLocation& location,
                                   bool doFade = false);
    // Builds the dungeon and puts the player at its enter marker (when
    // preferred and present) or start marker; false when it has neither.
    bool StartDungeonInterior(const KMLocation& location, bool preferEnterMarker = true, bool importEnemies = true);
    // Leaves the dungeon for its entrance; with a fade the move waits until
    // a black frame has been drawn.
    void TransitionDungeonExterior(bool doFade = false);
    // Announces a dungeon exit that a following respawn carries out.
    void TransitionDungeonExteriorImmediate();
    // Stands the player on the floor at the marker (inside a dungeon only).
    void MovePlayerToMarker(SceneObject* marker);
    void MovePlayerToDungeonStart();
    // Stands the player on the floor at a point of the current dungeon, given
    // in the dungeon's own units as its markers lie (a quest marker's place);
    // false, and nothing moves, outside a dungeon.
    bool MovePlayerToDungeonPoint(const Vector3& point);

    // --- respawning ---
    void RespawnPlayer(int32_t worldX, int32_t worldZ, bool insideDungeon = false, bool importEnemies = true);
    void RespawnPlayer(int32_t worldX, int32_t worldZ, bool insideDungeon, bool insideBuilding,
                       const std::vector<StaticDoor>& exteriorDoors, bool forceReposition, bool importEnemies,
                       bool start);
    // Respawns at a saved position; a changed terrain sampler, or a
    // building saved without street doors, puts the player outside at a
    // start marker of the map pixel.
    void RestorePositionHelper(const PlayerPositionData_v1& playerPosition, bool start, bool importEnemies);

    // --- world parents ---
    // With `cleanup` the worlds being left are destroyed.
    void EnableExteriorParent(bool cleanup = true);
    void EnableInteriorParent(bool cleanup = true);
    void EnableDungeonParent(bool cleanup = true);
    void DisableAllParents(bool cleanup = true);

    // --- surroundings ---
    // The per-frame step (each Update): the dungeon block and its water, a
    // waiting holiday notice, sunlight and, while the game is played,
    // swimming.
    void UpdateSurroundings();
    // Whether a player whose feet are at `y` swims, or has the head under
    // the water, in a dungeon block of the water level (classic units: the
    // surface lies at -level x 0.025; noWaterLevel has none).
    static bool SwimsAt(float y, int16_t waterLevel);
    static bool SubmergedAt(float y, int16_t waterLevel);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    virtual void RaiseOnPreTransitionEvent(TransitionType transitionType);
    virtual void RaiseOnPreTransitionEvent(TransitionType transitionType, const StaticDoor& staticDoor);
    virtual void RaiseOnTransitionInteriorEvent(const StaticDoor& staticDoor, KorvanmereInterior* korvanmereInterior);
    virtual void RaiseOnTransitionExteriorEvent();
    virtual void RaiseOnTransitionDungeonInteriorEvent(const StaticDoor& staticDoor,
                                                       KorvanmereDungeon* korvanmereDungeon);
    virtual void RaiseOnTransitionDungeonExteriorEvent();
    virtual void RaiseOnFailedTransition(TransitionType transitionType);
    virtual void RaiseOnMovePlayerToDungeonStartEvent();
    virtual void RaiseOnRespawnerCompleteEvent();

private:
    // The scene factory's view of the context.
    class ContextView : public IPlayerEnterExit
    {
    public:
        explicit ContextView(PlayerEnterExit& owner) : owner(owner) {}
        bool IsPlayerInside() const override { return owner.isPlayerInside; }
        bool IsPlayerInsideDungeon() const override { return owner.isPlayerInsideDungeon; }
        int32_t WorldContext() const override { return static_cast<int32_t>(owner.WorldContext()); }
        Transform* InteriorTransform() const override;
        Transform* DungeonTransform() const override;

    private:
        PlayerEnterExit& owner;
    };

    // The content root and the character controller are there.
    bool ReferenceComponents();
    km::StreamingWorld* World();
    km::PlayerGPS* GPS() const { return playerGPS.Get(); }
    km::FadeBehaviour* Fade();
    float ControllerRadius() const;
    float ControllerHeight() const;
    // Casts down from the player and stands it on the floor it finds.
    void SetStanding();
    // Where the player's centre stands on the first solid thing at most
    // `distance` below `from`; none without one (or without a controller).
    std::optional<Vector3> StandingPointBelow(const Vector3& from, float distance) const;
    // Puts the player a little above a point of the floor (a marker's) and
    // stands it there.
    void StandAtFloorPoint(const Vector3& point);
    void ParentsCommonTail();
    void DestroyInterior();
    void DestroyDungeon();
    void ResetDungeonBlock();

    // Buildings.
    bool BuildingTransitionFailed(SceneObject& newInterior, bool start);
    void BuildingTransitionExteriorLogic();
    // Dungeons.
    KorvanmereDungeon* CreateDungeon(const KMLocation& location, bool importEnemies);
    void DungeonTransitionExteriorLogic();
    // A faded exit: black at once, the exit logic once the black frame has
    // been drawn, then the fade back in.
    Routine FadedExit(void (PlayerEnterExit::*exitLogic)());
    void FadeInAfterExit();
    // Respawning.
    Routine Respawner(int32_t worldX, int32_t worldZ, bool insideDungeon, bool insideBuilding, bool forceReposition,
                      bool importEnemies, bool start);
    // A line of the HUD's popup text for `delay` seconds; logged while no
    // HUD shows it.
    static void ShowHUDText(const std::string& text, float delay);
    static void ShowHUDTokens(const std::vector<TextFile::Token>& tokens, float delay);
    // Surroundings.
    void UpdateDungeonBlock();
    void UpdateHolidayNotice();
    void UpdateSwimming();
    void ShowHolidayText();
    void OnEnterLocationRect(const KMLocation& location);
    void OnNewMagicRound();

    // World flags.
    bool isPlayerInside = false;
    bool isPlayerInsideDungeon = false;
    bool isPlayerInsideDungeonCastle = false;
    bool isPlayerInsideSpecialArea = false;
    bool isPlayerInsideOpenShop = false;
    bool isPlayerInsideTavern = false;
    bool isPlayerInsideResidence = false;
    bool playerTeleportedIntoDungeon = false;
    // Surroundings.
    bool isPlayerSwimming = false;
    bool isPlayerSubmerged = false;
    bool isPlayerInSunlight = false;
    bool isPlayerInHolyPlace = false;
    bool displayAfloatMessage = false;
    Handle<KorvanmereLocation> holidayTextLocation;
    bool holidayTextPrimed = false;
    float holidayTextTimer = 0.0f;

    bool isRespawning = false;
    bool lastInteriorStartFlag = false;
    bool isCreatingDungeonObjects = false;
    Handle<KorvanmereInterior> interior;
    Handle<KorvanmereDungeon> dungeon;
    std::vector<StaticDoor> exteriorDoors;
    KMLocation::BuildingTypes buildingType = KMLocation::BuildingTypes::None;
    uint32_t factionID = 0;
    DiscoveredBuilding buildingDiscoveryData;
    int32_t lastPlayerDungeonBlockIndex = -1;
    KMLocation::DungeonBlock playerDungeonBlockData;
    int16_t blockWaterLevel = noWaterLevel;

    Handle<KorvanmereCore> kmCore;
    Handle<km::PlayerGPS> playerGPS;
    Handle<km::StreamingWorld> streamingWorld;
    Handle<CharacterController> controller;
    Handle<LevitateMotor> levitateMotor;
    Handle<km::FadeBehaviour> fade;
    std::unique_ptr<km::UnderwaterFog> underwaterFog;
    ContextView sceneView{*this};
    // The environment's handlers, removed with the component.
    Connection enterLocationRect;
    Connection newMagicRound;
};

} // namespace km
