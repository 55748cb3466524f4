#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"

namespace km {

class CharacterController;
class PlayerHeightChanger;
class PlayerMotor;

// Decides each grounded fixed step whether the player slides down ground
// too steep for it (or tagged "Slide") or walks where the movement axes
// point at the motor's speed; while walking it ducks the player a little
// under low overhangs of static geometry (the head dip). On the player's
// object. Main thread only.
class FrictionMotor : public Component
{
public:
    static constexpr const char* SlideTag = "Slide";
    // The standing height change of the head dip.
    static constexpr float headDipAdjustment = -0.28f;

    // Scene values: slide on ground steeper than the slide limit; slide on
    // anything tagged "Slide".
    bool slideWhenOverSlopeLimit = false;
    bool slideOnTaggedObjects = false;
    float slideSpeed = 12.0f;

    const Vector3& ContactPoint() const { return contactPoint; }
    void SetContactPoint(const Vector3& point) { contactPoint = point; }
    // The last grounded step was the player's own (not a slide).
    bool PlayerControl() const { return playerControl; }
    bool Sliding() const { return sliding; }
    // The controller's slope limit less 0.1 degrees, from the start.
    float SlideLimit() const { return slideLimit; }

    // Fills the movement vector of a grounded step: a slide or a walk.
    void GroundedMovement(Vector3& moveDirection);
    // Probes the ground below and sets Sliding.
    void SetSliding();
    void HeadDipHandling();

protected:
    void Start() override;

private:
    PlayerMotor* playerMotor = nullptr;
    PlayerHeightChanger* heightChanger = nullptr;
    CharacterController* controller = nullptr;
    RaycastHit hit;
    Vector3 contactPoint;
    float rayDistance = 0.0f;
    float slideLimit = 0.0f;
    bool playerControl = false;
    bool sliding = false;
};

} // namespace km
