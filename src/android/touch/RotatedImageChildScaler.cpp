/*
 * Reduces the picture's rotation to whole degrees and gives it the parent's size, straight or
 * swapped.
 */
#include "android/touch/RotatedImageChildScaler.h"

#include "android/canvas/CanvasRect.h"

#include <cmath>

namespace km {

void RotatedImageChildScaler::Update()
{
    if (!image || !image->parent())
        return;
    // fmod keeps the sign, so -90 needs the added turn to become 270. An angle of 359.7 rounds to
    // 360, which the last modulo brings to 0.
    float angle = std::fmod(image->rotation, 360.0f);
    if (angle < 0)
        angle += 360.0f;
    const int degrees = static_cast<int>(std::nearbyint(angle)) % 360;
    const Vector2 parent = image->parent()->size();
    if (degrees == 0 || degrees == 180)
        image->SetSize(parent);
    else if (degrees == 90 || degrees == 270)
        image->SetSize({parent.y, parent.x});
}

} // namespace km
