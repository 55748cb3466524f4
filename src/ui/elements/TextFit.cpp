#include "ui/elements/TextFit.h"

#include "ui/elements/TextLabel.h"

#include <algorithm>

namespace km {

float ShrinkTextToFit(TextLabel& label, Vector2 box, float preferredScale)
{
    label.SetTextScale(preferredScale);
    const Vector2 size = label.Size();
    if (box.x <= 0.0f || box.y <= 0.0f || size.x <= 0.0f || size.y <= 0.0f)
        return label.TextScale();
    const float fit = std::min({1.0f, box.x / size.x, box.y / size.y});
    if (fit >= 1.0f)
        return label.TextScale();
    // A one-line text grows with its scale: the scale of the fit, trimmed
    // by what float steps leave over.
    float scale = preferredScale * fit;
    label.SetTextScale(scale);
    while (scale > 0.1f && (label.Size().x > box.x || label.Size().y > box.y))
    {
        scale *= 0.99f;
        label.SetTextScale(scale);
    }
    return label.TextScale();
}

} // namespace km
