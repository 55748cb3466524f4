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

// Eight gradient directions: the four diagonals and the four axes, as
// x + y, -x + y, x - y, -x - y, x, -x, y and -y. Taken from a table rather
// than by branches: the products by 1, -1 and 0 are exact, so the sums are
// those values (up to the sign of a zero, which the sums after absorb).
constexpr float GradX[8] = {1.0f, -1.0f, 1.0f, -1.0f, 1.0f, -1.0f, 0.0f, 0.0f};
constexpr float GradY[8] = {1.0f, 1.0f, -1.0f, -1.0f, 0.0f, 0.0f, 1.0f, -1.0f};

float Grad(uint8_t hash, float x, float y) { return GradX[hash & 7] * x + GradY[hash & 7] * y; }

// The largest integer not above x, and its low 8 bits (the lattice cell).
// Floats from 2^23 up are whole already; below, the conversion truncates
// and a negative fraction steps down one.
float FloorOf(float x, int32_t& cell)
{
    if (std::fabs(x) < 8388608.0f)
    {
        auto whole = static_cast<int64_t>(x);
        if (static_cast<float>(whole) > x)
            --whole;
        cell = static_cast<int32_t>(whole & 255);
        return static_cast<float>(whole);
    }
    const float floored = std::floor(x);
    // Only the low 8 bits matter; the 64-bit step keeps large inputs defined.
    cell = static_cast<int32_t>(static_cast<int64_t>(floored) & 255);
    return floored;
}

} // namespace

float Noise::Perlin2(float x, float y)
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return 0.5f;
    int32_t xi = 0, yi = 0;
    const float fx = FloorOf(x, xi), fy = FloorOf(y, yi);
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
