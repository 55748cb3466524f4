#pragma once

#include "engine/scene/Handle.h"

namespace km {

class SceneObject;

// A kind of tree of a terrain: an object (usually an inactive template)
// whose mesh renderers, its own and its children's, every instance draws.
struct TreePrototype
{
    Handle<SceneObject> prefab;
    // How far the wind leans the tree (0: it stands still).
    float bendFactor = 1.0f;
};

} // namespace km
