/*
 * Switches an entity's mesh renderer off while the entity is magically concealed and on again
 * afterwards, checked at every Update. CacheReferences has to run first to find both components.
 */
#include "rules/entity/EntityConcealmentBehaviour.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"

namespace km {

void EntityConcealmentBehaviour::CacheReferences()
{
    entityBehaviour = sceneObject().GetComponent<KorvanmereEntityBehaviour>();
    meshRenderer = sceneObject().GetComponentInChildren<km::MeshRenderer>(true);
}

void EntityConcealmentBehaviour::MakeConcealed(bool concealed)
{
    if (meshRenderer)
        meshRenderer->SetEnabled(!concealed);
}

void EntityConcealmentBehaviour::Update()
{
    // Until the behaviour has an entity, the renderer is left as it is.
    if (!entityBehaviour || !entityBehaviour->Entity())
        return;
    MakeConcealed(entityBehaviour->Entity()->IsMagicallyConcealed());
}

} // namespace km
