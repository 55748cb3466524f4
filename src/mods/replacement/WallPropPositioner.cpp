/*
 * Places a wall prop in three steps, each relying on the transform the one before it left: turn to
 * a wall, move up to it, then tilt against it.
 */
#include "mods/replacement/WallPropPositioner.h"

#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "mods/replacement/WallTilt.h"

#include <array>

namespace km {

void WallPropPositioner::ReadTemplate(SceneObject& object, const nlohmann::json& fields)
{
    ReadFields(*object.AddComponent<WallPropPositioner>(), fields);
}

void WallPropPositioner::PerformPositioning(const Vector3& localDirection)
{
    Rotate(localDirection);
    Move(localDirection);
    Align(localDirection);
}

void WallPropPositioner::Rotate(const Vector3& localDirection)
{
    const Vector3 origin = transform().position();
    // The order of the sides is their priority: with walls both ahead and behind, the one ahead
    // wins. With no hit the prop keeps its rotation.
    for (const Vector3& side : std::array{Vector3::forward(), Vector3::left(), Vector3::right(), Vector3::back()})
        if (Physics::RayHit(origin, transform().TransformDirection(side), maxDistance))
        {
            // Turns localDirection onto the side that was hit: forward toward a wall on the left
            // is a quarter turn.
            transform().Rotate(Vector3::up(), Vector3::SignedAngle(localDirection, side, Vector3::up()), Space::Self);
            return;
        }
}

void WallPropPositioner::Align(const Vector3& localDirection)
{
    const Vector3 world = transform().TransformDirection(localDirection).normalized();
    if (const std::optional<float> angle = WallTilt(transform().position(), renderer->bounds(), world, maxDistance))
        transform().Rotate(Vector3::Cross(world, Vector3::up()), *angle, Space::World);
}

} // namespace km
