#pragma once

#include <cstdint>
#include <string>

namespace km {

// An integer pair used for image offsets, map pixels and world coordinates.
class KMPosition
{
public:
    int32_t X = 0;
    int32_t Y = 0;

    constexpr KMPosition() = default;
    constexpr KMPosition(int32_t x, int32_t y) : X(x), Y(y) {}

    // "X, Y", e.g. "12, -3".
    std::string ToString() const;

    // Euclidean distance to another position.
    double Distance(const KMPosition& pos) const;

    friend constexpr bool operator==(const KMPosition&, const KMPosition&) = default;
};

} // namespace km
