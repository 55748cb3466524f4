#pragma once

#include "engine/scene/Handle.h"

#include <cstdint>

namespace km {

class SceneObject;

// An object the streaming world destroys when its map pixel leaves the
// streamed square: a location object, dropped loot, a corpse marker, a foe
// placed in the wilderness. Stateful objects also go when the player enters
// an interior, and are never taken as the player's location.
struct LooseObjectDesc
{
    Handle<SceneObject> gameObject; // may have been destroyed meanwhile
    int32_t mapPixelX = 0;
    int32_t mapPixelY = 0;
    bool statefulObj = false;
};

} // namespace km
