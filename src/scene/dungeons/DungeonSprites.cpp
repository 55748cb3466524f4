/*
 * Builds one billboard object for a texture archive and record; the name it gives the object also
 * decides whether the object can be activated.
 */
#include "scene/dungeons/DungeonSprites.h"

#include "engine/physics/colliders/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "scene/KorvanmereBillboard.h"
#include "scene/factory/SceneBuildingServices.h"
#include "scene/factory/SceneObjectHelper.h"

namespace km {

SceneObject* CreateDungeonSprite(int32_t archive, int32_t record, Transform* parent)
{
    const std::string name = SceneObjectHelper::GetGoFlatName(archive, record);
    SceneObject* object = SceneObject::Create(name, parent);
    object->AddComponent<KorvanmereBillboard>()->SetMaterial(archive, record, 0);
    // An existing collider is kept; the added box is a trigger, so it does not block movement.
    if (SceneBuildingServices::HasCustomActivation(name) && !object->GetComponent<Collider>())
        object->AddComponent<BoxCollider>()->SetIsTrigger(true);
    return object;
}

} // namespace km
