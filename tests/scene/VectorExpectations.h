#pragma once

#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

namespace km {

// Each component of `actual` within `tolerance` of `expected`.
inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace km
