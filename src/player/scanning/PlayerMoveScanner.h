#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Ray.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/physics/colliders/Collider.h"
#include "player/scanning/AdjacentSurface.h"
#include "player/scanning/RotationDirection.h"

#include <cstdint>
#include <optional>

namespace km {

class AcrobatMotor;
class CharacterController;
class PlayerMotor;

// Probes the geometry around the player's character controller for the
// motors: the ground ahead (steps), a ceiling over the head, a wall right in
// front, and surfaces found by a ray that, when it misses, turns around the
// edge up to three times. Found surfaces wait in five slots until a motor
// cuts them out. Every probe is one cast; a search at most four. On the
// player's object. Main thread only.
class PlayerMoveScanner : public Component
{
public:
    static constexpr float stepSphereRadius = 0.1f;
    static constexpr float headHitReach = 2.0f;

    float HeadHitRadius = 0.0f;
    float StepHitDistance = 0.0f;
    float HeadHitDistance = 0.0f;
    bool HitSomethingInFront = false;
    Vector3 WallDetachedVector;
    std::optional<AdjacentSurface> AboveBehindWall;
    std::optional<AdjacentSurface> FrontWall;
    std::optional<AdjacentSurface> SideWall;
    std::optional<AdjacentSurface> BelowBehindWall;
    std::optional<AdjacentSurface> FrontUnderCeiling;

    // The step probe ahead along the move's horizontal direction (0 while
    // jumping, paused or on a miss).
    void FindStep(const Vector3& moveDirection);
    // A sphere of HeadHitRadius along the ray up to 2: true for a mesh
    // collider, whose distance becomes HeadHitDistance (0 otherwise).
    bool FindHeadHit(const Ray& ray);
    // The last head probe's hit record (empty on a miss); its collider is
    // null once that collider is gone.
    RaycastHit HeadRaycastHit() const;
    // A wall within the controller's radius + 0.1 ahead.
    void SetHitSomethingInFront();
    // The turning search; its surface lands in the slot of its direction.
    void FindAdjacentSurface(const Vector3& origin, const Vector3& direction, RotationDirection turnDirection);
    // Copy the slot's grab direction and empty it; false when it was empty.
    bool CutAndPasteAboveBehindWallTo(Vector3& v) { return Cut(AboveBehindWall, v); }
    bool CutAndPasteBelowBehindWallTo(Vector3& v) { return Cut(BelowBehindWall, v); }
    bool CutAndPasteFrontWallTo(Vector3& v) { return Cut(FrontWall, v); }
    bool CutAndPasteFrontUnderCeilingTo(Vector3& v) { return Cut(FrontUnderCeiling, v); }
    void CutAndPasteVectorToDetached(Vector3& v);
    void ResetAdjacentSurfaces();

    int32_t TurnCount() const { return turnCount; }

protected:
    void Start() override;

private:
    static bool Cut(std::optional<AdjacentSurface>& slot, Vector3& v);
    void FindCompanions();
    Vector3 Turned(const Vector3& d, RotationDirection turnDirection) const;
    void Assign(RotationDirection turnDirection, const AdjacentSurface& surface);

    CharacterController* controller = nullptr;
    AcrobatMotor* acrobatMotor = nullptr;
    int32_t turnCount = 0;
    RaycastHit headRaycastHit;
    Handle<Collider> headHitCollider;
};

} // namespace km
