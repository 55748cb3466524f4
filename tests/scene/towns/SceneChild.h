#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <string_view>

namespace km::fixtures {

// The parent's child object of that name, or nullptr.
inline SceneObject* Child(SceneObject& parent, std::string_view name)
{
    Transform* child = parent.transform().Find(name);
    return child ? &child->sceneObject() : nullptr;
}

} // namespace km::fixtures
