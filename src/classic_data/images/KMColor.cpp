#include "classic_data/images/KMColor.h"

#include <algorithm>
#include <cmath>

namespace km {

namespace {

uint8_t ToByte(float component)
{
    const float clamped = std::clamp(component, 0.0f, 1.0f);
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<uint8_t>(std::nearbyint(clamped * 255.0f));
}

} // namespace

KMColor KMColor::FromColor(const glm::vec4& color)
{
    return KMColor(ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
}

} // namespace km
