#pragma once

#include <functional>

namespace km {

class Component;

// Runs an action later, on a component's routine, after a delay in scaled
// game time (which stands still while the game is paused).
class InvokeExtensions
{
public:
    // A delay of exactly 0 runs the action at once.
    static void Invoke(Component& component, std::function<void()> action, float delay);
};

} // namespace km
