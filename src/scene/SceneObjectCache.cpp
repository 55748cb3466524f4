/*
 * Keeps weak handles to scene objects behind a reader-writer lock. Adding takes the write lock and
 * purges dead entries first, while queries share the read lock, skip the dead ones and return
 * copies. Callers therefore walk their result without holding the lock.
 */
#include "scene/SceneObjectCache.h"

#include <fmt/format.h>

#include <algorithm>

namespace km {

SceneObjectCache::SceneObjectCache(std::string name) : cacheName(std::move(name)) {}

void SceneObjectCache::AddObject(SceneObject* object)
{
    std::unique_lock lock(cacheLock);
    ClearDestroyedObjects();
    // An object already gone would only be purged by the next add.
    if (object && !object->IsDestroyed())
        cachedObjects.emplace_back(object);
}

// Tests the handles again under the lock, since AddObjects filters out only null pointers.
void SceneObjectCache::AddHandles(std::vector<Handle<SceneObject>> handles)
{
    std::unique_lock lock(cacheLock);
    ClearDestroyedObjects();
    for (Handle<SceneObject>& handle : handles)
        if (handle)
            cachedObjects.push_back(std::move(handle));
}

// Takes no lock itself, as both callers already hold it and the mutex is not recursive.
void SceneObjectCache::ClearDestroyedObjects()
{
    // Nothing can have died while no object went: registering many objects
    // in a row then costs no walk over the list for each of them.
    const uint64_t gone = Object::GoneCount();
    if (gone == goneAtLastPurge)
        return;
    goneAtLastPurge = gone;
    std::erase_if(cachedObjects, [](const Handle<SceneObject>& entry) { return !entry; });
}

std::vector<SceneObject*> SceneObjectCache::GetActiveObjects(bool includeInactive) const
{
    std::shared_lock lock(cacheLock);
    std::vector<SceneObject*> result;
    result.reserve(cachedObjects.size());
    for (const Handle<SceneObject>& entry : cachedObjects)
    {
        SceneObject* object = entry.Get();
        if (object && (includeInactive || object->activeInHierarchy()))
            result.push_back(object);
    }
    return result;
}

// Holds handles rather than pointers, so an object destroyed halfway through a lazy enumeration
// reads as null there.
SceneObjectCache::Snapshot SceneObjectCache::ActiveSnapshot() const
{
    auto snapshot = std::make_shared<std::vector<Handle<SceneObject>>>();
    std::shared_lock lock(cacheLock);
    snapshot->reserve(cachedObjects.size());
    for (const Handle<SceneObject>& entry : cachedObjects)
        if (SceneObject* object = entry.Get(); object && object->activeInHierarchy())
            snapshot->push_back(entry);
    return snapshot;
}

// Dead entries count until the next add purges them: of three objects, one destroyed and one
// inactive give 1 active, 1 destroyed, 1 inactive.
std::string SceneObjectCache::GetDebugString() const
{
    int32_t active = 0, destroyed = 0, inactive = 0;
    {
        std::shared_lock lock(cacheLock);
        for (const Handle<SceneObject>& entry : cachedObjects)
        {
            const SceneObject* object = entry.Get();
            if (!object)
                ++destroyed;
            else if (object->activeInHierarchy())
                ++active;
            else
                ++inactive;
        }
    }
    return fmt::format("{0}: {1} active, {2} destroyed, {3} inactive", cacheName, active, destroyed, inactive);
}

} // namespace km
