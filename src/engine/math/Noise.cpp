#include "engine/math/Noise.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

namespace km {

namespace {

// 0..255 shuffled once by a fixed linear congruential series, then repeated
// so that lookups of index + 1 need no wrap.
constexpr std::array<uint8_t, 512> MakePermutation()
{
    std::array<uint8_t, 256> p{};
    for (int32_t i = 0; i < 256; ++i)
        p[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    uint32_t state = 0x4B6F7276u;
    for (int32_t i = 255; i > 0; --i)
    {
        state = state * 1664525u + 1013904223u;
        const auto j = static_cast<size_t>((state >> 8) % static_cast<uint32_t>(i + 1));
        std::swap(p[static_cast<size_t>(i)], p[j]);
    }
    std::array<uint8_t, 512> doubled{};
    for (size_t i = 0; i < doubled.size(); ++i)
        doubled[i] = p[i & 255];
    return doubled;
}

constexpr std::array<uint8_t, 512> Permutation = MakePermutation();

float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

float Lerp(float t, float a, float b) { return a + t * (b - a); }

// Eight gradient directions: the four diagonals and the four axes.
float Grad(uint8_t hash, float x, float y)
{
    switch (hash & 7)
    {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
    }
}

int32_t Cell(float floored)
{
    // Only the low 8 bits matter; the 64-bit step keeps large inputs defined.
    return static_cast<int32_t>(static_cast<int64_t>(floored) & 255);
}

} // namespace

float Noise::Perlin2(float x, float y)
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return 0.5f;
    const float fx = std::floor(x), fy = std::floor(y);
    const int32_t xi = Cell(fx), yi = Cell(fy);
    const float xf = x - fx, yf = y - fy;
    const float u = Fade(xf), v = Fade(yf);

    const auto& p = Permutation;
    const int32_t a = p[static_cast<size_t>(xi)], b = p[static_cast<size_t>(xi + 1)];
    const uint8_t aa = p[static_cast<size_t>(a + yi)], ab = p[static_cast<size_t>(a + yi + 1)];
    const uint8_t ba = p[static_cast<size_t>(b + yi)], bb = p[static_cast<size_t>(b + yi + 1)];

    const float n = Lerp(v, Lerp(u, Grad(aa, xf, yf), Grad(ba, xf - 1.0f, yf)),
                         Lerp(u, Grad(ab, xf, yf - 1.0f), Grad(bb, xf - 1.0f, yf - 1.0f)));
    // The eight gradients keep n within [-1, 1]; the clamp only absorbs rounding.
    const float value = (n + 1.0f) * 0.5f;
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

} // namespace km
