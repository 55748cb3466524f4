/*
 * Starts an endless pulse whose full sweep from 0.1 to 0.4 takes 1.5 s.
 */
#include "ui/hud/HUDFlickerSlow.h"

namespace km {

void HUDFlickerSlow::Init()
{
    IsTimedOut = false;
    AlphaValue = 0.1f;
    reversalCount = 0;
    reversalCountThreshold = -1;
    alphaSpeed = 0.2f;
    alphaUpper = 0.4f;
    alphaLower = 0.1f;
    RedValue = 0.0f;
    alphaDirection = AlphaDirection::Increasing;
}

} // namespace km
