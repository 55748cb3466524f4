#pragma once

#include "engine/math/Vector3.h"

namespace km {

class CharacterController;
class Collider;
class Transform;

// One contact of a character controller during Move: what it touched, where,
// the surface normal there, and the direction and length of the part of the
// move that touched it (the downward part for a landing).
struct ControllerColliderHit
{
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    Vector3 moveDirection;
    float moveLength = 0.0f;

    Transform* transform() const;
};

} // namespace km
