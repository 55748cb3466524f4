#pragma once

#include "engine/scene/Component.h"

#include <functional>

namespace km {

// The shared host on which code without a scene object of its own starts
// routines that resume on later frames. The first one created stays for the
// whole run (across scene loads); later ones destroy themselves. The game's
// start-up scene makes it.
class RoutineManager : public Component
{
public:
    // The host, or nullptr while none exists.
    static RoutineManager* Instance();

    // Calls `action` (when set) once `delay` seconds of real time have
    // passed, so also while the game is paused.
    RunningRoutine DoOnDelay(std::function<void()> action, float delay);

protected:
    void Awake() override;

private:
    static Routine DelayRoutine(std::function<void()> action, float delay);
};

} // namespace km
