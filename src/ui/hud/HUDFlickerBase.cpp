/*
 * Cycle advances the alpha by one frame: it checks the reversal limit, lets
 * CheckReverseAlphaDirection turn the direction, then moves and clamps the value. A derived Init
 * has to run first, since the direction starts as None, which holds alpha at 0.
 */
#include "ui/hud/HUDFlickerBase.h"

#include "engine/Random.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace km {

void HUDFlickerBase::ReverseAlphaDirection()
{
    if (alphaDirection == AlphaDirection::Increasing)
        alphaDirection = AlphaDirection::Decreasing;
    else if (alphaDirection == AlphaDirection::Decreasing)
        alphaDirection = AlphaDirection::Increasing;
    if (reversalCount != -1)
        ++reversalCount;
}

void HUDFlickerBase::CheckReverseAlphaDirection()
{
    if ((alphaDirection == AlphaDirection::Decreasing && AlphaValue <= alphaLower) ||
        (alphaDirection == AlphaDirection::Increasing && AlphaValue >= alphaUpper))
    {
        ReverseAlphaDirection();
        return;
    }
    // Outside the bounds no random turn is drawn, so a pulse resumed from 0 first climbs to its
    // lower bound.
    if (AlphaValue < alphaLower || AlphaValue > alphaUpper)
        return;
    chanceReverseState += Time::deltaTime() * 0.008f;
    if (Random::value() < chanceReverseState)
    {
        // Below zero, so another random turn needs at least 1.25 s of added time (0.01 / 0.008).
        chanceReverseState = -0.01f;
        ReverseAlphaDirection();
    }
}

void HUDFlickerBase::Cycle()
{
    if (IsTimedOut)
    {
        AlphaValue = 0.0f;
        return;
    }
    const bool unlimited = reversalCountThreshold == -1;
    if (!unlimited && reversalCount >= reversalCountThreshold)
        IsTimedOut = true;
    CheckReverseAlphaDirection();
    if ((unlimited || reversalCount < reversalCountThreshold) && alphaDirection != AlphaDirection::None)
        AlphaValue += (alphaDirection == AlphaDirection::Decreasing ? -alphaSpeed : alphaSpeed) * Time::deltaTime();
    else
        AlphaValue = 0.0f;
    // The floor is 0 rather than alphaLower, which lets alpha rise gradually from 0.
    AlphaValue = std::clamp(AlphaValue, 0.0f, alphaUpper);
}

} // namespace km
