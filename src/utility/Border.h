#pragma once

namespace km {

// The nine parts of a framed panel: the fill, four edges and four corners.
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
    // A border whose nine parts all equal `common`.
    explicit Border(const T& common)
        : Fill(common), Top(common), Bottom(common), Left(common), Right(common), TopLeft(common),
          TopRight(common), BottomLeft(common), BottomRight(common)
    {
    }

    bool operator==(const Border&) const = default;
};

} // namespace km
