#pragma once

#include <cstdint>

namespace km {

class SceneObject;
class Transform;

// A camera-facing sprite of a texture archive and record under the parent,
// named after them; a custom activation registered for that name gives it
// a trigger box. (Stands in for the factory's sprite object until the town
// layout's one lands in the factory.)
SceneObject* CreateDungeonSprite(int32_t archive, int32_t record, Transform* parent);

} // namespace km
