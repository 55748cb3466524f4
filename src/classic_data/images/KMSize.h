#pragma once

#include <cstdint>

namespace km {

// A width and height in pixels.
class KMSize
{
public:
    int32_t Width = 0;
    int32_t Height = 0;

    constexpr KMSize() = default;
    constexpr KMSize(int32_t width, int32_t height) : Width(width), Height(height) {}

    friend constexpr bool operator==(const KMSize&, const KMSize&) = default;
};

} // namespace km
