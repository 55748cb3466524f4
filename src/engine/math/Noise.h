#pragma once

namespace km {

// Gradient noise for terrain and weather.
class Noise
{
public:
    // Two-dimensional improved Perlin noise mapped from [-1, 1] to [0, 1]:
    // (n + 1) / 2. Exactly 0.5 at every integer lattice point, smooth in
    // between, repeating every 256 units. The permutation is fixed, so the
    // same point always gives the same value (terrain rests on it).
    // A value that is not finite gives 0.5.
    static float Perlin2(float x, float y);
};

} // namespace km
