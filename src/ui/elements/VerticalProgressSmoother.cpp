/*
 * Slides a bar's amount to a target after a delay, using one timer for both.
 */
#include "ui/elements/VerticalProgressSmoother.h"

#include "engine/time/Time.h"

#include <algorithm>

namespace km {

void VerticalProgressSmoother::BeginSmoothChange(float target)
{
    // Below zero the timer counts the wait; from 0 to timerMax it counts the slide.
    timer = cycleTimer ? -restartDelay : -firstDelay;
    cycleTimer = true;
    prevPercent = Amount();
    targetPercent = target;
}

void VerticalProgressSmoother::Cycle()
{
    if (!cycleTimer)
        return;
    timer += Time::deltaTime();
    if (timer < 0.0f)
        return;
    // At 0.1 s t is 0.25, so a slide from 1 to 0.6 stands at 0.9.
    const float t = std::clamp(timer / timerMax, 0.0f, 1.0f);
    SetAmount(prevPercent + (targetPercent - prevPercent) * t);
    if (timer >= timerMax)
        cycleTimer = false;
}

} // namespace km
