/*
 * Creates the objects for flat sprites: single billboards, and batches that draw many billboards
 * with one material. A single billboard is named after its archive and record, and that name also
 * decides whether it can be activated. Both batch overloads go through BatchObject and differ in
 * where the material comes from.
 */
#include "scene/factory/SceneObjectHelper.h"

#include "engine/physics/colliders/Collider.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "scene/KorvanmereBillboard.h"
#include "scene/KorvanmereBillboardBatch.h"
#include "scene/factory/SceneBuildingServices.h"

#include <fmt/format.h>

namespace km {

namespace {

// Puts the batch at its parent's origin, so positions inside the batch are also relative to the
// parent.
SceneObject* BatchObject(const std::string& name, Transform* parent)
{
    SceneObject* object = SceneObject::Create(name, parent);
    object->transform().SetLocalPosition(Vector3::zero());
    return object;
}

} // namespace

SceneObject* SceneObjectHelper::CreateKorvanmereBillboardSceneObject(int32_t archive, int32_t record,
                                                                     Transform* parent)
{
    const std::string name = GetGoFlatName(archive, record);
    SceneObject* object = SceneObject::Create(name, parent);
    object->AddComponent<KorvanmereBillboard>()->SetMaterial(archive, record, 0);
    // Activation needs something to hit, so such a flat gets a box unless it already has a
    // collider. As a trigger the box does not block movement.
    if (SceneBuildingServices::HasCustomActivation(name) && !object->GetComponent<Collider>())
        object->AddComponent<BoxCollider>()->SetIsTrigger(true);
    return object;
}

KorvanmereBillboardBatch* SceneObjectHelper::CreateBillboardBatchSceneObject(int32_t archive, Transform* parent)
{
    SceneObject* object = BatchObject(fmt::format("KorvanmereBillboardBatch [{0}]", archive), parent);
    auto* batch = object->AddComponent<KorvanmereBillboardBatch>();
    batch->SetMaterial(archive);
    return batch;
}

// A material passed in has no archive number, hence the fixed name.
KorvanmereBillboardBatch* SceneObjectHelper::CreateBillboardBatchSceneObject(const std::shared_ptr<Material>& material,
                                                                             Transform* parent)
{
    SceneObject* object = BatchObject("KorvanmereBillboardBatch [CustomMaterial]", parent);
    auto* batch = object->AddComponent<KorvanmereBillboardBatch>();
    batch->SetMaterial(material);
    return batch;
}

} // namespace km
