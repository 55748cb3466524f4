#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"

namespace km {

class SceneObject;
class Transform;

// Helpers that build and place the scene objects of models, sprites and
// layouts.
class SceneObjectHelper
{
public:
    // The rotation of a placement matrix (rotation and translation, no scale
    // expected). The identity gives (0, 0, 0, 1).
    static Quaternion QuaternionFromMatrix(const Matrix4x4& m);

    // A terrain tile object under `parent` at local position zero: the
    // engine terrain, its collider and the tile component (defined by the
    // world library, with the tile).
    static SceneObject* CreateKorvanmereTerrainSceneObject(Transform* parent);
};

} // namespace km
