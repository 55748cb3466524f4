#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace km {

// A two-dimensional array indexed [x, y], stored row by row (element (x, y)
// at y × Width + x). Empty (0 × 0) by default.
template <typename T>
struct Array2D
{
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<T> Data;

    Array2D() = default;
    Array2D(int32_t width, int32_t height)
        : Width(width), Height(height), Data(static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    {
    }

    T& operator()(int32_t x, int32_t y) { return Data[static_cast<std::size_t>(y) * Width + x]; }
    const T& operator()(int32_t x, int32_t y) const { return Data[static_cast<std::size_t>(y) * Width + x]; }
    bool Empty() const { return Data.empty(); }
};

} // namespace km
