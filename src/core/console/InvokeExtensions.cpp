/*
 * Runs an action at once for a zero delay, otherwise hands a waiting coroutine to the component.
 */
#include "core/console/InvokeExtensions.h"

#include "engine/routine/Routine.h"
#include "engine/routine/WaitForSeconds.h"
#include "engine/scene/Component.h"

namespace km {

namespace {

// The parameters are taken by value because they must live in the coroutine's frame until the wait
// ends.
Routine DelayedInvoke(std::function<void()> action, float delay)
{
    co_await WaitForSeconds(delay);
    action();
}

} // namespace

void InvokeExtensions::Invoke(Component& component, std::function<void()> action, float delay)
{
    if (delay == 0.0f)
    {
        action();
        return;
    }
    component.StartRoutine(DelayedInvoke(std::move(action), delay));
}

} // namespace km
