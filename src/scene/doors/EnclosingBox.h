#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace km {

// The world-axis-aligned box that encloses a box of `size` around `center`,
// turned by `rotation`.
struct EnclosingBox
{
    static Bounds Of(const Vector3& center, const Quaternion& rotation, const Vector3& size);
};

} // namespace km
