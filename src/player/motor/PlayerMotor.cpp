/*
 * Drives the player's movement in two rhythms. Each fixed step takes its grounded state from the
 * collision flags of the previous move, lets the speed, friction and acrobat companions shape
 * moveDirection, and hands it to the ground motor, which moves the controller and stores new
 * flags. Hits reported during that move come back through OnControllerHit and name the platform
 * for the next step. Each frame, Update classifies the exterior ground first, because the height
 * changer decides from it, and then eases the smooth follower toward the player. Both do nothing
 * unless Start found the required companions.
 */
#include "player/motor/PlayerMotor.h"

#include "core/game/StartGameBehaviour.h"
#include "engine/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Physics.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/render/Ray.h"
#include "engine/scene/UpdateOrder.h"
#include "engine/time/Time.h"
#include "player/InputManager.h"
#include "player/climbing/ClimbingMotor.h"
#include "player/climbing/RappelMotor.h"
#include "player/motor/AcrobatMotor.h"
#include "player/motor/FrictionMotor.h"
#include "player/motor/LevitateMotor.h"
#include "player/motor/MotorContext.h"
#include "player/motor/PlayerGroundMotor.h"
#include "player/motor/PlayerHeightChanger.h"
#include "player/motor/PlayerSpeedChanger.h"
#include "player/scanning/PlayerMoveScanner.h"
#include "player/transport/TransportManager.h"
#include "scene/GameRulesServices.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/mobiles/KorvanmereEnemy.h"
#include "world/streaming/StreamingWorld.h"
#include "world/streaming/StreamingWorldServices.h"
#include "world/tiles/KorvanmereTerrain.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>

