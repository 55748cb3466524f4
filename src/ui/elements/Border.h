#pragma once

namespace km {

// One value for each of the nine pieces of a panel border.
template <typename T>
struct Border
{
    T Fill{};
    T Top{};
    T Bottom{};
    T Left{};
    T Right{};
    T TopLeft{};
    T TopRight{};
    T BottomLeft{};
    T BottomRight{};

    Border() = default;
    // All nine pieces the same.
    explicit Border(const T& value)
        : Fill(value), Top(value), Bottom(value), Left(value), Right(value), TopLeft(value), TopRight(value),
          BottomLeft(value), BottomRight(value)
    {
    }
};

} // namespace km
