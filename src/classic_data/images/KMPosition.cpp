#include "classic_data/images/KMPosition.h"

#include <fmt/format.h>

#include <cmath>

namespace km {

std::string KMPosition::ToString() const
{
    return fmt::format("{0}, {1}", X, Y);
}

double KMPosition::Distance(const KMPosition& pos) const
{
    // Differences in double so that extreme coordinates cannot overflow.
    const double dx = static_cast<double>(X) - pos.X;
    const double dy = static_cast<double>(Y) - pos.Y;
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace km
