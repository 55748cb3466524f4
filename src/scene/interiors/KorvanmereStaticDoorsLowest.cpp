// The street door of a building's interior.
#include "scene/doors/KorvanmereStaticDoors.h"

#include "engine/scene/Transform.h"
#include "scene/factory/SceneObjectHelper.h"

#include <cmath>
#include <limits>

namespace km {

// Walks the doors once and keeps the best one so far. When none is picked, doorPosOut stays zero
// and doorIndexOut stays -1.
bool KorvanmereStaticDoors::FindLowestOutermostDoor(int32_t record, Vector3& doorPosOut, int32_t& doorIndexOut) const
{
    doorPosOut = Vector3::zero();
    doorIndexOut = -1;
    const Transform* spawnParent = SceneObjectHelper::GetSpawnParentTransform();
    const Vector3 reference = spawnParent ? spawnParent->position() : Vector3::zero();
    float lowestY = std::numeric_limits<float>::max();
    float farthest = 0.0f;
    for (size_t i = 0; i < Doors.size(); ++i)
    {
        // A record of -1 lets the doors of all records take part.
        if (record != -1 && Doors[i].recordIndex != record)
            continue;
        const Vector3 position = GetDoorPosition(static_cast<int32_t>(i));
        const float dx = position.x - reference.x;
        const float dz = position.z - reference.z;
        // Distance is measured flat, from the spawn parent or else the world origin, so that
        // height counts only in the test below.
        const float distance = std::sqrt(dx * dx + dz * dz);
        if (position.y <= lowestY && distance > farthest)
        {
            lowestY = position.y;
            farthest = distance;
            doorPosOut = position;
            doorIndexOut = static_cast<int32_t>(i);
        }
    }
    return true;
}

} // namespace km