namespace km {

namespace {

constexpr std::array<int32_t, 13> shallowWaterTiles{5, 6, 8, 20, 21, 23, 30, 31, 33, 34, 35, 36, 49};
constexpr std::array<int32_t, 3> pathTiles{46, 47, 55};
constexpr float diagonalFactor = 0.7071f;

std::optional<RaycastHit> RayDown(const Vector3& origin, float distance)
{
    return Physics::RayHit(origin, Vector3::down(), distance, MotorContext::CorporealMask());
}

// What a standing player stands on, for the log.
std::string GroundKind(const Collider& collider)
{
    const SceneObject& object = collider.sceneObject();
    if (object.GetComponent<KorvanmereTerrain>())
        return "terrain";
    if (SceneObjectHelper::IsStaticGeometry(&object))
        return fmt::format("static geometry '{0}'", object.name());
    return fmt::format("'{0}'", object.name());
}

} // namespace

bool PlayerMotor::IsShallowWaterTile(int32_t tileMapIndex)
{
    return std::find(shallowWaterTiles.begin(), shallowWaterTiles.end(), tileMapIndex) != shallowWaterTiles.end();
}

bool PlayerMotor::IsPathTile(int32_t tileMapIndex)
{
    return std::find(pathTiles.begin(), pathTiles.end(), tileMapIndex) != pathTiles.end();
}

void PlayerMotor::Awake() { UpdateOrder::Set<PlayerMotor>(updateOrder); }

void PlayerMotor::Start()
{
    controller = GetComponent<CharacterController>();
    heightChanger = GetComponent<PlayerHeightChanger>();
    speedChanger = GetComponent<PlayerSpeedChanger>();
    frictionMotor = GetComponent<FrictionMotor>();
    acrobatMotor = GetComponent<AcrobatMotor>();
    groundMotor = GetComponent<PlayerGroundMotor>();
    playerScanner = GetComponent<PlayerMoveScanner>();
    levitateMotor = GetComponent<LevitateMotor>();
    rappelMotor = GetComponent<RappelMotor>();
    climbingMotor = GetComponent<km::ClimbingMotor>();
    transportManager = GetComponent<km::TransportManager>();
    // The levitate, rappel, climbing and transport components are left out on purpose: the player
    // can move without them, so every use of those pointers needs a null check.
    ready = controller && heightChanger && speedChanger && frictionMotor && acrobatMotor && groundMotor &&
            playerScanner;
    if (!ready)
    {
        Log::Error(fmt::format("PlayerMotor: the player object '{0}' lacks a companion it moves with (character "
                               "controller, height changer, speed changer, friction, acrobat or ground motor, move "
                               "scanner); the player does not move.",
                               sceneObject().name()));
        return;
    }
    speed = speedChanger->GetBaseSpeed();
    // The hit handler goes through a handle, so a hit that arrives after this motor is gone does
    // nothing.
    const Handle<PlayerMotor> self(this);
    connections.push_back(controller->hit().Add([self](const ControllerColliderHit& hit) {
        if (PlayerMotor* motor = self.Get())
            motor->OnControllerHit(hit);
    }));
    connections.push_back(StartGameBehaviour::OnNewGame().Add([this] { ResetPlayerState(); }));
    connections.push_back(StreamingWorldServices::OnStartLoad().Add([this] { ResetPlayerState(); }));
    // Each arrival in a world is reported by the first standing after it.
    connections.push_back(StreamingWorld::OnInitWorld().Add([this] { reportStanding = true; }));
}

void PlayerMotor::OnDestroy() { connections.clear(); }

StreamingWorld* PlayerMotor::World()
{
    // Without a world the scene is searched at most once a frame.
    if (StreamingWorld* found = world.Get())
        return found;
    // A world that appears later in a frame that already searched in vain is found on the next
    // one.
    if (worldSearchFrame == Time::frameCount())
        return nullptr;
    worldSearchFrame = Time::frameCount();
    world = Handle<StreamingWorld>(SceneObject::FindObjectOfType<StreamingWorld>());
    return world.Get();
}

int32_t PlayerMotor::PlayerTileMapIndex()
{
    const StreamingWorld* found = World();
    // -1 is in neither tile list and is not 0, so without a world the ground counts as neither
    // water nor path.
    return found ? found->PlayerTileMapIndex() : -1;
}

bool PlayerMotor::IsJumping() const { return acrobatMotor && acrobatMotor->Jumping(); }

bool PlayerMotor::IsClimbing() const { return climbingMotor && climbingMotor->IsClimbing(); }

// Without a transport manager the motor's own riding flag decides.
bool PlayerMotor::IsOnFoot() const { return transportManager ? transportManager->IsOnFoot() : !isRiding; }

bool PlayerMotor::IsLevitating() const { return levitateMotor && levitateMotor->IsLevitating(); }

bool PlayerMotor::IsSwimming() const { return levitateMotor && levitateMotor->IsSwimming(); }

bool PlayerMotor::IsRunning() const { return speedChanger && speedChanger->IsRunning(); }

Vector3 PlayerMotor::MovementInput() const
{
    const IPlayerEntity* entity = MotorContext::Entity();
    if (entity && entity->IsParalyzed())
        return Vector3::zero();
    const InputManager* input = InputManager::Instance();
    const float h = input->Horizontal();
    const float v = input->Vertical();
    // With both axes at 1 the factor gives (0.7071, 0, 0.7071), whose length is about 1, so moving
    // diagonally is no faster than moving straight.
    const float f = h != 0.0f && v != 0.0f && limitDiagonalSpeed ? diagonalFactor : 1.0f;
    return Vector3(h * f, 0.0f, v * f);
}

bool PlayerMotor::IsStandingStill() const
{
    // A player in the air is not standing still, even with no sideways motion.
    return grounded && moveDirection.x == 0.0f && moveDirection.z == 0.0f;
}

bool PlayerMotor::IsMovingLessThanHalfSpeed() const
{
    if (IsStandingStill())
        return true;
    if (!speedChanger)
        return false;
    // A crouched player is measured against walking speed, others against the stored base speed.
    // The speed compared is the one the last full fixed step worked out: at a reference of 3, a
    // speed of 1.5 still counts as half.
    const float reference = isCrouching ? speedChanger->GetWalkSpeed() : speedChanger->BaseSpeed();
    return speed <= reference * 0.5f;
}

void PlayerMotor::FixedUpdate()
{
    if (!ready)
        return;
    const float dt = Time::deltaTime();
    // These flags come from the last move, so grounded describes where that move ended, not this
    // step's.
    grounded = HasFlag(collisionFlags, km::CollisionFlags::Below);
    groundedTime = grounded ? groundedTime + dt : 0.0f;
    if (grounded)
        ReportFirstStanding();

    // Uses up one step to drop the velocity, the platform link and the fall being measured, so
    // that nothing from before the cancel carries over. The flag clears itself.
    if (cancelMovement)
    {
        cancelMovement = false;
        moveDirection = Vector3::zero();
        groundMotor->ClearActivePlatform();
        acrobatMotor->ClearFallingDamage();
        return;
    }
    // The motor stands still while the timer runs, and the step that ends it also orders a cancel.
    // With 0.05 left and steps of 0.02, three steps count down, the fourth wipes the old motion
    // and the fifth moves again.
    if (freezeMotor > 0.0f)
    {
        freezeMotor -= dt;
        if (freezeMotor <= 0.0f)
        {
            freezeMotor = 0.0f;
            cancelMovement = true;
        }
        return;
    }

    playerScanner->FindHeadHit(Ray{controller->transform().position(), Vector3::up()});
    playerScanner->SetHitSomethingInFront();
    // A mounted player runs neither the rappel nor the climbing check.
    if (IsOnFoot())
    {
        if (rappelMotor)
            rappelMotor->RappelChecks();
        if (climbingMotor)
            climbingMotor->ClimbingCheck();
    }

    // In these modes this step makes no move of its own. Zeroing the vector keeps an old run or
    // fall from resuming when the mode ends.
    if (IsLevitating() || IsSwimming() || IsClimbing())
    {
        moveDirection = Vector3::zero();
        return;
    }

    // Built afresh from the base each step, so the input and swimming adjustments do not pile up.
    // The order matters too: the swimming speed is worked out from the already adjusted one.
    speed = speedChanger->GetBaseSpeed();
    speedChanger->ApplyInputSpeedAdjustment(speed);
    const IPlayerEntity* entity = MotorContext::Entity();
    // A water walker keeps the land speed even while the swimming flag is set.
    if (heightChanger->IsPlayerSwimming() && !(entity && entity->IsWaterWalking()))
        speed = speedChanger->GetSwimSpeed(speed);

    if (grounded)
    {
        // Cleared before the jump input is handled; the other way round, a jump begun in this step
        // would lose its flag at once.
        acrobatMotor->SetJumping(false);
        acrobatMotor->CheckFallingDamage();
        frictionMotor->GroundedMovement(moveDirection);
        acrobatMotor->HandleJumpInput(moveDirection);
    }
    else
    {
        acrobatMotor->CheckInitFall(moveDirection);
        acrobatMotor->CheckAirControl(moveDirection, speed);
    }

    // The vector passes through the step search, gravity and the head check before the move, which
    // comes last because its collision flags are what the next step reads as grounded.
    playerScanner->FindStep(moveDirection);
    acrobatMotor->ApplyGravity(moveDirection);
    acrobatMotor->HitHead(moveDirection);
    groundMotor->MoveWithMovingPlatform(moveDirection);
    // A vector that is not a number moved nothing; it must not stay to
    // poison the steps after this one.
    if (!std::isfinite(moveDirection.x) || !std::isfinite(moveDirection.y) || !std::isfinite(moveDirection.z))
        moveDirection = Vector3::zero();
}

void PlayerMotor::Update()
{
    if (!ready)
        return;
    // Must run before DecideHeightAction, which reads the water state; after it, sinking and
    // rising would lag a frame behind the ground.
    ClassifyExteriorGround();
    heightChanger->DecideHeightAction();
    // While levitating, neither the input speed adjustment is captured nor the smooth follower
    // moved.
    if (IsLevitating())
        return;
    speedChanger->CaptureInputSpeedAdjustment();
    UpdateSmoothFollower();
}

void PlayerMotor::ClassifyExteriorGround()
{
    // Reset first, so that each early return below leaves the player on plain ground instead of
    // keeping last frame's answer.
    onExteriorWaterMethod = OnExteriorWaterMethod::None;
    onExteriorPathMethod = false;
    onExteriorStaticGeometryMethod = false;
    if (MotorContext::IsPlayerInside())
        return;

    // A mounted player's middle is higher above the ground, and the ray is 4 long instead of 2.
    const std::optional<RaycastHit> hit = RayDown(transform().position(), IsOnFoot() ? 2.0f : 4.0f);
    if (!hit || !hit->collider)
        return;
    const SceneObject& ground = hit->collider->sceneObject();
    onExteriorStaticGeometryMethod = SceneObjectHelper::IsStaticGeometry(&ground);
    // The tile under the player counts only when the ray lands on the terrain itself. On static
    // geometry above a water tile, such as a bridge, the player is not in water.
    if (!ground.GetComponent<KorvanmereTerrain>())
        return;

    const int32_t tile = PlayerTileMapIndex();
    const bool shallow = IsShallowWaterTile(tile);
    // Set before the return below, which path tiles take: tile 46 is a path and leaves the water
    // state at None.
    onExteriorPathMethod = IsPathTile(tile);
    if (tile != 0 && !shallow)
        return;
    const IPlayerEntity* entity = MotorContext::Entity();
    // Tile 5 is shallow and gives WaterWalking for anyone. Tile 0 gives WaterWalking to an entity
    // that walks on water and Swimming to the rest, and Swimming is what makes the height changer
    // sink the player.
    onExteriorWaterMethod = shallow || (entity && entity->IsWaterWalking()) ? OnExteriorWaterMethod::WaterWalking
                                                                             : OnExteriorWaterMethod::Swimming;
}

void PlayerMotor::UpdateSmoothFollower()
{
    SceneObject* follower = smoothFollower.Get();
    if (!follower || !controller)
        return;
    Transform& followerTransform = follower->transform();
    const float frameTime = Time::deltaTime();
    // The distance the follower was carried by something else since this method last placed it.
    const float d = Vector3::Distance(smoothFollowerPrevWorldPos, followerTransform.position());
    const float fixedStep = Time::fixedDeltaTime();
    // Both limits must be passed: more than a run covers in this frame, and more than the bound
    // taken from the controller's velocity. At velocity 5, a fixed step of 0.02 and a frame of
    // 0.01, that bound is 2 x 5 / 0.02 x 0.01 = 5.
    if (d > speedChanger->RefreshRunSpeed() * frameTime &&
        d > 2.0f * controller->velocity().magnitude() / fixedStep * frameTime)
        smoothFollowerReset = true;
    if (smoothFollowerReset)
    {
        // Starting from the player's own position makes both ends of the blend equal, so the
        // follower lands on the player at once instead of sweeping across the jump.
        smoothFollowerPrevWorldPos = transform().position();
        smoothFollowerReset = false;
    }
    // The clamp keeps a slow frame from carrying the follower past the player.
    const float t = std::clamp(smoothFollowerLerpSpeed * Time::SmoothedDelta(), 0.0f, 1.0f);
    followerTransform.SetPosition(Vector3::Lerp(smoothFollowerPrevWorldPos, transform().position(), t));
    smoothFollowerPrevWorldPos = followerTransform.position();
}

void PlayerMotor::OnControllerHit(const ControllerColliderHit& hit)
{
    if (frictionMotor)
        frictionMotor->SetContactPoint(hit.point);
    if (!hit.collider || !groundMotor)
        return;
    // Picks what may carry the player: something met while moving down, with a surface no steeper
    // than about 60 degrees (a normal with y above 0.5), and not an enemy. The ground motor clears
    // the link just before its move, so stepping off a platform leaves none unless a new hit sets
    // it here.
    if (!hit.collider->sceneObject().GetComponent<KorvanmereEnemy>() && hit.moveDirection.y < -0.9f &&
        hit.normal.y > 0.5f)
        groundMotor->SetActivePlatform(&hit.collider->transform());
}

void PlayerMotor::ReportFirstStanding()
{
    if (!reportStanding)
        return;
    const km::StreamingWorld* found = World();
    // The flag stays set while the world is being built or the player placed, so the report waits
    // for a later grounded step and gives the final position.
    if (found && (found->IsInit() || found->IsRepositioningPlayer()))
        return;
    reportStanding = false;
    const std::optional<RaycastHit> hit = RayDown(transform().position(), controller->height());
    const Vector3 p = transform().position();
    Log::Message(fmt::format("Player stands on {0} at ({1:.2f}, {2:.2f}, {3:.2f})",
                             hit && hit->collider ? GroundKind(*hit->collider) : std::string("the ground"), p.x, p.y,
                             p.z));
}

bool PlayerMotor::FixStanding(float extraHeight, float extraDistance)
{
    if (!controller)
        controller = GetComponent<CharacterController>();
    const float height = controller ? controller->height() : 0.0f;
    const Vector3 origin = transform().position() + Vector3(0.0f, extraHeight, 0.0f);
    // The raised start is added to the length, so it costs no reach: at height 1.8 with 0.2 extra
    // height and no extra distance, the ray is 3.8 long and ends 3.6 below the player.
    const std::optional<RaycastHit> hit = RayDown(origin, height * 2.0f + extraHeight + extraDistance);
    if (!hit)
        return false;
    // Places the player 0.65 of its height above the hit, 1.17 for a height of 1.8. Half the
    // height would be 0.9, so the feet start about 0.27 clear of the ground rather than inside it.
    transform().SetPosition(hit->point + Vector3(0.0f, height * 0.65f, 0.0f));
    return true;
}

Vector3 PlayerMotor::FindGroundPosition(float distance)
{
    const std::optional<RaycastHit> hit = RayDown(transform().position(), distance);
    // With nothing in reach the player's own position comes back, so a caller cannot tell a miss
    // from the result alone.
    return hit ? hit->point : transform().position();
}

bool PlayerMotor::StartRestGroundedCheck() const
{
    if (grounded)
        return true;
    const float height = controller ? controller->height() : 0.0f;
    // Reaches 0.2 below the feet, 1.1 from the middle at height 1.8, so a player hovering just
    // above the ground still passes.
    return RayDown(transform().position(), height * 0.5f + 0.2f).has_value();
}

float PlayerMotor::DistanceToPlayer(const Vector3& position) const
{
    return Vector3::Distance(position, transform().position());
}

void PlayerMotor::ResetPlayerState()
{
    if (levitateMotor)
    {
        const IPlayerEntity* entity = MotorContext::Entity();
        // A new game or load ends levitation, except for an entity in no-clip mode, which is set
        // levitating.
        levitateMotor->SetLevitating(entity && entity->NoClipMode());
    }
    if (speedChanger)
        speedChanger->ResetSpeed(true, true);
}

} // namespace km
