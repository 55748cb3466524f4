/*
 * Finds which of a town block's buildings contains a world point, testing them in list order and
 * copying out the first match.
 */
#include "scene/doors/KorvanmereStaticBuildings.h"

#include "engine/scene/Transform.h"
#include "scene/doors/EnclosingBox.h"

namespace km {

bool KorvanmereStaticBuildings::HasHit(const Vector3& point, StaticBuilding& buildingOut) const
{
    // Cleared first, so a miss leaves a default building, not the caller's old value.
    buildingOut = StaticBuilding{};
    const Vector3 holder = transform().position();
    for (const StaticBuilding& building : Buildings)
    {
        const Matrix4x4& m = building.modelMatrix;
        const Vector4 forward = m.GetColumn(2), up = m.GetColumn(1), translation = m.GetColumn(3);
        const Quaternion rotation =
            Quaternion::LookRotation(Vector3(forward.x, forward.y, forward.z), Vector3(up.x, up.y, up.z));
        const Vector3 position = Vector3(translation.x, translation.y, translation.z) + holder;
        const Vector3 centre = position + rotation * Vector3(0.0f, building.size.y * 0.5f, 0.0f);
        // A building 10 high is centred 5 above its base and tested 10.1 high, so the box reaches
        // 0.05 below the base.
        if (EnclosingBox::Of(centre, rotation, building.size * 1.01f).Contains(point))
        {
            buildingOut = building;
            return true;
        }
    }
    return false;
}

} // namespace km
