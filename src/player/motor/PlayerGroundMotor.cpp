#include "player/motor/PlayerGroundMotor.h"

#include "engine/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "player/PlayerMouseLook.h"
#include "player/climbing/ClimbingMotor.h"
#include "player/motor/PlayerMotor.h"

#include <cmath>
#include <fmt/format.h>

namespace km {

namespace {

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

void PlayerGroundMotor::Start()
{
    playerMotor = GetComponent<PlayerMotor>();
    controller = GetComponent<CharacterController>();
}

Transform* PlayerGroundMotor::ActivePlatform() const
{
    SceneObject* platform = activePlatform.Get();
    return platform ? &platform->transform() : nullptr;
}

void PlayerGroundMotor::SetActivePlatform(Transform* platform)
{
    activePlatform = Handle<SceneObject>(platform ? &platform->sceneObject() : nullptr);
}

void PlayerGroundMotor::FollowPlatform(Transform& platform)
{
    Transform& self = transform();
    const Vector3 newGlobalPoint = platform.TransformPoint(activeLocalPlatformPoint);
    const Vector3 delta = newGlobalPoint - activeGlobalPlatformPoint;
    if (delta.sqrMagnitude() >= 1e-10f)
    {
        const float expectedY = self.position().y + delta.y;
        controller->Move(delta);
        // A platform that rose into the player pushes it out before the
        // move adds the rise again: the excess is taken back, so the rider
        // stays on the platform and its own small move still touches it.
        const float excess = self.position().y - expectedY;
        if (excess > 1e-4f)
            controller->Move(Vector3(0.0f, -excess, 0.0f));
    }

    const Quaternion newGlobalRotation = platform.rotation() * activeLocalPlatformRotation;
    Quaternion turn = newGlobalRotation * Quaternion::Inverse(activeGlobalPlatformRotation);
    // Only the turn about the player's own up axis: the player stays upright.
    const Vector3 up = self.up();
    turn = Quaternion::FromToRotation(turn * up, up) * turn;
    const Vector3 forwardBefore = self.forward();
    self.SetRotation(turn * self.rotation());
    // The mouse look sets the body's yaw every frame: it takes the turn too,
    // or the next frame would turn the player back.
    if (PlayerMouseLook* look = PlayerMouseLook::Current())
        if (look->characterBody.Get() == &sceneObject())
            look->AddYaw(Vector3::SignedAngle(forwardBefore, self.forward(), up));
}

void PlayerGroundMotor::MoveWithMovingPlatform(const Vector3& moveDirection)
{
    if (!controller)
        Start();
    if (!controller || !playerMotor)
        return;
    if (!IsFinite(moveDirection))
    {
        if (!reportedBadMove)
            Log::Warning(fmt::format("PlayerGroundMotor: a movement of ({0}, {1}, {2}) is not a number; the "
                                     "player does not move",
                                     moveDirection.x, moveDirection.y, moveDirection.z));
        reportedBadMove = true;
        return;
    }

    // A climb breaks the link with the platform.
    if (const ClimbingMotor* climbing = playerMotor->ClimbingMotor(); climbing && climbing->WasClimbing())
        activePlatform.Reset();
    if (Transform* platform = ActivePlatform())
        FollowPlatform(*platform);

    activePlatform.Reset();
    playerMotor->SetCollisionFlags(controller->Move(moveDirection * Time::deltaTime()));

    if (Transform* platform = ActivePlatform())
    {
        Transform& self = transform();
        activeGlobalPlatformPoint = self.position();
        activeLocalPlatformPoint = platform->InverseTransformPoint(self.position());
        activeGlobalPlatformRotation = self.rotation();
        activeLocalPlatformRotation = Quaternion::Inverse(platform->rotation()) * self.rotation();
    }
}

} // namespace km
