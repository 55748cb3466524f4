#include "core/content/RoutineManager.h"

#include "engine/scene/Handle.h"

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
    if (RoutineManager* existing = Current().Get(); existing && existing != this)
    {
        Destroy(this);
        return;
    }
    Current() = Handle<RoutineManager>(this);
    SceneObject::DontDestroyOnLoad(&sceneObject());
}

} // namespace km
