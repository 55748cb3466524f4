#pragma once

#include "engine/Connection.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CollisionFlags.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "scene/mobiles/ActorServices.h"

#include <cstdint>
#include <vector>

namespace km {

class AcrobatMotor;
class CharacterController;
class ClimbingMotor;
class FrictionMotor;
class LevitateMotor;
class PlayerGroundMotor;
class PlayerHeightChanger;
class PlayerMoveScanner;
class PlayerSpeedChanger;
class RappelMotor;
class StreamingWorld;
class TransportManager;
struct ControllerColliderHit;

// The hub of the player's movement, on the player's object beside the
// character controller and the other motors. Each fixed step it works out
// the player's situation, lets the other motors fill one movement vector
// (units per second) and hands it to the ground motor, which moves the
// controller; each frame it classifies the exterior ground under the
// player, lets the height changer decide, captures the run and sneak input
// and moves the camera's smooth follower. It owns the controller's contact
// callback, stands the player on the ground for other subsystems and tells
// them what the player is doing. On foot (as the transport manager says;
// without one, unless IsRiding is set) it runs the rappel and climbing
// checks first. Main thread only.
class PlayerMotor : public Component, public IGroundMotor
{
public:
    // Input, then the look, then the motors.
    static constexpr int32_t updateOrder = -600;
    // The companions' frame work runs after the motor's.
    static constexpr int32_t companionUpdateOrder = -590;

    enum class OnExteriorWaterMethod : int32_t
    {
        None = 0,
        Swimming = 1,
        WaterWalking = 2,
    };

    // When both movement axes are non-zero, each is scaled by 0.7071.
    bool limitDiagonalSpeed = true;
    // Seconds of one classic timer tick.
    float systemTimerUpdatesDivisor = 0.0549254f;
    // An object that follows the player's position smoothly; may be absent.
    Handle<SceneObject> smoothFollower;
    float smoothFollowerLerpSpeed = 25.0f;

    // --- state ---
    bool IsCrouching() const { return isCrouching; }
    void SetIsCrouching(bool value) { isCrouching = value; }
    bool IsRiding() const { return isRiding; }
    void SetIsRiding(bool value) { isRiding = value; }
    const Vector3& MoveDirection() const { return moveDirection; }
    bool IsGrounded() const { return grounded; }
    float Speed() const { return speed; }
    km::CollisionFlags CollisionFlags() const { return collisionFlags; }
    void SetCollisionFlags(km::CollisionFlags flags) { collisionFlags = flags; }
    // Set: the next fixed step drops all movement, the moving platform and
    // the fall in progress.
    bool CancelMovement() const { return cancelMovement; }
    void SetCancelMovement(bool value) { cancelMovement = value; }
    // While positive the motor only counts it down by the fixed steps; at 0
    // it cancels movement once.
    float FreezeMotor() const { return freezeMotor; }
    void SetFreezeMotor(float seconds) { freezeMotor = seconds; }
    OnExteriorWaterMethod OnExteriorWater() const { return onExteriorWaterMethod; }
    bool OnExteriorPath() const { return onExteriorPathMethod; }
    bool OnExteriorStaticGeometry() const { return onExteriorStaticGeometryMethod; }
    float GroundedTime() const { return groundedTime; }

    bool IsJumping() const;
    bool IsClimbing() const;
    bool IsLevitating() const;
    bool IsSwimming() const;
    bool IsRunning() const;
    bool IsOnFoot() const;
    // Grounded with no horizontal movement.
    bool IsStandingStill() const;
    bool IsMovingLessThanHalfSpeed() const;

    // The movement axes in the player's own axes: (strafe, 0, forward), each
    // scaled by 0.7071 when both are non-zero and diagonal speed is limited;
    // zero while the entity is paralyzed.
    Vector3 MovementInput() const;

    // --- placement ---
    // Casts straight down from extraHeight above the player over twice the
    // controller height plus both extras; on a hit puts the player 0.65
    // controller heights above it and returns true.
    bool FixStanding(float extraHeight = 0.0f, float extraDistance = 0.0f);
    // The ground point below within the distance, else the player's position.
    Vector3 FindGroundPosition(float distance) override;
    // Grounded, or ground within half the controller height plus 0.2 below.
    bool StartRestGroundedCheck() const;
    float DistanceToPlayer(const Vector3& position) const;
    // Levitation as no-clip says, and no speed factors (a new game, a load).
    void ResetPlayerState();

    // The tile-map indices of shallow water and paths (0 is deep water).
    static bool IsShallowWaterTile(int32_t tileMapIndex);
    static bool IsPathTile(int32_t tileMapIndex);

    // The streaming world's tile-map index under the player (-1 without a world).
    int32_t PlayerTileMapIndex();
    // The streaming world; null without one.
    km::StreamingWorld* World();

    // --- companions (null until the motor starts) ---
    CharacterController* Controller() const { return controller; }
    PlayerGroundMotor* GroundMotor() const { return groundMotor; }
    km::ClimbingMotor* ClimbingMotor() const { return climbingMotor; }
    km::TransportManager* TransportManager() const { return transportManager; }

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ClassifyExteriorGround();
    void UpdateSmoothFollower();
    void OnControllerHit(const ControllerColliderHit& hit);
    void ReportFirstStanding();

    bool isCrouching = false;
    bool isRiding = false;
    Vector3 smoothFollowerPrevWorldPos;
    bool smoothFollowerReset = true;
    CharacterController* controller = nullptr;
    Vector3 moveDirection;
    bool grounded = false;
    float speed = 0.0f;
    PlayerHeightChanger* heightChanger = nullptr;
    PlayerSpeedChanger* speedChanger = nullptr;
    FrictionMotor* frictionMotor = nullptr;
    AcrobatMotor* acrobatMotor = nullptr;
    PlayerGroundMotor* groundMotor = nullptr;
    PlayerMoveScanner* playerScanner = nullptr;
    LevitateMotor* levitateMotor = nullptr;
    RappelMotor* rappelMotor = nullptr;
    km::ClimbingMotor* climbingMotor = nullptr;
    km::TransportManager* transportManager = nullptr;
    km::CollisionFlags collisionFlags = km::CollisionFlags::None;
    bool cancelMovement = false;
    float freezeMotor = 0.0f;
    OnExteriorWaterMethod onExteriorWaterMethod = OnExteriorWaterMethod::None;
    bool onExteriorPathMethod = false;
    bool onExteriorStaticGeometryMethod = false;
    float groundedTime = 0.0f;
    // The companions are all there.
    bool ready = false;
    // The first standing after a start or an arrival is yet to be logged.
    bool reportStanding = true;
    Handle<km::StreamingWorld> world;
    int32_t worldSearchFrame = -1;
    std::vector<Connection> connections;
};

} // namespace km
