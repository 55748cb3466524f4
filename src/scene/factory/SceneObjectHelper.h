#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"

namespace km {

// Helpers that build and place the scene objects of models, sprites and
// layouts.
class SceneObjectHelper
{
public:
    // The rotation of a placement matrix (rotation and translation, no scale
    // expected). The identity gives (0, 0, 0, 1).
    static Quaternion QuaternionFromMatrix(const Matrix4x4& m);
};

} // namespace km
