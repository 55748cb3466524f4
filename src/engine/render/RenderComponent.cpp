/*
 * Fills the fields of a draw item that come from the component itself, leaving mesh, material,
 * matrix and bounds to the caller.
 */
#include "engine/render/RenderComponent.h"

#include "engine/scene/SceneObject.h"

namespace km {

RenderItem RenderComponent::MakeItem() const
{
    RenderItem item;
    item.object = static_cast<uint32_t>(sceneObject().GetInstanceID());
    item.layer = sceneObject().layer();
    item.castShadows = shadowCastingMode_;
    item.receiveShadows = receiveShadows_;
    // The item points into this component, so it must not outlive it; null stands for no
    // overrides.
    item.properties = properties_.empty() ? nullptr : &properties_;
    return item;
}

} // namespace km
