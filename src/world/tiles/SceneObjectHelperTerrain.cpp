// The scene-object factory's terrain tile, defined with the tile so that the
// scene library does not depend on the world.
#include "engine/physics/colliders/TerrainCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/terrain/Terrain.h"
#include "scene/factory/SceneObjectHelper.h"
#include "world/tiles/KorvanmereTerrain.h"

namespace km {

SceneObject* SceneObjectHelper::CreateKorvanmereTerrainSceneObject(Transform* parent)
{
    SceneObject* object = SceneObject::Create("KorvanmereTerrain", parent);
    object->transform().SetLocalPosition(Vector3::zero());
    object->AddComponent<Terrain>();
    object->AddComponent<TerrainCollider>();
    object->AddComponent<KorvanmereTerrain>();
    return object;
}

} // namespace km
