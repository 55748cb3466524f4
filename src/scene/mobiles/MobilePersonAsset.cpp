/*
 * Turns the object's layer number into a one-bit mask: layer 3 gives 8.
 */
#include "scene/mobiles/MobilePersonAsset.h"

#include "engine/physics/colliders/CapsuleCollider.h"
#include "engine/scene/SceneObject.h"

namespace km {

uint32_t MobilePersonAsset::GetLayerMask() const
{
    return 1u << static_cast<uint32_t>(sceneObject().layer());
}

} // namespace km
