#pragma once

#include "classic_data/images/KMPosition.h"
#include "engine/Connection.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <array>
#include <cstdint>
#include <memory>

namespace km {

class CityNavigation;
class KorvanmereEntityBehaviour;
class MobilePersonAsset;

// Walks one townsperson over its town's navigation grid, cell by cell in the
// four grid directions. It reserves the cell it heads for (so two walkers
// never share a target), prefers cells of higher weight (roads over grass
// over dirt over stone), turns at random now and then, keeps off walls by a
// ray test, stands idle beside a calm player (close, standing still, weapon
// sheathed, visible, in their own shape, no enemies about) and freezes while
// paralysed. Its seek and move counters tell the crowd when a person is
// stuck or has started walking.
class MobilePersonMotor : public Component
{
public:
    enum class MobileDirection : int32_t
    {
        Random = -1,
        North = 0,
        South = 1,
        East = 2,
        West = 3,
    };

    enum class MobileStates : int32_t
    {
        SeekingTile = 0,
        MovingForward = 1,
        Idle = 2,
    };

    // What the player is doing, as the idling rule reads it.
    struct IdleConditions
    {
        float distanceToPlayer = 0.0f;
        bool playerStandingStill = false;
        bool weaponSheathed = false;
        bool playerInvisible = false;
        bool playerInBeastForm = false;
        bool enemiesNearby = false;
    };

    static constexpr float idleDistance = 2.5f;
    static constexpr float movementSpeed = 1.3f; // scene units per second
    static constexpr float halfMobileHeight = 1.0f;
    static constexpr float tileDowngradeChance = 0.2f;
    static constexpr float randomChangeChance = 0.025f;
    static constexpr float arrivalDistance = 0.1f;
    static constexpr float rayRaise = 0.1f;
    static constexpr KMPosition unset = KMPosition(-1, -1);
    static constexpr const char* modAssetName = "MobilePersonAsset";
    static constexpr const char* modAssetError = "Failed to retrieve MobilePersonAsset component from SceneObject.";

    MobilePersonMotor() = default;
    ~MobilePersonMotor() override;
    // A copy (of a townsperson template) starts afresh.
    MobilePersonMotor(const MobilePersonMotor& other) : Component(other) {}
    std::unique_ptr<Component> Clone() const override { return std::make_unique<MobilePersonMotor>(*this); }

    // --- views ---
    MobilePersonAsset* MobileAsset() const { return mobileAsset.Get(); }
    void SetMobileAsset(MobilePersonAsset* value);
    MobileDirection CurrentDirection() const { return currentDirection; }
    Vector3 TargetScenePosition() const { return targetScenePosition; }
    int32_t SeekCount() const { return seekCount; }
    int32_t MoveCount() const { return moveCount; }
    MobileStates CurrentState() const { return currentMobileState; }
    MobileStates LastState() const { return lastMobileState; }
    float DistanceToTarget() const { return distanceToTarget; }
    float DistanceToPlayer() const { return distanceToPlayer; }
    KMPosition CurrentNavPosition() const { return currentNavPosition; }
    KMPosition TargetNavPosition() const { return targetNavPosition; }
    CityNavigation* Navigation() const { return cityNavigation.Get(); }
    void SetNavigation(CityNavigation* value);

    // --- walking ---
    // Readies the person for a new walk: its reservation released, counters
    // at 0, a random facing, no cells, the target where it stands, seeking.
    void InitMotor();
    // Releases the reserved target cell.
    void ClearMotor();
    void ChangeState(MobileStates newState);
    // With a grid, when forced or when the position is unset: the current
    // cell is taken from where the person stands.
    void InitNavPosition(KMPosition navPosition, bool forceRefresh);
    // Turns to the direction (Random: one of the four at random).
    void SetFacing(MobileDirection facing);
    // The cell next to the current one in the direction ((0, 0) for Random).
    KMPosition GetNextTile(MobileDirection direction) const;
    // The next cell's weight: 0 without a grid or current cell, or when the
    // cell is reserved.
    int32_t GetNextTileWeight(MobileDirection direction) const;
    int32_t GetCurrentTileWeight() const;
    // No solid thing lies between the person and the middle of the next cell.
    bool IsDirectionClear(MobileDirection direction) const;
    // The target is the next cell ahead: reserved, its scene position kept,
    // and the person moves forward to it.
    void SetTargetPosition();

    // The player invites a person to stand: close, still, weapon sheathed,
    // visible, in their own shape and with no enemies about.
    static bool PlayerInvitesIdle(const IdleConditions& conditions);
    // The conditions of the game's player for a person at the position.
    static IdleConditions GatherIdleConditions(const Vector3& position);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void FindMobileAsset();
    void UpdateIdle();
    void MoveMobile();
    void SeekingTile();
    void TryPlayerLocationNavigation();
    void OnFloatingOriginShift();

    Handle<CityNavigation> cityNavigation;
    MobileStates currentMobileState = MobileStates::SeekingTile;
    MobileStates lastMobileState = MobileStates::SeekingTile;
    std::array<int32_t, 4> localWeights{};
    bool triedPlayerLocation = false;
    MobileDirection currentDirection = MobileDirection::Random;
    KMPosition currentNavPosition = unset;
    KMPosition targetNavPosition = unset;
    KMPosition targetWorldPosition = unset;
    Vector3 targetScenePosition;
    float distanceToTarget = 0.0f;
    float distanceToPlayer = 0.0f;
    int32_t seekCount = 0;
    int32_t moveCount = 0;
    Handle<KorvanmereEntityBehaviour> entityBehaviour;
    Handle<MobilePersonAsset> mobileAsset;
    Connection floatingOriginShift;
};

} // namespace km
