/*
 * Checks the two-dimensional noise for its value at whole coordinates, its range, its smoothness
 * and a set of fixed results. The random tests use fixed seeds, so a failure comes back when the
 * test is run again.
 */
#include "engine/math/Noise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace km {
namespace {

TEST(NoiseTest, LatticePointsGiveOneHalf)
{
    // At whole coordinates the distance to the lattice point is zero, so the gradients add nothing
    // and the middle of the range is left.
    for (float x : {0.0f, 1.0f, -3.0f, 255.0f, 256.0f, 70000.0f})
        for (float y : {0.0f, 7.0f, -128.0f})
            EXPECT_EQ(Noise::Perlin2(x, y), 0.5f) << x << ", " << y;
    // Inputs that aren't finite give the middle value too, so no NaN spreads from here.
    EXPECT_EQ(Noise::Perlin2(std::numeric_limits<float>::quiet_NaN(), 1.0f), 0.5f);
    EXPECT_EQ(Noise::Perlin2(1.0f, std::numeric_limits<float>::infinity()), 0.5f);
}

TEST(NoiseTest, MillionSamplesStayInRangeAndUseIt)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-500.0f, 500.0f);
    float lowest = 1.0f, highest = 0.0f;
    for (int32_t i = 0; i < 1000000; ++i)
    {
        // The two draws may happen in either order; that is harmless here because only the range
        // is checked.
        const float value = Noise::Perlin2(coordinate(random), coordinate(random));
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    // Without these two checks a function that returned 0.5 everywhere would pass.
    EXPECT_LT(lowest, 0.1f);
    EXPECT_GT(highest, 0.9f);
}

TEST(NoiseTest, NeighbouringSamplesAreClose)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<float> coordinate(-100.0f, 100.0f);
    for (int32_t i = 0; i < 100000; ++i)
    {
        const float x = coordinate(random), y = coordinate(random);
        const float here = Noise::Perlin2(x, y);
        // A change below 0.01 over a step of 0.001 rules out jumps, for instance where one lattice
        // cell meets the next.
        ASSERT_LT(std::fabs(Noise::Perlin2(x + 0.001f, y) - here), 0.01f) << x << ", " << y;
        ASSERT_LT(std::fabs(Noise::Perlin2(x, y + 0.001f) - here), 0.01f) << x << ", " << y;
    }
}

// Terrain heights rest on these: a change of the permutation or the
// gradients shows here first.
TEST(NoiseTest, FrozenValues)
{
    struct Golden
    {
        float x, y, value;
    };
    const Golden goldens[] = {
        {0.5f, 0.5f, 0.625f},
        {1.25f, 3.75f, 0.422739506f},
        {10.1f, -4.3f, 0.571807027f},
        {-7.77f, 2.5f, 0.646724463f},
        {123.456f, 78.9f, 0.482898653f},
        {0.1f, 0.9f, 0.605084777f},
        {255.5f, 255.5f, 0.4375f},
        {-1000.3f, 512.7f, 0.404241562f},
    };
    for (const Golden& golden : goldens)
        EXPECT_NEAR(Noise::Perlin2(golden.x, golden.y), golden.value, 1e-6f) << golden.x << ", " << golden.y;
    EXPECT_EQ(Noise::Perlin2(0.5f, 0.5f), Noise::Perlin2(256.5f, -255.5f)); // repeats every 256
}

} // namespace
} // namespace km
