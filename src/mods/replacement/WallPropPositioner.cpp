#include "mods/replacement/WallPropPositioner.h"

#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "utility/KMCLayerMasks.h"

#include <array>
#include <cmath>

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
    for (const Vector3& side : std::array{Vector3::forward(), Vector3::left(), Vector3::right(), Vector3::back()})
        if (Physics::RayHit(origin, transform().TransformDirection(side), maxDistance))
        {
            transform().Rotate(Vector3::up(), Vector3::SignedAngle(localDirection, side, Vector3::up()), Space::Self);
            return;
        }
}

void WallPropPositioner::Align(const Vector3& localDirection)
{
    const Bounds bounds = renderer->bounds();
    const Vector3 c = bounds.center, e = bounds.extents;
    const Vector3 world = transform().TransformDirection(localDirection).normalized();
    const Vector3 position = transform().position();
    const uint32_t mask = KMCLayerMasks::CorporealMask();
    const auto lower = Physics::RayHit(Vector3(position.x, c.y - e.y, position.z), world, maxDistance, mask);
    const auto upper = Physics::RayHit(Vector3(position.x, c.y + e.y, position.z), world, maxDistance, mask);
    if (!lower || !upper || lower->distance == upper->distance)
        return;
    const float angle = 90.0f - std::atan2(2.0f * e.y, lower->distance - upper->distance) * Mathf::Rad2Deg;
    transform().Rotate(Vector3::Cross(world, Vector3::up()), angle, Space::World);
}

} // namespace km
