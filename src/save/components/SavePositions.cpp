/*
 * Works out where a saved object belongs under the present world offset, and which world context
 * an object is in. Save components ask for the context first and shift the position only in the
 * exterior.
 */
#include "save/components/SavePositions.h"

#include "core/game/GameManager.h"
#include "engine/scene/SceneObject.h"
#include "scene/dungeons/KorvanmereDungeon.h"
#include "scene/interiors/KorvanmereInterior.h"
#include "world/streaming/StreamingWorld.h"

namespace km {

Vector3 ExteriorPosition(const Vector3& savedPosition, const Vector3& savedCompensation,
                         const Vector3& currentCompensation, bool savedExterior)
{
    // With a saved y of 10 and a vertical offset of 2 then and 5 now, the result is 10 + (5 - 2) =
    // 13.
    if (savedExterior)
        return Vector3(savedPosition.x, savedPosition.y + (currentCompensation.y - savedCompensation.y),
                       savedPosition.z);
    return savedPosition + currentCompensation;
}

WorldContext ContextFromParents(const SceneObject& object)
{
    const Transform* parent = object.transform().parent();
    if (!parent)
        return WorldContext::Nothing;
    // The search begins at the parent, so an interior or dungeon component on the object itself
    // does not count. Interior is tested first and wins if both are found.
    if (parent->sceneObject().GetComponentInParent<KorvanmereInterior>())
        return WorldContext::Interior;
    if (parent->sceneObject().GetComponentInParent<KorvanmereDungeon>())
        return WorldContext::Dungeon;
    return WorldContext::Exterior;
}

Vector3 CurrentWorldCompensation()
{
    // Without a game manager the offset is zero, so positions stay as they are.
    const StreamingWorld* world = GameManager::HasInstance() ? GameManager::Instance()->StreamingWorld() : nullptr;
    return world ? world->WorldCompensation() : Vector3();
}

} // namespace km
