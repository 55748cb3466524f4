#pragma once

#include <compare>
#include <cstdint>
#include <vector>

namespace km {

// A screen mode: size in pixels and refresh rate in hertz (0: unknown).
struct Resolution
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t refreshRate = 0;

    auto operator<=>(const Resolution&) const = default;

    // The list sorted by width, then height, then refresh rate, each entry once.
    static std::vector<Resolution> SortedDistinct(std::vector<Resolution> resolutions);
};

} // namespace km
