#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace km {

class CharacterController;
class PlayerMotor;
class Transform;

// Makes every move of the player's character controller, for all the
// motors, and carries the player with the platform it stands on: a lift
// lifts it, a turning bridge turns it (about its own up axis only, and the
// mouse look's yaw with it), a tilting floor leaves it upright. On the
// player's object. Main thread only.
class PlayerGroundMotor : public Component
{
public:
    // The platform the player stood on after the last move (none: null).
    Transform* ActivePlatform() const;
    void SetActivePlatform(Transform* platform);
    void ClearActivePlatform() { activePlatform.Reset(); }

    // Applies the platform's motion since the last move, then moves the
    // controller by `moveDirection` (units per second) times the current
    // time step and stores the collision flags in the player motor. A
    // vector that is not a number moves nothing (logged once).
    void MoveWithMovingPlatform(const Vector3& moveDirection);

protected:
    void Start() override;

private:
    void FollowPlatform(Transform& platform);

    PlayerMotor* playerMotor = nullptr;
    CharacterController* controller = nullptr;
    Handle<SceneObject> activePlatform;
    Vector3 activeLocalPlatformPoint;
    Vector3 activeGlobalPlatformPoint;
    Quaternion activeLocalPlatformRotation;
    Quaternion activeGlobalPlatformRotation;
    bool reportedBadMove = false;
};

} // namespace km
