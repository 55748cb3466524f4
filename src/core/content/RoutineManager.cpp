/*
 * Keeps one routine host alive across scene loads and runs delayed actions on it, each as a
 * coroutine that waits in real time and then calls the action.
 */
#include "core/content/RoutineManager.h"

#include "engine/Log.h"
#include "engine/routine/WaitForSecondsRealtime.h"
#include "engine/scene/Handle.h"

#include <fmt/format.h>

namespace km {

namespace {

Handle<RoutineManager>& Current()
{
    static Handle<RoutineManager> current;
    return current;
}

} // namespace

RoutineManager* RoutineManager::Instance()
{
    return Current().Get();
}

void RoutineManager::Awake()
{
    // A duplicate leaves before taking the handle, so Instance() keeps answering the first host.
    if (RoutineManager* existing = Current().Get(); existing && existing != this)
    {
        Destroy(this);
        return;
    }
    Current() = Handle<RoutineManager>(this);
    SceneObject::DontDestroyOnLoad(&sceneObject());
}

RunningRoutine RoutineManager::DoOnDelay(std::function<void()> action, float delay)
{
    Log::Message(fmt::format("RoutineManager: doing an action in {0} seconds", delay));
    return StartRoutine(DelayRoutine(std::move(action), delay));
}

// Takes the action by value because the coroutine frame must own it past the first suspension.
Routine RoutineManager::DelayRoutine(std::function<void()> action, float delay)
{
    Log::Message("RoutineManager: delay started");
    co_await WaitForSecondsRealtime(delay);
    Log::Message("RoutineManager: delay ended");
    if (action)
        action();
}

} // namespace km
