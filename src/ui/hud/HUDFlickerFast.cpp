/*
 * Starts the flash afresh; at this speed a full sweep to 0.4 takes about 0.06 s.
 */
#include "ui/hud/HUDFlickerFast.h"

namespace km {

void HUDFlickerFast::Init()
{
    IsTimedOut = false;
    AlphaValue = 0.0f;
    alphaSpeed = 7.0f;
    alphaUpper = 0.4f;
    alphaLower = 0.0f;
    RedValue = 0.3984f;
    reversalCount = 0;
    reversalCountThreshold = 7;
    alphaDirection = AlphaDirection::Increasing;
}

} // namespace km
