#pragma once

#include <cstdint>

namespace km {

// Power-of-two helpers for texture sizes and mip levels.
class PowerOfTwo
{
public:
    // (x & (x - 1)) == 0, so 0 counts as a power of two.
    static bool IsPowerOfTwo(int32_t x);
    // Smallest power of two >= x (1 for x <= 1). Above 2^30 there is none in
    // the int range; the result there is 2^30.
    static int32_t NextPowerOfTwo(int32_t x);
    // Number of halvings of x before it reaches 0 (0 for x <= 0).
    static int32_t MipMapCount(int32_t x);
    // x >> level (shift count modulo 32), at least 1.
    static int32_t MipMapSize(int32_t x, int32_t level);
};

} // namespace km
