#pragma once

#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

#include <string>

namespace km {

// The single-instance pattern: a component type T that the game reaches
// through `static T* Instance()`. The instance is cached; when there is none
// (or it was destroyed) it is found in the scene and, where asked, created
// on a new object of the given name (its Awake runs inside the creation).
//
//     static GameManager* Instance() { return SingleInstance<GameManager>::Get("GameManager"); }
template <typename T>
class SingleInstance
{
public:
    // The cached instance, without searching; nullptr when there is none.
    static T* Current() { return Cached().Get(); }

    // Finds the instance; nullptr when there is none.
    static T* Find()
    {
        if (T* cached = Cached().Get())
            return cached;
        T* found = SceneObject::FindObjectOfType<T>(true);
        Cached() = Handle<T>(found);
        return found;
    }

    // Finds the instance or creates it on a new object named `objectName`.
    static T* Get(const std::string& objectName)
    {
        if (T* found = Find())
            return found;
        SceneObject* object = SceneObject::Create(objectName);
        T* created = object->AddComponent<T>();
        // Awake may have registered itself (or another instance) already.
        if (!Cached().Get())
            Cached() = Handle<T>(created);
        return Cached().Get();
    }

    // Makes `instance` the current one (a later instance replacing an earlier one).
    static void Set(T* instance) { Cached() = Handle<T>(instance); }
    static void Clear() { Cached().Reset(); }

private:
    static Handle<T>& Cached()
    {
        static Handle<T> handle;
        return handle;
    }
};

} // namespace km
