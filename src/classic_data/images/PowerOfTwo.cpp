/*
 * Integer arithmetic for texture sides: tests for and rounds up to powers of two, and gives the
 * length of a mip chain and the side at each level.
 */
#include "classic_data/images/PowerOfTwo.h"

namespace km {

bool PowerOfTwo::IsPowerOfTwo(int32_t x)
{
    const uint32_t u = static_cast<uint32_t>(x);
    return (u & (u - 1u)) == 0;
}

int32_t PowerOfTwo::NextPowerOfTwo(int32_t x)
{
    int32_t result = 1;
    while (result < x && result < (1 << 30))
        result <<= 1;
    return result;
}

int32_t PowerOfTwo::MipMapCount(int32_t x)
{
    if (x <= 0)
        return 0;
    int32_t count = 0;
    // A side of 256 gives 9 levels, from 256 down to 1.
    for (uint32_t u = static_cast<uint32_t>(x); u != 0; u >>= 1)
        ++count;
    return count;
}

int32_t PowerOfTwo::MipMapSize(int32_t x, int32_t level)
{
    const int32_t size = x >> (static_cast<uint32_t>(level) & 31u);
    return size < 1 ? 1 : size;
}

} // namespace km
