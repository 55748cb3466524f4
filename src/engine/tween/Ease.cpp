/*
 * Maps a tween's share of time to its share of the way, clamping first so that shares outside 0..1
 * hold at the ends.
 */
#include "engine/tween/Ease.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace km {

float Eased(Ease ease, float t)
{
    t = Mathf::Clamp01(t);
    switch (ease)
    {
    case Ease::InOutSine: return (1.0f - std::cos(Mathf::PI * t)) * 0.5f;
    case Ease::Linear: break;
    }
    return t;
}

} // namespace km
