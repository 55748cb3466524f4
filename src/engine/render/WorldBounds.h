#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"

namespace km {

// The axis-aligned box around a local box carried by a matrix.
Bounds WorldBounds(const Bounds& local, const Matrix4x4& localToWorld);

} // namespace km
