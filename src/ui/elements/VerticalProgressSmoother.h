#pragma once

#include "ui/elements/VerticalProgress.h"

namespace km {

// A VerticalProgress whose changes are delayed and animated: after
// BeginSmoothChange the bar waits half a second, then slides linearly to
// the target over 0.4 seconds. A change that comes while another waits or
// slides starts again from the level reached, after a quarter of a second.
// The owner calls Cycle once per frame; the timer runs on the scaled frame
// time, so the bar stands still while the game's time scale is 0.
class VerticalProgressSmoother : public VerticalProgress
{
public:
    // Seconds the slide takes.
    static constexpr float timerMax = 0.4f;
    // Seconds a first change waits, and a change arriving during another.
    static constexpr float firstDelay = 0.5f;
    static constexpr float restartDelay = 0.25f;

    VerticalProgressSmoother() = default;

    // Starts a change from the current amount towards `target`.
    void BeginSmoothChange(float target);
    // Advances a change by the frame time; nothing while none runs.
    void Cycle();
    // Ends a running change where the bar stands.
    void StopSmoothChange() { cycleTimer = false; }

    // A change is waiting or sliding.
    bool IsChanging() const { return cycleTimer; }

private:
    float prevPercent = 0.0f;
    float targetPercent = 0.0f;
    float timer = 0.0f;
    bool cycleTimer = false;
};

} // namespace km
