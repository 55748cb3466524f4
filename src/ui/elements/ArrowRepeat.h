#pragma once

#include "engine/time/Time.h"

namespace km {

// The clock of a spinner's held arrow: a click restarts it, and it ticks
// once every Interval seconds of real time since start-up after that (so
// also while the game is paused), whether or not an arrow is held; the
// spinner steps on a tick while one is. Main thread only.
class ArrowRepeat
{
public:
    static constexpr float defaultInterval = 0.3f;
    // Interval takes only values above this.
    static constexpr float minInterval = 0.1f;

    float Interval() const { return interval; }
    // Ignored unless above minInterval.
    void SetInterval(float seconds)
    {
        if (seconds > minInterval)
            interval = seconds;
    }

    // A click: the next tick is a whole interval away.
    void Restart() { lastTickTime = Time::realtimeSinceStartup(); }

    // True (and the clock restarted) once more than an interval has passed
    // since the last click or tick.
    bool Tick()
    {
        const float now = Time::realtimeSinceStartup();
        if (!(now > lastTickTime + interval))
            return false;
        lastTickTime = now;
        return true;
    }

private:
    float lastTickTime = 0.0f;
    float interval = defaultInterval;
};

} // namespace km
