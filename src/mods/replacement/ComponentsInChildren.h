#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <vector>

namespace km {

// Every component T of the object and its children, depth first, the
// object's own first.
template <typename T>
std::vector<T*> ComponentsInChildren(Transform& transform)
{
    std::vector<T*> found = transform.sceneObject().GetComponents<T>();
    for (int32_t i = 0; i < transform.childCount(); ++i)
        for (T* component : ComponentsInChildren<T>(*transform.GetChild(i)))
            found.push_back(component);
    return found;
}

} // namespace km
